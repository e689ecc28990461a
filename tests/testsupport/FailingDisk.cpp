/*
 * Makes writes and reads fail through the system itself, by a tmpfs of limited size or by file
 * modes with the overriding capabilities lowered. Each constructor sets its condition up and the
 * destructor takes it back, so the condition lasts as long as the object.
 */
#include "testsupport/FailingDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>

SmallDisk::SmallDisk(const QString& folder, const char* size)
    : m_folder(QFile::encodeName(folder))
{
    QDir().mkpath(folder);
    mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", 0, size) == 0;
}

SmallDisk::~SmallDisk()
{
    // A detached unmount succeeds even while files on the disk are still open.
    if (mounted)
        ::umount2(m_folder.constData(), MNT_DETACH);
}

void SmallDisk::fill(const QString& filler)
{
    QFile f(filler);
    if (!f.open(QIODevice::WriteOnly))
        return;
    const QByteArray block(4096, 'x');
    // Each flush hands the block to the disk, so a full disk shows at once. Single bytes then take
    // what is less than a block.
    while (f.write(block) == block.size() && f.flush()) {
    }
    while (f.write("x", 1) == 1 && f.flush()) {
    }
}

qint64 SmallDisk::fillLeaving(const QString& filler, qint64 room)
{
    fill(filler);
    QFile f(filler);
    // A room larger than the filler empties it.
    if (room > 0)
        f.resize(std::max<qint64>(0, f.size() - room));
    struct statvfs disk {};
    if (::statvfs(m_folder.constData(), &disk) != 0)
        return -1;
    return qint64(disk.f_bavail) * qint64(disk.f_frsize);
}

ReadOnlyRoutine::ReadOnlyRoutine(const QString& file)
    : m_file(QFile::encodeName(file))
    , m_folder(QFile::encodeName(QFileInfo(file).absolutePath()))
{
    struct stat folder {};
    ::stat(m_folder.constData(), &folder);
    // Taken before the chmod below; the mask keeps the permission bits and drops the file type.
    m_folderMode = folder.st_mode & 07777;
    ::chmod(m_file.constData(), 0444);
    ::chmod(m_folder.constData(), 0555);
    // The header's pid 0 means the calling thread, so construct and destroy the object on the same
    // one. Only the effective set is lowered; the permitted set keeps the capability, which lets
    // the destructor raise it again.
    if (::syscall(SYS_capget, &m_header, m_saved) == 0) {
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        m_lowered = ::syscall(SYS_capset, &m_header, lowered) == 0;
    }
}

ReadOnlyRoutine::~ReadOnlyRoutine()
{
    if (m_lowered)
        (void)::syscall(SYS_capset, &m_header, m_saved);
    ::chmod(m_folder.constData(), m_folderMode);
    ::chmod(m_file.constData(), 0600);
}

UnreadableFile::UnreadableFile(const QString& file)
    : m_file(QFile::encodeName(file))
{
    struct stat st {};
    if (::stat(m_file.constData(), &st) == 0)
        m_mode = st.st_mode & 07777;
    ::chmod(m_file.constData(), 0);
    if (::syscall(SYS_capget, &m_header, m_saved) == 0) {
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        // Either capability alone lets a process read past mode 0000, so both go.
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_lowered = ::syscall(SYS_capset, &m_header, lowered) == 0;
    }
}

UnreadableFile::~UnreadableFile()
{
    if (m_lowered)
        (void)::syscall(SYS_capset, &m_header, m_saved);
    ::chmod(m_file.constData(), m_mode);
}
