// The bank account panel.

#include "business/bank_rules.h"
#include "app/form1.h"
#include "ui/announcement_queue.h"
#include "ui/classic_widgets.h"

namespace borvantia {

// Builds the bank panel's labels and four buttons. Each button's index goes to ButBanca_Click, so
// the order of the captions is the order of its cases: 0 withdraw, 1 deposit, 2 close the account,
// 3 leave.
void Form1::buildBankPanel()
{
    const QFont cs975 = comicFont(9.75);
    bankCaptions[0] = new ClassicLabel(FrameBanca, QRect(16, 32, 137, 25), QStringLiteral("Il Tuo Conto e' di"), cs975, false);
    LabBanca = new ClassicLabel(FrameBanca, QRect(152, 32, 201, 25), QStringLiteral("1000$"), cs975, false);
    bankCaptions[1] = new ClassicLabel(FrameBanca, QRect(16, 56, 137, 25), QStringLiteral("Il Tuo Money e' di"), cs975, false);
    LabMonBanca = new ClassicLabel(FrameBanca, QRect(152, 56, 201, 25), QStringLiteral("1000$"), cs975, false);
    const char *captions[4] = {"Preleva 100$", "Versa 100$", "Estingui", "Esci"};
    const QRect places[4] = {QRect(8, 88, 97, 33), QRect(104, 88, 89, 33), QRect(192, 88, 89, 33),
                             QRect(280, 88, 89, 33)};
    for (int i = 0; i < 4; ++i) {
        ButBanca[i] = new ClassicButton(FrameBanca, places[i], QString::fromLatin1(captions[i]), cs975);
        connect(ButBanca[i], &QPushButton::clicked, this, [this, i] { ButBanca_Click(i); });
    }
}

void Form1::ContoBanca_Click()
{
    // The control that had the focus becomes the panel's origin, so closePanel can give the focus
    // back to it.
    openPanelFrom(FrameBanca, focusWidget());
    showBankBalances();
    Speech->say(QStringLiteral("Conto in banca ") + moneyText(BankBalance) + QStringLiteral(", denaro ")
                + moneyText(Money));
}

void Form1::ButBanca_Click(int Index)
{
    bool done = false;
    QString said;
    switch (Index) {
    case 0:
        done = withdrawFromBank(*this);
        // A refused withdrawal is explained by checking the balance: if taking one step out would
        // leave less than one step in the bank, the minimum was the reason; otherwise it was the
        // cap on money. The value is widened to 64 bits before the subtraction.
        said = done ? QStringLiteral("Prelevati 100$")
                    : int64_t{BankBalance} - kBankStep < kBankStep
                        ? QStringLiteral("Prelievo rifiutato: in banca devono restare almeno 100$")
                        : QStringLiteral("Prelievo rifiutato: il denaro non puo' crescere oltre");
        break;
    case 1:
        done = depositToBank(*this);
        said = done ? QStringLiteral("Versati 100$")
                    : int64_t{Money} - kBankStep < kBankStep
                        ? QStringLiteral("Versamento rifiutato: il denaro deve restare di almeno 100$")
                        : QStringLiteral("Versamento rifiutato: il conto non puo' crescere oltre");
        break;
    case 2:
        // Closing the account is never refused, so it always counts as done.
        closeBankAccount(*this);
        done = true;
        said = QStringLiteral("Conto estinto");
        break;
    case 3:
        // Leaving returns at once and says no result; closePanel moves the focus back.
        closePanel(FrameBanca);
        return;
    default: return;
    }
    // Only the panel's own labels: the board and the property menu show the
    // new cash at their next refresh.
    if (done)
        showBankBalances();
    // A refused operation is told too, with the unchanged balances.
    tellResult(said + QStringLiteral(", conto ") + moneyText(BankBalance) + QStringLiteral(", denaro ")
               + moneyText(Money));
}

void Form1::showBankBalances()
{
    LabBanca->setText(moneyText(BankBalance));
    LabMonBanca->setText(moneyText(Money));
}

}  // namespace borvantia
