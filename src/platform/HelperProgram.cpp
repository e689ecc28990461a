#include "platform/HelperProgram.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

namespace HelperProgram {

QString Beside(const QString& name)
{
    if (!QCoreApplication::instance())
        return QString();
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

QString ChangeableByOthers(const QString& program)
{
    // A link is replaced as easily as a file, so each folder a link to the
    // program lies in counts too. A chain longer than the system follows is
    // refused by the start anyway.
    constexpr int kMostLinks = 40;
    QStringList held;
    QFileInfo at(program);
    for (int link = 0; link < kMostLinks && at.isSymLink(); ++link) {
        held << at.absolutePath();
        at = QFileInfo(at.symLinkTarget());
    }
    const QFileInfo file(QFileInfo(program).canonicalFilePath());
    if (file.filePath().isEmpty())
        return program;
    held << file.filePath() << file.absolutePath();
    for (const QString& path : std::as_const(held)) {
        struct stat status {};
        const bool trusted = ::stat(QFile::encodeName(path).constData(), &status) == 0
            && (status.st_uid == ::geteuid() || status.st_uid == 0) && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
        if (!trusted)
            return path;
    }
    return QString();
}

} // namespace HelperProgram
