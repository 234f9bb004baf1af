// What a screen reader is told about the board and the panels: names in
// Italian for everything that shows the game's state, the roles of the game's
// own widget kinds, and the keyboard's reading order. Names change when the
// state does (a reel stops, a message starts, a hunt ticks), never with the
// animation in between.

#include <QCheckBox>
#include <QRadioButton>
#include <QScrollBar>

#include "app/form1.h"
#include "ui/accessibility.h"
#include "ui/picture_box.h"
#include "ui/slot_text_box.h"
#include "ui/tab_strip.h"
#include "ui/vb_widgets.h"

namespace borvantia {

void Form1::nameWidgets()
{
    // ---- The slot machine ----------------------------------------------------
    access::setRole(Picture1, QAccessible::Grouping);
    Picture1->setAccessibleName(QStringLiteral("Rulli"));
    for (int i = 0; i < kReels; ++i) {
        access::setRole(Cella1[i], QAccessible::Graphic);
        nameReel(i, false);
        access::setRole(LabHOLD[i], QAccessible::Button);
        LabHOLD[i]->setAccessibleName(QStringLiteral("HOLD rullo %1").arg(i + 1));
        LabHOLD[i]->setAccessibleDescription(QStringLiteral("Tiene fermo il rullo %1 al prossimo lancio").arg(i + 1));
        // Reached by Tab while holds are offered (a disabled label takes no focus).
        LabHOLD[i]->setFocusPolicy(Qt::TabFocus);
    }

    Lancio->setAccessibleName(QStringLiteral("Leva"));
    Lancio->setAccessibleDescription(
        QStringLiteral("Tira giù la leva per lanciare i rulli: freccia giù, Pagina giù o Fine"));
    Lancio->setFocusPolicy(Qt::TabFocus);

    Punta[0]->setAccessibleDescription(QStringLiteral("Abbassa la puntata di 1 $"));
    Punta[1]->setAccessibleDescription(QStringLiteral("Alza la puntata di 1 $"));
    access::setCaption(LabConti[1], QStringLiteral("Puntata"));
    access::setCaption(LabConti[0], QStringLiteral("Denaro"));

    Label2->setAccessibleName(QStringLiteral("- sconfitte, + vincite"));
    ProgressBar[0]->setAccessibleName(QStringLiteral("Sconfitte verso un bonus in meno"));
    ProgressBar[1]->setAccessibleName(QStringLiteral("Vincite verso un bonus in più"));

    access::setRole(CopTriPok, QAccessible::StaticText);
    CopTriPok->setAccessibleName(QStringLiteral("COPPIA, TRIS, POKER, STRIKE"));
    access::setRole(ImgPoint, QAccessible::Graphic);

    // The ticker: the strip's name is the message it carries.
    access::setRole(PicScroll, QAccessible::Notification);
    PicScroll->setAccessibleDescription(QStringLiteral("Messaggi"));

    access::setRole(Casuale, QAccessible::Canvas);
    Casuale->setAccessibleName(QStringLiteral("Caccia al simbolo"));
    Casuale->setAccessibleDescription(QStringLiteral(
        "Si gioca con il mouse: clicca il simbolo da trovare ogni volta che compare, tre volte prima che scada il tempo"));
    access::setCaption(LabCasTime, QStringLiteral("Tempo rimasto"));

    // ---- The panels ----------------------------------------------------------
    for (int p = 0; p < kProperties; ++p) {
        const QString kind = Label4[p / kClasses]->text();
        ClasseIMM[p]->setAccessibleName(kind + QLatin1Char(' ') + ClasseIMM[p]->text());
        access::setCaption(PrezzoClasse[p], QStringLiteral("Prezzo ") + kind + QLatin1Char(' ') + ClasseIMM[p]->text());
    }
    access::setCaption(LabMyMoney, QStringLiteral("Denaro"));
    // The works' tabs tell which one is in front (Left and Right change it).
    const auto nameTabs = [this] {
        access::setName(SSTabImm, QStringLiteral("Lavori dell'immobile, scheda ")
                                      + SSTabImm->tabText(SSTabImm->currentIndex()));
    };
    nameTabs();
    connect(SSTabImm, &TabStrip::currentChanged, this, nameTabs);
    for (int w = 0; w < kWorks; ++w) {
        CheckEseguito[w]->setAccessibleName(Label3[w]->text().simplified());
        CheckEseguito[w]->setAccessibleDescription(QStringLiteral("Lavoro eseguito"));
        access::setCaption(LabMoneyImmobili[w], QStringLiteral("Costo"));
    }
    access::setCaption(LabBanca, QStringLiteral("Conto in banca"));
    access::setCaption(LabMonBanca, QStringLiteral("Denaro"));
    for (int i = 0; i < kSlotCount; ++i) {
        TextPlay[i]->setAccessibleName(QStringLiteral("Nome della partita %1").arg(i + 1));
        access::setCaption(LabPlay[i], QStringLiteral("Denaro della partita %1").arg(i + 1));
    }

    // Reading order for Tab: the holds, the lever, the stake; the panels follow.
    QWidget *order[] = {LabHOLD[0], LabHOLD[1], LabHOLD[2], LabHOLD[3], LabHOLD[4], Lancio, Punta[0], Punta[1]};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void Form1::nameReel(int i, bool running)
{
    const QString shows = running             ? QStringLiteral("in movimento")
                          : ReelSymbol[i] == 0 ? QStringLiteral("vuoto")
                                               : access::symbolText(ReelSymbol[i]);
    access::setName(Cella1[i], QStringLiteral("Rullo %1: ").arg(i + 1) + shows);
}

void Form1::nameHuntSurface(const QString &outcome)
{
    QString name = QStringLiteral("Caccia al simbolo: trova ") + access::symbolText(HuntSymbol);
    name += outcome.isEmpty() ? QStringLiteral(", compare ") + access::symbolText(HuntShown)
                              : QStringLiteral(", ") + outcome;
    access::setName(Casuale, name);
}

}  // namespace borvantia
