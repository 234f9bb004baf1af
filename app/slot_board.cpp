// The slot board: the reels, the holds, the stake, the lever, the paytable
// and the bonus; the spin and its settlement.

#include "app/slow_hunt.h"
#include "app/slot_board.h"

#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "app/game_session.h"
#include "app/panel_focus.h"
#include "app/view_services.h"
#include "bonus/hunt_speech.h"
#include "bonus/ticker_motion.h"
#include "core/colors.h"
#include "core/game_state.h"
#include "core/platform.h"
#include "core/random.h"
#include "core/rule_constants.h"
#include "slot/paytable.h"
#include "slot/play_history.h"
#include "slot/reels.h"
#include "slot/settlement.h"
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
    state_.NormalBackColor = LabHOLD_[0]->BackColor();
    state_.NormalForeColor = LabHOLD_[0]->ForeColor();

    reelTimer_ = new QTimer(this);
    reelTimer_->setInterval(100);
    connect(reelTimer_, &QTimer::timeout, this, &SlotBoard::reelTick);

    // The board follows the game: every change of what it shows is drawn at once.
    connect(&session_, &GameSession::stateChanged, this, &SlotBoard::follow);
    connect(&session_, &GameSession::gameBegan, this, &SlotBoard::newGame);
    connect(&session_, &GameSession::gameEnding, this, &SlotBoard::stop);
}

bool SlotBoard::spinning() const
{
    return reelTimer_->isActive();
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
    computePayouts(state_);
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
    for (const char *label : {" COPPIA", "    TRIS", "   POKER", "  STRIKE"})
        groupNamesBox_->Print(QString::fromLatin1(label));
    LabConti_[0]->setText(moneyText(state_.Money));
    LabConti_[1]->setText(QString::number(state_.Bet));
    nameStakeButtons();
    LabBonus_->setText(QStringLiteral(" BONUS     X ") + QString::number(state_.BonusLevel));
    access::setName(LabBonus_, QStringLiteral("Livello bonus: X ") + QString::number(state_.BonusLevel));
    paytableBox_->show();
    access::paytableChanged(paytableBox_);
    FramePuntata_->setEnabled(true);
    for (ClassicLabel *label : LabHOLD_)
        label->setEnabled(false);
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
    if (settling_) {
        // The settlement still reads the reels: the pull waits until it returns.
        leverPulledWhileSettling_ = true;
        return;
    }
    if (reelTimer_->isActive() || state_.LaunchPower != kLeverRest)
        return;
    state_.LaunchPower = static_cast<int16_t>(Lancio_->value());
    HeldAtPull_ = 0;
    for (int i = 0; i < kReels; ++i)
        HeldAtPull_ |= state_.Hold[i] != 0 ? 1u << i : 0u;
    startSpin(state_, session_.rng(), state_.LaunchPower, [this] { return session_.platform().secondsSinceMidnight(); });
    for (int i = 0; i < kReels; ++i) {
        if (state_.ReelStopped[i] == 0)
            nameReel(i, true);
    }
    FramePuntata_->setEnabled(false);
    reelTimer_->start();
    // Told once; the notches the lever springs back are not.
    services_.speech().say(QStringLiteral("Leva tirata, rulli in movimento"));
}

void SlotBoard::reelTick()
{
    if (session_.gameIsOver())
        return;
    // The lever springs back one notch per tick; that change starts nothing,
    // since the reels are running.
    if (Lancio_->value() > kLeverRest)
        Lancio_->setValue(Lancio_->value() - 1);
    else
        state_.LaunchPower = kLeverRest;

    int16_t wasStopped[kReels];
    std::copy(std::begin(state_.ReelStopped), std::end(state_.ReelStopped), wasStopped);
    const ReelTick tick = stepReels(state_);
    for (int i = 0; i < kReels; ++i) {
        if (tick.advanced[i])
            reelCells_[i]->setPicture(symbolImages_.picture(state_.ReelSymbol[i], reelCells_[i]->devicePixelRatioF()));
        else if (state_.ReelStopped[i] != 0 && wasStopped[i] == 0)
            nameReel(i, false);  // named once, when it comes to rest
    }
    if (!tick.allStopped)
        return;

    settling_ = true;
    settleSpin();
    settling_ = false;
    if (leverPulledWhileSettling_) {
        leverPulledWhileSettling_ = false;
        Lancio_Change();
    }
}

