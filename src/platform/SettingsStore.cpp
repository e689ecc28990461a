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
#include <csignal>
#include <cstring>
#include <ctime>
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

// What a lock file beside the settings file says of the writer that made it:
// its process, machine, the machine's boot and the process's start, one a
// line.
struct Holder {
    qint64 pid = 0;
    QByteArray host;
    QByteArray boot;
    QByteArray started;
    bool known = false;  // all of it read
};

QByteArray firstLineOf(const char* path)
{
    QByteArray text(1024, '\0');
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QByteArray();
    const ssize_t n = ::read(fd, text.data(), size_t(text.size()));
    ::close(fd);
    text.truncate(n > 0 ? qsizetype(n) : 0);
    return text.left(text.indexOf('\n') < 0 ? text.size() : text.indexOf('\n'));
}

// When the process started, in ticks since the boot (the 22nd field of its
// stat, after the name in brackets); empty where it does not run.
QByteArray startOf(qint64 pid)
{
    const QByteArray stat = firstLineOf(QByteArray("/proc/" + QByteArray::number(pid) + "/stat").constData());
    const qsizetype nameEnd = stat.lastIndexOf(')');
    if (nameEnd < 0)
        return QByteArray();
    const QList<QByteArray> fields = stat.mid(nameEnd + 2).split(' ');
    return fields.size() > 19 ? fields.at(19) : QByteArray();
}

const Holder& thisProcess()
{
    static const Holder self = [] {
        Holder h;
        h.pid = ::getpid();
        char host[256] = {};
        ::gethostname(host, sizeof host - 1);
        h.host = host;
        h.boot = firstLineOf("/proc/sys/kernel/random/boot_id");
        h.started = startOf(h.pid);
        h.known = true;
        return h;
    }();
    return self;
}

QByteArray textOf(const Holder& h)
{
    return QByteArray::number(h.pid) + '\n' + h.host + '\n' + h.boot + '\n' + h.started + '\n';
}

Holder holderIn(const QByteArray& text)
{
    Holder h;
    const QList<QByteArray> lines = text.split('\n');
    if (lines.size() != 5 || !lines.at(4).isEmpty())
        return h;
    bool number = false;
    h.pid = lines.at(0).toLongLong(&number);
    h.host = lines.at(1);
    h.boot = lines.at(2);
    h.started = lines.at(3);
    h.known = number && h.pid > 0;
    return h;
}

// Whether the holder certainly runs no more: it ran on this machine, before
// its last boot, or as a process that is gone, or whose number another
// process has taken since.
bool holderGone(const Holder& h)
{
    const Holder& self = thisProcess();
    if (!h.known || h.host != self.host)
        return false;
    if (h.boot != self.boot)
        return true;
    if (::kill(pid_t(h.pid), 0) != 0 && errno == ESRCH)
        return true;
    const QByteArray started = startOf(h.pid);
    return !started.isEmpty() && started != h.started;
}

// A lock file whose holder cannot be asked (one of another machine, one
// that does not say who holds it) is left behind once it is this old, as
// Qt's own lock files are: a write holds it for the time of two syncs.
constexpr qint64 kUnaskedStaleSeconds = 30;

