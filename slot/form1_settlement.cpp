// The settlement of a spin, in the tick in which the last reel stops.

#include <QString>
#include <QTimer>

#include "core/colors.h"
#include "app/form1.h"
#include "core/platform.h"
#include "slot/settlement.h"
#include "ui/accessibility.h"
#include "ui/paytable_layout.h"
#include "ui/picture_box.h"
#include "ui/vb_widgets.h"

namespace borvantia {

namespace {

// One second of flashing over all five reel windows. No events run: the
// windows are repainted by hand so the flash is seen all the same.
void flashReels(Form1 &f)
{
    // Each pass reads the first window's colour to pick the other one, so all five windows switch
    // together, as fast as the loop turns, until 1000 ms have passed on the monotonic clock.
    const int64_t start = f.platform().monotonicMs();
    do {
        const int32_t c = f.Cella1[0]->BackColor() == f.NormalBackColor ? colors::White : f.NormalBackColor;
        for (PictureBox *cell : f.Cella1) {
            cell->setBackColor(c);
            cell->repaint();
        }
    } while (f.platform().monotonicMs() - start < 1000);
    // Whatever colour the last pass left, the windows end in the normal one.
    for (PictureBox *cell : f.Cella1) {
        cell->setBackColor(f.NormalBackColor);
        cell->repaint();
    }
}

// "coppia", "tris", "poker" or "strike": a group of n equal symbols.
QString groupName(int n)
{
    static const char *const names[] = {"coppia", "tris", "poker", "strike"};
    // Sizes outside 2 to 5 fall back to the number itself; n = 4 picks names[2], "poker".
    return n >= 2 && n <= 5 ? QString::fromLatin1(names[n - 2]) : QString::number(n);
}

// The paid cell of the paytable, boxed in white.
void boxPaidCell(Form1 &f, int16_t s, int16_t n)
{
    const int x = paytable::numberLeft(s);
    const int y = paytable::numberTop(n);
    f.VisualPoint->Box(x - 1, y - 1, x + paytable::kColumnWidth - 1, y + paytable::kNumberHeight - 1, colors::White);
    // The white box is drawn for any s and n, but PaidCell is marked only inside its symbol 1..17
    // and size 2..5 range.
    if (s >= 1 && s <= 17 && n >= 2 && n <= 5)
        f.PaidCell[size_t(s)][size_t(n)] = true;
}

}  // namespace

void Form1::settleSpin()
{
    LaunchPower = 5;
    // Stopped before flashBonusLabel runs events, so the reels' timer cannot fire again while the
    // spin is being settled.
    Timer1->stop();
    platform_.beep();

    const Groups groups = groupReels(*this);
    // One second of flashing for each group of two or more, so a spin with two groups flashes for
    // two seconds.
    for (int k = 0; k < 4; ++k) {
        if (groups.size[k] > 1)
            flashReels(*this);
    }
    // The paytable stays hidden while its cells are boxed and redrawn, and is shown again only
    // after the money is updated.
    VisualPoint->hide();

    // What the spin did, in words, for the control that has the focus.
    QStringList said;
    if (groups.won()) {
        for (int k = 0; k < 4; ++k) {
            const int16_t s = ReelSymbol[k];
            // Only start reels that head a group of two or more, with a symbol other than 0, are
            // paid.
            if (groups.size[k] <= 1 || s == 0)
                continue;
            const GroupWin win = payGroup(*this, s, groups.size[k]);
            said << groupName(win.size) + QStringLiteral(" di ") + access::symbolText(s) + QStringLiteral(", vinti ")
                        + moneyText(Payout[s][win.size]);
            // Offering holds opens every HOLD toggle and closes the stake frame until
            // countHoldTurn below ends the hold turn.
            if (win.holdsOffered) {
                said << QStringLiteral("HOLD disponibili");
                for (VbLabel *label : LabHOLD)
                    label->setEnabled(true);
                FramePuntata->setEnabled(false);
            }
            ProgressBar[1]->setValue(win.winBar);
            if (win.levelUp) {
                said << QStringLiteral("bonus aumentato");
                InitScreen();
                flashBonusLabel(colors::White);
                PrintScroll(QStringLiteral("WOW.. INCREMENTO DI UN BONUS ") + QString::fromStdString(win.note),
                            colors::Yellow, kTickerBlinking);
            }
            boxPaidCell(*this, s, win.size);
        }
        access::paytableChanged(VisualPoint);
        // When the hold turn is over, each toggle is closed, put back to the normal colours and
        // announced, and the stake can be changed again.
        if (countHoldTurn(*this)) {
            for (VbLabel *label : LabHOLD) {
                label->setEnabled(false);
                label->setBackColor(NormalBackColor);
                label->setForeColor(NormalForeColor);
                access::toggled(label);
            }
            FramePuntata->setEnabled(true);
        }
    } else {
        said << QStringLiteral("nessuna combinazione, persi ") + moneyText(Bet);
        const SpinLoss loss = countLoss(*this);
        ProgressBar[0]->setValue(loss.lossBar);
        if (loss.levelDown) {
            said << QStringLiteral("bonus diminuito");
            InitScreen();
            flashBonusLabel(colors::Red);
            PrintScroll(QStringLiteral("OOOHH.. HAI PERSO UN BONUS ") + QString::fromStdString(loss.note), colors::Red,
                        kTickerSteady);
        }
        FramePuntata->setEnabled(true);
        // The stake is taken only after the loss has been counted and the bonus label flashed.
        takeStake(*this);
    }

    for (int k = 0; k < 4; ++k) {
        // Each hunting group starts its own hunt; at BonusLevel 2 the arguments are 40 and 560.
        if (groups.size[k] > 1 && startsHunt(ReelSymbol[k])) {
            BonusCasuale(ReelSymbol[k], static_cast<int16_t>(20 * BonusLevel),
                         static_cast<int16_t>(700 - 70 * BonusLevel), 0);
            said << QStringLiteral("caccia al simbolo: trova ") + access::symbolText(ReelSymbol[k]);
            FrameImm->hide();
            FrameMenuIMM->hide();
            FrameBanca->hide();
        }
    }

    if (lowerStakeToMoney(*this))
        InitScreen();
    // FineGame runs before the money label is set, so the label shows the final amount either way.
    if (Money <= 0)
        FineGame();
    LabConti[0]->setText(moneyText(Money));
    VisualPoint->show();
    said << QStringLiteral("denaro ") + moneyText(Money);
    // Every part is joined with commas into a single announcement, spoken last, after the board is
    // shown again.
    tellResult(said.join(QStringLiteral(", ")));
}

void Form1::flashBonusLabel(int32_t color)
{
    int16_t lit = 0;
    const int64_t start = platform_.monotonicMs();
    do {
        // Unlike flashReels, events run on each pass, so the label's colour changes are painted
        // while the loop runs.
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
