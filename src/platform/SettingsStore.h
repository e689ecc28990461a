#pragma once
// The per-user settings store: an INI file under the organisation "Kestova"
// and the application "Vantrel 6.5" (~/.config/Kestova/Vantrel 6.5.ini),
// in place of the registry. Sections and value names are the program's own
// ("Folders" / "Files Folder"). Only basRegistry reads and writes it.
//
// QSettings reads the file; the program writes it itself. Qt's own save, on
// a nearly full disk, renames a file it could not fill over the settings and
// reports no error, so a handle here is for reading only, and every write
// goes through Store.

#include "platform/AppError.h"

#include <QSettings>
#include <QString>
#include <memory>

namespace SettingsStore {

inline constexpr const char* Organisation = "Kestova";
inline constexpr const char* Application = "Vantrel 6.5";

// A handle for reading the store.
std::unique_ptr<const QSettings> read();

// Sets the key ("Section/Value Name") to the text, writing the whole file
// anew: every key it holds with the new value, to a private file beside it
// (a new one 0600 from its first byte; one that replaces a file gets that
// file's mode), every write and the sync checked, read back and compared
// byte for byte, and read as the store reads it before it is renamed over
// the old file and the folder synced. A file a link names is written where
// it is; a file the user made read-only is not replaced. Answers whether
// the file holds the new value for good; `systemError`, when given, is set
// to the system error met (0 where none says why; WriteFailure finds it
// out). A failure up to the rename leaves the file byte for byte as it was;
// a failure to sync the folder after it is a failure too, since the disk
// under it is failing and the new file may not outlast a crash.
[[nodiscard]] bool Store(const QString& key, const QString& value, int* systemError = nullptr);

// The file that holds the store.
QString filePath();

// The failure of a write the store refused, in plain words that name the
// file, under the number of the file failure that kept it out (the disk
// full or gone, a folder on the path that cannot be reached, the file or
// its folder read-only): from the system error the write met where one
// says it (the disk full or failing), else found out from the file system
// after the fact.
AppError WriteFailure(const QString& file, int systemError = 0);

// Moves the store into another folder (tests point it at a temporary one,
// so they never touch the user's own settings).
void setFolder(const QString& folder);

} // namespace SettingsStore
