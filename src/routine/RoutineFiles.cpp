#include "routine/RoutineFiles.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/FileFailure.h"
#include "platform/db/PathUnreachable.h"
#include "platform/db/Query.h"
#include "schema/RoutineSchema.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace RoutineFiles {

namespace {

const char kCreationSuffix[] = ".create~";
const char kRestoreSuffix[] = ".restore~";
const char kJournalSuffix[] = "-journal";

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// The runtime's number for a full disk.
constexpr int kDiskFull = 61;

[[noreturn]] void fail(const QString& what, const QString& path, int error)
{
    if (error == ENOSPC || error == EDQUOT)
        FailDiskFull(path);
    if (db::IsDiskFailure(error))
        throw db::DiskFailedError(path);
    throw AppError(75, QStringLiteral("Path/File access error: %1 '%2' (%3).")
                           .arg(what, path, QString::fromLocal8Bit(std::strerror(error))));
}

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

int nameLength(const QString& name)
{
    return int(QFile::encodeName(name).size());
}

// The longest ending a name made from the routine's adds to it: a work file
// that SQLite writes in a transaction, with its journal beside it. The kept
// routine, the backup folder and its copies ("Plan.001", "Plan.part") add at
// most a few characters to the routine's name less its extension.
int longestSuffix()
{
    const int work = int(std::max({std::strlen(kCreationSuffix), std::strlen(kRestoreSuffix),
                                   std::strlen(db::kCompactionWorkSuffix)}));
    return work + int(std::strlen(kJournalSuffix));
}

} // namespace

QString CreationWorkPath(const QString& theRoutine)
{
    return QFileInfo(theRoutine).absoluteFilePath() + QLatin1String(kCreationSuffix);
}

QString RestoreWorkPath(const QString& theRoutine)
{
    return QFileInfo(theRoutine).absoluteFilePath() + QLatin1String(kRestoreSuffix);
}

QString CompactionWorkPath(const QString& theRoutine)
{
    return QFileInfo(theRoutine).absoluteFilePath() + QLatin1String(db::kCompactionWorkSuffix);
}

int LongestRoutineName(const QString& theFolder)
{
    long limit = ::pathconf(native(theFolder.isEmpty() ? QStringLiteral(".") : theFolder).constData(), _PC_NAME_MAX);
    if (limit <= 0)
        limit = 255;
    return int(limit) - longestSuffix();
}

bool NameFits(const QString& theRoutine)
{
    const QFileInfo info(theRoutine);
    const QString name = info.fileName();
    if (name.isEmpty() || nameLength(name) > LongestRoutineName(info.absolutePath()))
        return false;
    // And the whole path of the longest work file's journal within the
    // limit on a path.
    return QFile::encodeName(info.absoluteFilePath()).size() + longestSuffix() < PATH_MAX;
}

bool IsReadOnly(const QString& theRoutine)
{
    const QFileInfo info(theRoutine);
    const QByteArray file = native(info.absoluteFilePath());
    const QByteArray folder = native(info.absolutePath());
    struct stat st;
    // The permission bits count even for a user the system would let write
    // (the superuser): a file marked read-only is left alone.
    if (::stat(file.constData(), &st) == 0 && (st.st_mode & 0222) == 0)
        return true;
    if (::stat(folder.constData(), &st) == 0 && (st.st_mode & 0222) == 0)
        return true;
    return ::access(file.constData(), W_OK) != 0 || ::access(folder.constData(), W_OK | X_OK) != 0;
}

bool PassesQuickCheck(const QString& theRoutine)
{
    try {
        db::Database d = db::Database::open(theRoutine, db::Access::ReadOnly);
        return d.scalar(QStringLiteral("PRAGMA quick_check(1)")).toString() == QLatin1String("ok");
    } catch (...) {
        return false;
    }
}

bool IsDamaged(const QString& theRoutine)
{
    if (!QFileInfo(theRoutine).isFile())
        return false;
    QFile file(theRoutine);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(100);
    const qint64 size = file.size();
    file.close();
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return false;
    // The file format numbers of write-ahead logging.
    if (header.at(18) == 2 || header.at(19) == 2)
        return false;
    const auto bigEndian = [&](int at, int bytes) {
        quint64 value = 0;
        for (int i = 0; i < bytes; ++i)
            value = (value << 8) | quint8(header.at(at + i));
        return value;
    };
    const quint64 pageSize = bigEndian(16, 2) == 1 ? 65536 : bigEndian(16, 2);
    const quint64 pageCount = bigEndian(28, 4);
    // The page count is the engine's own only while the number it was
    // written with matches the change counter.
    const bool countIsValid = bigEndian(92, 4) == bigEndian(24, 4);
    if (pageSize < 512 || quint64(size) % pageSize != 0 || (countIsValid && quint64(size) < pageSize * pageCount))
        return true;
    try {
        db::Database d = db::Database::open(theRoutine, db::Access::ReadOnly);
        d.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
    } catch (const db::DbError& e) {
        return e.number() == db::ErrNotADatabase;
    }
    return false;
}

Shape CheckShape(const QString& theRoutine)
{
    return CheckShape(theRoutine, RoutineSchema::RoutineTableNames(), RoutineSchema::RoutineTables());
}

