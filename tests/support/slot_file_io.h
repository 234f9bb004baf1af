#pragma once
// Whole player files read and written by the tests, around the game's own code.

#include <QtTest>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace borvantia::test {

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace borvantia::test