// The lock every writer of the settings file holds from its reading of the
// file to the rename of the new one: a record lock on a private file beside
// it, which the system lets go when its holder ends, killed or not. Where
// the file system refuses record locks (a network home whose lock service
// does not run), a private file beside it that only one writer can make,
// naming its writer, removed when the write ends; one whose writer no
// longer runs on this machine (killed), or that cannot be asked and is
// older than a write ever takes, is removed by the next writer. A write
// holds the lock for the time of two syncs; one that waits longer than a
// writer ever takes gives up.
class WritersLock {
public:
    WritersLock(const QString& folder, const QString& fileName)
        : m_folder(folder)
        , m_fileName(fileName)
        , m_path(folder + QStringLiteral("/.") + fileName + QStringLiteral(".lock"))
    {
        // 0600 at most whatever the umask; a link in its place is refused.
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (!ownFile(m_fd, errno))
            return;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        struct flock whole {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        while (::fcntl(m_fd, F_SETLK, &whole) != 0) {
            if (errno == EINTR)
                continue;
            if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS) {
                m_path = folder + QStringLiteral("/.") + fileName + QStringLiteral(".writing.lock");
                makeLockFile(deadline);
                return;
            }
            if ((errno != EACCES && errno != EAGAIN) || std::chrono::steady_clock::now() > deadline) {
                m_error = errno;
                m_busy = errno == EACCES || errno == EAGAIN;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~WritersLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (m_made) {
            // Only the file made here: one another writer took over (this
            // one was too slow) is that writer's.
            const QByteArray path = QFile::encodeName(m_path);
            struct stat st {};
            if (::lstat(path.constData(), &st) == 0 && st.st_dev == m_madeDev && st.st_ino == m_madeIno)
                ::unlink(path.constData());
        }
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
        if (!m_refusedBecause.isEmpty())
            return AppError(kFileAccess,
                            lost + QStringLiteral("the lock file '%1', which keeps two copies of Vantrel from "
                                                  "writing the settings file '%2' at the same time, %3. Remove the "
                                                  "lock file, and set the setting again.")
                                       .arg(QDir::toNativeSeparators(m_path), shown, m_refusedBecause));
        if (m_busy)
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
    // Whether the lock file at m_path (open as `fd`, or met with
    // `openError` where it could not be opened) is one this user's writers
    // can use: a file of this user, no link, no folder. Where it is not,
    // the error is set, and where the lock file itself is the cause (not a
    // full disk, a read-only folder), why it is refused.
    bool ownFile(int fd, int openError)
    {
        struct stat st {};
        if (fd >= 0 ? ::fstat(fd, &st) != 0 : ::lstat(QFile::encodeName(m_path).constData(), &st) != 0) {
            m_error = fd >= 0 ? errno : openError;
            return false;
        }
        if (S_ISLNK(st.st_mode))
            m_refusedBecause = QStringLiteral("is a link, which Vantrel does not follow there");
        else if (!S_ISREG(st.st_mode))
            m_refusedBecause = QStringLiteral("is not a file");
        else if (st.st_uid != ::geteuid())
            m_refusedBecause = QStringLiteral("belongs to another user");
        else if (fd < 0 && (openError == EACCES || openError == EPERM))
            m_refusedBecause = QStringLiteral("may not be opened by this user");
        if (!m_refusedBecause.isEmpty()) {
            m_error = EPERM;
            return false;
        }
        if (fd < 0) {
            m_error = openError;
            return false;
        }
        return true;
    }

    // Takes the lock as a file only one writer can make: its text written
    // whole to a private file first, then linked under the lock's name,
    // which fails where the name is taken, so no lock is ever seen without
    // its writer's name (a killed writer leaves one it can be judged by).
    // Where the file system has no second names for a file, the lock file
    // is made under its name and written after.
    void makeLockFile(std::chrono::steady_clock::time_point deadline)
    {
        ::close(m_fd);
        m_fd = -1;
        const QByteArray path = QFile::encodeName(m_path);
        const QByteArray text = textOf(thisProcess());
        bool linking = true;
        for (;;) {
            int error = linking ? linkLockFile(text) : makeLockFileInPlace(text);
            if (linking && (error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK)) {
                linking = false;
                continue;
            }
            // Its private file removed as a leftover by the writer that
            // holds the lock.
            if (error == ENOENT && linking && std::chrono::steady_clock::now() < deadline)
                continue;
            if (error == 0)
                return;
            if (error != EEXIST) {
                ownFile(-1, error);
                return;
            }
            const int held = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
            if (held < 0 && errno == ENOENT)
                continue;  // let go of just now
            if (!ownFile(held, errno)) {
                if (held >= 0)
                    ::close(held);
                return;
            }
            struct stat seen {};
            ::fstat(held, &seen);
            QByteArray said(256, '\0');
            const ssize_t n = ::read(held, said.data(), size_t(said.size()));
            said.truncate(n > 0 ? qsizetype(n) : 0);
            ::close(held);
            const bool old = ::time(nullptr) - seen.st_mtim.tv_sec > kUnaskedStaleSeconds;
            if (holderGone(holderIn(said)) || old) {
                removeLeftBehind(seen, said);
                continue;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                m_error = EEXIST;
                m_busy = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    void madeHere(int fd)
    {
        struct stat st {};
        if (::fstat(fd, &st) != 0)
            return;
        m_made = true;
        m_madeDev = st.st_dev;
        m_madeIno = st.st_ino;
    }

    // Answers 0 where the lock file is made here, else the error met
    // (EEXIST where it is there).
    int linkLockFile(const QByteArray& text)
    {
        const QString temp = m_folder + QLatin1Char('/') + temporaryName(m_fileName);
        const int fd = PrivateCreation::OpenNewFile(temp);
        if (fd < 0)
            return errno;
        const QByteArray tempName = QFile::encodeName(temp);
        const ssize_t n = ::write(fd, text.constData(), size_t(text.size()));
        int error = n == text.size() ? 0 : n < 0 ? errno : ENOSPC;
        if (error == 0 && ::link(tempName.constData(), QFile::encodeName(m_path).constData()) != 0) {
            error = errno;
            // A network file system's answer lost on the way: the link can
            // be made all the same.
            struct stat st {};
            if (error != EEXIST && ::fstat(fd, &st) == 0 && st.st_nlink == 2)
                error = 0;
        }
        if (error == 0)
            madeHere(fd);
        ::close(fd);
        ::unlink(tempName.constData());
        return error;
    }

    int makeLockFileInPlace(const QByteArray& text)
    {
        const int fd = PrivateCreation::OpenNewFile(m_path);
        if (fd < 0)
            return errno;
        madeHere(fd);
        const ssize_t n = ::write(fd, text.constData(), size_t(text.size()));
        const int error = n == text.size() ? 0 : n < 0 ? errno : ENOSPC;
        ::close(fd);
        // Where its text could not be written, the lock goes with the
        // failed write.
        return error;
    }

    // Removes the lock file a writer left behind, the one seen and read so:
    // it is moved aside under a name of its own first, and where what was
    // moved is a lock another writer made in the meantime, it is put back.
    void removeLeftBehind(const struct stat& seen, const QByteArray& said)
    {
        const QByteArray path = QFile::encodeName(m_path);
        const QByteArray aside = QFile::encodeName(m_folder + QLatin1Char('/') + temporaryName(m_fileName));
        if (::rename(path.constData(), aside.constData()) != 0)
            return;
        struct stat moved {};
        const bool same = ::lstat(aside.constData(), &moved) == 0 && moved.st_dev == seen.st_dev &&
                          moved.st_ino == seen.st_ino && firstBytes(aside, said.size() + 1) == said;
        if (!same)
            (void)::link(aside.constData(), path.constData());
        ::unlink(aside.constData());
    }

    static QByteArray firstBytes(const QByteArray& path, qsizetype count)
    {
        QByteArray bytes(count, '\0');
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        const ssize_t n = fd >= 0 ? ::read(fd, bytes.data(), size_t(count)) : -1;
        if (fd >= 0)
            ::close(fd);
        bytes.truncate(n > 0 ? qsizetype(n) : 0);
        return bytes;
    }

    QString m_folder;
    QString m_fileName;
    QString m_path;  // the lock file
    int m_fd = -1;
    int m_error = 0;
    bool m_busy = false;       // held by another writer all the while
    QString m_refusedBecause;  // why the lock file cannot be used
    bool m_made = false;       // the lock file made here, to be removed
    dev_t m_madeDev = 0;
    ino_t m_madeIno = 0;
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
    if (m_shortRead || db::IsDiskFailure(m_systemError)) {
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
