// The settlement of a spin, in the tick in which the last reel stops.

#include <QString>
#include <QStringList>
#include <QTimer>

#include "bonus/hunt_speech.h"
#include "core/colors.h"
#include "app/form1.h"
#include "app/hunt_controller.h"
#include "app/business_panels.h"
#include "app/ticker_controller.h"
#include "core/platform.h"
#include "slot/settlement.h"
#include "ui/accessibility.h"
#include "ui/paytable_layout.h"
#include "ui/picture_box.h"
#include "ui/classic_widgets.h"

namespace borvantia {

namespace {

// One second of flashing over all five reel windows. No events run: the
// windows are repainted by hand so the flash is seen all the same.
void flashReels(Form1 &f)
{
    const int64_t start = f.platform().monotonicMs();
    bool lit = false;
    do {
        lit = !lit;
        const int32_t c = lit ? colors::White : f.NormalBackColor;
        for (PictureBox *cell : f.reelCells) {
            cell->setBackColor(c);
            cell->repaint();
        }
    } while (f.platform().monotonicMs() - start < 1000);
    for (PictureBox *cell : f.reelCells) {
        cell->setBackColor(f.NormalBackColor);
        cell->repaint();
    }
}

// "coppia", "tris", "poker" or "strike": a group of n equal symbols.
QString groupName(int n)
{
    static const char *const names[] = {"coppia", "tris", "poker", "strike"};
    return n >= 2 && n <= 5 ? QString::fromLatin1(names[n - 2]) : QString::number(n);
}

// The paid cell of the paytable, boxed in white.
void boxPaidCell(Form1 &f, int16_t s, int16_t n)
{
    const int x = paytable::numberLeft(s);
    const int y = paytable::numberTop(n);
    f.paytableBox->Box(x - 1, y - 1, x + paytable::kColumnWidth - 1, y + paytable::kNumberHeight - 1, colors::White);
    if (s >= 1 && s <= 17 && n >= 2 && n <= 5)
        f.PaidCell[size_t(s)][size_t(n)] = true;
}

}  // namespace

void Form1::settleSpin()
{
    // The settlement's rules in their order; the board follows each step.
    struct Board final : SettlementSteps {
        Form1 &f;
        // Where events run (the flashes, a redraw), a game over may start a
        // new game: nothing more of this spin reaches it.
        const unsigned game;
        explicit Board(Form1 &form) : SettlementSteps(form), f(form), game(form.gameNumber_) {}
        bool ended() const override { return f.gameNumber_ != game; }
        // What the spin did, in words, for the control that has the focus.
        QStringList said;
        void spinEnded() override
        {
            f.reelTimer->stop();
            f.platform_.beep();
        }
        void groupFlashed() override { flashReels(f); }
        void paytableHidden() override { f.paytableBox->hide(); }
        void groupPaid(const GroupWin &win) override
        {
            said << groupName(win.size) + QStringLiteral(" di ") + access::symbolText(win.symbol)
                        + QStringLiteral(", vinti ") + moneyText(f.Payout[win.symbol][win.size]);
            if (win.holdsOffered) {
                said << QStringLiteral("HOLD disponibili");
                for (ClassicLabel *label : f.LabHOLD)
                    label->setEnabled(true);
                f.FramePuntata->setEnabled(false);
            }
            f.ProgressBar[1]->setValue(win.winBar());
        }
        void levelRose(const GroupWin &win) override
        {
            f.InitScreen();
            const std::string note = win.note();
            said << QStringLiteral("bonus aumentato, livello ") + QString::number(f.BonusLevel)
                        + (note.empty() ? QString() : QStringLiteral(" ") + QString::fromStdString(note));
            f.flashBonusLabel(colors::White);
            if (ended())
                return;
            f.ticker_->PrintScroll(QStringLiteral("WOW.. INCREMENTO DI UN BONUS ") + QString::fromStdString(note),
                          colors::Yellow, kTickerBlinking);
        }
        void cellPaid(const GroupWin &win) override { boxPaidCell(f, win.symbol, win.size); }
        void groupsPaid() override { access::paytableChanged(f.paytableBox); }
        void holdsWithdrawn() override
        {
            for (ClassicLabel *label : f.LabHOLD) {
                label->setEnabled(false);
                label->setBackColor(f.NormalBackColor);
                label->setForeColor(f.NormalForeColor);
                access::toggled(label);
            }
            f.FramePuntata->setEnabled(true);
        }
        void spinLost(const SpinLoss &loss) override
        {
            said << QStringLiteral("nessuna combinazione, persi ") + moneyText(f.Bet);
            f.ProgressBar[0]->setValue(loss.lossBar());
        }
        void levelFell(const SpinLoss &loss) override
        {
            f.InitScreen();
            const std::string note = loss.note();
            said << QStringLiteral("bonus diminuito, livello ") + QString::number(f.BonusLevel)
                        + (note.empty() ? QString() : QStringLiteral(" ") + QString::fromStdString(note));
            f.flashBonusLabel(colors::Red);
            if (ended())
                return;
            f.ticker_->PrintScroll(QStringLiteral("OOOHH.. HAI PERSO UN BONUS ") + QString::fromStdString(note), colors::Red,
                          kTickerSteady);
        }
        void stakeButtonsFreed() override { f.FramePuntata->setEnabled(true); }
        void huntStarted(const HuntStart &hunt) override
        {
            f.hunt_->startHunt(hunt.symbol, hunt.ticks, hunt.intervalMs);
            // A second hunt of the same spin replaces the first: only the one
            // that runs is said, after the money.
            huntSaid = QString::fromStdString(huntStartText(hunt.symbol, huntSecondsLeft(hunt.ticks, hunt.intervalMs)));
            f.business_->hidePanels();
        }
        void stakeLowered() override
        {
            if (f.Money <= 0)
                f.beginGameOver();  // before the redraw lets events run
            f.InitScreen();
        }
        // The game ends once the spin is in the game's history.
        void moneyGone() override { moneyRanOut = true; }
        bool moneyRanOut = false;
        QString huntSaid;
    };

    PlayedSpin played;
    played.stake = Bet;
    played.level = BonusLevel;
    played.heldMask = HeldAtPull;
    std::copy(std::begin(ReelSymbol), std::end(ReelSymbol), played.reels.begin());
    Board board(*this);
    const SpinSettlement settled = borvantia::settleSpin(*this, board);
    if (board.ended() && !settled.moneyGone)
        return;
    played.kind = spinKind(settled.groups);
    played.won = settled.won;
    played.paid = settled.payouts;
    played.huntsStarted = settled.huntStarts;
    played.moneyAfter = Money;
    History.recordSpin(played);
    // The five symbols first, then the groups and what they paid, the money,
    // and the hunt that runs. Told before a game over begins the next game.
    QStringList reels;
    for (const int16_t s : played.reels)
        reels << access::symbolText(s);
    board.said << QStringLiteral("denaro ") + moneyText(Money);
    QString told = QStringLiteral("Rulli: ") + reels.join(QStringLiteral(", ")) + QStringLiteral(". ")
                   + board.said.join(QStringLiteral(", "));
    if (!board.huntSaid.isEmpty())
        told += QStringLiteral(". ") + board.huntSaid;
    if (board.moneyRanOut) {
        tellResult(told);
        gameOver();
    }
    LabConti[0]->setText(moneyText(Money));
    paytableBox->show();
    if (!board.moneyRanOut)
        tellResult(told);
}

void Form1::flashBonusLabel(int32_t color)
{
    int16_t lit = 0;
    const int64_t start = platform_.monotonicMs();
    do {
        platform_.doEvents();
        if (lit == 0) {
            LabBonus->setBackColor(color);
            lit = 1;
        } else {
            LabBonus->setBackColor(NormalBackColor);
            lit = 0;
        }
    } while (platform_.monotonicMs() - start < 1000);
    LabBonus->setBackColor(NormalBackColor);
}

}  // namespace borvantia
