// The main window: caption, icon, menus, the board's widgets at their pixel
// places, the four panels and the four timers.

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QScrollBar>
#include <QTimer>
#include <QTranslator>

#include "core/colors.h"
#include "session/slow_hunt.h"
#include "desktop/form1.h"
#include "session/game_settings.h"
#include "session/game_session.h"
#include "views/status_line.h"
#include "views/hunt_controller.h"
#include "views/business_panels.h"
#include "views/panel_focus.h"
#include "desktop/interrupted_game.h"
#include "desktop/record_keeper.h"
#include "views/result_speech.h"
#include "views/save_panel.h"
#include "views/slot_board.h"
#include "views/ticker_controller.h"
#include "core/platform.h"
#include "ui/accessibility.h"
#include "ui/picture_box.h"
#include "ui/symbols.h"
#include "ui/classic_widgets.h"

static void initAssets()
{
    Q_INIT_RESOURCE(assets);
    Q_INIT_RESOURCE(prerendered1x);
    Q_INIT_RESOURCE(prerendered2x);
}

namespace borvantia {

namespace {
// The application icon, drawn from its SVG at the sizes a title bar and a task
// bar ask for, by the same renderer as the symbols (no icon plugin to load).
QIcon applicationIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(renderSvg(QStringLiteral(":/icon/borvantia.svg"), QSize(size, size), 1.0)));
    return icon;
}
}  // namespace

