#include "platform/SettingsStore.h"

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

} // namespace SettingsStore
