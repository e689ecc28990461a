#include "routine/RoutineLock.h"

#include "platform/PrivateCreation.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMessageLogContext>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RoutineLock {

namespace {

// How long a lock whose holder cannot be read must stay so before it counts
// as left behind. Its holder writes its name right after creating the file,
// so an unreadable lock may be one that is being taken at this moment.
constexpr int kUnreadableLockAgeMs = 5000;
// Where the holder's own lock on the file shows that no program of this
// machine has it open, a short wait is enough to tell a lock being taken
// from one whose holder died before it wrote its name.
constexpr int kUnreadableLockWaitMs = 100;

// A file's identity: the same for every name of it, hard links included.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool known = false;
    bool operator==(const FileId& o) const { return known && o.known && device == o.device && inode == o.inode; }
};

FileId idOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {st.st_dev, st.st_ino, true};
}

// How many names the file has; 0 when it cannot be read.
nlink_t linkCount(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_nlink : 0;
}

// The hold on the routine's file itself: a lock of the system on one byte
// far past any data, which every name of the file meets (a hard link in
// another folder has no lock file beside it that this program would look
// for). It is a lock of the open file description, so it neither touches
// the engine's own locks on the file, which lie at a byte range of their
// own, nor goes when the engine closes its descriptors; the system drops it
// when the holder dies.
constexpr off_t kHeldByte = off_t(1) << 62;

struct flock heldByte(short type)
{
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = kHeldByte;
    range.l_len = 1;
    return range;
}

class FileHold {
public:
    FileHold() = default;
    FileHold(const FileHold&) = delete;
    FileHold& operator=(const FileHold&) = delete;
    ~FileHold() { release(); }

    enum class Outcome { Held, HeldElsewhere, Refused, NotHeld };
    // Takes the file for this process, with the holds it has already. A
    // file system that refuses such locks answers Refused; a file that
    // cannot be opened for writing is not held either, and does not refuse
    // the routine: the lock file beside the name still stands.
    Outcome take(const QString& path)
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            return Outcome::NotHeld;
        struct flock range = heldByte(F_WRLCK);
        if (::fcntl(fd, F_OFD_SETLK, &range) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EAGAIN || error == EACCES)
                return Outcome::HeldElsewhere;
            return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS ? Outcome::Refused : Outcome::NotHeld;
        }
        m_fds.push_back(fd);
        return Outcome::Held;
    }
    bool holds() const { return !m_fds.empty(); }
    void release()
    {
        for (const int fd : m_fds)
            ::close(fd);  // unlocks
        m_fds.clear();
    }

private:
    // The routine's file, and the compacted copy that took its name.
    std::vector<int> m_fds;
};

