#pragma once
// Shared set-up of the routine life-cycle tests: a private profile (home,
// data, documents and settings in a temporary folder), a strings database
// whose every text is its own key, and scripted folder and disk ports.

#include "platform/DiskSpacePort.h"
#include "platform/FolderPickerPort.h"
#include "platform/SettingsStore.h"
#include "platform/db/Database.h"
#include "services/Goal.h"
#include "services/cTranslator.h"
#include "testsupport/TempFolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QStringList>

#include <deque>
#include <initializer_list>
#include <utility>
#include <vector>

namespace lifecycletest {

// The user's folders and settings, all inside one temporary folder, for the
// object's lifetime.
class PrivateProfile {
public:
    PrivateProfile()
    {
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_DIRS"})
            m_saved.emplace_back(name, qgetenv(name));
        qputenv("HOME", QFile::encodeName(home()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(tmp.file(QStringLiteral("home/.local/share"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp.file(QStringLiteral("home/.config"))));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(tmp.file(QStringLiteral("home/.cache"))));
        QDir().mkpath(home());
        SettingsStore::setFolder(tmp.file(QStringLiteral("settings")));
    }
    ~PrivateProfile()
    {
        for (const auto& [name, value] : m_saved) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }

    QString home() const { return tmp.file(QStringLiteral("home")); }
    QString dataFolder() const { return home() + QStringLiteral("/.local/share/"); }

    TempFolder tmp;

private:
    std::vector<std::pair<const char*, QByteArray>> m_saved;
};

// A strings database in which each of the given keys reads as itself, so a
// test sees which text a box was given; or as its text in `texts`, for a
// text the program fills in.
inline void useKeysAsTexts(const TempFolder& tmp, const QStringList& keys, const QMap<QString, QString>& texts = {})
{
    const QString path = tmp.file(QStringLiteral("keys.vtt"));
    QFile::remove(path);
    {
        db::Database d = db::Database::create(path);
        d.appendTable(db::TableDef(QStringLiteral("Strings"))
                          .text(QStringLiteral("Key"), 120)
                          .field(QStringLiteral("English"), db::FieldType::Memo));
        for (const QString& key : keys)
            d.execute(QStringLiteral("INSERT INTO Strings (Key, English) VALUES (?, ?)"), {key, texts.value(key, key)});
    }
    ProgramState::current().StringsDBPath = path;
    cTranslator::SetUserCopyPath(tmp.file(QStringLiteral("no-user-copy.vtt")));
}

// Answers the folder browser from a script; once the script is used up,
// the browser is cancelled.
class ScriptedFolderPicker : public FolderPickerPort {
public:
    ScriptedFolderPicker() : m_previous(FolderPickerPort::install(this)) {}
    ~ScriptedFolderPicker() override { FolderPickerPort::install(m_previous); }
    void script(std::initializer_list<QString> folders) { m_folders.insert(m_folders.end(), folders); }
    QString chooseFolder(const QString& prompt, const QString& startFolder) override
    {
        prompts << prompt;
        startFolders << startFolder;
        if (m_folders.empty())
            return QString();
        QString folder = m_folders.front();
        m_folders.pop_front();
        return folder;
    }
    QStringList prompts;
    QStringList startFolders;

private:
    std::deque<QString> m_folders;
    FolderPickerPort* m_previous;
};

// Free space as the test sets it: by folder, else one figure for all.
class ScriptedDiskSpace : public DiskSpacePort {
public:
    explicit ScriptedDiskSpace(double bytes = 1e12) : free(bytes), m_previous(DiskSpacePort::install(this)) {}
    ~ScriptedDiskSpace() override { DiskSpacePort::install(m_previous); }
    double freeBytes(const QString& folder) override
    {
        folders << folder;
        return byFolder.value(folder, free);
    }
    double free;
    QHash<QString, double> byFolder;
    QStringList folders;

private:
    DiskSpacePort* m_previous;
};

inline void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(content);
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The names in a folder, sorted; "" for a missing folder.
inline QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace lifecycletest
