#pragma once
// The per-user settings store: an INI file under the organisation "Kestova"
// and the application "Vantrel 6.5" (~/.config/Kestova/Vantrel 6.5.ini),
// in place of the registry. Sections and value names are the program's own
// ("Folders" / "Files Folder"). Only basRegistry reads and writes it.
//
// The program reads the file's bytes itself and writes it itself. Qt's own
// reading answers an empty store, and no error, when a read of the file
// fails, and its own save, on a nearly full disk, renames a file it could
// not fill over the settings and reports no error: a store read so could
// replace every setting with defaults.

#include "platform/AppError.h"
#include "platform/IniFile.h"

#include <QString>

#include <functional>
#include <optional>

namespace SettingsStore {

inline constexpr const char* Organisation = "Kestova";
inline constexpr const char* Application = "Vantrel 6.5";

// One reading of the store: the file's bytes read to their end by the
// program itself, and the settings they hold. A file that is not there is
// read whole and holds none.
class Reading {
public:
    // Reads the file now.
    Reading();

    // Whether the file was read to its end, every byte its size counts. A
    // line that is no setting (a stray word, a comment after "#", a
    // byte-order mark, a section's name without its "]", as an edit by hand
    // leaves) takes nothing from it: the reading passes over it as
    // QSettings does, and a write keeps it byte for byte.
    bool whole() const { return m_systemError == 0 && !m_shortRead; }
    // The settings read.
    const IniFile& file() const { return m_file; }

    // Why a reading is not whole, in plain words that name the file, under
    // the number of the file failure it is (the disk failing, a folder on
    // the path that cannot be reached, the file not to be read by this
    // user): as the failure of a setting to be stored (`storing`), or of
    // the reading itself, after which the program goes on with its
    // defaults.
    AppError failure(bool storing) const;

private:
    QString m_path;
    int m_systemError = 0;
    bool m_shortRead = false;
    IniFile m_file;
};

// Whether a write is still wanted, asked of what the file holds as the write
// reads it, under the lock every writer takes.
using Wanted = std::function<bool(const IniFile& holds)>;

// Sets the key ("Section/Value Name") to the text, unless the file holds
// that text there already or `wanted` (when given) answers no. Under a lock
// every writer of the file takes (a record lock on a private lock file
// beside it; where the file system refuses record locks, a private lock
// file beside it that one writer alone can make; a lock file that is a link
// or another user's is refused, the failure naming it), it reads
// the file whole, refuses where it cannot (the file stays as it is), and
// writes it anew with that one value changed and every other byte as it
// was: to a private file beside it (0600 from its first byte; one that
// replaces a file gets that file's mode), every write and the sync checked,
// read back and compared byte for byte, then renamed over the old file and
// the folder synced. A temporary file an earlier write left (one killed
// midway) is removed. A file a link names is written where it is; a file
// the user made read-only is not replaced. Answers nothing where the file
// holds the value for good; else the failure in plain words naming the file
// (from the system error met where one says why, else found out from the
// file system after the fact). A failure up to the rename leaves the file
// byte for byte as it was; a failure to sync the folder after it is a
// failure too, since the disk under it is failing and the new file may not
// outlast a crash.
[[nodiscard]] std::optional<AppError> Store(const QString& key, const QString& value, const Wanted& wanted = {});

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
