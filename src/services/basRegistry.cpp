#include "services/basRegistry.h"

#include "platform/AppError.h"
#include "platform/SettingsStore.h"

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

// Stores the value unless the store holds it already: every write replaces
// the whole file and waits for the disk. Answers whether the store holds it.
bool storeString(const QString& key, const QString& value, int* systemError)
{
    {
        const auto settings = SettingsStore::read();
        const QVariant stored = settings->value(key);
        if (stored.userType() == QMetaType::QString && stored.toString() == value)
            return true;
    }
    return SettingsStore::Store(key, value, systemError);
}

} // namespace

void SetRegistryString(const QString& keyPath, const QString& valueName, const QString& value, quint32 /*root*/)
{
    int error = 0;
    if (!storeString(keyFor(keyPath, valueName), value, &error))
        throw SettingsStore::WriteFailure(SettingsStore::filePath(), error);
}

QString GetRegistryString(const QString& keyPath, const QString& valueName, quint32 /*root*/,
                          const QString& defaultValue)
{
    const QString group = groupFor(keyPath);
    const QString key = keyFor(keyPath, valueName);
    auto settings = SettingsStore::read();
    const QStringList keys = settings->allKeys();
    const QString prefix = group.isEmpty() ? QString() : group + QLatin1Char('/');
    const bool keyExists =
        std::any_of(keys.begin(), keys.end(), [&](const QString& k) { return k.startsWith(prefix); });
    if (!keyExists) {
        settings.reset();
        // The default is the answer whether or not it could be stored; a
        // store that refuses it refuses the next setting written as well,
        // and that write tells it.
        (void)storeString(key, defaultValue, nullptr);
        return defaultValue;
    }
    if (!settings->contains(key))
        return defaultValue;
    const QVariant data = settings->value(key);
    // A hand-edited file can hold an unquoted list ("a, b"); it is still text.
    if (data.userType() == QMetaType::QStringList)
        return data.toStringList().join(QStringLiteral(", "));
    return data.toString();
}

} // namespace basRegistry
