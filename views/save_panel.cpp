// The ten save slots and the save panel.

#include <QDir>
#include <QFile>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <span>

#include "views/save_panel.h"

#include "session/file_errors.h"
#include "session/game_session.h"
#include "views/view_services.h"
#include "views/panel_focus.h"
#include "core/colors.h"
#include "core/game_state.h"
#include "core/platform.h"
#include "persistence/cp1252.h"
#include "persistence/player_file.h"
#include "persistence/slot_files.h"
#include "ui/accessibility.h"
#include "ui/announcement_queue.h"
#include "ui/panel_keys.h"
#include "ui/slot_text_box.h"
#include "ui/classic_widgets.h"

namespace borvantia {

namespace {

// The box that Up, Down, Page Up or Page Down leads to from box `from`: the
// ten run from the top of the left column to the bottom of the right one,
// without wrapping round.
int slotAfterKey(int from, int key)
{
    switch (key) {
    case Qt::Key_Up: return std::max(from - 1, 0);
    case Qt::Key_Down: return std::min(from + 1, kSlotCount - 1);
    case Qt::Key_PageUp: return 0;
    case Qt::Key_PageDown: return kSlotCount - 1;
    default: return from;
    }
}

// The name a file holds, as typed: without the spaces that pad it to five.
QString storedName(std::span<const uint8_t> bytes) { return QString::fromStdString(storedSlotName(bytes)); }

QString nameOrNone(const QString &name) { return name.isEmpty() ? QString::fromLatin1(kUnnamedSlot) : name; }

// What a slot holds, as its row shows it.
struct SlotRow {
    enum Kind { Empty, Game, Damaged, Unreadable } kind = Empty;
    QString name;
    int32_t money = 0;
    // The money label: the plain number of a game, else a word.
    QString shown() const
    {
        switch (kind) {
        case Game: return QString::number(money);
        case Damaged: return QStringLiteral("danneggiato");
        case Unreadable: return QStringLiteral("non leggibile");
        default: return QStringLiteral("vuoto");
        }
    }
    QString said() const { return kind == Game ? moneyText(money) : shown(); }
};

SlotRow rowOf(const SlotRead &read)
{
    SlotRow row;
    if (!read.ok()) {
        row.kind = SlotRow::Unreadable;
        return row;
    }
    if (read.bytes.empty())
        return row;
    row.name = storedName(read.bytes);
    const DecodeResult game = decodePlayerFile(read.bytes);
    row.kind = game.status == DecodeStatus::Ok ? SlotRow::Game : SlotRow::Damaged;
    row.money = game.state.Money;
    return row;
}

QString slotFileText(int slot) { return QString::fromStdString(slotFileName(slot)); }

QString whatStandsThere(SlotEntry e, std::int64_t size)
{
    switch (e) {
    case SlotEntry::Directory: return QStringLiteral("una cartella");
    case SlotEntry::Symlink: return QStringLiteral("un collegamento simbolico");
    case SlotEntry::Fifo: return QStringLiteral("una pipe (FIFO)");
    case SlotEntry::Device: return QStringLiteral("un dispositivo");
    case SlotEntry::Socket: return QStringLiteral("un socket");
    case SlotEntry::TooLarge: return QStringLiteral("un file troppo grande (%1 byte)").arg(size);
    default: return QStringLiteral("qualcosa che non è un file");
    }
}

// What went wrong in a save, told by the step at which it stopped.
QString saveFailure(const SlotWrite &w)
{
    switch (w.failedAt) {
    case SaveStep::CreateTemp:
        return QStringLiteral("creando il file temporaneo accanto allo slot: %1").arg(systemError(w.error));
    case SaveStep::WriteTemp:
        return QStringLiteral("scrivendo il file temporaneo: %1").arg(systemError(w.error));
    case SaveStep::SyncTemp:
        return QStringLiteral("registrando il file temporaneo sul disco: %1").arg(systemError(w.error));
    case SaveStep::Rename:
        if (w.error == ENOENT)
            return QStringLiteral("il file temporaneo del salvataggio è stato tolto da un altro programma "
                                  "prima di prendere il posto dello slot");
        return QStringLiteral("mettendo il file temporaneo al posto dello slot: %1").arg(systemError(w.error));
    default: return systemError(w.error);
    }
}

}  // namespace

SavePanel::SavePanel(ViewServices &services, QWidget *client, int clockIntervalMs)
    : QObject(client), services_(services), session_(services.session()), clockIntervalMs_(clockIntervalMs)
{
    frame_ = new ClassicFrame(client, QRect(0, 304, 377, 137), QStringLiteral("Salva la Tua Partita"),
                              comicFont(9.75));
    const QFont cs975 = comicFont(9.75);
    const QFont cs9 = comicFont(9);
    for (int i = 0; i < kSlotCount; ++i) {
        const int x = i < 5 ? 24 : 200;
        const int y = 24 + 16 * (i % 5);
        TextPlay_[i] = new SlotTextBox(frame_, QRect(x, y, 41, 19), cs9);
        TextPlay_[i]->setText(QStringLiteral("QVR27"));
        connect(TextPlay_[i], &SlotTextBox::clicked, this, [this, i] { TextPlay_Click(i); });
        connect(TextPlay_[i], &SlotTextBox::gotFocus, this, [this, i] { TextPlay_GotFocus(i); });
        connect(TextPlay_[i], &SlotTextBox::stepRequested, this, [this, i](int key) { stepSlot(i, key); });
        connect(TextPlay_[i], &SlotTextBox::tooLong, this, [this, i] { sayNameTooLong(i); });
        connect(TextPlay_[i], &SlotTextBox::controlRefused, this, [this, i] { sayControlRefused(i); });
        // Return in a name box does what the panel's visible button does, for that slot.
        // With both hidden (the panel opened by one entry, then by the other),
        // it does what the entry chosen last offered.
        connect(TextPlay_[i], &QLineEdit::returnPressed, this, [this, i] {
            selectSlot(i);
            if (returnAction_ == SlotAction::Saved)
                saveToSlot();
            else
                loadFromSlot();
        });
        LabPlay_[i] = new ClassicLabel(frame_, QRect(x + 48, y, 113, 17), QStringLiteral("100000"), cs975, false);
    }
    ButPlay_[0] = new ClassicButton(frame_, QRect(24, 112, 57, 17), QStringLiteral("Carica"), cs975);
    ButPlay_[1] = new ClassicButton(frame_, QRect(88, 112, 57, 17), QStringLiteral("Salva"), cs975);
    ButPlay_[2] = new ClassicButton(frame_, QRect(320, 112, 49, 17), QStringLiteral("Esci"), cs975);
    for (int i = 0; i < 3; ++i)
        connect(ButPlay_[i], &QPushButton::clicked, this, [this, i] { ButPlay_Click(i); });
    for (int i = 0; i < kSlotCount; ++i)
        TextPlay_[i]->setFocusPolicy(i == PlayerSlot_ ? Qt::StrongFocus : Qt::ClickFocus);
    frame_->hide();
}

QString SavePanel::playerFilePath(int slot) const
{
    return QDir(session_.platform().playerFolder()).filePath(slotFileText(slot));
}

void SavePanel::SaveGame_Click()
{
    loadOffered_ = false;
    draw();
    offer(SlotAction::Saved);
}

void SavePanel::LoadGame_Click()
{
    saveOffered_ = false;
    draw();
    offer(SlotAction::Loaded);
}

QString SavePanel::switchText(SlotAction action, int slot)
{
    return action == SlotAction::Saved ? QStringLiteral("Salva la Tua Partita: Invio salva nella partita %1").arg(slot + 1)
                                       : QStringLiteral("Carica una Partita: Invio carica la partita %1").arg(slot + 1);
}

void SavePanel::offer(SlotAction action)
{
    // Already open, the panel changes under the focus, which a screen reader
    // would not tell: the change is said.
    const bool switching = frame_->isVisible() && action != returnAction_;
    returnAction_ = action;
    frame_->setAccessibleName(action == SlotAction::Saved ? QStringLiteral("Salva la Tua Partita")
                                                          : QStringLiteral("Carica una Partita"));
    ShowPlayerSlots();
    if (switching)
        services_.speech().say(switchText(action, PlayerSlot_), AnnouncementQueue::Kind::Reply);
}

void SavePanel::ShowPlayerSlots()
{
    PanelFocus::show(frame_);
    const std::string folder = nativePath(session_.platform().playerFolder());
    removeSaveLeftovers(folder, std::time(nullptr));
    // Each row shows the name and the money of the game its file holds, or
    // says that it is empty, damaged or cannot be read; choosing a slot that
    // cannot be read says why.
    int failed = 0;
    int firstError = 0;
    for (int i = 0; i < kSlotCount; ++i) {
        const SlotRead slot = readSlotFile(folder, i, kPlayerFileSize, true);
        if (slot.error != 0 && ++failed == 1)
            firstError = slot.error;
        showRow(i, slot);
    }
    // The focus goes to the slot chosen last, which stays chosen: what is
    // highlighted is what "Salva" and "Carica" use. It comes once the rows
    // are filled, so that a screen reader reads the box's name whole, not
    // the text it held before as it changes under the focus.
    TextPlay_[PlayerSlot_]->setFocus(Qt::OtherFocusReason);
    selectSlot(PlayerSlot_);
    TextPlay_[PlayerSlot_]->setCursorPosition(0);
    if (failed == kSlotCount)
        session_.messageBox(QStringLiteral("Impossibile aprire i file delle partite salvate nella cartella\r%1\r(%2).\r"
                                            "Si può continuare a giocare, ma non salvare.")
                                 .arg(QDir::toNativeSeparators(session_.platform().playerFolder()), systemError(firstError)),
                             BoxButtons::Ok, BoxIcon::Error);
}

void SavePanel::showRow(int slot, const SlotRead &read)
{
    const SlotRow row = rowOf(read);
    TextPlay_[slot]->setText(row.name);
    LabPlay_[slot]->setText(row.shown());
    access::setName(TextPlay_[slot], QStringLiteral("Nome della partita %1, ").arg(slot + 1)
                                         + (row.kind == SlotRow::Game ? QStringLiteral("denaro ") : QString())
                                         + row.said());
}

QString SavePanel::actionText(SlotAction action, int slot, const QString &name, int32_t money)
{
    return (action == SlotAction::Saved ? QStringLiteral("Partita salvata nello slot %1: ")
                                        : QStringLiteral("Partita caricata dallo slot %1: "))
               .arg(slot + 1)
        + nameOrNone(name) + QStringLiteral(", ") + moneyText(money);
}

QString SavePanel::nameTooLongText() { return QStringLiteral("al massimo %1 lettere").arg(kNameSize); }

void SavePanel::sayNameTooLong(int slot)
{
    SlotTextBox *box = TextPlay_[slot];
    QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), nameTooLongText(), box);
    session_.tell(nameTooLongText());
}

