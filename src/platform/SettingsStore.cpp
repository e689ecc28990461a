#include "platform/SettingsStore.h"

#include "platform/db/DbError.h"
#include "platform/db/FileFailure.h"
#include "platform/db/PathUnreachable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/statvfs.h>
#include <unistd.h>

namespace SettingsStore {

std::unique_ptr<QSettings> open()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QString::fromLatin1(Organisation), QString::fromLatin1(Application));
}

QString filePath()
{
    return open()->fileName();
}

void setFolder(const QString& folder)
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

AppError WriteFailure(const QString& file)
{
    const QString shown = QDir::toNativeSeparators(file);
    const QString lost = QStringLiteral("The setting could not be stored: ");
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
        return db::DbError(db::ErrDiskFailed,
                           lost + QStringLiteral("the disk that holds the settings file '%1' could not be read "
                                                 "or written. It may have been removed, or the network to it "
                                                 "lost.")
                                      .arg(shown));
    struct statvfs disk {};
    if (::statvfs(QFile::encodeName(reached).constData(), &disk) == 0) {
        // The file is written whole, beside the old one, before it takes
        // its place: it needs room for all of it.
        const qint64 room = qint64(disk.f_bavail) * qint64(disk.f_frsize);
        if ((disk.f_flag & ST_RDONLY) == 0 && room < QFileInfo(file).size() + 4096)
            return db::DbError(db::ErrDiskFull,
                               lost + QStringLiteral("the disk that holds the settings file '%1' is full. The "
                                                     "settings keep what they held until room is made on the disk.")
                                          .arg(shown));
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
