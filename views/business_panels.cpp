// The business panels: the property menu, the status panel with the works,
// the bank account and the business clock.

#include "views/business_panels.h"

#include <QCheckBox>
#include <QEvent>
#include <QRadioButton>

#include "session/game_session.h"
#include "views/view_services.h"
#include "views/panel_focus.h"
#include "business/bank_rules.h"
#include "business/catalogue.h"
#include "business/clock.h"
#include "business/fine_report.h"
#include "business/permits.h"
#include "core/platform.h"
#include "core/random.h"
#include "ui/accessibility.h"
#include "ui/announcement_queue.h"
#include "ui/classic_widgets.h"
#include "ui/panel_keys.h"
#include "ui/tab_strip.h"

namespace borvantia {

namespace {
// The default face, regular: without an explicit weight a child would take the
// bold of the panel's own font.
QFont regularDefaultFont()
{
    QFont f = defaultFont();
    f.setBold(false);
    return f;
}
}  // namespace

BusinessPanels::BusinessPanels(ViewServices &services, QWidget *client)
    : QObject(client), services_(services), session_(services.session()), state_(session_.state())
{
    // The panels stand outside the shown area at design time and are moved to
    // (256, 0) when opened.
    const QFont cs975 = comicFont(9.75);
    frameBank_ = new ClassicFrame(client, QRect(632, 272, 377, 137), QStringLiteral("Conto in Banca"), cs975);
    frameMenu_ = new ClassicFrame(client, QRect(632, 136, 377, 137), QStringLiteral("Menu Immobili"), cs975);
    frameStatus_ = new ClassicFrame(client, QRect(632, 0, 377, 137), QStringLiteral("Stato dell'Immobile"), cs975);
    frameBank_->hide();
    frameMenu_->hide();
    frameStatus_->hide();
    // Their controls are made when a panel is first opened (build()): most
    // games open them late or never, and start-up need not wait for them.

    // The panels follow the game: every change of what they show is drawn at once.
    connect(&session_, &GameSession::stateChanged, this, &BusinessPanels::follow);
    connect(&session_, &GameSession::gameBegan, this, &BusinessPanels::showCatalogue);
    // A hunt starting over the panels: they just go.
    connect(&session_, &GameSession::huntStarted, this, &BusinessPanels::hidePanels);
}

void BusinessPanels::build()
{
    if (built_)
        return;
    built_ = true;
    buildBankPanel();
    buildPropertyMenu();
    buildStatusPanel();
    nameControls();
    draw();
}

void BusinessPanels::follow(unsigned what)
{
    // Panels never opened have nothing to draw: they are drawn whole when made.
    if (!built_)
        return;
    if (what == changed::Everything) {
        draw();
        return;
    }
    if (what & (changed::Money | changed::Properties | changed::Works)) {
        // Enabled by the money left; in the modes that show ownership the
        // player's own stay enabled in their colour.
        refreshPropertyButtons();
        if (propertyMode_ != 1)
            showOwnedColors(ownedColor_);
        LabMyMoney_->setText(moneyText(state_.Money));
        nameProperties();
    }
    if (what & (changed::Properties | changed::Works))
        drawStatusPanel();
    if (what & (changed::Money | changed::Bank))
        showBankBalances();
}

// ---- Building -------------------------------------------------------------------

void BusinessPanels::buildBankPanel()
{
    const QFont cs975 = comicFont(9.75);
    bankCaptions_[0] = new ClassicLabel(frameBank_, QRect(16, 32, 137, 25), QStringLiteral("Il Tuo Conto e' di"), cs975, false);
    LabBanca_ = new ClassicLabel(frameBank_, QRect(152, 32, 201, 25), QStringLiteral("1000$"), cs975, false);
    bankCaptions_[1] = new ClassicLabel(frameBank_, QRect(16, 56, 137, 25), QStringLiteral("Il Tuo Money e' di"), cs975, false);
    LabMonBanca_ = new ClassicLabel(frameBank_, QRect(152, 56, 201, 25), QStringLiteral("1000$"), cs975, false);
    const char *captions[4] = {"Preleva 100$", "Versa 100$", "Estingui", "Esci"};
    const QRect places[4] = {QRect(8, 88, 97, 33), QRect(104, 88, 89, 33), QRect(192, 88, 89, 33),
                             QRect(280, 88, 89, 33)};
    for (int i = 0; i < 4; ++i) {
        ButBanca_[i] = new ClassicButton(frameBank_, places[i], QString::fromLatin1(captions[i]), cs975);
        connect(ButBanca_[i], &QPushButton::clicked, this, [this, i] { ButBanca_Click(i); });
    }
}

void BusinessPanels::buildPropertyMenu()
{
    const QFont cs975 = comicFont(9.75);
    const QFont cs9 = comicFont(9);
    const QFont plain = regularDefaultFont();
    groupCaptions_[0] = new ClassicLabel(frameMenu_, QRect(24, 16, 41, 17), QString::fromUtf8(kPropertyGroupNames[0]), cs975, false);
    groupCaptions_[1] = new ClassicLabel(frameMenu_, QRect(136, 16, 57, 25), QString::fromUtf8(kPropertyGroupNames[1]), cs975, false);
    groupCaptions_[2] = new ClassicLabel(frameMenu_, QRect(256, 16, 49, 25), QString::fromUtf8(kPropertyGroupNames[2]), cs975, false);
    const int columnX[3] = {24, 136, 256};
    const int priceX[3] = {80, 192, 312};
    for (int p = 0; p < kProperties; ++p) {
        const int y = 40 + 16 * (p % kClasses);
        ClasseIMM_[p] = new ClassicButton(frameMenu_, QRect(columnX[p / kClasses], y, 49, 17),
                                    QStringLiteral("Classe %1").arg(p % kClasses + 1), plain);
        ClasseIMM_[p]->setEnabled(false);
        connect(ClasseIMM_[p], &QPushButton::clicked, this, [this, p] { ClasseIMM_Click(p); });
        // A click on a property that cannot be bought says why.
        ClasseIMM_[p]->installEventFilter(this);
        PrezzoClasse_[p] = new ClassicLabel(frameMenu_, QRect(priceX[p / kClasses], y, 49, 17), QString(), plain, false);
    }
    EsciMenuIMM_ = new ClassicButton(frameMenu_, QRect(8, 112, 41, 17), QStringLiteral("Esci"), cs9);
    connect(EsciMenuIMM_, &QPushButton::clicked, this, &BusinessPanels::EsciMenuIMM_Click);
    const char *modes[3] = {"Controlla", "Acquista", "Vendi"};
    const QRect modeRects[3] = {QRect(56, 112, 73, 17), QRect(128, 112, 65, 17), QRect(200, 112, 57, 17)};
    for (int i = 0; i < 3; ++i) {
        OptionIMM_[i] = new QRadioButton(QString::fromLatin1(modes[i]), frameMenu_);
        OptionIMM_[i]->setFont(cs9);
        placeAt(OptionIMM_[i], modeRects[i].x(), modeRects[i].y(), modeRects[i].width(), modeRects[i].height());
        connect(OptionIMM_[i], &QRadioButton::clicked, this, [this, i] { OptionIMM_Click(i); });
        // The arrow keys move the choice in the group as a click does.
        connect(OptionIMM_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                propertyMode_ = i;
        });
    }
    OptionIMM_[0]->setChecked(true);
    LabMyMoney_ = new ClassicLabel(frameMenu_, QRect(256, 112, 113, 17), QString(), cs9, true);
}

