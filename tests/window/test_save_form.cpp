// The save panel as a form: a name typed where it is clicked, the editing keys
// in a name box, the rows up to date after a save and honest about a file that
// holds no game, a question before a save over another game, the word for a
// name too long, and what a save and a load say.

#include <QtTest>

#include <QClipboard>
#include <QDir>
#include <QInputMethodEvent>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QToolTip>

#include "persistence/player_file.h"
#include "support/game_fixture.h"
#include "support/slot_file_io.h"
#include "ui/slot_text_box.h"

using namespace borvantia;
using borvantia::test::GameFixture;
using borvantia::test::readFile;
using borvantia::test::writeFile;

namespace {

QString slotPath(GameFixture &f, int slot) { return QDir(f.dir.path()).filePath(QStringLiteral("Player%1").arg(slot)); }

// The window shown and active, the save panel open: the keys go where a player's would.
void openForSaving(GameFixture &f)
{
    f->show();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    f->savePanel().SaveGame_Click();
}

// `name` typed into the box of `slot` after a click on it, then "Salva".
void typeAndSave(GameFixture &f, int slot, const QString &name, int32_t money)
{
    f->state().Money = money;
    SlotTextBox *box = f->savePanel().TextPlay()[size_t(slot)];
    QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    QTest::keyClicks(box, name);
    QTest::mouseClick(f->savePanel().ButPlay()[1], Qt::LeftButton);
}

}  // namespace

class SaveFormTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { borvantia::test::installDefaultsOnce(); }

    // An empty slot's box is empty: a click and typing fill it, "Salva"
    // stores the name padded as the file keeps it, and the row shows the name
    // and the money at once. The save says so.
    void nameTypedInAnEmptyBoxIsSaved()
    {
        GameFixture f;
        openForSaving(f);
        for (int i = 0; i < kSlotCount; ++i) {
            QCOMPARE(f->savePanel().TextPlay()[size_t(i)]->text(), QString());
            QCOMPARE(f->savePanel().LabPlay()[size_t(i)]->text(), QStringLiteral("vuoto"));
        }
        QSignalSpy said(&f->speech(), &AnnouncementQueue::spoken);
        f->state().Money = 288;
        SlotTextBox *box = f->savePanel().TextPlay()[3];
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClicks(box, QStringLiteral("ANNA"));
        QCOMPARE(box->text(), QStringLiteral("ANNA"));
        QTest::mouseClick(f->savePanel().ButPlay()[1], Qt::LeftButton);

        const QByteArray stored = readFile(slotPath(f, 3));
        QCOMPARE(stored.size(), qsizetype(kPlayerFileSize));
        QCOMPARE(stored.left(5), QByteArray("ANNA "));
        QCOMPARE(f->savePanel().LabPlay()[3]->text(), QStringLiteral("288"));
        QCOMPARE(box->text(), QStringLiteral("ANNA"));
        QCOMPARE(box->accessibleName(), QStringLiteral("Nome della partita 4, denaro 288$"));
        QVERIFY(f.platform.boxes.empty());
        QCOMPARE(said.size(), 1);
        QCOMPARE(said[0][0].toString(), QStringLiteral("Partita salvata nello slot 4: ANNA, 288$"));
        QCOMPARE(SavePanel::actionText(SavePanel::SlotAction::Saved, 3, QStringLiteral("ANNA"), 288),
                 QStringLiteral("Partita salvata nello slot 4: ANNA, 288$"));

        // Reopened, the row reads the same from the file.
        f->savePanel().ButPlay_Click(2);
        f->savePanel().LoadGame_Click();
        QCOMPARE(box->text(), QStringLiteral("ANNA"));
        QCOMPARE(f->savePanel().LabPlay()[3]->text(), QStringLiteral("288"));
        // A load says which game came back.
        f->state().Money = 5;
        QTest::mouseClick(f->savePanel().ButPlay()[0], Qt::LeftButton);
        QCOMPARE(f->state().Money, 288);
        QCOMPARE(said.last()[0].toString(), QStringLiteral("Partita caricata dallo slot 4: ANNA, 288$"));
    }

    // In a name box Home, End and Shift+Home edit the text and keep the slot;
    // Up and Down move to the next box, Page Up, Page Down, Ctrl+Home and
    // Ctrl+End to the first and the last.
    void editingKeysInANameBox_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("selected");
        QTest::newRow("End") << int(Qt::Key_End) << int(Qt::NoModifier) << 3 << 4 << QString();
        QTest::newRow("Home") << int(Qt::Key_Home) << int(Qt::NoModifier) << 3 << 0 << QString();
        QTest::newRow("Shift+Home") << int(Qt::Key_Home) << int(Qt::ShiftModifier) << 3 << 0 << QStringLiteral("AN");
        QTest::newRow("Down") << int(Qt::Key_Down) << int(Qt::NoModifier) << 4 << -1 << QString();
        QTest::newRow("Up") << int(Qt::Key_Up) << int(Qt::NoModifier) << 2 << -1 << QString();
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << int(Qt::NoModifier) << 0 << -1 << QString();
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << int(Qt::NoModifier) << 9 << -1 << QString();
        QTest::newRow("Ctrl+Home") << int(Qt::Key_Home) << int(Qt::ControlModifier) << 0 << -1 << QString();
        QTest::newRow("Ctrl+End") << int(Qt::Key_End) << int(Qt::ControlModifier) << 9 << -1 << QString();
    }
    void editingKeysInANameBox()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, slot);
        QFETCH(int, cursor);
        QFETCH(QString, selected);
        GameFixture f;
        openForSaving(f);
        SlotTextBox *box = f->savePanel().TextPlay()[3];
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClicks(box, QStringLiteral("ANNA"));
        box->setCursorPosition(2);
        QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(int(f->savePanel().PlayerSlot()), slot);
        QCOMPARE(QApplication::focusWidget(), f->savePanel().TextPlay()[size_t(slot)]);
        QCOMPARE(box->text(), QStringLiteral("ANNA"));
        if (cursor >= 0)
            QCOMPARE(box->cursorPosition(), cursor);
        QCOMPARE(box->selectedText(), selected);
    }

    // A slot's row shows the game its file holds, or says it holds none.
    void rowOfEachKindOfFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("money");
        QByteArray random(qsizetype(kPlayerFileSize), '\0');
        QRandomGenerator noise(20261214);
        for (char &c : random)
            c = char(noise.bounded(256));
        random.replace(0, 5, "ZZZZZ");
        QByteArray badLevel(qsizetype(kPlayerFileSize), '\0');
        badLevel.replace(0, 5, "LIV9 ");
        badLevel[75] = 9;
        QTest::newRow("empty") << QByteArray() << QString() << QStringLiteral("vuoto");
        QTest::newRow("random bytes") << random << QStringLiteral("ZZZZZ") << QStringLiteral("danneggiato");
        QTest::newRow("impossible level") << badLevel << QStringLiteral("LIV9") << QStringLiteral("danneggiato");
        QTest::newRow("cut short") << QByteArray("CORTO\x20\x03\x00\x00", 9) << QStringLiteral("CORTO")
                                   << QStringLiteral("danneggiato");
    }
    void rowOfEachKindOfFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, name);
        QFETCH(QString, money);
        GameFixture f;
        writeFile(slotPath(f, 5), content);
        f->savePanel().LoadGame_Click();
        QCOMPARE(f->savePanel().TextPlay()[5]->text(), name);
        QCOMPARE(f->savePanel().LabPlay()[5]->text(), money);
        QCOMPARE(f->savePanel().TextPlay()[5]->accessibleName(), QStringLiteral("Nome della partita 6, ") + money);
        QVERIFY(f.platform.boxes.empty());
    }

    // Saving over a game kept under another name asks first, naming it and
    // its money; No keeps it. The same name, an empty slot and a damaged one
    // ask nothing.
    void saveOverAnotherGameAsks()
    {
        GameFixture f;
        openForSaving(f);
        typeAndSave(f, 3, QStringLiteral("ANNA"), 288);
        const QByteArray anna = readFile(slotPath(f, 3));
        QVERIFY(f.platform.boxes.empty());

        f.platform.answers = {BoxAnswer::No};
        typeAndSave(f, 3, QStringLiteral("BEPPE"), 500);
        QCOMPARE(f.platform.boxTexts(), QStringList{QStringLiteral("Lo slot 4 contiene ANNA, 288$: sovrascrivere?")});
        QCOMPARE(int(f.platform.boxes[0].buttons), int(BoxButtons::YesNo));
        QCOMPARE(readFile(slotPath(f, 3)), anna);
        QCOMPARE(f->savePanel().LabPlay()[3]->text(), QStringLiteral("288"));

        f.platform.answers = {BoxAnswer::Yes};
        typeAndSave(f, 3, QStringLiteral("BEPPE"), 500);
        QCOMPARE(f.platform.boxes.size(), std::size_t(2));
        QCOMPARE(readFile(slotPath(f, 3)).left(5), QByteArray("BEPPE"));
        QCOMPARE(f->savePanel().LabPlay()[3]->text(), QStringLiteral("500"));

        // The same name saves the game on without a word.
        typeAndSave(f, 3, QStringLiteral("BEPPE"), 640);
        QCOMPARE(f->savePanel().LabPlay()[3]->text(), QStringLiteral("640"));
        // A damaged slot holds no game to lose.
        writeFile(slotPath(f, 7), QByteArray(300, 'x'));
        typeAndSave(f, 7, QStringLiteral("CARLO"), 70);
        QCOMPARE(f.platform.boxes.size(), std::size_t(2));
        QCOMPARE(f->savePanel().LabPlay()[7]->text(), QStringLiteral("70"));
    }

    // A sixth letter is refused with a word, on screen and to a screen reader.
    void sixthLetterRefusedWithAWord()
    {
        GameFixture f;
        openForSaving(f);
        QSignalSpy said(&f->speech(), &AnnouncementQueue::spoken);
        SlotTextBox *box = f->savePanel().TextPlay()[2];
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClicks(box, QStringLiteral("Quart"));
        QCOMPARE(said.size(), 0);
        QTest::keyClick(box, Qt::Key_A);
        QCOMPARE(box->text(), QStringLiteral("Quart"));
        QCOMPARE(said.size(), 1);
        QCOMPARE(said[0][0].toString(), QStringLiteral("al massimo 5 lettere"));
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("al massimo 5 lettere"));
        // With a letter selected there is room: it is replaced, without a word.
        box->setSelection(4, 1);
        QTest::keyClick(box, Qt::Key_O);
        QCOMPARE(box->text(), QStringLiteral("Quaro"));
        QCOMPARE(said.size(), 1);
    }

    // A control character, pasted by the keyboard or the box's menu, or
    // given by an input method, is refused with a word, as a sixth letter
    // is; the rest of what was pasted goes in, and the slot stores no
    // control character.
    void controlCharacterRefusedWithAWord_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("Ctrl+V") << 0;
        QTest::newRow("the box's paste") << 1;
        QTest::newRow("an input method") << 2;
    }
    void controlCharacterRefusedWithAWord()
    {
        QFETCH(int, way);
        GameFixture f;
        openForSaving(f);
        QSignalSpy said(&f->speech(), &AnnouncementQueue::spoken);
        SlotTextBox *box = f->savePanel().TextPlay()[2];
        QTest::mouseClick(box, Qt::LeftButton);
        box->clear();
        const QString hostile = QStringLiteral("A\x07\x1b" "B");
        if (way == 2) {
            QInputMethodEvent commit;
            commit.setCommitString(hostile);
            QApplication::sendEvent(box, &commit);
        } else {
            QGuiApplication::clipboard()->setText(hostile);
            if (way == 0)
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            else
                box->paste();
        }
        QCOMPARE(box->text(), QStringLiteral("AB"));
        QCOMPARE(box->cursorPosition(), 2);
        QCOMPARE(said.size(), 1);
        QCOMPARE(said[0][0].toString(), QStringLiteral("niente caratteri di controllo nel nome"));
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("niente caratteri di controllo nel nome"));
        QTest::keyClick(box, Qt::Key_Return);
        const QByteArray stored = readFile(slotPath(f, 2));
        QCOMPARE(stored.left(5), QByteArray("AB   "));
    }
};

QTEST_MAIN(SaveFormTest)
#include "test_save_form.moc"
