/* A library preloaded (LD_PRELOAD) into a test's child process: it counts the
 * calls that change a file (writes to regular files, syncs, renames, links,
 * unlinks, truncations, opens that create or truncate, folder changes) and
 * kills the process (SIGKILL) just before call number KILLPOINT_AT, so that
 * call never happens. Counting starts when the child arms it
 * (vantrel_killpoint_arm, found through dlsym) and stops when it disarms.
 * With KILLPOINT_FULL_FROM=N in place of a kill, every write to a regular
 * file from call N on fails as on a full disk (ENOSPC) and the process goes
 * on; with KILLPOINT_FULL_UNTIL=M as well, only up to call M, after which
 * the disk has room again (a disk full for a moment). With
 * KILLPOINT_SYNCS_FAIL_FROM=N, every sync (fsync, fdatasync) from
 * call N on fails as on a failing disk (EIO) and the process goes on; what
 * was written before stays written, as in the system's cache. With
 * KILLPOINT_GONE_FROM=N the disk is gone from call N on: every sync fails
 * and no file can be opened any more (EIO), while the files open go on. With
 * KILLPOINT_LOG set, every counted call is written there, one line
 * a call: its number, its kind and the path it touched.
 *
 * With KILLPOINT_WRITES_LOST_FROM=N the disk loses writes from call N on:
 * every write to a regular file answers that it wrote all it was given and
 * writes nothing, as a disk that takes a write and keeps something else.
 *
 * Reads are counted apart from the calls above, from the arming on: each
 * read of a regular file (read, pread, readv...), written to KILLPOINT_READ_LOG
 * when that is set, one line a read as the calls are. With
 * KILLPOINT_READ_FAILS_AT=N the read number N fails (EIO), once, as a disk
 * fails a single read; the reads before and after it go on.
 *
 * With KILLPOINT_READ_SHORT_AT=N the read number N ends early, once: it
 * reads no more than KILLPOINT_READ_SHORT_TO bytes (0: none, as at the end of
 * the file), as a read of a file on a network or a failing disk can.
 *
 * With KILLPOINT_ONLY_UNDER set to a folder's absolute path, the full, failing,
 * losing or gone disk is only that folder's: the files under it fail, all
 * others go on (calls are counted alike); and only reads of files under it
 * are counted.
 *
 * With KILLPOINT_NO_LOCKS set, from the start and without arming, the
 * process meets a file system that refuses locks as some network file
 * systems do: flock and the locks of an open file description (F_OFD_*)
 * fail with ENOLCK. The engine's own record locks (F_SETLK, F_GETLK) still
 * work, or no database could be opened there at all. With
 * KILLPOINT_RECORD_LOCKS_REFUSED set to an error number, from the start and
 * without arming, every lock fails with it: flock and every lock of fcntl,
 * the record locks (F_SETLK, F_SETLKW, F_GETLK) too, as on a network file
 * system whose lock service does not run (ENOLCK) or one without locks
 * (EOPNOTSUPP).
 *
 * The wrappers reach the real functions through dlsym(RTLD_NEXT). Written in
 * C: glibc declares most of these functions noexcept for C++. */

#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <stdarg.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

static atomic_int g_armed;
static atomic_long g_count;
static long g_killAt;
static long g_fullFrom;
static long g_fullUntil;
static long g_syncsFailFrom;
static long g_goneFrom;
static long g_writesLostFrom;
static long g_readFailsAt;
static long g_readShortAt;
static long g_readShortTo;
static atomic_long g_reads;
static int g_logFd = -1;
static int g_readLogFd = -1;
static char g_onlyUnder[4096];

#define REAL(type, name) \
    static __typeof__(type) real_; \
    if (!real_) \
        real_ = (type)dlsym(RTLD_NEXT, name)

static ssize_t rawWrite(int fd, const void* buf, size_t n)
{
    REAL(ssize_t (*)(int, const void*, size_t), "write");
    return real_(fd, buf, n);
}

static void logLineTo(int logFd, long number, const char* kind, const char* path)
{
    if (logFd < 0)
        return;
    char line[4400];
    int n = snprintf(line, sizeof line, "%ld\t%s\t%s\n", number, kind, path ? path : "");
    if (n <= 0)
        return;
    if ((size_t)n >= sizeof line)
        n = sizeof line - 1;
    rawWrite(logFd, line, (size_t)n);
}