void SlotBoard::LabHOLD_Click(int Index)
{
    // Hold tells whether the reel is held; the label shows it.
    session_.game().toggleHold(Index);
}


namespace {

// "coppia", "tris", "poker" or "strike": a group of n equal symbols.
QString groupWord(int n)
{
    const std::string_view name = borvantia::groupName(n);
    return name.empty() ? QString::number(n) : QString::fromUtf8(name.data(), qsizetype(name.size())).toLower();
}

}  // namespace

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
    if (s >= 1 && s <= 17 && n >= 2 && n <= 5)
        PaidCell_[size_t(s)][size_t(n)] = true;
}


void SlotBoard::settleSpin()
{
    // The settlement's rules in their order; the board follows each step.
    struct Board final : SettlementSteps {
        SlotBoard &f;
        // Where events run (the flashes, a redraw), a game over may start a
        // new game: nothing more of this spin reaches it.
        const unsigned game;
        explicit Board(SlotBoard &board) : SettlementSteps(board.state_), f(board), game(board.session_.gameNumber()) {}
        bool ended() const override { return f.session_.gameNumber() != game; }
        // What the spin did, in words, for the control that has the focus.
        QStringList said;
        void spinEnded() override
        {
            f.reelTimer_->stop();
            f.session_.platform().beep();
        }
        void groupFlashed() override { f.flashReels(); }
        void paytableHidden() override { f.paytableBox_->hide(); }
        void groupPaid(const GroupWin &win) override
        {
            said << groupWord(win.size) + QStringLiteral(" di ") + access::symbolText(win.symbol)
                        + QStringLiteral(", vinti ") + moneyText(f.state_.Payout[win.symbol][win.size]);
            if (win.holdsOffered) {
                said << QStringLiteral("HOLD disponibili");
                for (ClassicLabel *label : f.LabHOLD_)
                    label->setEnabled(true);
                f.FramePuntata_->setEnabled(false);
            }
            f.ProgressBar_[1]->setValue(win.winBar());
        }
        void levelRose(const GroupWin &win) override
        {
            levelChanged(QStringLiteral("bonus aumentato"), win.note(), win.beyondTop ? win.tenPercent : 0, colors::White,
                         QStringLiteral("WOW.. INCREMENTO DI UN BONUS "), colors::Yellow, kTickerBlinking);
        }
        void cellPaid(const GroupWin &win) override { f.boxPaidCell(win.symbol, win.size); }
        void groupsPaid() override { access::paytableChanged(f.paytableBox_); }
        void holdsWithdrawn() override
        {
            for (ClassicLabel *label : f.LabHOLD_) {
                label->setEnabled(false);
                label->setBackColor(f.state_.NormalBackColor);
                label->setForeColor(f.state_.NormalForeColor);
                access::toggled(label);
            }
            for (bool &held : f.shownHeld_)
                held = false;
            f.FramePuntata_->setEnabled(true);
        }
        void spinLost(const SpinLoss &loss) override
        {
            said << QStringLiteral("nessuna combinazione, persi ") + moneyText(f.state_.Bet);
            f.ProgressBar_[0]->setValue(loss.lossBar());
        }
        void levelFell(const SpinLoss &loss) override
        {
            levelChanged(QStringLiteral("bonus diminuito"), loss.note(), loss.belowBottom ? loss.tenPercent : 0, colors::Red,
                         QStringLiteral("OOOHH.. HAI PERSO UN BONUS "), colors::Red, kTickerSteady);
        }
        // A level up or down: the board redrawn at the new level, said, the
        // bonus label flashed and, if the game goes on, the ticker's news.
        void levelChanged(const QString &how, const std::string &note, int32_t moved, int32_t flash,
                          const QString &news, int32_t newsColor, int16_t newsStyle)
        {
            f.InitScreen();
            // "bonus diminuito al livello 1, persi 7$": the money a level
            // beyond either end moves, in words.
            said << how + QStringLiteral(" al livello ") + QString::number(f.state_.BonusLevel)
                        + (moved > 0   ? QStringLiteral(", vinti ") + moneyText(moved)
                           : moved < 0 ? QStringLiteral(", persi ") + moneyText(-moved)
                                       : QString());
            f.flashBonusLabel(flash);
            if (ended())
                return;
            f.session_.printScroll(news + QString::fromStdString(note), newsColor, newsStyle);
        }
        void stakeButtonsFreed() override { f.FramePuntata_->setEnabled(true); }
        void huntStarted(const HuntStart &hunt) override
        {
            f.session_.startHunt(hunt.symbol, hunt.ticks, hunt.intervalMs);
            // A second hunt of the same spin replaces the first: only the one
            // that runs is said, after the money.
            huntSaid = QString::fromStdString(huntStartText(hunt.symbol, huntSecondsLeft(hunt.ticks, huntTickMs(hunt.intervalMs))));
        }
        void stakeLowered() override
        {
            if (outOfMoney(f.state_))
                f.session_.beginGameOver();  // before the redraw lets events run
            f.InitScreen();
        }
        // The game ends once the spin is in the game's history.
        void moneyGone() override { moneyRanOut = true; }
        bool moneyRanOut = false;
        QString huntSaid;
    };

    PlayedSpin played;
    played.stake = state_.Bet;
    played.level = state_.BonusLevel;
    played.heldMask = HeldAtPull_;
    std::copy(std::begin(state_.ReelSymbol), std::end(state_.ReelSymbol), played.reels.begin());
    Board board(*this);
    const SpinSettlement settled = borvantia::settleSpin(state_, board);
    if (board.ended() && !settled.moneyGone)
        return;
    played.kind = spinKind(settled.groups);
    played.won = settled.won;
    played.paid = settled.payouts;
    played.huntsStarted = settled.huntStarts;
    played.moneyAfter = state_.Money;
    session_.history().recordSpin(played);
    // The five symbols first, then the groups and what they paid, the money,
    // and the hunt that runs. Told before a game over begins the next game.
    QStringList reels;
    for (const int16_t s : played.reels)
        reels << access::symbolText(s);
    board.said << QStringLiteral("denaro ") + moneyText(state_.Money);
    QString told = QStringLiteral("Rulli: ") + reels.join(QStringLiteral(", ")) + QStringLiteral(". ")
                   + board.said.join(QStringLiteral(", "));
    if (!board.huntSaid.isEmpty())
        told += QStringLiteral(". ") + board.huntSaid;
    if (board.moneyRanOut) {
        session_.tell(told);
        session_.gameOver();
    }
    LabConti_[0]->setText(moneyText(state_.Money));
    paytableBox_->show();
    // A spin that starts a hunt says only the hunt: its ticks come at once.
    if (!board.moneyRanOut)
        session_.tell(told, board.huntSaid);
    session_.changed(changed::Money | changed::Bonus | changed::Reels);
    session_.settled();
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
    leverPulledWhileSettling_ = false;  // a pull in the old game starts no spin in the new one
    // 0.1 of the scale shows as empty.
    ProgressBar_[0]->setValue(0.1);
    ProgressBar_[1]->setValue(0.1);
    reelTimer_->stop();
}

void SlotBoard::stop()
{
    reelTimer_->stop();
}

void SlotBoard::draw()
{
    drawReels();
    drawHolds();
    drawBonusBars();
}

}  // namespace borvantia