// Whether some open file description, of this process or another, holds
// the file. Reads the lock; changes nothing.
bool fileHeld(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock range = heldByte(F_WRLCK);
    const bool held = ::fcntl(fd, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

struct Hold {
    QString routine;  // as named to Take
    QString key;      // the file it names
    FileId id;        // that file's identity when it was taken
    std::unique_ptr<QLockFile> lock;
    QByteArray lockFile;  // the lock's path, encoded for the system's calls
    FileHold file;
    quint64 number = 0;   // Number()
};

// The number the last hold taken got.
quint64 s_lastNumber = 0;

Hold& hold();

// Lets go of a routine still held when the process exits, with the
// system's calls alone. Exit handlers and the destructors of statics run in
// the reverse order of their making, so by now Qt's own statics made after
// the routine was taken (its default locale, say) may be gone. The lock's
// own destructor works through Qt: where the file cannot be removed (its
// folder gone) it warns, and the warning's first use of Qt's logging reaches
// the freed locale and frees it a second time. So the lock is never
// destroyed: its file is removed here, and its descriptor and its system
// lock end with the process.
void releaseAtExit()
{
    Hold& h = hold();
    h.file.release();
    if (h.lock)
        ::unlink(h.lockFile.constData());
}

// Never destroyed (see releaseAtExit), which lets go of it at the exit.
Hold& hold()
{
    static Hold* const h = [] {
        std::atexit(releaseAtExit);
        return new Hold;
    }();
    return *h;
}

// The file a routine's path names, whatever link or linked folder leads to
// it; a file that does not exist yet is named by its absolute path.
QString keyOf(const QString& theRoutine)
{
    const QFileInfo info(theRoutine);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// What a lock file says of its holder; empty fields when it cannot be read.
struct Holder {
    bool readable = false;
    qint64 pid = 0;
    QString host;
    QString program;
};

Holder holderOf(const QString& lockPath)
{
    QLockFile lock(lockPath);
    Holder h;
    h.readable = lock.getLockInfo(&h.pid, &h.host, &h.program);
    return h;
}

// Whether no process of this machine has the lock file open as its holder.
// A holder keeps the system's lock (flock) on the file for as long as it
// runs, from the moment it created the file; the system drops it when the
// holder dies. Opening the file to ask changes nothing in it.
bool noLiveHolderHere(const QString& lockPath)
{
    const int fd = ::open(QFile::encodeName(lockPath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return true;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

qint64 ageMs(const QString& lockPath)
{
    return QFileInfo(lockPath).lastModified().msecsTo(QDateTime::currentDateTime());
}

// Whether the lock is left by a holder that no longer runs, so it may be
// taken over. A holder of this machine is gone when its system lock is. A
// lock that does not say who holds it (killed between creating and writing
// it, a garbled file) is left behind once it is older than a few seconds,
// or sooner when no holder here has it and it stays unreadable for a moment.
// A lock of a holder on another machine is never stale: that machine alone
// knows whether the holder runs, and the user is told how to free it.
bool isStale(const QString& lockPath)
{
    if (!QFileInfo::exists(lockPath))
        return true;
    const Holder holder = holderOf(lockPath);
    if (holder.readable)
        return holder.host == QSysInfo::machineHostName() && noLiveHolderHere(lockPath);
    if (!noLiveHolderHere(lockPath))
        return false;
    if (ageMs(lockPath) > kUnreadableLockAgeMs)
        return true;
    QThread::msleep(kUnreadableLockWaitMs);
    return !holderOf(lockPath).readable && noLiveHolderHere(lockPath);
}

// Takes the lock of the file `key`. A live holder keeps it however long
// the routine stays open: the lock has no age limit, and Qt takes over only
// a lock whose holder on this machine no longer runs. One that does not say
// who holds it is taken over here once it is stale; the holder's system
// lock still keeps a live holder's file from being removed in between.
std::unique_ptr<QLockFile> tryLock(const QString& key, QLockFile::LockError& error)
{
    const QString lockPath = key + QStringLiteral(".lock");
    // What the lock says of this machine (user, host, process) is the
    // user's own: Qt makes the file with the umask it finds.
    const PrivateCreation privately;
    auto lock = std::make_unique<QLockFile>(lockPath);
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0) && lock->error() == QLockFile::LockFailedError && !holderOf(lockPath).readable
        && isStale(lockPath)) {
        lock = std::make_unique<QLockFile>(lockPath);
        lock->setStaleLockTime(1);  // any age: found stale just now
        lock->tryLock(0);
    }
    error = lock->error();
    if (error != QLockFile::NoError)
        return nullptr;
    return lock;
}

QString text(const char* key)
{
    return cTranslator().GetContents(QString::fromLatin1(key));
}

QtMessageHandler g_outerHandler = nullptr;

// Qt writes a lock file it could not remove to the standard error stream.
// The user can do nothing about it (its folder went away or became read
// only), and nothing is lost: the lock names this process, which no longer
// keeps the routine's file, and it is taken over once the process has ended.
void withoutLockRemovalWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.contains(QLatin1String("Could not remove our own lock file")))
        return;
    if (g_outerHandler)
        g_outerHandler(type, context, message);
}

// Unlocks and removes the lock file where it can, without a word where it cannot.
void unlockQuietly(std::unique_ptr<QLockFile>& lock)
{
    if (!lock)
        return;
    g_outerHandler = qInstallMessageHandler(withoutLockRemovalWarning);
    lock.reset();
    qInstallMessageHandler(g_outerHandler);
    g_outerHandler = nullptr;
}

} // namespace

QString LockPath(const QString& theRoutine)
{
    return keyOf(theRoutine) + QStringLiteral(".lock");
}

Taken Take(const QString& theRoutine)
{
    if (IsHeldHere(theRoutine))
        return Taken::Held;
    Release();
    const QString key = keyOf(theRoutine);
    QLockFile::LockError error = QLockFile::NoError;
    std::unique_ptr<QLockFile> lock = tryLock(key, error);
    if (!lock)
        return error == QLockFile::LockFailedError ? Taken::HeldElsewhere : Taken::Held;
    // Another name of the file (a hard link) has a lock file of its own,
    // or none: the file's own hold tells whether a program has it. Where
    // the file system refuses that hold, nothing keeps such a name out.
    Hold& h = hold();
    switch (h.file.take(key)) {
    case FileHold::Outcome::HeldElsewhere:
        return Taken::HeldElsewhere;  // the lock file goes with `lock`
    case FileHold::Outcome::Refused:
        if (linkCount(key) > 1)
            return Taken::Unguarded;
        break;
    case FileHold::Outcome::Held:
    case FileHold::Outcome::NotHeld:
        break;
    }
    h.routine = theRoutine;
    h.key = key;
    h.id = idOf(key);
    h.lockFile = QFile::encodeName(lock->fileName());
    h.lock = std::move(lock);
    h.number = ++s_lastNumber;
    return Taken::Held;
}

void HoldReplacement(const QString& theFile)
{
    Hold& h = hold();
    if (h.lock && h.file.holds() && h.file.take(theFile) == FileHold::Outcome::Held)
        h.id = idOf(theFile);
}

void Release()
{
    Hold& h = hold();
    h.file.release();
    unlockQuietly(h.lock);
    h.lockFile.clear();
    h.routine.clear();
    h.key.clear();
    h.id = {};
    h.number = 0;
}

quint64 Number()
{
    return hold().lock ? hold().number : 0;
}

QString Held()
{
    return hold().lock ? hold().routine : QString();
}

bool IsHeldHere(const QString& theRoutine)
{
    const Hold& h = hold();
    return h.lock && (h.key == keyOf(theRoutine) || h.id == idOf(theRoutine));
}

bool HeldElsewhere(const QString& theRoutine)
{
    return !IsHeldHere(theRoutine) && (!isStale(LockPath(theRoutine)) || fileHeld(theRoutine));
}

QString LockedPrompt(const QString& theRoutine)
{
    const QString lockPath = LockPath(theRoutine);
    // No live lock beside this name, and a file of several names held: a
    // program has it open under another of them.
    if (!IsHeldHere(theRoutine) && linkCount(theRoutine) > 1 && fileHeld(theRoutine) && isStale(lockPath))
        return text("cRoutine.OpenThisRoutine.OtherNameMsg") + QStringLiteral("\n\n") + theRoutine;
    QString prompt = QStringLiteral("File is locked! Someone else may be using this file right now.\n\n") + theRoutine;
    if (IsHeldHere(theRoutine) || !QFileInfo::exists(lockPath))
        return prompt;  // held by the engine's lock of one operation only
    const Holder holder = holderOf(lockPath);
    if (!holder.readable)
        return prompt + QStringLiteral("\n\n") + text("cRoutine.OpenThisRoutine.LockHolderUnknownMsg");
    const QString program = holder.program.isEmpty() ? QStringLiteral("?") : holder.program;
    const QString host = holder.host.isEmpty() ? QStringLiteral("?") : holder.host;
    return prompt + QStringLiteral("\n\n")
         + text("cRoutine.OpenThisRoutine.LockHolderMsg").arg(program, QString::number(holder.pid), host)
         + QStringLiteral("\n\n") + text("cRoutine.OpenThisRoutine.LockFreeMsg") + QLatin1Char('\n') + lockPath;
}

QString LockedTitle()
{
    return QStringLiteral("Locked");
}

void ShowLocked(const QString& theRoutine)
{
    modFuncs::ShowInfoMessage(LockedPrompt(theRoutine), LockedTitle());
}

} // namespace RoutineLock