static void logLine(long number, const char* kind, const char* path)
{
    logLineTo(g_logFd, number, kind, path);
}

static void stopHere(void)
{
    kill(getpid(), SIGKILL);
    for (;;)
        pause();
}

static int counting(void)
{
    return atomic_load_explicit(&g_armed, memory_order_relaxed);
}

static void reach(const char* kind, const char* path)
{
    const long number = atomic_fetch_add(&g_count, 1) + 1;
    if (g_killAt > 0 && number >= g_killAt)
        stopHere();
    logLine(number, kind, path);
}

/* The path a descriptor has open, read from /proc into `target`; empty
 * where the system cannot tell. */
static const char* fdPath(int fd, char* target, size_t size)
{
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    REAL(ssize_t (*)(const char*, char*, size_t), "readlink");
    const ssize_t n = real_(link, target, size - 1);
    target[n > 0 ? n : 0] = '\0';
    return target;
}

/* Answers the call's number. */
static long reachFd(const char* kind, int fd)
{
    const long number = atomic_fetch_add(&g_count, 1) + 1;
    if (g_killAt > 0 && number >= g_killAt)
        stopHere();
    if (g_logFd < 0)
        return number;
    char target[4096];
    logLine(number, kind, fdPath(fd, target, sizeof target));
    return number;
}

/* Whether a path lies on the failing disk: anywhere without
 * KILLPOINT_ONLY_UNDER, else under that folder. */
static int onTheDisk(const char* path)
{
    const size_t n = strlen(g_onlyUnder);
    if (n == 0)
        return 1;
    return path && strncmp(path, g_onlyUnder, n) == 0 && (path[n] == '/' || path[n] == '\0');
}

static int fdOnTheDisk(int fd)
{
    if (g_onlyUnder[0] == '\0')
        return 1;
    char target[4096];
    return onTheDisk(fdPath(fd, target, sizeof target));
}

/* Whether the counted call is one the full disk refuses. */
static int diskFull(long number)
{
    return g_fullFrom > 0 && number >= g_fullFrom && (g_fullUntil <= 0 || number <= g_fullUntil);
}

/* Whether the counted call is a write the losing disk drops. */
static int writeLost(long number)
{
    return g_writesLostFrom > 0 && number >= g_writesLostFrom;
}

/* Whether the counted call is a sync the failing disk refuses. */
static int syncFails(long number)
{
    return (g_syncsFailFrom > 0 && number >= g_syncsFailFrom) || (g_goneFrom > 0 && number >= g_goneFrom);
}

/* Whether an opening of the path now finds the disk gone. */
static int gone(const char* path)
{
    return counting() && g_goneFrom > 0 && atomic_load(&g_count) + 1 >= g_goneFrom && onTheDisk(path);
}

