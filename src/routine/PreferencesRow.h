#pragma once
// The Preferences row of a routine file and the properties it fills: the
// table, the new routine's row, the in-memory reset, loading and saving,
// each walking the field list of PreferenceFields.h. cRoutine's members of
// the same names delegate here; failures are reported under their labels.

#include "schema/RoutinePreferences.h"

#include <QString>

namespace db {
class Database;
}

class PreferencesRow {
public:
    // The properties, and the routine file whose first row they are read
    // from and written to.
    PreferencesRow(RoutinePreferences& preferences, QString file);

    // Appends the empty Preferences table with its 178 fields, and the
    // routine's identity after them, to a database being created. A failure is reported and leaves the table out; the
    // answer tells whether it was made.
    static bool NewTable(db::Database& db);

    // Every preference at its reset value, the terms in the interface's own
    // words.
    static void Reset(RoutinePreferences& preferences);

    // Gives the properties the trimmed names and password and every
    // preference its new-routine value, and stores the row, with a new
    // identity of the routine (RoutineIdentity.h), and the first
    // scratch pad page in the file. A failing step is tried once more; a
    // second failure is thrown to the caller. Costs one opening of the file
    // and lookups in the strings database.
    void StoreNew(const QString& theFirst, const QString& theLast, const QString& thePassword);

    // Reads the row into the properties. A column that is Null or missing
    // gives the reset value (the number characters and the default font
    // have fallbacks of their own). Failures are reported here; a missing
    // column is reported once and the rest still load. Costs one opening of
    // the file.
    void Load();

    // Write the whole row, or one group of fields, from the properties into
    // the first row. They answer false after a failure, which they have
    // reported and which leaves the stored row unchanged; a table without
    // rows is left alone. Each costs one opening of the file.
    bool Save();
    bool SavePreferredSizes();
    bool SaveColorSettings();
    bool SaveInterfaceSettings();
    // The same as SaveInterfaceSettings, but a failure is thrown to the
    // caller, which decides how it is told (the closing tells a full disk
    // once for all its writes).
    void StoreInterfaceSettings();

private:
    template <typename Filter>
    bool WriteRow(const char* traceLabel, Filter&& writes);
    template <typename Filter>
    void StoreRow(Filter&& writes);

    RoutinePreferences& m_preferences;
    QString m_file;
};
