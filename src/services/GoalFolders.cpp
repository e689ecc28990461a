// The folders of the module Goal. On Linux the shell's special folders
// come from QStandardPaths; the "common application data" of the original
// design is the user's data folder, since nothing is shared between users.

#include "services/Goal.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace Goal {

namespace {
QString standardFolder(QStandardPaths::StandardLocation location)
{
    QString path = QStandardPaths::writableLocation(location);
    // Without a usable environment Qt answers "", and callers append
    // relative paths to the result; the home folder keeps them absolute.
    if (path.isEmpty())
        path = QDir::homePath();
    return AddBackslash(path);
}
} // namespace

QString GetSpecialFolderPath(int csidl)
{
    switch (csidl) {
    case CSIDL_PERSONAL:
        return standardFolder(QStandardPaths::DocumentsLocation);
    case CSIDL_DESKTOPDIRECTORY:
        return standardFolder(QStandardPaths::DesktopLocation);
    case CSIDL_LOCAL_APPDATA:
    case CSIDL_COMMON_APPDATA:
        return standardFolder(QStandardPaths::GenericDataLocation);
    default:
        return QString();
    }
}

QString GetAppPath()
{
    return AddBackslash(QCoreApplication::applicationDirPath());
}

QString AddBackslash(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

QString GetCachePath()
{
    return standardFolder(QStandardPaths::GenericCacheLocation) + QStringLiteral("Kestova/Vantrel/");
}

QString GetUserDataPath()
{
    return standardFolder(QStandardPaths::GenericDataLocation) + QStringLiteral("Kestova/Vantrel/");
}

} // namespace Goal
