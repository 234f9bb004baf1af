// The "Probabilità e statistiche" entry: the window is made the first time it
// is opened, from its module, beside the board, and then shown again where it
// was left. The module sees the game through a read-only view and is told
// through its declared interface when the game changed (oddsStateChanged).

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QStringList>
#include <QTimer>

#include <functional>

#include "app/form1.h"
#include "app/slot_board.h"
#include "app/hunt_controller.h"
#include "app/business_panels.h"
#include "app/module_file.h"
#include "app/odds_placement.h"
#include "app/odds_view.h"
#include "core/platform.h"

namespace borvantia {

namespace {

// The game as the odds window sees it.
class GameOddsView final : public QObject, public OddsView {
public:
    explicit GameOddsView(Form1 &game) : game_(game) {}
    const GameState &state() const override { return game_; }
    const PlayHistory &history() const override { return game_.History; }
    bool spinning() const override { return game_.board().reelTimer()->isActive(); }

private:
    Form1 &game_;
};

// When the game may have changed, until the game announces its changes
// itself: after every tick of the game's timers and after every key or click
// of the player's, once the game has handled it; once for a burst.
class ChangeRelay final : public QObject {
public:
    ChangeRelay(Form1 &game, std::function<void()> changed) : QObject(&game), changed_(std::move(changed))
    {
        for (QTimer *timer : {game.board().reelTimer(), game.hunt().timer(), game.business().clock()})
            connect(timer, &QTimer::timeout, this, &ChangeRelay::changedLater, Qt::QueuedConnection);
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyRelease)
            changedLater();
        return QObject::eventFilter(watched, event);
    }

private:
    void changedLater()
    {
        if (pending_)
            return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            changed_();
        });
    }

    std::function<void()> changed_;
    bool pending_ = false;
};

}  // namespace

void Form1::setOddsWindowMaker(MakeOddsWindow make, uint64_t replaySpins)
{
    oddsMaker_ = make;
    oddsReplaySpins_ = replaySpins;
}

void Form1::oddsStateChanged()
{
    if (oddsWindow_)
        oddsWindow_->gameChanged();
}

void Form1::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    // The odds window and any other window close with the board, and the game ends.
    if (StatsWindow)
        StatsWindow->close();
    QCoreApplication::quit();
}

void Form1::Probabilita_Click()
{
    const bool first = StatsWindow == nullptr;
    if (first) {
        // The window's maker: the one given, else from its module beside the
        // program (in the build) or in the game's library folder (installed).
        MakeOddsWindow make = oddsMaker_;
        if (!make) {
            const OddsModule module =
                findOddsModule({QCoreApplication::applicationDirPath(), QStringLiteral(BORVANTIA_MODULE_DIR)});
            if (!module.make) {
                platform_.messageBox(module.problem, BoxButtons::Ok, BoxIcon::Error);
                return;
            }
            make = module.make;
        }
        auto *view = new GameOddsView(*this);
        QWidget *window = make(*view, OddsWindowOptions{oddsReplaySpins_}, this);
        view->setParent(window);  // the view lives as long as the window
        oddsWindow_ = qobject_cast<OddsWindowInterface *>(window);
        if (!oddsWindow_) {  // a window that does not follow the game is not this game's
            delete window;
            platform_.messageBox(QStringLiteral("La finestra \"Probabilità e statistiche\" non si può aprire:\r"
                                                "il suo modulo è di un'altra versione del gioco."),
                                 BoxButtons::Ok, BoxIcon::Error);
            return;
        }
        StatsWindow = window;
        new ChangeRelay(*this, [this] { oddsStateChanged(); });
    }
    if (first && isVisible()) {
        // Beside the board, on its screen, never over it where the screen
        // leaves room; the desktop draws the same frame around both windows.
        QScreen *boardScreen = screen();
        const QRect board = frameGeometry();
        const QMargins frame(geometry().left() - board.left(), geometry().top() - board.top(),
                             board.right() - geometry().right(), board.bottom() - geometry().bottom());
        const QRect area = boardScreen ? boardScreen->availableGeometry() : QRect();
        const QSize size = StatsWindow->size().grownBy(frame);
        const QSize minimum = StatsWindow->minimumSizeHint()
                                  .expandedTo(StatsWindow->minimumSize())
                                  .expandedTo(kSmallestOddsWindow)
                                  .grownBy(frame);
        const OddsPlacement place = placeOddsWindow(board, area, size, minimum);
        if (boardScreen)
            StatsWindow->setScreen(boardScreen);
        StatsWindow->resize(place.frame.size().shrunkBy(frame));
        StatsWindow->move(place.frame.topLeft());
    }
    StatsWindow->show();
    StatsWindow->raise();
    StatsWindow->activateWindow();
}

}  // namespace borvantia
