#include "services/basRegistry.h"

#include "platform/AppError.h"
#include "platform/PrivateCreation.h"
#include "platform/SettingsStore.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <optional>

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

// Stores the value in the settings; answers whether the store took it. A
// value the store refuses is taken back first.
bool storeString(QSettings& settings, const QString& keyPath, const QString& valueName, const QString& value)
{
    const QString file = settings.fileName();
    const bool isNew = !QFileInfo::exists(file);
    const QString group = groupFor(keyPath);
    settings.beginGroup(group);
    // A value that is already stored is not written again: every write
    // replaces the whole file and waits for the disk.
    const bool had = settings.contains(valueName);
    const QVariant stored = had ? settings.value(valueName) : QVariant();
    if (had && stored.userType() == QMetaType::QString && stored.toString() == value)
        return true;
    settings.setValue(valueName, value);
    settings.endGroup();
    {
        // The settings name the user's routines and folders: a new file, and
        // the folder made for it, are the user's alone from their first
        // byte. Later writes keep the file's mode, also one the user gave it.
        std::optional<PrivateCreation> privately;
        if (isNew)
            privately.emplace();
        settings.sync();
    }
    if (settings.status() != QSettings::AccessError)
        return true;
    // Qt keeps a file's unwritten changes for the next handle on it, which
    // would read them as stored and write them with the next setting: the
    // value refused is taken back, so that the store answers what the file
    // holds.
    settings.beginGroup(group);
    if (had)
        settings.setValue(valueName, stored);
    else
        settings.remove(valueName);
    settings.endGroup();
    return false;
}

} // namespace

void SetRegistryString(const QString& keyPath, const QString& valueName, const QString& value, quint32 /*root*/)
{
    auto settings = SettingsStore::open();
    if (!storeString(*settings, keyPath, valueName, value))
        throw SettingsStore::WriteFailure(settings->fileName());
}

QString GetRegistryString(const QString& keyPath, const QString& valueName, quint32 /*root*/,
                          const QString& defaultValue)
{
    auto settings = SettingsStore::open();
    settings->beginGroup(groupFor(keyPath));
    const bool keyExists = !settings->allKeys().isEmpty();
    if (!keyExists) {
        settings->endGroup();
        settings.reset();
        // The default is the answer whether or not it could be stored; a
        // store that refuses it refuses the next setting written as well,
        // and that write tells it.
        storeString(*SettingsStore::open(), keyPath, valueName, defaultValue);
        return defaultValue;
    }
    if (!settings->contains(valueName))
        return defaultValue;
    const QVariant data = settings->value(valueName);
    // A hand-edited file can hold an unquoted list ("a, b"); it is still text.
    if (data.userType() == QMetaType::QStringList)
        return data.toStringList().join(QStringLiteral(", "));
    return data.toString();
}

} // namespace basRegistry