static int isRegularFile(int fd)
{
    struct stat st;
    return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

/* The child's side: start and stop counting. Disarm answers the count. */
__attribute__((visibility("default"))) void vantrel_killpoint_arm(void)
{
    const char* at = getenv("KILLPOINT_AT");
    g_killAt = at ? atol(at) : 0;
    const char* full = getenv("KILLPOINT_FULL_FROM");
    g_fullFrom = full ? atol(full) : 0;
    const char* fullUntil = getenv("KILLPOINT_FULL_UNTIL");
    g_fullUntil = fullUntil ? atol(fullUntil) : 0;
    const char* syncs = getenv("KILLPOINT_SYNCS_FAIL_FROM");
    g_syncsFailFrom = syncs ? atol(syncs) : 0;
    const char* goneFrom = getenv("KILLPOINT_GONE_FROM");
    g_goneFrom = goneFrom ? atol(goneFrom) : 0;
    const char* lost = getenv("KILLPOINT_WRITES_LOST_FROM");
    g_writesLostFrom = lost ? atol(lost) : 0;
    const char* readShort = getenv("KILLPOINT_READ_SHORT_AT");
    g_readShortAt = readShort ? atol(readShort) : 0;
    const char* readShortTo = getenv("KILLPOINT_READ_SHORT_TO");
    g_readShortTo = readShortTo ? atol(readShortTo) : 0;
    const char* readFails = getenv("KILLPOINT_READ_FAILS_AT");
    g_readFailsAt = readFails ? atol(readFails) : 0;
    const char* under = getenv("KILLPOINT_ONLY_UNDER");
    snprintf(g_onlyUnder, sizeof g_onlyUnder, "%s", under ? under : "");
    const char* log = getenv("KILLPOINT_LOG");
    if (log && *log && g_logFd < 0) {
        REAL(int (*)(const char*, int, ...), "open");
        g_logFd = real_(log, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
    const char* readLog = getenv("KILLPOINT_READ_LOG");
    if (readLog && *readLog && g_readLogFd < 0) {
        REAL(int (*)(const char*, int, ...), "open");
        g_readLogFd = real_(readLog, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
    atomic_store(&g_count, 0);
    atomic_store(&g_reads, 0);
    atomic_store(&g_armed, 1);
}

__attribute__((visibility("default"))) long vantrel_killpoint_disarm(void)
{
    atomic_store(&g_armed, 0);
    return atomic_load(&g_count);
}

/* An opening: counted where it creates or truncates a file, refused (EIO)
 * once the disk is gone. Answers whether it is refused. */
static int openRefused(const char* kind, const char* path, int flags)
{
    if (counting() && (flags & (O_CREAT | O_TRUNC)))
        reach(kind, path);
    if (gone(path)) {
        errno = EIO;
        return 1;
    }
    return 0;
}

/* open and openat alike: `params` end in the path, the flags and the mode
 * that follows them where the opening creates a file; `args` are the
 * arguments the real call gets. */
#define OPEN_WRAPPER(name, params, args)                             \
    int name params                                                  \
    {                                                                \
        mode_t mode = 0;                                             \
        if (flags & (O_CREAT | O_TMPFILE)) {                         \
            va_list ap;                                              \
            va_start(ap, flags);                                     \
            mode = (mode_t)va_arg(ap, int);                          \
            va_end(ap);                                              \
        }                                                            \
        if (openRefused(#name, path, flags))                         \
            return -1;                                               \
        REAL(int(*) params, #name);                                  \
        return real_ args;                                           \
    }

OPEN_WRAPPER(open, (const char* path, int flags, ...), (path, flags, mode))
OPEN_WRAPPER(open64, (const char* path, int flags, ...), (path, flags, mode))
OPEN_WRAPPER(openat, (int dir, const char* path, int flags, ...), (dir, path, flags, mode))
OPEN_WRAPPER(openat64, (int dir, const char* path, int flags, ...), (dir, path, flags, mode))

/* A wrapper that counts every call, keyed by a path (reach) or a
 * descriptor (reachFd). */
#define COUNTING_WRAPPER(ret, name, params, args, reachBy, key)      \
    ret name params                                                  \
    {                                                                \
        if (counting())                                              \
            reachBy(#name, key);                                     \
        REAL(ret(*) params, #name);                                  \
        return real_ args;                                           \
    }
#define PATH_WRAPPER(ret, name, params, args, path) COUNTING_WRAPPER(ret, name, params, args, reach, path)
#define FD_WRAPPER(ret, name, params, args, fd) COUNTING_WRAPPER(ret, name, params, args, reachFd, fd)

static ssize_t vectorSize(const struct iovec* v, int c)
{
    size_t total = 0;
    for (int i = 0; i < c; ++i)
        total += v[i].iov_len;
    return (ssize_t)total;
}

/* Writes count only on regular files: output to a pipe changes no file.
 * `size` is what a lost write answers it wrote. */
#define WRITE_WRAPPER(ret, name, params, args, fd, size)             \
    ret name params                                                  \
    {                                                                \
        if (counting() && isRegularFile(fd)) {                       \
            const long number = reachFd(#name, fd);                  \
            if (diskFull(number) && fdOnTheDisk(fd)) {               \
                errno = ENOSPC;                                      \
                return -1;                                           \
            }                                                        \
            if (writeLost(number) && fdOnTheDisk(fd))                \
                return (ret)(size);                                  \
        }                                                            \
        REAL(ret(*) params, #name);                                  \
        return real_ args;                                           \
    }

PATH_WRAPPER(int, creat, (const char* p, mode_t m), (p, m), p)
PATH_WRAPPER(int, creat64, (const char* p, mode_t m), (p, m), p)
WRITE_WRAPPER(ssize_t, write, (int fd, const void* b, size_t n), (fd, b, n), fd, n)
WRITE_WRAPPER(ssize_t, pwrite, (int fd, const void* b, size_t n, off_t o), (fd, b, n, o), fd, n)
WRITE_WRAPPER(ssize_t, pwrite64, (int fd, const void* b, size_t n, off64_t o), (fd, b, n, o), fd, n)
WRITE_WRAPPER(ssize_t, writev, (int fd, const struct iovec* v, int c), (fd, v, c), fd, vectorSize(v, c))
WRITE_WRAPPER(ssize_t, pwritev, (int fd, const struct iovec* v, int c, off_t o), (fd, v, c, o), fd,
              vectorSize(v, c))

/* What becomes of this read of a descriptor: 0 it goes on, 1 it fails, 2 it
 * ends early; counts (and logs) the reads of regular files on the disk. */
static int readFate(int fd)
{
    if (!counting() || !isRegularFile(fd) || !fdOnTheDisk(fd))
        return 0;
    const long number = atomic_fetch_add(&g_reads, 1) + 1;
    if (g_readLogFd >= 0) {
        char target[4096];
        logLineTo(g_readLogFd, number, "read", fdPath(fd, target, sizeof target));
    }
    if (g_readFailsAt > 0 && number == g_readFailsAt)
        return 1;
    return g_readShortAt > 0 && number == g_readShortAt ? 2 : 0;
}

static size_t shortened(size_t n)
{
    return (size_t)g_readShortTo < n ? (size_t)g_readShortTo : n;
}

/* `size` is the count of bytes asked for; `shorten` asks for fewer. */
#define READ_WRAPPER(name, params, args, fd, shorten)                \
    ssize_t name params                                              \
    {                                                                \
        const int fate = readFate(fd);                               \
        if (fate == 1) {                                             \
            errno = EIO;                                             \
            return -1;                                               \
        }                                                            \
        if (fate == 2) {                                             \
            shorten;                                                 \
        }                                                            \
        REAL(ssize_t(*) params, #name);                              \
        return real_ args;                                           \
    }

/* A vector read ended early reads into its first buffer alone. */
#define SHORT_VECTOR                                                 \
    struct iovec one = {v[0].iov_base, c > 0 ? shortened(v[0].iov_len) : 0}; \
    if (one.iov_len == 0)                                            \
        return 0;                                                    \
    v = &one;                                                        \
    c = 1

READ_WRAPPER(read, (int fd, void* b, size_t n), (fd, b, n), fd, if ((n = shortened(n)) == 0) return 0)
READ_WRAPPER(pread, (int fd, void* b, size_t n, off_t o), (fd, b, n, o), fd, if ((n = shortened(n)) == 0) return 0)
READ_WRAPPER(pread64, (int fd, void* b, size_t n, off64_t o), (fd, b, n, o), fd,
             if ((n = shortened(n)) == 0) return 0)
READ_WRAPPER(readv, (int fd, const struct iovec* v, int c), (fd, v, c), fd, SHORT_VECTOR)
READ_WRAPPER(preadv, (int fd, const struct iovec* v, int c, off_t o), (fd, v, c, o), fd, SHORT_VECTOR)
/* Syncs of anything (a folder too) count, and fail on a failing disk. */
#define SYNC_WRAPPER(name)                                           \
    int name(int fd)                                                 \
    {                                                                \
        if (counting() && syncFails(reachFd(#name, fd))              \
            && fdOnTheDisk(fd)) {                                    \
            errno = EIO;                                             \
            return -1;                                               \
        }                                                            \
        REAL(int (*)(int), #name);                                   \
        return real_(fd);                                            \
    }

SYNC_WRAPPER(fsync)
SYNC_WRAPPER(fdatasync)
FD_WRAPPER(int, ftruncate, (int fd, off_t l), (fd, l), fd)
FD_WRAPPER(int, ftruncate64, (int fd, off64_t l), (fd, l), fd)
FD_WRAPPER(int, fallocate, (int fd, int m, off_t o, off_t l), (fd, m, o, l), fd)
FD_WRAPPER(int, posix_fallocate, (int fd, off_t o, off_t l), (fd, o, l), fd)
FD_WRAPPER(int, fchmod, (int fd, mode_t m), (fd, m), fd)
FD_WRAPPER(ssize_t, sendfile, (int out, int in, off_t* o, size_t c), (out, in, o, c), out)
FD_WRAPPER(ssize_t, sendfile64, (int out, int in, off64_t* o, size_t c), (out, in, o, c), out)
FD_WRAPPER(ssize_t, copy_file_range, (int in, off64_t* io, int out, off64_t* oo, size_t l, unsigned int f),
           (in, io, out, oo, l, f), out)
PATH_WRAPPER(int, truncate, (const char* p, off_t l), (p, l), p)
PATH_WRAPPER(int, rename, (const char* a, const char* b), (a, b), b)
PATH_WRAPPER(int, renameat, (int da, const char* a, int db, const char* b), (da, a, db, b), b)
PATH_WRAPPER(int, renameat2, (int da, const char* a, int db, const char* b, unsigned int f), (da, a, db, b, f), b)
PATH_WRAPPER(int, link, (const char* a, const char* b), (a, b), b)
PATH_WRAPPER(int, linkat, (int da, const char* a, int db, const char* b, int f), (da, a, db, b, f), b)
PATH_WRAPPER(int, symlink, (const char* a, const char* b), (a, b), b)
PATH_WRAPPER(int, unlink, (const char* p), (p), p)
PATH_WRAPPER(int, unlinkat, (int d, const char* p, int f), (d, p, f), p)
PATH_WRAPPER(int, remove, (const char* p), (p), p)
PATH_WRAPPER(int, mkdir, (const char* p, mode_t m), (p, m), p)
PATH_WRAPPER(int, mkdirat, (int d, const char* p, mode_t m), (d, p, m), p)
PATH_WRAPPER(int, rmdir, (const char* p), (p), p)
PATH_WRAPPER(int, chmod, (const char* p, mode_t m), (p, m), p)

/* A clone (reflink) writes a whole file in one call. */
int ioctl(int fd, unsigned long request, ...)
{
    va_list ap;
    va_start(ap, request);
    void* arg = va_arg(ap, void*);
    va_end(ap);
    if (counting() && (request == FICLONE || request == FICLONERANGE))
        reachFd("ioctl", fd);
    REAL(int (*)(int, unsigned long, ...), "ioctl");
    return real_(fd, request, arg);
}

/* A file system that refuses locks. */
static int locksRefused(void)
{
    static int refused = -1;
    if (refused < 0)
        refused = getenv("KILLPOINT_NO_LOCKS") != NULL;
    return refused;
}

/* The error every lock meets where record locks are refused too; 0 where
 * they are not. */
static int recordLocksRefused(void)
{
    static int error = -1;
    if (error < 0) {
        const char* set = getenv("KILLPOINT_RECORD_LOCKS_REFUSED");
        error = set ? atoi(set) : 0;
    }
    return error;
}

static int isLockCommand(int command)
{
    return command == F_SETLK || command == F_SETLKW || command == F_GETLK || command == F_OFD_SETLK
        || command == F_OFD_SETLKW || command == F_OFD_GETLK;
}

int flock(int fd, int operation)
{
    if (recordLocksRefused()) {
        errno = recordLocksRefused();
        return -1;
    }
    if (locksRefused()) {
        errno = ENOLCK;
        return -1;
    }
    REAL(int (*)(int, int), "flock");
    return real_(fd, operation);
}

#define FCNTL_WRAPPER(name)                                          \
    int name(int fd, int command, ...)                               \
    {                                                                \
        va_list ap;                                                  \
        va_start(ap, command);                                       \
        void* arg = va_arg(ap, void*);                               \
        va_end(ap);                                                  \
        if (recordLocksRefused() && isLockCommand(command)) {        \
            errno = recordLocksRefused();                            \
            return -1;                                               \
        }                                                            \
        if (locksRefused()                                           \
            && (command == F_OFD_SETLK || command == F_OFD_SETLKW    \
                || command == F_OFD_GETLK)) {                        \
            errno = ENOLCK;                                          \
            return -1;                                               \
        }                                                            \
        REAL(int (*)(int, int, ...), #name);                         \
        return real_(fd, command, arg);                              \
    }

FCNTL_WRAPPER(fcntl)
FCNTL_WRAPPER(fcntl64)
