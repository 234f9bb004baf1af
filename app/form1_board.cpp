// The board refresh: paytable, row labels, money, stake and bonus labels; the
// symbol sprite and the stake buttons.

#include "core/colors.h"
#include "app/form1.h"
#include "core/platform.h"
#include "slot/paytable.h"
#include "ui/accessibility.h"
#include "ui/announcement_queue.h"
#include "ui/paytable_layout.h"
#include "ui/picture_box.h"
#include "ui/classic_widgets.h"

namespace borvantia {

void Form1::InitScreen()
{
    computePayouts(*this);
    paytableBox->Cls();
    PaidCell = {};
    paytableBox->hide();
    for (int s = 1; s <= paytable::kColumns; ++s) {
        Sprite(paytableBox, static_cast<int16_t>(paytable::numberLeft(s)), paytable::kSymbolTop,
               static_cast<int16_t>(s));
        for (int n = 2; n <= 5; ++n) {
            paytableBox->CurrentX = paytable::numberLeft(s);
            paytableBox->CurrentY = paytable::numberTop(n);
            paytableBox->Print(QString::number(Payout[s][n]));
        }
    }
    // The row labels are printed anew at every refresh, each time four lines
    // further down; only the first four are ever inside the box.
    for (const char *label : {" COPPIA", "    TRIS", "   POKER", "  STRIKE"})
        groupNamesBox->Print(QString::fromLatin1(label));
    LabConti[0]->setText(moneyText(Money));
    LabConti[1]->setText(QString::number(Bet));
    LabBonus->setText(QStringLiteral(" BONUS     X ") + QString::number(BonusLevel));
    access::setName(LabBonus, QStringLiteral("Livello bonus: X ") + QString::number(BonusLevel));
    paytableBox->show();
    access::paytableChanged(paytableBox);
    FramePuntata->setEnabled(true);
    for (ClassicLabel *label : LabHOLD)
        label->setEnabled(false);
}

void Form1::Sprite(PictureBox *VP, int16_t X, int16_t Y, int16_t NSp)
{
    if (NSp == 0)
        return;
    spriteBuffer->setPicture(symbolImages.picture(NSp, spriteBuffer->devicePixelRatioF()));
    VP->blitFrom(*spriteBuffer, QRect(0, 0, 31, 31), X, Y);
    platform_.doEvents();
}

void Form1::Punta_Click(int Index)
{
    Bet = stakeAfterButton(Bet, Index != 0);
    LabConti[1]->setText(QString::number(Bet));
    InitScreen();
    speech().say(QStringLiteral("Puntata ") + moneyText(Bet));
}

}  // namespace borvantia
