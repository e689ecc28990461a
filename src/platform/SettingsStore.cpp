#include "platform/SettingsStore.h"

#include "platform/IniText.h"
#include "platform/PrivateCreation.h"
#include "platform/db/DbError.h"
#include "platform/db/FileFailure.h"
#include "platform/db/PathUnreachable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace SettingsStore {

std::unique_ptr<const QSettings> read()
{
    return std::make_unique<const QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QString::fromLatin1(Organisation), QString::fromLatin1(Application));
}

QString filePath()
{
    return read()->fileName();
}

namespace {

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
        // QSettings reads the file again only when its size or its time,
        // to the millisecond, is not what it read last: a file of the old
        // size made within the old one's millisecond gets the next one.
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

// Whether the file holds exactly the text.
bool holdsText(const QString& path, const QByteArray& text)
{
    QFile back(path);
    return back.open(QIODevice::ReadOnly) && back.readAll() == text;
}

// Whether QSettings reads exactly the entries from the file.
bool readsAs(const QString& path, const IniText::Entries& entries)
{
    // The file's name is new, so this reads the file, not what QSettings
    // keeps of a file it read before.
    const QSettings written(path, QSettings::IniFormat);
    if (written.status() != QSettings::NoError || written.allKeys().size() != entries.size())
        return false;
    return std::all_of(entries.begin(), entries.end(), [&](const auto& entry) {
        return written.contains(entry.first) && written.value(entry.first) == entry.second;
    });
}

} // namespace

bool Store(const QString& key, const QString& value, int* systemError)
{
    int ignored = 0;
    int& error = systemError != nullptr ? *systemError : ignored;
    error = 0;
    // One reading of the store gives both its file and what it holds.
    const auto current = read();
    const QString target = writtenFile(current->fileName());
    const QByteArray targetName = QFile::encodeName(target);
    const QString folder = QFileInfo(target).absolutePath();
    if (!PrivateCreation::MakeFolder(folder))
        return false;

    struct stat old {};
    const bool hadFile = ::stat(targetName.constData(), &old) == 0;
    // A file the user made read-only is not replaced, nor one that cannot be
    // read whole first.
    if (hadFile && (!db::IsWritable(target, W_OK) || !QFile(target).open(QIODevice::ReadOnly)))
        return false;

    if (current->status() == QSettings::AccessError)
        return false;
    IniText::Entries entries;
    for (const QString& k : current->allKeys())
        entries.append({k, current->value(k)});
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == key; });
    if (found != entries.end())
        found->second = value;
    else
        entries.append({key, value});
    const std::optional<QByteArray> text = IniText::Of(entries);
    if (!text)
        return false;

    QString temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 8; ++attempt) {
        temp = folder + QStringLiteral("/.") + QFileInfo(target).fileName() + QLatin1Char('.') +
               QString::number(QRandomGenerator::system()->generate64(), 36);
        fd = PrivateCreation::OpenNewFile(temp);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        error = errno;
        return false;
    }
    const QByteArray tempName = QFile::encodeName(temp);
    error = writeWhole(fd, *text, hadFile ? &old : nullptr);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && !holdsText(temp, *text))
        error = EIO;
    const bool readable = error == 0 && readsAs(temp, entries);
    if (readable && ::rename(tempName.constData(), targetName.constData()) != 0)
        error = errno;
    if (error != 0 || !readable) {
        ::unlink(tempName.constData());
        return false;
    }
    // The new name is on the disk only once its folder is.
    error = db::SyncToDisk(folder, true);
    return error == 0;
}

void setFolder(const QString& folder)
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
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
