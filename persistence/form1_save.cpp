// The ten save slots and the save panel.

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTimer>

#include "core/colors.h"
#include "core/form1.h"
#include "core/platform.h"
#include "persistence/player_file.h"
#include "ui/slot_text_box.h"
#include "ui/vb_widgets.h"

namespace borvantia {

namespace {

QString fileName(int slot) { return QStringLiteral("Player%1").arg(slot); }

// Opens (creating it empty when missing, never shortening it) and reads a slot.
bool readSlot(const QString &path, QByteArray &bytes, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) && !file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return false;
    }
    return true;
}

std::span<const uint8_t> asBytes(const QByteArray &b)
{
    return {reinterpret_cast<const uint8_t *>(b.constData()), static_cast<std::size_t>(b.size())};
}

}  // namespace

void Form1::buildSavePanel()
{
    const QFont cs975 = comicFont(9.75);
    const QFont cs9 = comicFont(9);
    for (int i = 0; i < 10; ++i) {
        const int x = i < 5 ? 24 : 200;
        const int y = 24 + 16 * (i % 5);
        TextPlay[i] = new SlotTextBox(FrameSavePlayer, QRect(x, y, 41, 19), cs9);
        TextPlay[i]->setText(QStringLiteral("QVR27"));
        connect(TextPlay[i], &SlotTextBox::clicked, this, [this, i] { TextPlay_Click(i); });
        connect(TextPlay[i], &SlotTextBox::gotFocus, this, [this, i] { TextPlay_GotFocus(i); });
        LabPlay[i] = new VbLabel(FrameSavePlayer, QRect(x + 48, y, 113, 17), QStringLiteral("100000"), cs975, false);
    }
    ButPlay[0] = new VbButton(FrameSavePlayer, QRect(24, 112, 57, 17), QStringLiteral("Carica"), cs975);
    ButPlay[1] = new VbButton(FrameSavePlayer, QRect(88, 112, 57, 17), QStringLiteral("Salva"), cs975);
    ButPlay[2] = new VbButton(FrameSavePlayer, QRect(320, 112, 49, 17), QStringLiteral("Esci"), cs975);
    for (int i = 0; i < 3; ++i)
        connect(ButPlay[i], &QPushButton::clicked, this, [this, i] { ButPlay_Click(i); });
    FrameSavePlayer->hide();
}

QString Form1::playerFilePath(int slot) const
{
    return QDir(platform_.playerFolder()).filePath(fileName(slot));
}

void Form1::SaveGame_Click()
{
    ButPlay[0]->hide();
    ShowPlayerSlots();
}

void Form1::LoadGame_Click()
{
    ButPlay[1]->hide();
    ShowPlayerSlots();
}

void Form1::ShowPlayerSlots()
{
    showPanel(FrameSavePlayer);
    TextPlay[0]->setFocus(Qt::OtherFocusReason);
    TextPlay[0]->setCursorPosition(0);
    QString firstError;
    for (int i = 0; i < 10; ++i) {
        QByteArray bytes;
        QString error;
        if (!readSlot(playerFilePath(i), bytes, error) && firstError.isEmpty())
            firstError = error;
        const SlotSummary row = readSlotSummary(asBytes(bytes));
        TextPlay[i]->setText(QString::fromLatin1(reinterpret_cast<const char *>(row.name.data()), kNameSize));
        LabPlay[i]->setText(QString::number(row.money));
    }
    if (!firstError.isEmpty())
        platform_.messageBox(QStringLiteral("Impossibile aprire i file delle partite salvate nella cartella\r%1\r(%2).\r"
                                            "Si può continuare a giocare, ma non salvare.")
                                 .arg(QDir::toNativeSeparators(platform_.playerFolder()), firstError),
                             BoxButtons::Ok, BoxIcon::Error);
}

void Form1::TextPlay_Click(int Index) { PlayerSlot = static_cast<int16_t>(Index); }

void Form1::TextPlay_GotFocus(int Index)
{
    TextPlay[LastFocusSlot]->setBackColor(colors::ButtonFace);
    TextPlay[Index]->setBackColor(colors::White);
    LastFocusSlot = Index;
}

void Form1::ButPlay_Click(int Index)
{
    const QByteArray nameText = TextPlay[PlayerSlot]->text().left(5).toLatin1();
    const SlotName name = slotName(asBytes(nameText));
    const QString path = playerFilePath(PlayerSlot);

    if (Index == 1) {
        // The new bytes go to a temporary file beside the slot that then replaces
        // it, so a failed save leaves the old slot whole. Bytes past the layout
        // that the slot already held are kept.
        QByteArray old;
        QString error;
        readSlot(path, old, error);
        const PlayerBytes bytes = encodePlayerFile(name, *this, Timer4->interval());
        QByteArray content(reinterpret_cast<const char *>(bytes.data()), int(bytes.size()));
        if (old.size() > int(kPlayerFileSize))
            content += old.mid(int(kPlayerFileSize));
        // Unbuffered, so that a write cut short (a full disk) is seen here and the
        // temporary file is dropped instead of replacing the slot.
        QSaveFile file(path);
        const bool ok = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
                        && file.write(content) == content.size() && file.commit();
        if (!ok)
            platform_.messageBox(QStringLiteral("Impossibile salvare la partita nel file\r%1\r(%2).\r"
                                                "Il salvataggio precedente non è stato toccato.")
                                     .arg(QDir::toNativeSeparators(path), file.errorString()),
                                 BoxButtons::Ok, BoxIcon::Error);
    } else if (Index == 0) {
        QByteArray bytes;
        QString error;
        if (!readSlot(path, bytes, error)) {
            platform_.messageBox(QStringLiteral("Impossibile leggere il file\r%1\r(%2).\rLa partita in corso non è cambiata.")
                                     .arg(QDir::toNativeSeparators(path), error),
                                 BoxButtons::Ok, BoxIcon::Error);
            return;
        }
        const DecodeResult loaded = decodePlayerFile(asBytes(bytes));
        if (loaded.status == DecodeStatus::TooShort) {
            platform_.messageBox(QStringLiteral("Lo slot %1 non contiene una partita salvata completa "
                                                "(il file è di %2 byte invece di %3).\rLa partita in corso non è cambiata.")
                                     .arg(fileName(PlayerSlot))
                                     .arg(bytes.size())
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
        static_cast<GameState &>(*this) = loaded.state;
        InitScreen();
    } else {
        ButPlay[0]->show();
        ButPlay[1]->show();
        FrameSavePlayer->hide();
    }
}

}  // namespace borvantia