void installAppDefaults(QApplication &app)
{
    initAssets();
    QFont::insertSubstitution(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    // The maker's name keeps the game's settings in one file (session/game_settings.h).
    app.setOrganizationName(QLatin1String(kMakerName));
    app.setApplicationName(QLatin1String(kSettingsName));
    app.setApplicationDisplayName(QStringLiteral("Borvantia"));
    app.setApplicationVersion(QStringLiteral(BORVANTIA_VERSION));
    // The Wayland app_id and the X11 class, matched by shells to the installed
    // desktop entry for the window's name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.borvantia"));
    app.setWindowIcon(applicationIcon());
    app.setFont(defaultFont());
    // Qt's own Italian texts for the standard dialogs and context menus.
    auto *qtItalian = new QTranslator(&app);
    if (qtItalian->load(QLocale(QLocale::Italian), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtItalian);
}

Form1::Form1(Platform &platform, QWidget *parent)
    : QMainWindow(parent), platform_(platform), session_(new GameSession(platform, this))
{
    // The record hears of every game from its first one on.
    record_ = new RecordKeeper(*session_, platform.recordFolder(), this);
    interrupted_ = new InterruptedGame(*session_, *record_, platform.recordFolder(),
                                       session_->businessClock().interval(), this);
    buildWindow();
}

Form1::~Form1()
{
    // The children go after the members: focus changes while they go find
    // nothing of this window to update.
    delete results_;
}

void Form1::buildWindow()
{
    access::install();
    setWindowTitle(QStringLiteral("Borvantia"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(defaultFont());

    Client = new QWidget(this);
    Client->setAutoFillBackground(true);
    setCentralWidget(Client);

    buildMenus();
    // The board's widgets, back to front, then the ticker and the hunt above them.
    board_ = new SlotBoard(*this, Client);
    ticker_ = new TickerController(*session_, Client);
    hunt_ = new HuntController(*this, Client);

    // The panels over the right of the board: they stand outside the shown
    // area at design time and are moved to (256, 0) when opened.
    panels_ = new PanelFocus(this);
    savePanel_ = new SavePanel(*this, Client, kBusinessClockMs);
    business_ = new BusinessPanels(*this, Client);
    // The line that says what happened, under the ticker: the window grows by it.
    statusLine_ = new StatusLine(*session_, this);
    setStatusBar(statusLine_);
    connect(menus_.NewGame, &QAction::triggered, this, &Form1::NewGame_Click);
    connect(menus_.LoadGame, &QAction::triggered, savePanel_, &SavePanel::LoadGame_Click);
    connect(menus_.SaveGame, &QAction::triggered, savePanel_, &SavePanel::SaveGame_Click);
    connect(menus_.ManControl, &QAction::triggered, business_, &BusinessPanels::ManControl_Click);
    connect(menus_.ContoBanca, &QAction::triggered, business_, &BusinessPanels::ContoBanca_Click);

    applyStackingOrder();
    nameWidgets();

    // A new game closes the panels of the one before, before any view draws;
    // once every view has drawn the new game or the loaded one, the window
    // lets go of what was told of the game before.
    connect(session_, &GameSession::gameBegan, this, &Form1::closeEveryPanel);
    connect(session_, &GameSession::stateChanged, this, [this](unsigned what) {
        if (what == changed::Everything)
            gameChanged();
    });
}

void Form1::buildMenus()
{
    menus_.fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    // The entries of the panels are connected once the panels are made.
    menus_.NewGame = menus_.fileMenu->addAction(QStringLiteral("Nuova Partita"));
    menus_.LoadGame = menus_.fileMenu->addAction(QStringLiteral("Carica Partita"));
    menus_.fileSeparator = menus_.fileMenu->addSeparator();
    menus_.SaveGame = menus_.fileMenu->addAction(QStringLiteral("Salva Partita"));
    menus_.fileMenu->addSeparator();
    menus_.Quit = menus_.fileMenu->addAction(QStringLiteral("Esci"), this, &QWidget::close);
    // The keys every desktop program answers to.
    menus_.NewGame->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    menus_.LoadGame->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    menus_.SaveGame->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    menus_.Quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // In the menu only while a game closed or cut short waits to be taken
    // up, after "Carica Partita".
    menus_.ResumeGame = new QAction(QStringLiteral("Riprendi la partita interrotta"), this);
    connect(menus_.ResumeGame, &QAction::triggered, this, [this] { interrupted_->resume(); });
    const auto offerResume = [this](bool offered) {
        if (offered)
            menus_.fileMenu->insertAction(menus_.fileSeparator, menus_.ResumeGame);
        else
            menus_.fileMenu->removeAction(menus_.ResumeGame);
    };
    offerResume(interrupted_->offered());
    connect(interrupted_, &InterruptedGame::offerChanged, this, offerResume);
    menus_.assetsMenu = menuBar()->addMenu(QStringLiteral("Averi"));
    menus_.ManControl = menus_.assetsMenu->addAction(QStringLiteral("Manutenzione e Controllo"));
    menus_.ContoBanca = menus_.assetsMenu->addAction(QStringLiteral("Conto in Banca"));
    menus_.helpMenu = menuBar()->addMenu(QStringLiteral("?"));
    menus_.HowToPlay = menus_.helpMenu->addAction(QStringLiteral("Come si gioca"), this, &Form1::HowToPlay_Click);
    menus_.HowToPlay->setShortcut(QKeySequence(Qt::Key_F1));
    menus_.About = menus_.helpMenu->addAction(QStringLiteral("About"), this, &Form1::About_Click);
    menus_.Probabilita = menus_.helpMenu->addAction(QStringLiteral("Probabilità e statistiche"), this, &Form1::Probabilita_Click);
    menus_.SlowHunt = addSlowHuntEntry(menus_.helpMenu);
}

void Form1::applyStackingOrder()
{
    // Back to front: the board, the ticker and the hunt above it, then the
    // panels, the save panel in front of all.
    board_->raiseWidgets();
    ticker_->raiseWidgets();
    hunt_->raiseWidgets();
    business_->raiseWidgets();
    savePanel_->raiseWidgets();
}

void Form1::sizeOuterWindow(int width, int height)
{
    // The outer size includes the title bar and borders, which the window
    // manager draws; before the first show a classic frame is assumed.
    QMargins frame(4, 23, 4, 4);
    if (isVisible() && frameGeometry() != geometry()) {
        const QRect outer = frameGeometry();
        const QRect inner = geometry();
        frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    }
    // The board needs 633 x 297 pixels of client area to be seen whole.
    const int menu = menuBar()->sizeHint().height();
    const int clientWidth = std::max(width - frame.left() - frame.right(), 633);
    const int status = statusLine_ ? statusLine_->sizeHint().height() : 0;
    const int clientHeight = std::max(height - frame.top() - frame.bottom(), menu + 297) + status;
    resize(clientWidth, clientHeight);
}

}  // namespace borvantia
