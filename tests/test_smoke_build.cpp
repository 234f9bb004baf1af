/*
 * One always-passing check, so only building and running the test binary are exercised.
 */
#include <QtTest>
class Smoke : public QObject { Q_OBJECT private slots: void t() { QVERIFY(true); } };
QTEST_APPLESS_MAIN(Smoke)
#include "test_smoke_build.moc"