void BusinessPanels::refreshPropertyButtons()
{
    for (int p = 0; p < kProperties; ++p) {
        ClasseIMM_[p]->setEnabled(affordable(state_.PropertyPrice[p], state_.Money));
        PrezzoClasse_[p]->setText(QString::number(state_.PropertyPrice[p]));
    }
    nameProperties();
}

bool BusinessPanels::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        for (int p = 0; p < kProperties; ++p) {
            if (watched == ClasseIMM_[p] && !ClasseIMM_[p]->isEnabled()) {
                const std::string refusal = session_.game().purchaseRefusal(p);
                if (!refusal.empty())
                    session_.tell(QString::fromStdString(refusal));
                break;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void BusinessPanels::InitMenuControll()
{
    build();
    session_.game().drawCatalogue();
    showCatalogue();
}

void BusinessPanels::showCatalogue()
{
    if (!built_)
        return;
    refreshPropertyButtons();
    showOwnedColors(colors::Red);
    LabMyMoney_->setText(moneyText(state_.Money));
    nameProperties();
}

void BusinessPanels::ManControl_Click()
{
    build();
    InitMenuControll();
    services_.panels().openFrom(frameMenu_, services_.focusedControl());
    // What the business clock has in store, on the status line.
    session_.showStatus(QString::fromStdString(session_.game().clockOutlook()));
}

void BusinessPanels::EsciMenuIMM_Click()
{
    build();
    services_.panels().close(frameMenu_);
    session_.game().refreshBoard();
}

void BusinessPanels::showOwnedColors(int32_t color)
{
    ownedColor_ = color;
    for (int p = 0; p < kProperties; ++p)
        if (state_.owned(p) == 1) {
            ClasseIMM_[p]->setEnabled(true);
            ClasseIMM_[p]->setBackColor(color);
        }
    nameProperties();
}

void BusinessPanels::OptionIMM_Click(int Index)
{
    build();
    if (Index >= 0 && Index < 3)
        propertyMode_ = Index;
    switch (Index) {
    case 0: showOwnedColors(colors::Red); break;
    case 1: refreshPropertyButtons(); break;  // colours stay as they are
    case 2: showOwnedColors(colors::Green); break;
    default: break;
    }
}

void BusinessPanels::ClasseIMM_Click(int Index)
{
    build();
    // Ownership comes from the property state, the mode from the menu's own variable.
    const bool coloured = state_.owned(Index) != 0;

    if (propertyMode_ == 0) {
        if (!coloured)
            return;
        session_.game().chooseProperty(Index);
        openStatusPanel(Index);
        return;
    }

    if (propertyMode_ == 1) {
        if (session_.game().buy(Index) == Purchase::Bought)
            ClasseIMM_[Index]->setBackColor(colors::Red);
        return;
    }

    if (propertyMode_ == 2) {
        if (!coloured)
            return;
        if (session_.game().sell(Index) == Sale::Sold)
            ClasseIMM_[Index]->setBackColor(state_.NormalBackColor);
    }
}


void BusinessPanels::buildStatusPanel()
{
    const QFont cs975 = comicFont(9.75);
    QStringList tabs;
    QString captions[kWorks];
    for (int w = 0; w < kWorks; ++w) {
        const WorkNames &names = kWorkNames[size_t(w)];
        tabs << QString::fromLatin1(names.tab.data(), qsizetype(names.tab.size()));
        // The captions keep their runs of spaces: they wrap into a heading and two sub-items.
        captions[w] = QString::fromLatin1(names.label.data(), qsizetype(names.label.size()));
    }
    const QSize labelSizes[kWorks] = {{89, 17}, {105, 41}, {73, 57}, {81, 57}, {89, 57}, {89, 57}};

    SSTabImm_ = new TabStrip(frameStatus_, QRect(8, 16, 305, 113), tabs, comicFont(9));
    for (int w = 0; w < kWorks; ++w) {
        QWidget *page = SSTabImm_->page(w);
        workCaptions_[w] = new ClassicLabel(page, QRect(), captions[w], cs975, false, true);
        workCaptions_[w]->setWordWrap(true);
        workCaptions_[w]->setForeColor(colors::rgb(192, 0, 0));
        SSTabImm_->placeOnPage(w, workCaptions_[w], QRect(QPoint(8, 48), labelSizes[w]));
        LabMoneyImmobili_[w] = new ClassicLabel(page, QRect(), QStringLiteral("500$"), cs975, false, true);
        SSTabImm_->placeOnPage(w, LabMoneyImmobili_[w], QRect(176, 48, 97, 17));
        // Display only: the works are paid with "Esegui".
        CheckEseguito_[w] = new QCheckBox(page);
        CheckEseguito_[w]->setEnabled(false);
        SSTabImm_->placeOnPage(w, CheckEseguito_[w], QRect(272, 48, 17, 17));
    }
    ImmButton_[0] = new ClassicButton(frameStatus_, QRect(312, 16, 57, 33), QStringLiteral("Esegui"), cs975);
    ImmButton_[1] = new ClassicButton(frameStatus_, QRect(312, 48, 57, 25), QStringLiteral("Esci"), cs975);
    for (int i = 0; i < 2; ++i)
        connect(ImmButton_[i], &QPushButton::clicked, this, [this, i] { ImmButton_Click(i); });
}

void BusinessPanels::openStatusPanel(int p)
{
    for (int w = 0; w < kWorks; ++w)
        CheckEseguito_[w]->setChecked(state_.workDone(w, p) != 0);
    for (int w = 0; w < kWorks; ++w)
        LabMoneyImmobili_[w]->setText(QString::number(state_.WorkCost[w][p]));
    // The current tab stays as it was.
    nameWorkTab();
    PanelFocus::show(frameStatus_);
    // The focus leaves the menu's button before the menu goes, for the works' tabs.
    if (QWidget *w = services_.focusedControl(); w && frameMenu_->isAncestorOf(w))
        w->clearFocus();
    frameMenu_->hide();
    services_.panels().openFrom(frameStatus_, ClasseIMM_[size_t(p)]);
}

void BusinessPanels::ImmButton_Click(int Index)
{
    build();
    if (Index == 1) {
        // Back to the menu as it was left, without refreshing it; the focus
        // goes back to the property it was opened from.
        PanelFocus::show(frameMenu_);
        services_.panels().close(frameStatus_);
        return;
    }
    // The cost drawn at the last opening of the menu, which may differ from
    // the one the panel still shows.
    session_.game().doWork(SSTabImm_->currentIndex());
}


void BusinessPanels::ContoBanca_Click()
{
    build();
    services_.panels().openFrom(frameBank_, services_.focusedControl());
    showBankBalances();
    services_.speech().say(QStringLiteral("Conto in banca ") + moneyText(state_.BankBalance) + QStringLiteral(", denaro ")
                + moneyText(state_.Money));
}

void BusinessPanels::ButBanca_Click(int Index)
{
    build();
    if (Index == 3) {
        services_.panels().close(frameBank_);
        return;
    }
    if (Index >= 0 && Index < 3)
        session_.game().bank(static_cast<BankButton>(Index));
}

void BusinessPanels::showBankBalances()
{
    LabBanca_->setText(moneyText(state_.BankBalance));
    LabMonBanca_->setText(moneyText(state_.Money));
}


// ---- Drawn from the state ---------------------------------------------------------

void BusinessPanels::draw()
{
    if (!built_)
        return;
    drawPropertyButtons();
    drawStatusPanel();
    showBankBalances();
}

void BusinessPanels::drawPropertyButtons()
{
    for (int p = 0; p < kProperties; ++p) {
        const bool own = state_.owned(p) != 0;
        ClasseIMM_[p]->setEnabled(own || affordable(state_.PropertyPrice[p], state_.Money));
        ClasseIMM_[p]->setBackColor(own ? ownedColor_ : state_.NormalBackColor);
        PrezzoClasse_[p]->setText(QString::number(state_.PropertyPrice[p]));
    }
    OptionIMM_[size_t(propertyMode_)]->setChecked(true);
    LabMyMoney_->setText(moneyText(state_.Money));
    nameProperties();
}

void BusinessPanels::drawStatusPanel()
{
    const int p = state_.SelKind * kClasses + state_.SelClass;
    const bool owned = state_.SelKind >= 0 && state_.SelKind < kKinds && state_.SelClass >= 0
                       && state_.SelClass < kClasses && state_.owned(p) != 0;
    for (int w = 0; w < kWorks; ++w) {
        CheckEseguito_[w]->setChecked(owned && state_.workDone(w, p) != 0);
        if (owned)
            LabMoneyImmobili_[w]->setText(QString::number(state_.WorkCost[w][p]));
    }
    nameWorkTab();
    // The property in it is no longer the player's: the panel goes.
    if (!owned)
        services_.panels().drop(frameStatus_);
}

void BusinessPanels::closePanels()
{
    // The panel that holds the focus gives it back where it came from; the
    // others just go.
    for (QWidget *panel : {static_cast<QWidget *>(frameMenu_), static_cast<QWidget *>(frameStatus_),
                           static_cast<QWidget *>(frameBank_)}) {
        QWidget *w = services_.focusedControl();
        if (w && panel->isAncestorOf(w) && !panel->isHidden())
            services_.panels().close(panel);
        else
            services_.panels().drop(panel);
    }
}

void BusinessPanels::hidePanels()
{
    frameStatus_->hide();
    frameMenu_->hide();
    frameBank_->hide();
}

// ---- What a screen reader is told -------------------------------------------------

void BusinessPanels::raiseWidgets()
{
    for (QWidget *panel : {static_cast<QWidget *>(frameStatus_), static_cast<QWidget *>(frameMenu_),
                           static_cast<QWidget *>(frameBank_)})
        panel->raise();
}

void BusinessPanels::nameWidgets()
{
    // Panels that cover one another: only the one in front takes the focus.
    for (QWidget *panel : {static_cast<QWidget *>(frameStatus_), static_cast<QWidget *>(frameMenu_),
                           static_cast<QWidget *>(frameBank_)})
        services_.panels().watch(panel);
}

void BusinessPanels::nameControls()
{
    // Escape leaves each panel as its "Esci" does.
    closeWithEscape(frameBank_, ButBanca_[3]);
    closeWithEscape(frameMenu_, EsciMenuIMM_);
    closeWithEscape(frameStatus_, ImmButton_[1]);
    // Return presses the focused button, as Space does.
    for (QWidget *panel : {static_cast<QWidget *>(frameBank_), static_cast<QWidget *>(frameMenu_),
                           static_cast<QWidget *>(frameStatus_)})
        pressWithEnter(panel);
    // Each property's button says its price: the column of prices is left
    // out of a screen reader's reading, which read all twelve whenever the
    // focus came into the menu.
    for (int p = 0; p < kProperties; ++p) {
        access::setCaption(PrezzoClasse_[p], QStringLiteral("Prezzo ") + propertyName(p));
        access::leaveOutOfReading(PrezzoClasse_[p]);
    }
    nameProperties();
    access::setCaption(LabMyMoney_, QStringLiteral("Denaro"));
    // The works' tabs tell which one is in front (Left and Right change it),
    // what it costs and whether it is done.
    nameWorkTab();
    connect(SSTabImm_, &TabStrip::currentChanged, this, [this] {
        nameWorkTab();
        // A new tab in front is said: its name alone would change unheard.
        if (SSTabImm_->hasFocus())
            services_.speech().say(SSTabImm_->accessibleName(), AnnouncementQueue::Kind::Reply);
    });
    for (int w = 0; w < kWorks; ++w) {
        connect(CheckEseguito_[w], &QCheckBox::toggled, this, [this] { nameWorkTab(); });
        CheckEseguito_[w]->setAccessibleName(workCaptions_[w]->text().simplified());
        CheckEseguito_[w]->setAccessibleDescription(QStringLiteral("Lavoro eseguito"));
        access::setCaption(LabMoneyImmobili_[w], QStringLiteral("Costo"));
    }
    // The bank's two figures are read with their names ("Conto in banca: 0$",
    // "Denaro: 100$"); the captions beside them would be read as a third and
    // a fourth line.
    access::setCaption(LabBanca_, QStringLiteral("Conto in banca"));
    access::setCaption(LabMonBanca_, QStringLiteral("Denaro"));
    for (ClassicLabel *caption : bankCaptions_)
        access::leaveOutOfReading(caption);
}

QString BusinessPanels::propertyName(int p) const
{
    return QString::fromStdString(borvantia::propertyName(p));
}

void BusinessPanels::nameProperties()
{
    for (int p = 0; p < kProperties; ++p) {
        // A greyed property says why, on screen and to a screen reader.
        const QString refusal = ClasseIMM_[p]->isEnabled()
                                    ? QString()
                                    : QString::fromStdString(session_.game().purchaseRefusal(p));
        const QString needed =
            refusal.isEmpty() ? QString() : QStringLiteral(", servono almeno ") + moneyText(state_.PropertyPrice[p] + 1);
        access::setName(ClasseIMM_[p], propertyName(p) + QStringLiteral(", prezzo ")
                                           + moneyText(state_.PropertyPrice[p])
                                           + (state_.owned(p) ? QStringLiteral(", di tua proprietà")
                                                              : QStringLiteral(", non tuo"))
                                           + needed);
        if (refusal == refusals_[size_t(p)])
            continue;
        ClasseIMM_[p]->setToolTip(refusal);
        // A description that carries a result told (an enabled button with
        // the focus) is left to it.
        if (ClasseIMM_[p]->accessibleDescription() == refusals_[size_t(p)])
            ClasseIMM_[p]->setAccessibleDescription(refusal);
        refusals_[size_t(p)] = refusal;
    }
}

void BusinessPanels::nameWorkTab()
{
    const int t = SSTabImm_->currentIndex();
    const int p = state_.SelKind * kClasses + state_.SelClass;
    access::setName(SSTabImm_, QStringLiteral("Lavori di ") + propertyName(p)
                                   + QStringLiteral(", scheda ") + SSTabImm_->tabText(t) + QStringLiteral(": costo ")
                                   + QString::number(p >= 0 && p < kProperties ? state_.WorkCost[t][p] : 0)
                                   + (p >= 0 && p < kProperties && state_.workDone(t, p) != 0
                                          ? QStringLiteral(", eseguito")
                                          : QStringLiteral(", da eseguire")));
}

}  // namespace borvantia
