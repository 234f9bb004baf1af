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
#include "bonus/hunt_speech.h"
#include "ui/accessibility.h"
#include "ui/announcement_queue.h"
#include "ui/panel_keys.h"
#include "ui/picture_box.h"
#include "ui/slot_text_box.h"
#include "ui/tab_strip.h"
#include "ui/classic_widgets.h"

namespace borvantia {

namespace {

const char *const kOwnFocusPolicy = "borvantiaOwnFocusPolicy";

// Calls back whenever one of the watched widgets is shown or hidden, whether
// or not the window itself is on screen yet.
class ShowHideWatcher : public QObject {
public:
    ShowHideWatcher(QObject *parent, std::function<void()> changed) : QObject(parent), changed_(std::move(changed)) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent)
            changed_();
        return false;
    }

private:
    std::function<void()> changed_;
};

// A covered panel's controls take no focus; uncovered, they take it as before.
void setTakesFocus(QWidget *root, bool takes)
{
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *w : widgets) {
        const QVariant own = w->property(kOwnFocusPolicy);
        if (!takes && !own.isValid() && w->focusPolicy() != Qt::NoFocus) {
            w->setProperty(kOwnFocusPolicy, int(w->focusPolicy()));
            w->setFocusPolicy(Qt::NoFocus);
        } else if (takes && own.isValid()) {
            w->setFocusPolicy(static_cast<Qt::FocusPolicy>(own.toInt()));
            w->setProperty(kOwnFocusPolicy, QVariant());
        }
    }
}

bool canTakeFocus(const QWidget *w)
{
    return w && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden()
           && w->isVisibleTo(w->window());
}

// The first control of a panel that Tab would reach.
QWidget *firstControl(QWidget *panel)
{
    for (QWidget *w = panel->nextInFocusChain(); w != panel && panel->isAncestorOf(w); w = w->nextInFocusChain())
        if (canTakeFocus(w))
            return w;
    for (QWidget *w : panel->findChildren<QWidget *>())
        if (canTakeFocus(w))
            return w;
    return nullptr;
}

}  // namespace

