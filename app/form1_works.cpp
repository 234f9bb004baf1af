// The status panel of one property and its maintenance works.

#include <QCheckBox>

#include "business/catalogue.h"
#include "core/colors.h"
#include "app/form1.h"
#include "core/platform.h"
#include "ui/tab_strip.h"
#include "ui/classic_widgets.h"

namespace borvantia {

void Form1::buildStatusPanel()
{
    const QFont cs975 = comicFont(9.75);
    const QStringList tabs = {QStringLiteral("Arredo"),  QStringLiteral("Ristrutturare"),
                              QStringLiteral("Impianti"), QStringLiteral("Igene"),
                              QStringLiteral("Contabilita'"), QStringLiteral("Pubblicita'")};
    // The captions keep their runs of spaces: they wrap into a heading and two sub-items.
    const QString captions[kWorks] = {QStringLiteral("Arredamento"),
                                      QStringLiteral("Ristrutturazione Completa"),
                                      QStringLiteral("Impianti:      Elettrici  Telefonoci"),
                                      QStringLiteral("Igene:         Dipendenti   Ambienti"),
                                      QStringLiteral("Contabilita':       Generale      Tasse"),
                                      QStringLiteral("Pubblicita':       Cartelloni     Spot TV")};
    const QSize labelSizes[kWorks] = {{89, 17}, {105, 41}, {73, 57}, {81, 57}, {89, 57}, {89, 57}};

    SSTabImm = new TabStrip(FrameImm, QRect(8, 16, 305, 113), tabs, comicFont(9));
    for (int w = 0; w < kWorks; ++w) {
        QWidget *page = SSTabImm->page(w);
        workCaptions[w] = new ClassicLabel(page, QRect(), captions[w], cs975, false, true);
        workCaptions[w]->setWordWrap(true);
        workCaptions[w]->setForeColor(colors::rgb(192, 0, 0));
        SSTabImm->placeOnPage(w, workCaptions[w], QRect(QPoint(8, 48), labelSizes[w]));
        LabMoneyImmobili[w] = new ClassicLabel(page, QRect(), QStringLiteral("500$"), cs975, false, true);
        SSTabImm->placeOnPage(w, LabMoneyImmobili[w], QRect(176, 48, 97, 17));
        // Display only: the works are paid with "Esegui".
        CheckEseguito[w] = new QCheckBox(page);
        CheckEseguito[w]->setEnabled(false);
        SSTabImm->placeOnPage(w, CheckEseguito[w], QRect(272, 48, 17, 17));
    }
    ImmButton[0] = new ClassicButton(FrameImm, QRect(312, 16, 57, 33), QStringLiteral("Esegui"), cs975);
    ImmButton[1] = new ClassicButton(FrameImm, QRect(312, 48, 57, 25), QStringLiteral("Esci"), cs975);
    for (int i = 0; i < 2; ++i)
        connect(ImmButton[i], &QPushButton::clicked, this, [this, i] { ImmButton_Click(i); });
}

void Form1::openStatusPanel(int p)
{
    for (int w = 0; w < kWorks; ++w)
        CheckEseguito[w]->setChecked(workDone(w, p) != 0);
    for (int w = 0; w < kWorks; ++w)
        LabMoneyImmobili[w]->setText(QString::number(WorkCost[w][p]));
    // The current tab stays as it was.
    nameWorkTab();
    showPanel(FrameImm);
    // The focus leaves the menu's button before the menu goes, for the works' tabs.
    if (QWidget *w = focusWidget(); w && FrameMenuIMM->isAncestorOf(w))
        w->clearFocus();
    FrameMenuIMM->hide();
    openPanelFrom(FrameImm, ClasseIMM[size_t(p)]);
}

void Form1::ImmButton_Click(int Index)
{
    if (Index == 1) {
        // Back to the menu as it was left, without refreshing it; the focus
        // goes back to the property it was opened from.
        showPanel(FrameMenuIMM);
        closePanel(FrameImm);
        return;
    }
    const int t = SSTabImm->currentIndex();
    const int p = SelKind * kClasses + SelClass;
    // Works are paid only on a property of the player's.
    if (owned(p) == 0 || workDone(t, p) != 0)
        return;
    // The cost drawn at the last opening of the menu, which may differ from
    // the one the panel still shows.
    const int32_t c = WorkCost[t][p];
    if (!canPayWork(Money, c)) {
        platform_.messageBox(QStringLiteral("Non hai Abbastanza Money per fare altre Manutenzioni"), BoxButtons::Ok,
                             BoxIcon::None);
        return;
    }
    payWork(*this, t, p);
    LabMyMoney->setText(moneyText(Money));
    CheckEseguito[t]->setChecked(true);
    tellResult(workCaptions[size_t(t)]->text().section(QLatin1Char(':'), 0, 0) + QStringLiteral(" eseguito per ")
               + moneyText(c) + QStringLiteral(", denaro ") + moneyText(Money));
}

}  // namespace borvantia