Shape CheckShape(const QString& theFile, const QStringList& theTables, const db::KnownTables& theShapes)
{
    try {
        db::Database d = db::Database::open(theFile, db::Access::ReadOnly);
        // Only the names asked for are read out of the file: it may hold a
        // table of another program's whose name is millions of characters
        // long, and reading every name would copy it each time.
        QStringList placeholders;
        QVariantList names;
        for (const QString& table : theTables) {
            placeholders << QStringLiteral("?");
            names << table;
        }
        QStringList held;
        {
            db::Query found(d, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                              "AND name COLLATE NOCASE IN (%1)")
                                   .arg(placeholders.join(QLatin1Char(','))),
                            names);
            while (found.next())
                held << found.text(0);
        }
        for (const QString& table : theTables) {
            if (!held.contains(table, Qt::CaseInsensitive))
                return Shape::Damaged;
        }
        if (!theShapes.foreignTable(d).isEmpty())
            return Shape::Damaged;
        return d.scalar(QStringLiteral("SELECT COUNT(*) FROM Preferences")).toLongLong() == 0 ? Shape::Damaged
                                                                                             : Shape::Whole;
    } catch (const AppError& e) {
        // A look that cannot read the file cannot let it through: an
        // opening would write to what it could not see.
        if (IsDiskFull(e.number()))
            return Shape::NoRoom;
        switch (e.number()) {
        case db::ErrNotADatabase:
            return Shape::Damaged;
        case db::ErrPathUnreachable:
        case db::ErrFileNotFound:
        case db::ErrCannotOpen:
            return Shape::Unreachable;
        default:
            return Shape::NotChecked;
        }
    } catch (...) {
        return Shape::NotChecked;
    }
}

QString Resolved(const QString& theRoutine)
{
    const QFileInfo info(theRoutine);
    if (!info.isSymLink())
        return theRoutine;
    const QString target = info.canonicalFilePath();
    return target.isEmpty() ? theRoutine : target;
}

bool IsDiskFull(int theNumber)
{
    return theNumber == kDiskFull || theNumber == db::ErrDiskFull;
}

bool IsDiskFull(const std::exception_ptr& theFailure)
{
    try {
        std::rethrow_exception(theFailure);
    } catch (const AppError& e) {
        return IsDiskFull(e.number());
    } catch (...) {
        return false;
    }
}

void FailDiskFull(const QString& thePath)
{
    throw AppError(kDiskFull, QStringLiteral("Disk full: no room to write '%1'.").arg(thePath));
}

qint64 FreeBytes(const QString& theFolder)
{
    struct statvfs fs {};
    if (::statvfs(native(theFolder).constData(), &fs) != 0)
        return -1;
    return qint64(fs.f_bavail) * qint64(fs.f_frsize);
}

void SyncFile(const QString& thePath)
{
    const int fd = ::open(native(thePath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        fail(QStringLiteral("cannot open"), thePath, errno);
    const int rc = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (rc != 0)
        fail(QStringLiteral("cannot write to the disk"), thePath, error);
}

void SyncFolder(const QString& theFolder)
{
    // A folder that cannot be synced (or opened) leaves the rename standing.
    (void)db::SyncToDisk(theFolder, true);
}

void MoveIntoPlace(const QString& theWork, const QString& theRoutine)
{
    const QByteArray from = native(theWork);
    const QByteArray to = native(theRoutine);
    SyncFile(theWork);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0) {
        if (errno == EEXIST)
            throw db::DbError(db::ErrDatabaseExists, QStringLiteral("Database '%1' already exists.").arg(theRoutine));
        // A file system without the no-replace rename: a link refuses an
        // existing name just the same.
        if (::link(from.constData(), to.constData()) != 0) {
            if (errno == EEXIST)
                throw db::DbError(db::ErrDatabaseExists, QStringLiteral("Database '%1' already exists.").arg(theRoutine));
            fail(QStringLiteral("cannot give the new routine its name"), theRoutine, errno);
        }
        ::unlink(from.constData());
    }
    SyncFolder(folderOf(theRoutine));
}

void ReplaceWith(const QString& theWork, const QString& theRoutine)
{
    SyncFile(theWork);
    if (std::rename(native(theWork).constData(), native(theRoutine).constData()) != 0)
        fail(QStringLiteral("cannot rename the file to"), theRoutine, errno);
    SyncFolder(folderOf(theRoutine));
}

void KeepAs(const QString& theRoutine, const QString& theKept)
{
    const QString work = theKept + QLatin1Char('~');
    QFile::remove(work);
    if (::link(native(theRoutine).constData(), native(work).constData()) != 0) {
        if (!QFile::copy(theRoutine, work))
            fail(QStringLiteral("cannot copy the file to"), work, errno);
        SyncFile(work);
    }
    if (std::rename(native(work).constData(), native(theKept).constData()) != 0) {
        const int error = errno;
        QFile::remove(work);
        fail(QStringLiteral("cannot rename the file to"), theKept, error);
    }
    // When the kept name already was a link to the routine (a restore
    // killed after keeping it), rename(2) leaves both names as they were.
    QFile::remove(work);
    SyncFolder(folderOf(theKept));
}

void RemoveWithJournal(const QString& thePath)
{
    QFile::remove(thePath + QLatin1String(kJournalSuffix));
    QFile::remove(thePath);
}

} // namespace RoutineFiles