void Form1::nameWidgets()
{
    // ---- The slot machine ----------------------------------------------------
    access::setRole(Picture1, QAccessible::Grouping);
    Picture1->setAccessibleName(QStringLiteral("Rulli"));
    for (int i = 0; i < kReels; ++i) {
        access::setRole(Cella1[i], QAccessible::Graphic);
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
    access::setPaytableSource(VisualPoint, {[this](int symbol, int size) { return int(Payout[symbol][size]); },
                                            [this](int symbol, int size) {
                                                return PaidCell[size_t(symbol)][size_t(size)];
                                            }});

    // The paytable takes the focus; the arrows read it cell by cell.
    readCellsWithArrows(
        VisualPoint, 4, kSymbols,
        [this](int row, int column) {
            static const char *const rows[] = {"COPPIA", "TRIS", "POKER", "STRIKE"};
            const int symbol = column + 1;
            const int size = row + 2;
            return QString::fromLatin1(rows[row]) + QStringLiteral(" di ") + access::symbolText(symbol)
                   + QLatin1Char(' ') + QString::number(Payout[symbol][size])
                   + (PaidCell[size_t(symbol)][size_t(size)] ? QStringLiteral(", vinto") : QString());
        },
        [this](const QString &cell) { Speech->say(cell); });

    Label2->setAccessibleName(QStringLiteral("- sconfitte, + vincite"));
    ProgressBar[0]->setAccessibleName(QStringLiteral("Sconfitte verso un bonus in meno"));
    ProgressBar[1]->setAccessibleName(QStringLiteral("Vincite verso un bonus in più"));

    access::setRole(CopTriPok, QAccessible::StaticText);
    CopTriPok->setAccessibleName(QStringLiteral("COPPIA, TRIS, POKER, STRIKE"));
    access::setRole(ImgPoint, QAccessible::Graphic);

    // Results and the hunt's ticks are spoken as notifications: a screen reader
    // speaks a notification that shows, but not a change of the focused
    // control's description, nor of a canvas's name.
    Speech = new AnnouncementQueue(Client);

    // The ticker: the strip's name is the message it carries.
    // Its messages are said with the results that bring them, once: the
    // strip is plain text named after its message.
    access::setRole(PicScroll, QAccessible::StaticText);

    access::setRole(Casuale, QAccessible::Canvas);
    Casuale->setAccessibleName(QStringLiteral("Caccia al simbolo"));
    Casuale->setAccessibleDescription(QStringLiteral(
        "Premi Spazio o Invio, o clicca il simbolo, quando compare quello da trovare: tre volte prima che scada il "
        "tempo. Un simbolo sbagliato costa la puntata. T legge lo stato della caccia"));
    access::setCaption(LabCasTime, QStringLiteral("Tempo rimasto"));
    // Reached by the keyboard while a hunt runs; a click gives it no focus.
    Casuale->setFocusPolicy(Qt::TabFocus);
    connect(Casuale, &PictureBox::keyDown, this, [this](int key) { Casuale_KeyDown(key); });

    // ---- The panels ----------------------------------------------------------
    // Escape leaves each panel as its "Esci" does.
    closeWithEscape(FrameSavePlayer, ButPlay[2]);
    closeWithEscape(FrameBanca, ButBanca[3]);
    closeWithEscape(FrameMenuIMM, EsciMenuIMM);
    closeWithEscape(FrameImm, ImmButton[1]);
    // Each property's button says its price: the column of prices is left
    // out of a screen reader's reading, which read all twelve whenever the
    // focus came into the menu.
    for (int p = 0; p < kProperties; ++p) {
        access::setCaption(PrezzoClasse[p], QStringLiteral("Prezzo ") + propertyName(p));
        access::leaveOutOfReading(PrezzoClasse[p]);
    }
    nameProperties();
    access::setCaption(LabMyMoney, QStringLiteral("Denaro"));
    // The works' tabs tell which one is in front (Left and Right change it),
    // what it costs and whether it is done.
    nameWorkTab();
    connect(SSTabImm, &TabStrip::currentChanged, this, [this] {
        nameWorkTab();
        // A new tab in front is said: its name alone would change unheard.
        if (SSTabImm->hasFocus())
            Speech->say(SSTabImm->accessibleName());
    });
    for (int w = 0; w < kWorks; ++w) {
        connect(CheckEseguito[w], &QCheckBox::toggled, this, [this] { nameWorkTab(); });
        CheckEseguito[w]->setAccessibleName(Label3[w]->text().simplified());
        CheckEseguito[w]->setAccessibleDescription(QStringLiteral("Lavoro eseguito"));
        access::setCaption(LabMoneyImmobili[w], QStringLiteral("Costo"));
    }
    access::setCaption(LabBanca, QStringLiteral("Conto in banca"));
    access::setCaption(LabMonBanca, QStringLiteral("Denaro"));
    for (int i = 0; i < kSlotCount; ++i) {
        // Each name box says its slot's money (see ShowPlayerSlots), so the
        // ten rows are heard in order, name and money together.
        TextPlay[i]->setAccessibleName(QStringLiteral("Nome della partita %1").arg(i + 1));
        access::setCaption(LabPlay[i], QStringLiteral("Denaro della partita %1").arg(i + 1));
        access::leaveOutOfReading(LabPlay[i]);
    }

    // Reading order for Tab: the holds, the lever, the stake, the hunt; the panels follow.
    QWidget *order[] = {LabHOLD[0], LabHOLD[1], LabHOLD[2], LabHOLD[3], LabHOLD[4],
                        Lancio,     Punta[0],   Punta[1],   VisualPoint, Casuale};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // A result told through a control is news while the focus stays there;
    // once the focus leaves, the control says its own description again.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *) {
        if (const auto it = ownDescriptions_.constFind(old); old && it != ownDescriptions_.cend()) {
            old->setAccessibleDescription(it.value());
            ownDescriptions_.erase(it);
        }
    });

    // Panels that cover one another: only the one in front takes the focus.
    auto *watcher = new ShowHideWatcher(this, [this] { updatePanelCover(); });
    for (QWidget *w : {static_cast<QWidget *>(FrameSavePlayer), static_cast<QWidget *>(FrameBanca),
                       static_cast<QWidget *>(FrameMenuIMM), static_cast<QWidget *>(FrameImm),
                       static_cast<QWidget *>(Casuale)})
        w->installEventFilter(watcher);
    updatePanelCover();
}

QString Form1::propertyName(int p) const
{
    return Label4[size_t(p / kClasses)]->text() + QLatin1Char(' ') + ClasseIMM[size_t(p)]->text();
}

