#pragma once
// Text values of the per-user settings, addressed as the program has always
// addressed them: a root, a key path ("Software\Kestova\Vantrel 6.5\Folders")
// and a value name ("Files Folder"). The store behind them is the settings
// file of SettingsStore; the key path below "Software\Kestova\Vantrel 6.5\"
// becomes the file's section ("Folders"). Both "\" and "/" separate levels.
//
// Reading is also how a setting first comes into being: reading under a key
// that does not exist yet creates it with the default stored under the value
// name. Texts are stored as Unicode, so every text reads back as written.

#include "platform/AppError.h"
#include "platform/SettingsStore.h"

#include <QString>
#include <QtGlobal>

namespace basRegistry {

// The one root the program uses; other roots address the same store.
inline constexpr quint32 HKEY_CURRENT_USER = 0x80000001u;

// The key path of the program's own settings, to which callers append a
// section name.
inline constexpr const char* ProgramKeyPath = "Software\\Kestova\\Vantrel 6.5\\";

// Stores the value, creating the key and every missing key above it. A write
// that the store refuses (SettingsStore::Store) throws the file's failure in
// plain words naming the settings file, and the store keeps, and answers,
// what it held before.
void SetRegistryString(const QString& keyPath, const QString& valueName, const QString& value,
                       quint32 root = HKEY_CURRENT_USER);

// The stored text, or the default when the value is missing. A missing key
// is created holding the default where the store takes it (unless another
// writer made the key meanwhile); a missing value under an existing key is
// left missing. A store that cannot be read whole answers the default and
// creates nothing. Reading throws no failure.
QString GetRegistryString(const QString& keyPath, const QString& valueName, quint32 root = HKEY_CURRENT_USER,
                          const QString& defaultValue = QString());

// One reading of the whole store, for a procedure that reads several values
// and needs them all from one moment of the file, and to know whether the
// store could be read at all.
class RegistryReading {
public:
    // Reads the store now.
    RegistryReading();

    // Whether the store was read whole. Where it was not, every value reads
    // its default and no key is created.
    bool ReadWhole() const { return m_reading.whole(); }
    // Why it was not, in plain words naming the settings file.
    AppError Failure() const { return m_reading.failure(false); }

    // GetRegistryString, from this reading.
    QString GetString(const QString& keyPath, const QString& valueName,
                      const QString& defaultValue = QString()) const;

private:
    SettingsStore::Reading m_reading;
};

} // namespace basRegistry
