#pragma once
// What the game says of the files it reads and writes: a folder's path as
// the system takes it, and a failed system call in Italian words.

#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <string>

namespace borvantia {

inline std::string nativePath(const QString &folder) { return QFile::encodeName(folder).toStdString(); }

inline QString systemError(int error)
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

}  // namespace borvantia