QString SavePanel::controlRefusedText() { return QStringLiteral("niente caratteri di controllo nel nome"); }

void SavePanel::sayControlRefused(int slot)
{
    SlotTextBox *box = TextPlay_[slot];
    QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), controlRefusedText(), box);
    session_.tell(controlRefusedText());
}

void SavePanel::TextPlay_Click(int Index) { selectSlot(Index); }

// A name box that gets the focus chooses its slot: a click, the arrows of the
// group, or a screen reader moving there. Tab reaches only the chosen box.
void SavePanel::TextPlay_GotFocus(int Index) { selectSlot(Index); }

void SavePanel::stepSlot(int from, int key)
{
    const int to = slotAfterKey(from, key);
    if (to == from)
        return;
    selectSlot(to);
    TextPlay_[to]->setFocus(Qt::OtherFocusReason);
    TextPlay_[to]->selectAll();  // a name typed now replaces the old one
}

void SavePanel::selectSlot(int Index)
{
    TextPlay_[LastFocusSlot_]->setBackColor(colors::ButtonFace);
    TextPlay_[Index]->setBackColor(colors::White);
    LastFocusSlot_ = Index;
    PlayerSlot_ = static_cast<int16_t>(Index);
    // The ten boxes are one stop of the Tab chain, the chosen one: Tab leaves
    // the group for the panel's buttons with the slot kept, and Shift+Tab
    // comes back to it. The mouse still reaches every box.
    for (int i = 0; i < kSlotCount; ++i)
        TextPlay_[i]->setFocusPolicy(i == Index ? Qt::StrongFocus : Qt::ClickFocus);
    for (int i = 0; i < kSlotCount; ++i)
        TextPlay_[i]->setAccessibleDescription(i == Index ? QStringLiteral("Slot scelto") : QString());
    ButPlay_[0]->setAccessibleDescription(QStringLiteral("Carica la partita %1").arg(Index + 1));
    ButPlay_[1]->setAccessibleDescription(QStringLiteral("Salva nella partita %1").arg(Index + 1));
}

