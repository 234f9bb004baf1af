// The ten save slots and the save panel.

#include <QDir>
#include <QFile>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include "core/colors.h"
#include "app/form1.h"
#include "core/platform.h"
#include "persistence/cp1252.h"
#include "persistence/player_file.h"
#include "persistence/slot_files.h"
#include "ui/slot_text_box.h"
#include "ui/vb_widgets.h"

namespace borvantia {

namespace {

// The slot index is written unpadded, so slot 3 is "Player3" and slot 9 is "Player9".
QString fileName(int slot) { return QStringLiteral("Player%1").arg(slot); }

// Qt's file-name encoding turns the folder into the byte path the slot-file functions take, so
// they name the same folder Qt shows.
std::string nativePath(const QString &folder) { return QFile::encodeName(folder).toStdString(); }

// A slot that something other than a regular file occupies.
bool unusable(SlotEntry e) { return e != SlotEntry::Regular && e != SlotEntry::Missing; }

// Gives the message text for what occupies a slot. Callers ask only after unusable() has flagged
// the entry, and any other kind falls to the generic text.
QString whatStandsThere(SlotEntry e)
{
    switch (e) {
    case SlotEntry::Directory: return QStringLiteral("una cartella");
    case SlotEntry::Symlink: return QStringLiteral("un collegamento simbolico");
    case SlotEntry::Fifo: return QStringLiteral("una pipe (FIFO)");
    case SlotEntry::Device: return QStringLiteral("un dispositivo");
    case SlotEntry::Socket: return QStringLiteral("un socket");
    default: return QStringLiteral("qualcosa che non è un file");
    }
}

// Turns an errno value into short text for the message boxes. Codes with the same meaning share a
// text, and any other code shows its number with the C library's description.
QString systemError(int error)
{
    switch (error) {
    case EACCES:
    case EPERM: return QStringLiteral("accesso negato");
    case EROFS: return QStringLiteral("disco in sola lettura");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("spazio esaurito sul disco");
    case EFBIG: return QStringLiteral("file troppo grande");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("cartella inesistente");
    case EIO: return QStringLiteral("errore del disco");
    default: return QStringLiteral("errore di sistema %1: %2").arg(error).arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

}  // namespace

// Lays out ten rows in two columns of five, at x 24 and 200, starting at y 24 and 16 pixels apart;
// slot 7 sits at x 200, y 56. The panel stays hidden until ShowPlayerSlots.
void Form1::buildSavePanel()
{
    const QFont cs975 = comicFont(9.75);
    const QFont cs9 = comicFont(9);
    for (int i = 0; i < 10; ++i) {
        const int x = i < 5 ? 24 : 200;
        const int y = 24 + 16 * (i % 5);
        TextPlay[i] = new SlotTextBox(FrameSavePlayer, QRect(x, y, 41, 19), cs9);
        // These placeholder texts are replaced whenever ShowPlayerSlots reads the files.
        TextPlay[i]->setText(QStringLiteral("QVR27"));
        // The row index is captured by value, so each click or focus event reports the slot it
        // came from.
        connect(TextPlay[i], &SlotTextBox::clicked, this, [this, i] { TextPlay_Click(i); });
        connect(TextPlay[i], &SlotTextBox::gotFocus, this, [this, i] { TextPlay_GotFocus(i); });
        LabPlay[i] = new VbLabel(FrameSavePlayer, QRect(x + 48, y, 113, 17), QStringLiteral("100000"), cs975, false);
    }
    ButPlay[0] = new VbButton(FrameSavePlayer, QRect(24, 112, 57, 17), QStringLiteral("Carica"), cs975);
    ButPlay[1] = new VbButton(FrameSavePlayer, QRect(88, 112, 57, 17), QStringLiteral("Salva"), cs975);
    ButPlay[2] = new VbButton(FrameSavePlayer, QRect(320, 112, 49, 17), QStringLiteral("Esci"), cs975);
    // Index 0 loads, 1 saves and 2 closes; ButPlay_Click branches on the same numbers.
    for (int i = 0; i < 3; ++i)
        connect(ButPlay[i], &QPushButton::clicked, this, [this, i] { ButPlay_Click(i); });
    FrameSavePlayer->hide();
}

QString Form1::playerFilePath(int slot) const
{
    return QDir(platform_.playerFolder()).filePath(fileName(slot));
}

// Opens the panel for saving with the Load button hidden; closing the panel shows it again.
void Form1::SaveGame_Click()
{
    ButPlay[0]->hide();
    ShowPlayerSlots();
}

// Opens the panel for loading with the Save button hidden.
void Form1::LoadGame_Click()
{
    ButPlay[1]->hide();
    ShowPlayerSlots();
}

// Every row is re-read from disk each time the panel opens, so the rows reflect the files as they
// are now.
void Form1::ShowPlayerSlots()
{
    showPanel(FrameSavePlayer);
    TextPlay[0]->setFocus(Qt::OtherFocusReason);
    const std::string folder = nativePath(platform_.playerFolder());
    // Leftovers in the player folder are cleared before any slot is read.
    removeSaveLeftovers(folder);
    // Each row reads only the name and the money it shows. A slot that cannot
    // be read shows as empty; choosing it says why.
    int failed = 0;
    int firstError = 0;
    for (int i = 0; i < 10; ++i) {
        // Only the name and the four-byte money are requested, so opening the panel does not read
        // whole files.
        const SlotRead slot = readSlotFile(folder, i, offsets::Money + 4, true);
        // Because of the &&, failed counts only slots with an error, and ++failed == 1 holds just
        // for the first of them, so firstError keeps that slot's errno.
        if (slot.error != 0 && ++failed == 1)
            firstError = slot.error;
        // A failed or short read still yields a row: the name is padded with spaces and money
        // stays 0.
        const SlotSummary row = readSlotSummary(slot.bytes);
        TextPlay[i]->setText(QString::fromStdU16String(decodeCp1252(row.name)));
        LabPlay[i]->setText(QString::number(row.money));
    }
    TextPlay[0]->setCursorPosition(0);
    // The box appears only when all ten slots fail, and it reports the first slot's errno.
    if (failed == 10)
        platform_.messageBox(QStringLiteral("Impossibile aprire i file delle partite salvate nella cartella\r%1\r(%2).\r"
                                            "Si può continuare a giocare, ma non salvare.")
                                 .arg(QDir::toNativeSeparators(platform_.playerFolder()), systemError(firstError)),
                             BoxButtons::Ok, BoxIcon::Error);
}

// Only a click sets PlayerSlot; focus changes just move the highlight.
void Form1::TextPlay_Click(int Index) { PlayerSlot = static_cast<int16_t>(Index); }

// One row at a time is white. The previous row reverts before the new one lights, so LastFocusSlot
// must always hold an index from 0 to 9.
void Form1::TextPlay_GotFocus(int Index)
{
    TextPlay[LastFocusSlot]->setBackColor(colors::ButtonFace);
    TextPlay[Index]->setBackColor(colors::White);
    LastFocusSlot = Index;
}

void Form1::ButPlay_Click(int Index)
{
    // The name is stored in Windows-1252, one byte per character, so "é" typed
    // as "e" and an accent is joined first.
    const QString nameText = TextPlay[PlayerSlot]->text().normalized(QString::NormalizationForm_C);
    // Characters the code page lacks become '?'. slotName then cuts or space-pads the result to
    // five bytes, so "Anna" is stored as "Anna ".
    const std::vector<uint8_t> nameBytes =
        encodeCp1252(std::u16string_view(reinterpret_cast<const char16_t *>(nameText.utf16()), std::size_t(nameText.size())));
    const SlotName name = slotName(nameBytes);
    const std::string folder = nativePath(platform_.playerFolder());
    const QString path = QDir::toNativeSeparators(playerFilePath(PlayerSlot));
    // Shared message for a slot taken by a folder, link or other non-file; the caller adds the
    // sentence saying what was left untouched.
    const auto sayUnusable = [&](SlotEntry entry, const QString &outcome) {
        platform_.messageBox(QStringLiteral("Lo slot %1 non si può usare:\r%2\r"
                                            "è %3, non un file di partita.\rScegliere un altro slot. %4")
                                 .arg(fileName(PlayerSlot), path, whatStandsThere(entry), outcome),
                             BoxButtons::Ok, BoxIcon::Error);
    };

    if (Index == 1) {
        // Bytes past the layout that the slot already held are kept.
        const PlayerBytes bytes = encodePlayerFile(name, *this, Timer4->interval());
        const SlotWrite saved = writeSlotFile(folder, PlayerSlot, bytes);
        // The entry kind is checked before the error code, so the player learns what occupies the
        // slot instead of seeing a bare system error.
        if (unusable(saved.entry))
            sayUnusable(saved.entry, QStringLiteral("Non è stato scritto nulla."));
        else if (!saved.ok())
            platform_.messageBox(QStringLiteral("Impossibile salvare la partita nel file\r%1\r(%2).\r"
                                                "Il salvataggio precedente non è stato toccato.")
                                     .arg(path, systemError(saved.error)),
                                 BoxButtons::Ok, BoxIcon::Error);
    } else if (Index == 0) {
        // The full layout size is requested; a shorter file is caught below as TooShort and
        // reported with its actual byte count.
        const SlotRead slot = readSlotFile(folder, PlayerSlot, kPlayerFileSize, true);
        if (unusable(slot.entry)) {
            sayUnusable(slot.entry, QStringLiteral("La partita in corso non è cambiata."));
            return;
        }
        // Every failure returns before the game state is assigned, so a bad slot leaves the
        // running game unchanged.
        if (!slot.ok()) {
            platform_.messageBox(QStringLiteral("Impossibile leggere il file\r%1\r(%2).\rLa partita in corso non è cambiata.")
                                     .arg(path, systemError(slot.error)),
                                 BoxButtons::Ok, BoxIcon::Error);
            return;
        }
        const DecodeResult loaded = decodePlayerFile(slot.bytes);
        if (loaded.status == DecodeStatus::TooShort) {
            platform_.messageBox(QStringLiteral("Lo slot %1 non contiene una partita salvata completa "
                                                "(il file è di %2 byte invece di %3).\rLa partita in corso non è cambiata.")
                                     .arg(fileName(PlayerSlot))
                                     .arg(slot.bytes.size())
                                     .arg(kPlayerFileSize),
                                 BoxButtons::Ok, BoxIcon::Error);
            return;
        }
        if (loaded.status == DecodeStatus::InvalidValue) {
            platform_.messageBox(QStringLiteral("Il file dello slot %1 è danneggiato (valore non valido: %2).\r"
                                                "La partita in corso non è cambiata.")
                                     .arg(fileName(PlayerSlot), QString::fromStdString(loaded.field)),
                                 BoxButtons::Ok, BoxIcon::Error);
            return;
        }
        // Only the GameState part of the form is replaced. History.reset must follow, because it
        // reads the newly loaded Money.
        static_cast<GameState &>(*this) = loaded.state;
        InitScreen();
        History.reset(Money);
    } else {
        // Closing restores both buttons that SaveGame_Click or LoadGame_Click may have hidden.
        ButPlay[0]->show();
        ButPlay[1]->show();
        FrameSavePlayer->hide();
    }
}

}  // namespace borvantia
