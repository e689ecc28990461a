#include "platform/PrivateCreation.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::recursive_mutex& scopes()
{
    static std::recursive_mutex m;
    return m;
}

// The new file, open for writing; -1 with errno set when it cannot be made.
int createPrivate(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return -1;
    // A umask that takes the owner's own bits away would leave a file its
    // maker cannot write; it is empty yet, so nobody has read anything.
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(QFile::encodeName(path).constData());
        errno = error;
        return -1;
    }
    return fd;
}

} // namespace

PrivateCreation::PrivateCreation()
{
    scopes().lock();
    m_old = ::umask(S_IRWXG | S_IRWXO);
}

PrivateCreation::~PrivateCreation()
{
    ::umask(m_old);
    scopes().unlock();
}

bool PrivateCreation::MakeFolder(const QString& path)
{
    const PrivateCreation privately;
    return QDir().mkpath(path);
}

int PrivateCreation::MakeEmptyFile(const QString& path)
{
    const int fd = createPrivate(path);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

int PrivateCreation::OpenNewFile(const QString& path)
{
    return createPrivate(path);
}

bool PrivateCreation::CopyFile(const QString& source, const QString& target)
{
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly))
        return false;
    const int fd = createPrivate(target);
    if (fd < 0)
        return false;
    QFile to;
    bool ok = to.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
    while (ok && !from.atEnd()) {
        const QByteArray block = from.read(1 << 16);
        ok = !block.isEmpty() && to.write(block) == block.size();
    }
    ok = ok && to.flush();
    if (!to.isOpen())
        ::close(fd);
    to.close();
    if (!ok)
        QFile::remove(target);
    return ok;
}