void SavePanel::ButPlay_Click(int Index)
{
    switch (Index) {
    case 0: loadFromSlot(); break;
    case 1: saveToSlot(); break;
    default: closeSlotPanel(); break;
    }
}

void SavePanel::saySlotUnusable(SlotEntry entry, std::int64_t size, const QString &outcome)
{
    session_.messageBox(QStringLiteral("Lo slot %1 non si può usare:\r%2\r"
                                        "è %3, non un file di partita.\rScegliere un altro slot. %4")
                             .arg(slotFileText(PlayerSlot_), QDir::toNativeSeparators(playerFilePath(PlayerSlot_)),
                                  whatStandsThere(entry, size), outcome),
                         BoxButtons::Ok, BoxIcon::Error);
}

void SavePanel::saveToSlot()
{
    // The name is stored in Windows-1252, one byte per character, so "é" typed
    // as "e" and an accent is joined first; the box holds at most five.
    // A name set from outside the keyboard (a screen reader's editing) keeps
    // no control character either.
    const QString nameText =
        SlotTextBox::withoutControls(TextPlay_[PlayerSlot_]->text()).normalized(QString::NormalizationForm_C);
    const std::vector<uint8_t> nameBytes =
        encodeCp1252(std::u16string_view(reinterpret_cast<const char16_t *>(nameText.utf16()), std::size_t(nameText.size())));
    const SlotName name = slotName(nameBytes);
    const SlotSave result = session_.game().save(nativePath(session_.platform().playerFolder()), PlayerSlot_, name,
                                                 clockIntervalMs_);
    // The game has decided how the save went; the panel says it.
    const SlotWrite &saved = result.write;
    const PlayerBytes &bytes = result.bytes;
    const QString path = QDir::toNativeSeparators(playerFilePath(PlayerSlot_));
    switch (result.outcome) {
    case SlotSave::Outcome::Declined:
        return;
    case SlotSave::Outcome::Unusable:
        saySlotUnusable(saved.entry, saved.fileSize, QStringLiteral("Non è stato scritto nulla."));
        return;
    case SlotSave::Outcome::Failed:
        session_.messageBox(QStringLiteral("Impossibile salvare la partita nel file\r%1\r(%2).\r"
                                            "Il salvataggio precedente non è stato toccato.")
                                 .arg(path, saveFailure(saved)),
                             BoxButtons::Ok, BoxIcon::Error);
        return;
    case SlotSave::Outcome::Unconfirmed:
        session_.messageBox(QStringLiteral("La partita è stata scritta nel file\r%1\rma il disco non ha confermato "
                                            "di averla registrata (%2):\rdopo un'interruzione di corrente potrebbe "
                                            "tornare il salvataggio precedente.")
                                 .arg(path, systemError(saved.error)),
                             BoxButtons::Ok, BoxIcon::Warning);
        break;
    case SlotSave::Outcome::Saved:
        break;
    }
    // The slot holds the new save: its row shows it at once.
    SlotRead written;
    written.entry = SlotEntry::Regular;
    written.bytes.assign(bytes.begin(), bytes.end());
    showRow(PlayerSlot_, written);
    session_.tell(actionText(SlotAction::Saved, PlayerSlot_, storedName(bytes), session_.state().Money));
}

