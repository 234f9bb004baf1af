// The slot board: the reels, the holds, the stake, the lever, the paytable
// and the bonus, drawn step by step as the game spins and settles.

#include "views/slot_board.h"

#include <QScrollBar>
#include <QString>
#include <QStringList>

#include "session/game_session.h"
#include "views/panel_focus.h"
#include "views/view_services.h"
#include "core/colors.h"
#include "core/game_state.h"
#include "core/platform.h"
#include "core/rule_constants.h"
#include "ui/accessibility.h"
#include "ui/announcement_queue.h"
#include "ui/classic_widgets.h"
#include "ui/panel_keys.h"
#include "ui/paytable_layout.h"
#include "ui/picture_box.h"

namespace borvantia {

SlotBoard::SlotBoard(ViewServices &services, QWidget *client)
    : QObject(client), services_(services), session_(services.session()), state_(session_.state())
{
    const QFont cs975 = comicFont(9.75);

    // Labels lie beneath every other widget.
    moneyCaption_ = new ClassicLabel(client, QRect(136, 80, 81, 25), QStringLiteral("  MONEY"), cs975, true);
    LabConti_[0] = new ClassicLabel(client, QRect(136, 104, 81, 25), QStringLiteral("100"), cs975, true);
    barsCaption_ = new ClassicLabel(client, QRect(0, 136, 32, 23), QStringLiteral(" - +"), cs975, true);
    LabBonus_ = new ClassicLabel(client, QRect(32, 136, 65, 41), QStringLiteral(" BONUS     X 1"), cs975, true);
    LabBonus_->setWordWrap(true);

    FramePuntata_ = new ClassicFrame(client, QRect(0, 80, 129, 49), QStringLiteral("Puntata"), cs975);
    Punta_[0] = new ClassicButton(FramePuntata_, QRect(8, 16, 41, 25), QStringLiteral("-1 $"), cs975);
    LabConti_[1] = new ClassicLabel(FramePuntata_, QRect(48, 16, 33, 25), QStringLiteral("5"), cs975, true, true);
    Punta_[1] = new ClassicButton(FramePuntata_, QRect(80, 16, 41, 25), QStringLiteral("+1 $"), cs975);
    for (int i = 0; i < 2; ++i) {
        connect(Punta_[i], &QPushButton::clicked, this, [this, i] { Punta_Click(i); });
        // Held down, a stake button steps on: from 10 to 100 in under ten seconds.
        Punta_[i]->setAutoRepeat(true);
        Punta_[i]->setAutoRepeatDelay(kStakeRepeatDelayMs);
        Punta_[i]->setAutoRepeatInterval(kStakeRepeatIntervalMs);
    }

    Lancio_ = new ClassicScrollBar(Qt::Vertical, client);
    Lancio_->setGeometry(224, -16, 25, 145);
    Lancio_->setRange(kLeverRest, kLeverBottom);
    Lancio_->setSingleStep(20);  // the lower arrow pulls the lever all the way
    Lancio_->setPageStep(1);     // a click in the trough pulls it one notch
    Lancio_->setValue(kLeverRest);
    Lancio_->setTracking(false); // a drag counts when the thumb is released
    connect(Lancio_, &QScrollBar::valueChanged, this, [this] { Lancio_Change(); });

    ProgressBar_[0] = new ClassicProgressBar(client, QRect(0, 160, 17, 97));

    PictureBox::Options plain{true, false, false};
    PictureBox::Options kept{true, true, false};
    paytableBox_ = new PictureBox(client, QRect(96, 136, 537, 121), kept);
    access::setRole(paytableBox_, QAccessible::Table);  // before anything asks for its interface
    spriteBuffer_ = new PictureBox(paytableBox_, QRect(0, 0, 41, 33), PictureBox::Options{true, true, true});
    spriteBuffer_->hide();

    groupNamesBox_ = new PictureBox(client, QRect(32, 176, 65, 81), kept);
    groupNamesBox_->setFont(cs975);
    // Lines of the board's face at this size are 19 pixels apart: the four row
    // labels fill the box, and the ones printed again at every refresh fall below it.
    groupNamesBox_->setLineHeight(19);

    reelPanel_ = new PictureBox(client, QRect(0, 0, 217, 81), plain);
    for (int i = 0; i < 5; ++i) {
        reelCells_[i] = new PictureBox(reelPanel_, QRect(8 + 40 * i, 8, 33, 33), PictureBox::Options{true, false, true});
        LabHOLD_[i] = new ClassicLabel(reelPanel_, QRect(8 + 40 * i, 48, 33, 17), QStringLiteral("HOLD"), defaultFont(), true);
        connect(LabHOLD_[i], &ClassicLabel::clicked, this, [this, i] { LabHOLD_Click(i); });
    }

    ProgressBar_[1] = new ClassicProgressBar(client, QRect(16, 160, 17, 97));


    // The hold labels carry the system's button face and text as they are
    // made: the colours a cell or a hold not lit goes back to.
    session_.game().captureNormalColors(LabHOLD_[0]->BackColor(), LabHOLD_[0]->ForeColor());

    // The spin as the game plays it, each step drawn at once.
    connect(&session_, &GameSession::leverPulled, this, &SlotBoard::showLeverPulled);
    connect(&session_, &GameSession::leverMoved, this, [this](int position) { Lancio_->setValue(position); });
    connect(&session_, &GameSession::reelAdvanced, this, [this](int i) {
        reelCells_[size_t(i)]->setPicture(symbolImages_.picture(state_.ReelSymbol[i], reelCells_[size_t(i)]->devicePixelRatioF()));
    });
    // Named once, when it comes to rest.
    connect(&session_, &GameSession::reelCameToRest, this, [this](int i) { nameReel(i, false); });
    connect(&session_, &GameSession::reelsStopped, this, [this] { session_.platform().beep(); });
    connect(&session_, &GameSession::groupFlashed, this, &SlotBoard::flashReels);
    connect(&session_, &GameSession::paytableHidden, this, [this] { paytableBox_->hide(); });
    connect(&session_, &GameSession::groupPaid, this, &SlotBoard::showGroupPaid);
    connect(&session_, &GameSession::paytableRedrawn, this, &SlotBoard::InitScreen);
    connect(&session_, &GameSession::bonusLabelFlashed, this, &SlotBoard::flashBonusLabel);
    connect(&session_, &GameSession::cellPaid, this, &SlotBoard::boxPaidCell);
    connect(&session_, &GameSession::groupsPaid, this, [this] { access::paytableChanged(paytableBox_); });
    connect(&session_, &GameSession::holdsWithdrawn, this, &SlotBoard::showHoldsWithdrawn);
    connect(&session_, &GameSession::spinLost, this, [this](double lossBar) { ProgressBar_[0]->setValue(lossBar); });
    connect(&session_, &GameSession::stakeButtonsFreed, this, &SlotBoard::drawControls);
    connect(&session_, &GameSession::settlementShown, this, [this] {
        LabConti_[0]->setText(moneyText(state_.Money));
        paytableBox_->show();
    });

    // The board follows the game: every change of what it shows is drawn at once.
    connect(&session_, &GameSession::stateChanged, this, &SlotBoard::follow);
    connect(&session_, &GameSession::gameBegan, this, &SlotBoard::newGame);
}


void SlotBoard::follow(unsigned what)
{
    if (what & changed::Paytable) {
        InitScreen();  // the money, the stake and the level with it
    } else {
        if (what & changed::Money)
            LabConti_[0]->setText(moneyText(state_.Money));
        if (what & changed::Stake)
            LabConti_[1]->setText(QString::number(state_.Bet));
    }
    if (what == changed::Everything)
        draw();
    else if (what & changed::Holds)
        drawHolds();
}


void SlotBoard::InitScreen()
{
    // The game has computed the paytable for the stake and level in force.
    paytableBox_->Cls();
    PaidCell_ = {};
    paytableBox_->hide();
    for (int s = 1; s <= paytable::kColumns; ++s) {
        Sprite(paytableBox_, static_cast<int16_t>(paytable::numberLeft(s)), paytable::kSymbolTop,
               static_cast<int16_t>(s));
        for (int n = 2; n <= 5; ++n) {
            paytableBox_->CurrentX = paytable::numberLeft(s);
            paytableBox_->CurrentY = paytable::numberTop(n);
            paytableBox_->Print(QString::number(state_.Payout[s][n]));
        }
    }
    // The row labels are printed anew at every refresh, each time four lines
    // further down; only the first four are ever inside the box.
    for (int n = kMinGroup; n <= kMaxGroup; ++n)
        groupNamesBox_->Print(QString::fromStdString(paytable::rowLabel(n)));
    LabConti_[0]->setText(moneyText(state_.Money));
    LabConti_[1]->setText(QString::number(state_.Bet));
    nameStakeButtons();
    LabBonus_->setText(QStringLiteral(" BONUS     X ") + QString::number(state_.BonusLevel));
    access::setName(LabBonus_, QStringLiteral("Livello bonus: X ") + QString::number(state_.BonusLevel));
    paytableBox_->show();
    access::paytableChanged(paytableBox_);
    drawControls();
}

void SlotBoard::drawControls()
{
    // Open and closed as the game keeps them.
    FramePuntata_->setEnabled(session_.game().stakeButtonsOpen());
    const bool holdsOpen = session_.game().holdTogglesOpen();
    for (ClassicLabel *label : LabHOLD_)
        label->setEnabled(holdsOpen);
}

void SlotBoard::Sprite(PictureBox *VP, int16_t X, int16_t Y, int16_t NSp)
{
    if (NSp == 0)
        return;
    spriteBuffer_->setPicture(symbolImages_.picture(NSp, spriteBuffer_->devicePixelRatioF()));
    VP->blitFrom(*spriteBuffer_, QRect(0, 0, 31, 31), X, Y);
    session_.platform().doEvents();
}

void SlotBoard::nameStakeButtons()
{
    // Each says the stake it changes.
    access::setName(Punta_[0], QStringLiteral("-1 $, puntata ") + moneyText(state_.Bet));
    access::setName(Punta_[1], QStringLiteral("+1 $, puntata ") + moneyText(state_.Bet));
}

void SlotBoard::Punta_Click(int Index)
{
    session_.game().changeStake(Index != 0);
    nameStakeButtons();
    // While a button is held each step's word gives way to the next; the
    // click of the release says the stake it ends on.
    services_.speech().say(QStringLiteral("Puntata ") + moneyText(state_.Bet),
                           Punta_[size_t(Index)]->isDown() ? AnnouncementQueue::Kind::Tick
                                                           : AnnouncementQueue::Kind::Reply);
}


void SlotBoard::Lancio_Change()
{
    session_.game().pull(Lancio_->value());
}

void SlotBoard::showLeverPulled()
{
    for (int i = 0; i < kReels; ++i) {
        if (state_.ReelStopped[i] == 0)
            nameReel(i, true);
    }
    drawControls();
    // Told once; the notches the lever springs back are not.
    services_.speech().say(QStringLiteral("Leva tirata, rulli in movimento"));
}

void SlotBoard::LabHOLD_Click(int Index)
{
    // Hold tells whether the reel is held; the label shows it.
    session_.game().toggleHold(Index);
}


// One second of flashing over all five reel windows. No events run: the
// windows are repainted by hand so the flash is seen all the same.
void SlotBoard::flashReels()
{
    const int64_t start = session_.platform().monotonicMs();
    bool lit = false;
    do {
        lit = !lit;
        const int32_t c = lit ? colors::White : state_.NormalBackColor;
        for (PictureBox *cell : reelCells_) {
            cell->setBackColor(c);
            cell->repaint();
        }
    } while (session_.platform().monotonicMs() - start < 1000);
    for (PictureBox *cell : reelCells_) {
        cell->setBackColor(state_.NormalBackColor);
        cell->repaint();
    }
}

// The paid cell of the paytable, boxed in white.
void SlotBoard::boxPaidCell(int16_t s, int16_t n)
{
    const int x = paytable::numberLeft(s);
    const int y = paytable::numberTop(n);
    paytableBox_->Box(x - 1, y - 1, x + paytable::kColumnWidth - 1, y + paytable::kNumberHeight - 1, colors::White);
    if (s >= 1 && s <= kSymbols && n >= kMinGroup && n <= kMaxGroup)
        PaidCell_[size_t(s)][size_t(n)] = true;
}


void SlotBoard::showGroupPaid(double winBar, bool holdsOffered)
{
    if (holdsOffered)
        drawControls();
    ProgressBar_[1]->setValue(winBar);
}

void SlotBoard::showHoldsWithdrawn()
{
    for (ClassicLabel *label : LabHOLD_) {
        label->setBackColor(state_.NormalBackColor);
        label->setForeColor(state_.NormalForeColor);
        access::toggled(label);
    }
    for (bool &held : shownHeld_)
        held = false;
    drawControls();
}

void SlotBoard::flashBonusLabel(int32_t color)
{
    int16_t lit = 0;
    const int64_t start = session_.platform().monotonicMs();
    do {
        session_.platform().doEvents();
        if (lit == 0) {
            LabBonus_->setBackColor(color);
            lit = 1;
        } else {
            LabBonus_->setBackColor(state_.NormalBackColor);
            lit = 0;
        }
    } while (session_.platform().monotonicMs() - start < 1000);
    LabBonus_->setBackColor(state_.NormalBackColor);
}


void SlotBoard::drawReels()
{
    for (int i = 0; i < kReels; ++i) {
        reelCells_[i]->setBackColor(state_.NormalBackColor);
        reelCells_[i]->setPicture(state_.ReelSymbol[i] >= 1 && state_.ReelSymbol[i] <= kSymbols
                                  ? symbolImages_.picture(state_.ReelSymbol[i], reelCells_[i]->devicePixelRatioF())
                                  : QImage());
        nameReel(i, false);
    }
}

void SlotBoard::drawHolds()
{
    for (int i = 0; i < kReels; ++i) {
        ClassicLabel *label = LabHOLD_[i];
        const bool held = state_.Hold[i] != 0;
        label->setBackColor(held ? colors::Black : state_.NormalBackColor);
        label->setForeColor(held ? colors::White : state_.NormalForeColor);
        if (held != shownHeld_[size_t(i)])
            access::toggled(label);
        shownHeld_[size_t(i)] = held;
    }
}

void SlotBoard::drawBonusBars()
{
    // An empty count shows as 0.1 of the scale, as a new game leaves it.
    const auto bar = [this](int16_t count) {
        return count > 0 && state_.BonusSteps > 0 ? (100.0 / state_.BonusSteps) * count : 0.1;
    };
    ProgressBar_[0]->setValue(bar(state_.LossCount));
    ProgressBar_[1]->setValue(bar(state_.WinCount));
}


void SlotBoard::raiseWidgets()
{
    QWidget *backToFront[] = {moneyCaption_, LabConti_[0],   barsCaption_,  LabBonus_,  FramePuntata_, Lancio_,
                              ProgressBar_[0], paytableBox_, groupNamesBox_, reelPanel_, ProgressBar_[1]};
    for (QWidget *w : backToFront)
        w->raise();
}

void SlotBoard::nameWidgets()
{
    access::setRole(reelPanel_, QAccessible::Grouping);
    reelPanel_->setAccessibleName(QStringLiteral("Rulli"));
    for (int i = 0; i < kReels; ++i) {
        access::setRole(reelCells_[i], QAccessible::Graphic);
        nameReel(i, false);
        access::setRole(LabHOLD_[i], QAccessible::CheckBox);
        access::setCheckedSource(LabHOLD_[i], [this, i] { return state_.Hold[i] != 0; });
        LabHOLD_[i]->setAccessibleName(QStringLiteral("HOLD rullo %1").arg(i + 1));
        LabHOLD_[i]->setAccessibleDescription(QStringLiteral("Tiene fermo il rullo %1 al prossimo lancio").arg(i + 1));
        // Reached by Tab while holds are offered (a disabled label takes no focus).
        LabHOLD_[i]->setFocusPolicy(Qt::TabFocus);
    }

    Lancio_->setAccessibleName(QStringLiteral("Leva"));
    Lancio_->setAccessibleDescription(
        QStringLiteral("Tira giù la leva per lanciare i rulli: freccia giù, Pagina giù o Fine"));
    Lancio_->setFocusPolicy(Qt::TabFocus);

    nameStakeButtons();
    Punta_[0]->setAccessibleDescription(QStringLiteral("Abbassa la puntata di 1 $"));
    Punta_[1]->setAccessibleDescription(QStringLiteral("Alza la puntata di 1 $"));
    access::setCaption(LabConti_[1], QStringLiteral("Puntata"));
    access::setCaption(LabConti_[0], QStringLiteral("Denaro"));
    access::setPaytableSource(paytableBox_, {[this](int symbol, int size) { return int(state_.Payout[symbol][size]); },
                                            [this](int symbol, int size) {
                                                return PaidCell_[size_t(symbol)][size_t(size)];
                                            }});

    // The paytable takes the focus; the arrows read it cell by cell.
    readCellsWithArrows(
        paytableBox_, 4, kSymbols,
        [this](int row, int column) {
            const int symbol = column + 1;
            const int size = row + kMinGroup;
            const std::string_view group = borvantia::groupName(size);
            return QString::fromUtf8(group.data(), qsizetype(group.size())) + QStringLiteral(" di ") + access::symbolText(symbol)
                   + QLatin1Char(' ') + QString::number(state_.Payout[symbol][size])
                   + (PaidCell_[size_t(symbol)][size_t(size)] ? QStringLiteral(", vinto") : QString());
        },
        [this](const QString &cell) { services_.speech().say(cell, AnnouncementQueue::Kind::Reply); });

    barsCaption_->setAccessibleName(QStringLiteral("- sconfitte, + vincite"));
    access::setCaption(ProgressBar_[0], QStringLiteral("Sconfitte verso il bonus"));
    access::setCaption(ProgressBar_[1], QStringLiteral("Vincite verso il bonus"));

    access::setRole(groupNamesBox_, QAccessible::StaticText);
    QStringList groups;
    for (const std::string_view group : kGroupNames)
        groups << QString::fromUtf8(group.data(), qsizetype(group.size()));
    groupNamesBox_->setAccessibleName(groups.join(QStringLiteral(", ")));
    access::setRole(spriteBuffer_, QAccessible::Graphic);

    // Reading order for Tab: the holds, the lever, the stake, the paytable;
    // the hunt and the panels follow. The lever is where the focus goes home.
    QWidget *order[] = {LabHOLD_[0], LabHOLD_[1], LabHOLD_[2], LabHOLD_[3], LabHOLD_[4],
                        Lancio_,     Punta_[0],   Punta_[1],   paytableBox_};
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    services_.panels().setHome(Lancio_);
}

void SlotBoard::nameReel(int i, bool running)
{
    const QString shows = running             ? QStringLiteral("in movimento")
                          : state_.ReelSymbol[i] == 0 ? QStringLiteral("vuoto")
                                               : access::symbolText(state_.ReelSymbol[i]);
    access::setName(reelCells_[i], QStringLiteral("Rullo %1: ").arg(i + 1) + shows);
    nameHolds();
}

void SlotBoard::nameHolds()
{
    // A hold names the symbol it would keep, so the player chooses by ear.
    for (int i = 0; i < kReels; ++i)
        access::setName(LabHOLD_[i], QStringLiteral("HOLD rullo %1").arg(i + 1)
                                        + (state_.ReelSymbol[i] == 0 ? QString()
                                                              : QStringLiteral(", ") + access::symbolText(state_.ReelSymbol[i])));
}

void SlotBoard::newGame()
{
    // 0.1 of the scale shows as empty.
    ProgressBar_[0]->setValue(0.1);
    ProgressBar_[1]->setValue(0.1);
}

void SlotBoard::draw()
{
    drawReels();
    drawHolds();
    drawBonusBars();
}

}  // namespace borvantia
