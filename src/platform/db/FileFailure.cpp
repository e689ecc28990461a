/*
 * Sorts failure numbers and errno values into kinds of file failure, asks the system about a path,
 * and words the errors of a disk that failed or is full. The functions that touch the disk call
 * the system directly and answer with a plain value, so a failure there is returned and not
 * thrown. The two error makers likewise return a DbError and leave the throwing to their caller.
 * No state is kept between calls.
 */
#include "platform/db/FileFailure.h"

#include "platform/db/PathUnreachable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {
// The runtime's own "Disk full", as a copy of a file (a backup) meets it,
// and its "Path/File access error".
constexpr int kRuntimeDiskFull = 61;
constexpr int kRuntimePathFileAccess = 75;
} // namespace

FileFailure FileFailureOf(int number)
{
    // Numbers of two ranges meet here: 3026 and the runtime's 61 both give DiskFull. ErrReadOnly
    // (3027) falls through to None, since only 3901 speaks of the file itself.
    switch (number) {
    case ErrDiskFailed: return FileFailure::DiskFailed;
    case ErrDiskFull:
    case kRuntimeDiskFull: return FileFailure::DiskFull;
    case ErrFileReadOnly: return FileFailure::ReadOnly;
    case ErrPathUnreachable: return FileFailure::Unreachable;
    case ErrFileNotFound: return FileFailure::Missing;
    case ErrCannotOpen: return FileFailure::CannotOpen;
    case kRuntimePathFileAccess: return FileFailure::Access;
    case ErrCommitUnknown: return FileFailure::MayBeStored;
    case ErrStoreRefused: return FileFailure::Damaged;
    default: return FileFailure::None;
    }
}

bool IsDiskFailure(int systemError)
{
    switch (systemError) {
    case EIO:
    case ENXIO:
    case ENODEV:
    case ESTALE:
    case ENOTCONN: return true;
    default: return false;
    }
}

bool IsWritable(const QString& path, int accessMode)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    // Any failed stat answers true, not only a missing file's.
    if (::stat(native.constData(), &st) != 0)
        return true;
    // Both tests are needed: for a file of mode 0444 the superuser may pass access(), but 0444 &
    // 0222 is 0.
    return (st.st_mode & 0222) != 0 && ::access(native.constData(), accessMode) == 0;
}

int WalkToFolder(const QString& file, QString* stoppedAt, QString* reached)
{
    QString folder;
    if (reached)
        *reached = QStringLiteral("/");
    // The file's own name is left out: "/a/b/c.db" tries "/a", then "/a/b".
    for (const QString& part : QFileInfo(file).absolutePath().split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        folder += QLatin1Char('/') + part;
        struct stat st {};
        // The trailing "/." makes the system look inside the folder, which takes the right to
        // enter it; a stat of the bare name would succeed without that right.
        if (::stat(QFile::encodeName(folder + QStringLiteral("/.")).constData(), &st) == 0) {
            if (reached)
                *reached = folder;
            continue;
        }
        // Taken before the assignment below, which may itself change errno.
        const int error = errno;
        if (stoppedAt)
            *stoppedAt = folder;
        return error;
    }
    return 0;
}

int SyncToDisk(const QString& path, bool folder)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
    if (fd < 0)
        return errno;
    // Kept before close(), which may overwrite errno.
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

DbError DiskFailedError(const QString& file)
{
    if (file.isEmpty())
        return DbError(ErrDiskFailed, QStringLiteral("The disk could not be read or written: it may have been "
                                                     "removed, or the network to it lost."));
    return DbError(ErrDiskFailed,
                   QStringLiteral("The disk that holds '%1' could not be read or written: it may have been removed, "
                                  "or the network to it lost. Nothing in the file can be read or stored until the "
                                  "disk is back.")
                       .arg(QDir::toNativeSeparators(file)));
}

DbError DiskFullError(const QString& file)
{
    if (file.isEmpty())
        return DbError(ErrDiskFull, QStringLiteral("Not enough space on disk."));
    return DbError(ErrDiskFull, QStringLiteral("The disk that holds '%1' is full: nothing more can be stored in the "
                                               "file until room is made on the disk.")
                                    .arg(QDir::toNativeSeparators(file)));
}

} // namespace db