void SavePanel::loadFromSlot()
{
    const int slotLoaded = PlayerSlot_;
    const SlotLoad result = session_.game().loadSlot(nativePath(session_.platform().playerFolder()), slotLoaded);
    const SlotRead &slot = result.read;
    const QString unchanged = QStringLiteral("La partita in corso non è cambiata.");
    switch (result.outcome) {
    case SlotLoad::Outcome::Unusable:
        saySlotUnusable(slot.entry, slot.fileSize, unchanged);
        return;
    case SlotLoad::Outcome::Unreadable:
        session_.messageBox(QStringLiteral("Impossibile leggere il file\r%1\r(%2).\r%3")
                                 .arg(QDir::toNativeSeparators(playerFilePath(slotLoaded)), systemError(slot.error),
                                      unchanged),
                             BoxButtons::Ok, BoxIcon::Error);
        return;
    case SlotLoad::Outcome::TooShort:
        session_.messageBox(QStringLiteral("Lo slot %1 non contiene una partita salvata completa "
                                            "(il file è di %2 byte invece di %3).\r%4")
                                 .arg(slotFileText(slotLoaded))
                                 .arg(slot.bytes.size())
                                 .arg(kPlayerFileSize)
                                 .arg(unchanged),
                             BoxButtons::Ok, BoxIcon::Error);
        return;
    case SlotLoad::Outcome::Damaged:
        session_.messageBox(QStringLiteral("Il file dello slot %1 è danneggiato (valore non valido: %2).\r%3")
                                 .arg(slotFileText(slotLoaded), QString::fromStdString(result.field), unchanged),
                             BoxButtons::Ok, BoxIcon::Error);
        return;
    case SlotLoad::Outcome::Loaded:
        session_.tell(actionText(SlotAction::Loaded, slotLoaded, storedName(slot.bytes), session_.state().Money));
        return;
    }
}

