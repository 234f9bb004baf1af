// What a screen reader is told about the board and the panels: names in
// Italian for everything that shows the game's state, the roles of the game's
// own widget kinds, and the keyboard's reading order. Names change when the
// state does (a reel stops, a message starts, a hunt ticks), never with the
// animation in between.

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include <functional>

#include "app/form1.h"
#include "app/hunt_controller.h"
#include "app/ticker_controller.h"
#include "app/business_panels.h"
#include "app/panel_focus.h"
#include "app/result_speech.h"
#include "app/save_panel.h"
#include "bonus/hunt_speech.h"
#include "ui/accessibility.h"
#include "ui/announcement_queue.h"
#include "ui/panel_keys.h"
#include "ui/picture_box.h"
#include "ui/slot_text_box.h"
#include "ui/tab_strip.h"
#include "ui/classic_widgets.h"

namespace borvantia {

void Form1::nameWidgets()
{
    // ---- The slot machine ----------------------------------------------------
    access::setRole(reelPanel, QAccessible::Grouping);
    reelPanel->setAccessibleName(QStringLiteral("Rulli"));
    for (int i = 0; i < kReels; ++i) {
        access::setRole(reelCells[i], QAccessible::Graphic);
        nameReel(i, false);
        access::setRole(LabHOLD[i], QAccessible::CheckBox);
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
    access::setPaytableSource(paytableBox, {[this](int symbol, int size) { return int(Payout[symbol][size]); },
                                            [this](int symbol, int size) {
                                                return PaidCell[size_t(symbol)][size_t(size)];
                                            }});

    // The paytable takes the focus; the arrows read it cell by cell.
    readCellsWithArrows(
        paytableBox, 4, kSymbols,
        [this](int row, int column) {
            static const char *const rows[] = {"COPPIA", "TRIS", "POKER", "STRIKE"};
            const int symbol = column + 1;
            const int size = row + 2;
            return QString::fromLatin1(rows[row]) + QStringLiteral(" di ") + access::symbolText(symbol)
                   + QLatin1Char(' ') + QString::number(Payout[symbol][size])
                   + (PaidCell[size_t(symbol)][size_t(size)] ? QStringLiteral(", vinto") : QString());
        },
        [this](const QString &cell) { speech().say(cell); });

    barsCaption->setAccessibleName(QStringLiteral("- sconfitte, + vincite"));
    ProgressBar[0]->setAccessibleName(QStringLiteral("Sconfitte verso un bonus in meno"));
    ProgressBar[1]->setAccessibleName(QStringLiteral("Vincite verso un bonus in più"));

    access::setRole(groupNamesBox, QAccessible::StaticText);
    groupNamesBox->setAccessibleName(QStringLiteral("COPPIA, TRIS, POKER, STRIKE"));
    access::setRole(spriteBuffer, QAccessible::Graphic);

    // Results and the hunt's ticks are spoken as notifications: a screen reader
    // speaks a notification that shows, but not a change of the focused
    // control's description, nor of a canvas's name.
    results_ = new ResultSpeech(this, Client);

    hunt_->nameWidgets();

    // ---- The panels ----------------------------------------------------------
    savePanel_->nameWidgets();
    business_->nameWidgets();

    // Reading order for Tab: the holds, the lever, the stake, the hunt; the panels follow.
    QWidget *order[] = {LabHOLD[0], LabHOLD[1], LabHOLD[2], LabHOLD[3], LabHOLD[4],
                        Lancio,     Punta[0],   Punta[1],   paytableBox, hunt_->huntSurface()};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Panels that cover one another: only the one in front takes the focus.
    panels_->watch({savePanel_->FrameSavePlayer(), business_->FrameBanca(), business_->FrameMenuIMM(),
                    business_->FrameImm(), hunt_->huntSurface()},
                   Lancio);
}

AnnouncementQueue &Form1::speech()
{
    return results_->queue();
}

void Form1::PrintScroll(const QString &text, int32_t color, int16_t blinking)
{
    ticker_->PrintScroll(text, color, blinking);
}

void Form1::tellResult(const QString &summary)
{
    results_->tellResult(summary);
}

void Form1::nameReel(int i, bool running)
{
    const QString shows = running             ? QStringLiteral("in movimento")
                          : ReelSymbol[i] == 0 ? QStringLiteral("vuoto")
                                               : access::symbolText(ReelSymbol[i]);
    access::setName(reelCells[i], QStringLiteral("Rullo %1: ").arg(i + 1) + shows);
    nameHolds();
}

void Form1::nameHolds()
{
    // A hold names the symbol it would keep, so the player chooses by ear.
    for (int i = 0; i < kReels; ++i)
        access::setName(LabHOLD[i], QStringLiteral("HOLD rullo %1").arg(i + 1)
                                        + (ReelSymbol[i] == 0 ? QString()
                                                              : QStringLiteral(", ") + access::symbolText(ReelSymbol[i])));
}

}  // namespace borvantia
