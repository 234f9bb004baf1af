// Every view drawn from the game state. The handlers change the state and
// update what they touch as they go; a new game, a game over and a load draw
// everything again from here, so nothing of the game before stays on the
// board, in a panel or in what a screen reader is told.

#include <QCheckBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include "app/form1.h"
#include "business/catalogue.h"
#include "ui/accessibility.h"
#include "ui/classic_widgets.h"
#include "ui/picture_box.h"

namespace borvantia {

void Form1::redrawEveryView()
{
    drawReels();
    drawHolds();
    drawBonusBars();
    drawHuntSurface();
    drawTicker();
    drawPropertyButtons();
    drawStatusPanel();
    showBankBalances();
    drawSavePanelButtons();
    forgetResults();
    // A focus left on a control that is gone goes back to the lever.
    if (QWidget *w = focusWidget(); !w || !w->isVisibleTo(this))
        Lancio->setFocus(Qt::OtherFocusReason);
}

void Form1::drawReels()
{
    for (int i = 0; i < kReels; ++i) {
        reelCells[i]->setBackColor(NormalBackColor);
        reelCells[i]->setPicture(ReelSymbol[i] >= 1 && ReelSymbol[i] <= kSymbols
                                  ? symbolImages.picture(ReelSymbol[i], reelCells[i]->devicePixelRatioF())
                                  : QImage());
        nameReel(i, false);
    }
}

void Form1::drawHolds()
{
    for (int i = 0; i < kReels; ++i) {
        ClassicLabel *label = LabHOLD[i];
        const bool held = Hold[i] != 0;
        const bool wasHeld = label->BackColor() == colors::Black;
        label->setBackColor(held ? colors::Black : NormalBackColor);
        label->setForeColor(held ? colors::White : NormalForeColor);
        if (held != wasHeld)
            access::toggled(label);
    }
}

void Form1::drawBonusBars()
{
    // An empty count shows as 0.1 of the scale, as a new game leaves it.
    const auto bar = [this](int16_t count) {
        return count > 0 && BonusSteps > 0 ? (100.0 / BonusSteps) * count : 0.1;
    };
    ProgressBar[0]->setValue(bar(LossCount));
    ProgressBar[1]->setValue(bar(WinCount));
}

void Form1::drawHuntSurface()
{
    if (huntTimer->isActive())
        return;  // a running hunt draws itself at its next tick
    giveHuntFocusBack();
    huntOnScreen_ = 0;
    huntTakesFocus_ = false;
    huntSurface->hide();
    huntSurface->Cls();
    access::setName(huntSurface, QStringLiteral("Caccia al simbolo"));
}

void Form1::drawTicker()
{
    // A message is news of the moment it was sent: the game that follows
    // starts with an empty strip.
    tickerTimer->stop();
    Ticker = TickerMotion{};
    tickerStrip->Cls();
    tickerStrip->hide();
    access::setName(tickerFrame, QString());
}

void Form1::drawPropertyButtons()
{
    for (int p = 0; p < kProperties; ++p) {
        const bool own = owned(p) != 0;
        ClasseIMM[p]->setEnabled(own || affordable(PropertyPrice[p], Money));
        ClasseIMM[p]->setBackColor(own ? ownedColor_ : NormalBackColor);
        PrezzoClasse[p]->setText(QString::number(PropertyPrice[p]));
    }
    OptionIMM[size_t(propertyMode_)]->setChecked(true);
    LabMyMoney->setText(moneyText(Money));
    nameProperties();
}

void Form1::drawStatusPanel()
{
    if (FrameImm->isHidden())
        return;
    const int p = SelKind * kClasses + SelClass;
    if (SelKind < 0 || SelKind >= kKinds || SelClass < 0 || SelClass >= kClasses || owned(p) == 0) {
        // The property in it is not the player's in this game.
        panelOrigin_.remove(FrameImm);
        if (QWidget *w = focusWidget(); w && FrameImm->isAncestorOf(w))
            w->clearFocus();
        FrameImm->hide();
        updatePanelCover();
        return;
    }
    for (int w = 0; w < kWorks; ++w) {
        CheckEseguito[w]->setChecked(workDone(w, p) != 0);
        LabMoneyImmobili[w]->setText(QString::number(WorkCost[w][p]));
    }
    nameWorkTab();
}

void Form1::drawSavePanelButtons()
{
    ButPlay[0]->setVisible(loadOffered_);
    ButPlay[1]->setVisible(saveOffered_);
}

void Form1::closeEveryPanel()
{
    // The panel that holds the focus gives it back where it came from; the
    // others just go.
    for (QWidget *panel : {static_cast<QWidget *>(FrameMenuIMM), static_cast<QWidget *>(FrameImm),
                           static_cast<QWidget *>(FrameSavePlayer), static_cast<QWidget *>(FrameBanca)}) {
        QWidget *w = focusWidget();
        if (w && panel->isAncestorOf(w) && !panel->isHidden()) {
            closePanel(panel);
        } else {
            panelOrigin_.remove(panel);
            panel->hide();
        }
    }
    updatePanelCover();
    loadOffered_ = saveOffered_ = true;
    drawSavePanelButtons();
}

void Form1::forgetResults()
{
    for (auto it = ownDescriptions_.cbegin(); it != ownDescriptions_.cend(); ++it)
        it.key()->setAccessibleDescription(it.value());
    ownDescriptions_.clear();
}

}  // namespace borvantia
