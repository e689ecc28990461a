#pragma once
// The one row of an import file's own Preferences table: the author, the
// two passwords (their stored hashes), the read-only mark, the notes and
// the format version. A different table from a routine's Preferences,
// declared once here as a table and a row map.

#include "platform/db/RowMap.h"
#include "platform/db/TableDef.h"

#include <QString>

namespace db {
class Database;
}

struct ImportFilePreferences {
    // The version this program writes; nothing tests it.
    static inline const QString kFileVersion = QStringLiteral("6.01");

    QString FirstName;
    QString LastName;
    QString Company;
    QString Copyright;
    // The stored forms (PasswordHash); "" means none.
    QString Password;
    QString SettingsPassword;
    bool IsReadOnly = false;
    QString FileNotes;
    QString FileVersion = kFileVersion;

    bool operator==(const ImportFilePreferences&) const = default;

    // The table: nine fields in the order the file holds them, no key. The
    // last two are stored as "Filenotes" and "Fileversion"; the engine
    // matches names without regard to case, so a file that spells them
    // "FileNotes" reads and writes the same.
    static const db::TableDef& Table();
    // Its row, in the order the fields are read and the new row is written.
    static const db::RowMap<ImportFilePreferences>& Columns();

    // Whether the names (First, Last, Company, Copyright) fit their
    // columns. A longer one is refused with a message naming it and its
    // limit, so that no write is tried with it.
    bool NamesFit() const;

    // The table has one row and no key. Loads its first row through the row
    // map; false when it has none. A Null field keeps its member's value.
    bool LoadRow(db::Database& d);
    // Writes the members into that row; a table without a row gets none
    // added. Answers the rows written.
    int UpdateRow(db::Database& d) const;
    // Adds the row (a new file's).
    void InsertRow(db::Database& d) const;
};