void Form1::nameProperties()
{
    for (int p = 0; p < kProperties; ++p)
        access::setName(ClasseIMM[p], propertyName(p) + QStringLiteral(", prezzo ") + moneyText(PropertyPrice[p])
                                          + (owned(p) ? QStringLiteral(", di tua proprietà")
                                                      : QStringLiteral(", non tuo")));
}

void Form1::nameWorkTab()
{
    const int t = SSTabImm->currentIndex();
    access::setName(SSTabImm, QStringLiteral("Lavori di ") + propertyName(SelKind * kClasses + SelClass)
                                  + QStringLiteral(", scheda ") + SSTabImm->tabText(t) + QStringLiteral(": costo ")
                                  + LabMoneyImmobili[size_t(t)]->text()
                                  + (CheckEseguito[size_t(t)]->isChecked() ? QStringLiteral(", eseguito")
                                                                           : QStringLiteral(", da eseguire")));
}

void Form1::tellResult(const QString &summary)
{
    if (QWidget *w = focusWidget(); w && !ownDescriptions_.contains(w))
        ownDescriptions_.insert(w, w->accessibleDescription());
    access::describe(focusWidget(), summary);
    Speech->say(summary);
}

// ---- The focus through the panels ----------------------------------------------

void Form1::openPanelFrom(QWidget *panel, QWidget *origin)
{
    if (origin && !panel->isAncestorOf(origin))
        panelOrigin_[panel] = origin;
    showPanel(panel);
    updatePanelCover();
    if (QWidget *first = firstControl(panel))
        first->setFocus(Qt::TabFocusReason);
}

void Form1::closePanel(QWidget *panel)
{
    QWidget *origin = panelOrigin_.take(panel);
    // Let go of the focus first, so that it does not stop at whatever follows
    // the panel on its way back.
    if (QWidget *w = focusWidget(); w && panel->isAncestorOf(w))
        w->clearFocus();
    panel->hide();
    updatePanelCover();
    if (!canTakeFocus(origin) || panel->isAncestorOf(origin))
        origin = Lancio;
    origin->setFocus(Qt::OtherFocusReason);
}

void Form1::updatePanelCover()
{
    // Front to back; every panel is shown at the same place, over the hunt.
    QWidget *frontToBack[] = {FrameSavePlayer, FrameBanca, FrameMenuIMM, FrameImm, Casuale};
    const QPoint shownAt(256, 0);
    bool covered = false;
    for (QWidget *panel : frontToBack) {
        const bool here = !panel->isHidden() && panel->pos() == shownAt;
        setTakesFocus(panel, !(here && covered));
        covered = covered || here;
    }
}

void Form1::takeHuntFocus()
{
    if (!huntTakesFocus_)
        return;
    huntTakesFocus_ = false;
    if (canTakeFocus(Casuale))
        Casuale->setFocus(Qt::OtherFocusReason);
}

void Form1::giveHuntFocusBack()
{
    QWidget *origin = huntOrigin_;
    huntOrigin_ = nullptr;
    if (!Casuale->hasFocus() && focusWidget() != Casuale)
        return;
    if (!canTakeFocus(origin) || origin == Casuale)
        origin = Lancio;
    origin->setFocus(Qt::OtherFocusReason);
}

void Form1::nameReel(int i, bool running)
{
    const QString shows = running             ? QStringLiteral("in movimento")
                          : ReelSymbol[i] == 0 ? QStringLiteral("vuoto")
                                               : access::symbolText(ReelSymbol[i]);
    access::setName(Cella1[i], QStringLiteral("Rullo %1: ").arg(i + 1) + shows);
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

QString Form1::huntState() const
{
    return QString::fromStdString(
        huntStateText(HuntSymbol, huntSecondsLeft(HuntTimeLeft, Timer3->interval()), HuntHits));
}

void Form1::nameHuntSurface(const QString &outcome)
{
    // The surface's name is the hunt's state, read with the focus; what a
    // tick says aloud is only the symbol that popped up (see the hunt).
    access::setName(Casuale, outcome.isEmpty() ? QStringLiteral("Caccia al simbolo: ") + huntState()
                                               : QStringLiteral("Caccia al simbolo: ") + outcome);
}

}  // namespace borvantia
