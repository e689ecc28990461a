#include "platform/SettingsStore.h"

#include "platform/PrivateCreation.h"
#include "platform/db/DbError.h"
#include "platform/db/FileFailure.h"
#include "platform/db/PathUnreachable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <thread>
#include <unistd.h>

namespace SettingsStore {

namespace {

// The runtime's "Path/File access error", a file failure told in plain words.
constexpr int kFileAccess = 75;

// The folder the store's file lies under; the user's configuration folder
// until a test moves it, as Qt's own settings find it.
QString& folder()
{
    static QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return folder;
}

// The file a link names, followed link by link as Qt's own save follows
// them; the name itself where the links go round.
QString writtenFile(const QString& file)
{
    QFileInfo info(file);
    int depth = 128;
    while (--depth > 0 && info.isSymLink())
        info.setFile(info.symLinkTarget());
    return depth > 0 ? info.absoluteFilePath() : file;
}

// What a reading of a file met.
struct Bytes {
    QByteArray bytes;
    int systemError = 0;     // of the opening or a read
    bool shortRead = false;  // fewer bytes than the file's size
};

// The file's bytes, read to their end; a file that is not there has none.
// Every read is checked: a failed read answers what it met, never the bytes
// before it, and a reading that ends before the size the file had when it
// was opened is short.
Bytes readWhole(const QString& path)
{
    Bytes read;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT)
            read.systemError = errno;
        return read;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        read.systemError = errno;
    } else if (!S_ISREG(st.st_mode)) {
        read.systemError = EINVAL;
    } else {
        read.bytes.resize(qsizetype(st.st_size) + 1);
        qsizetype done = 0;
        for (;;) {
            if (done == read.bytes.size())
                read.bytes.resize(done * 2);
            const ssize_t n = ::read(fd, read.bytes.data() + done, size_t(read.bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                read.systemError = errno;
                break;
            }
            if (n == 0)
                break;
            done += n;
        }
        read.bytes.truncate(read.systemError == 0 ? done : 0);
        read.shortRead = read.systemError == 0 && done < qsizetype(st.st_size);
    }
    ::close(fd);
    return read;
}

qint64 milliseconds(const struct timespec& t)
{
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Writes the text to the new file and syncs it; answers 0 or the system
// error met. `old` is the file it is to replace, or null.
int writeWhole(int fd, const QByteArray& text, const struct stat* old)
{
    for (qsizetype done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.constData() + done, size_t(text.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        done += n;
    }
    if (old != nullptr) {
        // A mode the user gave the file stays with it.
        if (::fchmod(fd, old->st_mode & 07777) != 0)
            return errno;
        // QSettings (the add-in's, a test's) reads a file again only when
        // its size or its time, to the millisecond, is not what it read
        // last: a file of the old size made within the old one's
        // millisecond gets the next one.
        struct stat now {};
        if (::fstat(fd, &now) != 0)
            return errno;
        if (now.st_size == old->st_size && milliseconds(now.st_mtim) == milliseconds(old->st_mtim)) {
            struct timespec later[2] = {{0, UTIME_OMIT}, old->st_mtim};
            later[1].tv_nsec += 1000000;
            if (later[1].tv_nsec >= 1000000000) {
                later[1].tv_nsec -= 1000000000;
                ++later[1].tv_sec;
            }
            if (::futimens(fd, later) != 0)
                return errno;
        }
    }
    if (::fsync(fd) != 0)
        return errno;
    return 0;
}

// The temporary files a write makes beside the file: its name after a dot,
// then a dot and thirteen letters and digits of a random number (twelve
// where earlier writes made them).
QString temporaryName(const QString& fileName)
{
    return QLatin1Char('.') + fileName + QLatin1Char('.') +
           QString::number(QRandomGenerator::system()->generate64(), 36).rightJustified(13, QLatin1Char('0'));
}

// Removes the temporary files of writes that did not end (a killed one
// leaves its file). Called under the writers' lock, so no write of another
// copy of the program is under way; nothing else there is touched.
void removeLeftovers(const QString& folder, const QString& fileName)
{
    const QRegularExpression ours(QStringLiteral("^\\.") + QRegularExpression::escape(fileName) +
                                  QStringLiteral("\\.[0-9a-z]{12,13}$"));
    const QStringList names = QDir(folder).entryList({QLatin1Char('.') + fileName + QStringLiteral(".*")},
                                                     QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + name);
        struct stat st {};
        if (ours.match(name).hasMatch() && ::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(path.constData());
    }
}

// The lock every writer of the settings file holds from its reading of the
// file to the rename of the new one: a record lock on a private file beside
// it, which the system lets go when its holder ends, killed or not. A write
// holds it for the time of two syncs; one that waits longer than a writer
// ever takes gives up.
class WritersLock {
public:
    WritersLock(const QString& folder, const QString& fileName)
    {
        const QString path = folder + QStringLiteral("/.") + fileName + QStringLiteral(".lock");
        // 0600 at most whatever the umask; a link in its place is refused.
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_fd < 0) {
            m_error = errno;
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        struct flock whole {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        while (::fcntl(m_fd, F_SETLK, &whole) != 0) {
            if (errno == EINTR)
                continue;
            if ((errno != EACCES && errno != EAGAIN) || std::chrono::steady_clock::now() > deadline) {
                m_error = errno;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~WritersLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    WritersLock(const WritersLock&) = delete;
    WritersLock& operator=(const WritersLock&) = delete;

    // 0 where it is held, else the system error met.
    int error() const { return m_error; }

    // Why it is not held, in plain words naming the file.
    AppError failure(const QString& file) const
    {
        const QString shown = QDir::toNativeSeparators(file);
        const QString lost = QStringLiteral("The setting could not be stored: ");
        if (m_fd >= 0 && (m_error == EACCES || m_error == EAGAIN))
            return AppError(kFileAccess,
                            lost + QStringLiteral("the settings file '%1' is being written by another copy of "
                                                  "Vantrel, which has not finished. Set the setting again in a "
                                                  "moment.")
                                       .arg(shown));
        if (m_fd >= 0)
            return AppError(kFileAccess,
                            lost + QStringLiteral("the file system of the settings file '%1' refuses the lock that "
                                                  "keeps two copies of Vantrel from writing it at the same time.")
                                       .arg(shown));
        return WriteFailure(file, m_error);
    }

private:
    int m_fd = -1;
    int m_error = 0;
};

// Whether the file is to be written: not where it holds the text under the
// key already, nor where the caller no longer wants it.
bool toBeWritten(const IniFile& holds, const QString& key, const QString& value, const Wanted& wanted)
{
    const QVariant stored = holds.value(key);
    if (stored.userType() == QMetaType::QString && stored.toString() == value)
        return false;
    return !wanted || wanted(holds);
}

} // namespace

Reading::Reading()
    : m_path(filePath())
{
    Bytes read = readWhole(m_path);
    m_systemError = read.systemError;
    m_shortRead = read.shortRead;
    m_file = IniFile(std::move(read.bytes));
}

AppError Reading::failure(bool storing) const
{
    const QString shown = QDir::toNativeSeparators(m_path);
    int number = db::ErrCannotOpen;
    QString cause;
    if (m_systemError == 0 && !m_shortRead && m_file.droppedLine() != 0) {
        number = db::ErrStoreRefused;
        cause = QStringLiteral("its line %1 is neither a setting, nor a section, nor a comment; a change made to "
                               "the file by hand can leave such a line")
                    .arg(m_file.droppedLine());
    } else if (m_shortRead || db::IsDiskFailure(m_systemError)) {
        number = db::ErrDiskFailed;
        cause = QStringLiteral("the disk that holds it may have been removed, or the network to it lost");
    } else if (m_systemError == EACCES || m_systemError == EPERM) {
        QString stoppedAt;
        if (db::WalkToFolder(m_path, &stoppedAt) == EACCES) {
            number = db::ErrPathUnreachable;
            cause = QStringLiteral("the folder '%1' that holds it cannot be reached: this user may not open it")
                        .arg(QDir::toNativeSeparators(stoppedAt));
        } else {
            cause = QStringLiteral("this user may not read it");
        }
    } else {
        cause = QStringLiteral("it is not a file that can be read (%1)").arg(QString::fromLocal8Bit(strerror(m_systemError)));
    }
    if (storing)
        return AppError(number, QStringLiteral("The setting could not be stored: the settings file '%1' could not be "
                                               "read whole, and it is left as it is: %2.")
                                    .arg(shown, cause));
    return AppError(number, QStringLiteral("The settings file '%1' could not be read whole: %2. Vantrel goes on with "
                                           "its default settings, and stores none of them in the file.")
                                .arg(shown, cause));
}

std::optional<AppError> Store(const QString& key, const QString& value, const Wanted& wanted)
{
    const QString shown = filePath();
    {
        // Most writes of the program store what the file holds already: they
        // need neither the lock nor a new file.
        const Reading now;
        if (!now.whole())
            return now.failure(true);
        if (!toBeWritten(now.file(), key, value, wanted))
            return std::nullopt;
    }
    const QString target = writtenFile(shown);
    const QByteArray targetName = QFile::encodeName(target);
    const QString folder = QFileInfo(target).absolutePath();
    const QString fileName = QFileInfo(target).fileName();
    if (!PrivateCreation::MakeFolder(folder))
        return WriteFailure(shown);

    const WritersLock lock(folder, fileName);
    if (lock.error() != 0)
        return lock.failure(shown);
    struct stat old {};
    const bool hadFile = ::stat(targetName.constData(), &old) == 0;
    // A file the user made read-only is not replaced.
    if (hadFile && !db::IsWritable(target, W_OK))
        return WriteFailure(shown);
    removeLeftovers(folder, fileName);
    // What the file holds now, another copy's last write included.
    const Reading current;
    if (!current.whole())
        return current.failure(true);
    if (!toBeWritten(current.file(), key, value, wanted))
        return std::nullopt;
    const std::optional<QByteArray> text = current.file().withText(key, value);
    if (!text)
        return AppError(db::ErrStoreRefused,
                        QStringLiteral("The setting could not be stored: the settings file '%1' holds a value "
                                       "whose quotes or escapes run on to its end, as a change made to the file by "
                                       "hand can leave, and the setting would change it. The file is left as it "
                                       "is.")
                            .arg(QDir::toNativeSeparators(shown)));

    QString temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 8; ++attempt) {
        temp = folder + QLatin1Char('/') + temporaryName(fileName);
        fd = PrivateCreation::OpenNewFile(temp);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return WriteFailure(shown, errno);
    const QByteArray tempName = QFile::encodeName(temp);
    int error = writeWhole(fd, *text, hadFile ? &old : nullptr);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0) {
        // What the disk gives back is what was written, byte for byte: a
        // disk can take a write and keep something else.
        const Bytes back = readWhole(temp);
        if (back.systemError != 0)
            error = back.systemError;
        else if (back.shortRead || back.bytes != *text)
            error = EIO;
    }
    if (error == 0 && ::rename(tempName.constData(), targetName.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(tempName.constData());
        return WriteFailure(shown, error);
    }
    // The new name is on the disk only once its folder is.
    if (const int synced = db::SyncToDisk(folder, true); synced != 0)
        return WriteFailure(shown, synced);
    return std::nullopt;
}

QString filePath()
{
    return folder() + QLatin1Char('/') + QLatin1String(Organisation) + QLatin1Char('/') +
           QLatin1String(Application) + QStringLiteral(".ini");
}

void setFolder(const QString& path)
{
    folder() = path;
    // Qt's settings of the program's name (the add-in reads them) find the
    // same file.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path);
}

AppError WriteFailure(const QString& file, int systemError)
{
    const QString shown = QDir::toNativeSeparators(file);
    const QString lost = QStringLiteral("The setting could not be stored: ");
    const auto diskFailed = [&] {
        return db::DbError(db::ErrDiskFailed,
                           lost + QStringLiteral("the disk that holds the settings file '%1' could not be read "
                                                 "or written. It may have been removed, or the network to it "
                                                 "lost.")
                                      .arg(shown));
    };
    const auto diskFull = [&] {
        return db::DbError(db::ErrDiskFull,
                           lost + QStringLiteral("the disk that holds the settings file '%1' is full. The "
                                                 "settings keep what they held until room is made on the disk.")
                                      .arg(shown));
    };
    if (systemError == ENOSPC || systemError == EDQUOT)
        return diskFull();
    if (db::IsDiskFailure(systemError))
        return diskFailed();
    // From the root down, the first folder on the path that cannot be
    // entered, or that the disk under it no longer answers for; the
    // deepest one that exists is where the file is written.
    QString folder;
    QString reached;
    const int error = db::WalkToFolder(file, &folder, &reached);
    if (error == EACCES)
        return db::DbError(db::ErrPathUnreachable,
                           lost + QStringLiteral("the folder '%1', which holds the settings file '%2', cannot be "
                                                 "reached: this user may not open it.")
                                      .arg(QDir::toNativeSeparators(folder), shown));
    if (db::IsDiskFailure(error))
        return diskFailed();
    struct statvfs disk {};
    if (::statvfs(QFile::encodeName(reached).constData(), &disk) == 0) {
        // The file is written whole, beside the old one, before it takes
        // its place: it needs room for all of it.
        const qint64 room = qint64(disk.f_bavail) * qint64(disk.f_frsize);
        if ((disk.f_flag & ST_RDONLY) == 0 && room < QFileInfo(file).size() + 4096)
            return diskFull();
        if ((disk.f_flag & ST_RDONLY) != 0)
            return db::DbError(db::ErrFileReadOnly,
                               lost + QStringLiteral("the disk that holds the settings file '%1' is read-only.")
                                          .arg(shown));
    }
    if ((QFileInfo::exists(file) && !db::IsWritable(file, W_OK)) || !db::IsWritable(reached, W_OK | X_OK))
        return db::DbError(db::ErrFileReadOnly,
                           lost + QStringLiteral("the settings file '%1', or the folder that holds it, is read-only. "
                                                 "Allow writing to it, and set the setting again.")
                                      .arg(shown));
    return AppError(75, lost + QStringLiteral("the settings file '%1' could not be written.").arg(shown));
}

} // namespace SettingsStore
