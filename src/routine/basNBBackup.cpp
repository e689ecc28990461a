#include "routine/basNBBackup.h"

#include "platform/AppError.h"
#include "platform/PrivateCreation.h"
#include "routine/RoutineFiles.h"
#include "services/cKVError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace basNBBackup {

namespace {

struct PathParts {
    QString folder;
    QString baseName;
    QString extension;
};

PathParts splitPath(const QString& path)
{
    PathParts parts;
    QString rest = path;
    for (qsizetype i = rest.size() - 1; i >= 0; --i) {
        const QChar c = rest.at(i);
        if (c == QLatin1Char('.')) {
            const qsizetype after = rest.size() - i - 1;
            if (after >= 1 && after <= 3)
                parts.extension = rest.mid(i);
            rest.truncate(i);
        } else if (c == QLatin1Char('/')) {
            parts.baseName = rest.mid(i + 1);
            parts.folder = rest.left(i + 1);
            return parts;
        }
    }
    parts.baseName = rest;
    return parts;
}

[[noreturn]] void fail(const QString& what, const QString& path)
{
    throw AppError(75, QStringLiteral("Path/File access error: %1 '%2'.").arg(what, path));
}

// Copies the file and makes sure the copy is there, whole. A copy that the
// system reported done but that cannot be found is made again, three times
// at most; then the backup has failed.
void copyChecked(const QString& source, const QString& target)
{
    const qint64 size = QFileInfo(source).size();
    for (int attempt = 0; attempt < 3; ++attempt) {
        QFile::remove(target);
        if (!PrivateCreation::CopyFile(source, target))
            continue;
        const QFileInfo copy(target);
        if (copy.isFile() && copy.size() == size)
            return;
    }
    QFile::remove(target);
    // The copy does not say why it failed; a disk without room for it is
    // told as such, so the user hears one plain message for a full disk.
    if (const qint64 room = RoutineFiles::FreeBytes(QFileInfo(target).absolutePath()); room >= 0 && room < size)
        RoutineFiles::FailDiskFull(target);
    fail(QStringLiteral("cannot copy the file to"), target);
}

struct NumberedCopy {
    int number;
    QString fileName;
};

// The copies of theBase in the folder, newest (lowest number) first. Only
// files named like numbered copies count; anything else is left alone.
std::vector<NumberedCopy> numberedCopies(const QDir& folder, const QString& base)
{
    std::vector<NumberedCopy> copies;
    const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        // Numbers start at 1; a "000" is not one of ours.
        const int number = BackupNumber(entry.fileName(), base);
        if (number >= 1)
            copies.push_back({number, entry.fileName()});
    }
    std::sort(copies.begin(), copies.end(), [](const NumberedCopy& a, const NumberedCopy& b) {
        return a.number != b.number ? a.number < b.number : a.fileName < b.fileName;
    });
    return copies;
}

} // namespace

QString GetPathPart(const QString& thePath, short thePart)
{
    switch (thePart) {
    case PathDrive:
        return QString(QLatin1String(""));
    case PathFolder:
        return splitPath(thePath).folder;
    case PathBaseName:
        return splitPath(thePath).baseName;
    case PathExtension:
        return splitPath(thePath).extension;
    default:
        return thePath;
    }
}

QString ChangeFileExtension(const QString& thePath, const QString& theExtension, bool theKeepFolder)
{
    const PathParts parts = splitPath(thePath);
    const QString name = parts.baseName + QLatin1Char('.') + theExtension;
    return theKeepFolder ? parts.folder + name : name;
}

// A routine reached through a symbolic link keeps its copies beside the
// file at the link's end, under that file's name: every name of one routine
// shares one backup folder.
QString BackupBaseName(const QString& theFile)
{
    return QFileInfo(RoutineFiles::Resolved(theFile)).completeBaseName();
}

QString BackupFolder(const QString& theFile)
{
    const QFileInfo info(RoutineFiles::Resolved(theFile));
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('/');
}

QString BackupFileName(const QString& theBase, int theNumber)
{
    return theBase + QLatin1Char('.') + QStringLiteral("%1").arg(theNumber, 3, 10, QLatin1Char('0'));
}

int BackupNumber(const QString& theFileName, const QString& theBase)
{
    if (theBase.isEmpty() || theFileName.size() != theBase.size() + 4 || !theFileName.startsWith(theBase)
        || theFileName.at(theBase.size()) != QLatin1Char('.'))
        return -1;
    int number = 0;
    for (qsizetype i = theBase.size() + 1; i < theFileName.size(); ++i) {
        const QChar c = theFileName.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        number = number * 10 + (c.unicode() - '0');
    }
    return number;
}

void CreateBackup(const QString& theFile, short theCount)
{
    Trap("basNBBackup - CreateBackup", [&] { MakeBackup(theFile, theCount); });
}

void MakeBackup(const QString& theFile, short theCount)
{
    if (theCount <= 0)
        return;
    {
        const QString base = BackupBaseName(theFile);
        const QString folderPath = BackupFolder(theFile);
        if (!QFileInfo(folderPath).isDir()) {
            if (!QDir().mkdir(folderPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
                fail(QStringLiteral("cannot create the backup folder"), folderPath);
        }
        const QDir folder(folderPath);

        // The new copy is made under a work name first, so a copy that fails
        // costs no old copy.
        const QString work = folder.filePath(base + QStringLiteral(".part"));
        copyChecked(theFile, work);
        RoutineFiles::SyncFile(work);

        // 001 is always the newest copy, a higher number an older one. The
        // newest theCount - 1 copies stay; older ones go.
        std::vector<NumberedCopy> copies = numberedCopies(folder, base);
        while (copies.size() >= size_t(theCount)) {
            const QString oldest = folder.filePath(copies.back().fileName);
            if (!QFile::remove(oldest))
                fail(QStringLiteral("cannot delete the old copy"), oldest);
            copies.pop_back();
        }

        // The rest move up to 2, 3, 4... in their order, the oldest first,
        // which never lands on a copy not yet moved (a gap below closes up).
        // A kill between two renames leaves a gap, never two copies of one
        // number; the next backup closes it.
        for (size_t i = copies.size(); i-- > 0;) {
            const QString wanted = BackupFileName(base, int(i) + 2);
            if (copies[i].fileName != wanted
                && std::rename(QFile::encodeName(folder.filePath(copies[i].fileName)).constData(),
                               QFile::encodeName(folder.filePath(wanted)).constData())
                       != 0)
                fail(QStringLiteral("cannot renumber the copy"), folder.filePath(copies[i].fileName));
        }
        const QString newest = folder.filePath(BackupFileName(base, 1));
        if (std::rename(QFile::encodeName(work).constData(), QFile::encodeName(newest).constData()) != 0)
            fail(QStringLiteral("cannot name the new copy"), newest);
        RoutineFiles::SyncFolder(folderPath);
    }
}

} // namespace basNBBackup
