#pragma once
// The per-user settings store: an INI file under the organisation "Kestova"
// and the application "Vantrel 6.5" (~/.config/Kestova/Vantrel 6.5.ini),
// in place of the registry. Sections and value names are the program's own
// ("Folders" / "Files Folder"). Only basRegistry reads and writes it.

#include "platform/AppError.h"

#include <QSettings>
#include <QString>
#include <memory>

namespace SettingsStore {

inline constexpr const char* Organisation = "Kestova";
inline constexpr const char* Application = "Vantrel 6.5";

// A handle on the store; it writes its changes back when it goes.
std::unique_ptr<QSettings> open();

// The file that holds the store.
QString filePath();

// The failure of a write the store refused, in plain words that name the
// file, under the number of the file failure that kept it out (the disk
// full or gone, a folder on the path that cannot be reached, the file or
// its folder read-only), found out from the file system after the fact.
AppError WriteFailure(const QString& file);

// Moves the store into another folder (tests point it at a temporary one,
// so they never touch the user's own settings).
void setFolder(const QString& folder);

} // namespace SettingsStore
