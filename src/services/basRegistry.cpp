#include "services/basRegistry.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace basRegistry {

namespace {

// The section of the settings file for a key path: the levels below the
// program's own key, joined by "/". Registry keys ignore case, so the
// program's prefix is matched without regard to it.
QString groupFor(const QString& keyPath)
{
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    QStringList levels = keyPath.split(separators, Qt::SkipEmptyParts);
    const QStringList prefix = QString::fromLatin1(ProgramKeyPath).split(separators, Qt::SkipEmptyParts);
    bool underProgram = levels.size() >= prefix.size();
    for (int i = 0; underProgram && i < prefix.size(); ++i)
        underProgram = levels[i].compare(prefix[i], Qt::CaseInsensitive) == 0;
    if (underProgram)
        levels = levels.mid(prefix.size());
    return levels.join(QLatin1Char('/'));
}

// The settings key of a value under a key path.
QString keyFor(const QString& keyPath, const QString& valueName)
{
    const QString group = groupFor(keyPath);
    return group.isEmpty() ? valueName : group + QLatin1Char('/') + valueName;
}

} // namespace

void SetRegistryString(const QString& keyPath, const QString& valueName, const QString& value, quint32 /*root*/)
{
    if (const std::optional<AppError> failure = SettingsStore::Store(keyFor(keyPath, valueName), value))
        throw *failure;
}

QString GetRegistryString(const QString& keyPath, const QString& valueName, quint32 /*root*/,
                          const QString& defaultValue)
{
    return RegistryReading().GetString(keyPath, valueName, defaultValue);
}

RegistryReading::RegistryReading() = default;

QString RegistryReading::GetString(const QString& keyPath, const QString& valueName, const QString& defaultValue) const
{
    if (!ReadWhole())
        return defaultValue;
    const IniFile& file = m_reading.file();
    const QString group = groupFor(keyPath);
    const QString key = keyFor(keyPath, valueName);
    const QString prefix = group.isEmpty() ? QString() : group + QLatin1Char('/');
    const auto keyExists = [&prefix](const IniFile& holds) {
        const QStringList keys = holds.keys();
        return std::any_of(keys.begin(), keys.end(), [&](const QString& k) { return k.startsWith(prefix); });
    };
    if (!keyExists(file)) {
        // The default is the answer whether or not it could be stored; a
        // store that refuses it refuses the next setting written as well,
        // and that write tells it.
        (void)SettingsStore::Store(key, defaultValue, [&](const IniFile& holds) { return !keyExists(holds); });
        return defaultValue;
    }
    if (!file.contains(key))
        return defaultValue;
    const QVariant data = file.value(key);
    // A hand-edited file can hold an unquoted list ("a, b"); it is still text.
    if (data.userType() == QMetaType::QStringList)
        return data.toStringList().join(QStringLiteral(", "));
    return data.toString();
}

} // namespace basRegistry
