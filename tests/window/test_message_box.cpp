// The game's message boxes on the desktop: a key pressed in the moment before
// a box appears (meant for the hunt's last symbol or a word just heard) does
// not close it; once it has been up for half a second the keys work as ever.

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "desktop/box_key_guard.h"
#include "desktop/desktop_platform.h"

using namespace borvantia;

class MessageBoxTest : public QObject {
    Q_OBJECT
private slots:
    void anEarlyKeyDoesNotCloseTheBox()
    {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        DesktopPlatform platform;
        platform.setWindow(&window);
        // Return and Space as soon as the box shows, then Return once it has
        // been up long enough.
        QElapsedTimer sinceOpen;
        qint64 closedAfter = -1;
        bool earlyKeysSent = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            if (!earlyKeysSent) {
                earlyKeysSent = true;
                sinceOpen.start();
                QTest::keyClick(box, Qt::Key_Return);
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Space);
                return;
            }
            if (sinceOpen.elapsed() > BoxKeyGuard::kQuietMs + 100) {
                closedAfter = sinceOpen.elapsed();
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
            }
        });
        poll.start();
        QCOMPARE(platform.messageBox(QStringLiteral("HAI FINITO I TUOI SOLDI!!"), BoxButtons::Ok, BoxIcon::None),
                 BoxAnswer::Ok);
        QVERIFY(earlyKeysSent);
        QVERIFY2(closedAfter >= BoxKeyGuard::kQuietMs, "the box was closed by a key pressed as it appeared");
    }
};

QTEST_MAIN(MessageBoxTest)
#include "test_message_box.moc"