void SavePanel::closeSlotPanel()
{
    loadOffered_ = saveOffered_ = true;
    draw();
    frame_->hide();
}

void SavePanel::close()
{
    // Holding the focus, the panel gives it back where it came from.
    if (QWidget *w = services_.focusedControl(); w && frame_->isAncestorOf(w) && !frame_->isHidden())
        services_.panels().close(frame_);
    else
        services_.panels().drop(frame_);
    loadOffered_ = saveOffered_ = true;
    draw();
}

void SavePanel::draw()
{
    ButPlay_[0]->setVisible(loadOffered_);
    ButPlay_[1]->setVisible(saveOffered_);
}

void SavePanel::raiseWidgets()
{
    frame_->raise();
}

void SavePanel::nameWidgets()
{
    // In front of every other panel: covering them, it takes the focus alone.
    services_.panels().watch(frame_);

    // Escape leaves the panel as its "Esci" does.
    closeWithEscape(frame_, ButPlay_[2]);
    // Return presses the focused button too; in a name box it saves or loads.
    pressWithEnter(frame_);
    for (int i = 0; i < kSlotCount; ++i) {
        // Each name box says its slot's money (see ShowPlayerSlots), so the
        // ten rows are heard in order, name and money together.
        TextPlay_[i]->setAccessibleName(QStringLiteral("Nome della partita %1").arg(i + 1));
        access::setCaption(LabPlay_[i], QStringLiteral("Denaro della partita %1").arg(i + 1));
        access::leaveOutOfReading(LabPlay_[i]);
    }
}

}  // namespace borvantia
