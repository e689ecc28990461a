#pragma once
// The tables of a routine, of the sort database and of the handheld exchange
// database, declared once as data: each table's name and its fields in
// order, with type and size. The table creators, the import file's subset of
// tables and the routine upgrade all read these definitions.

#include "platform/db/KnownTables.h"
#include "platform/db/TableDef.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace RoutineSchema {

// A routine table with its creator's trace label.
struct RoutineTable {
    db::TableDef def;
    const char* traceLabel;
};

// The tables of a routine that carry an Id key, each once. Preferences, which
// has no key, is declared with the preference fields.
const RoutineTable& LogInfo();
const RoutineTable& Priorities();
const RoutineTable& Times();
const RoutineTable& Goals();
const RoutineTable& Events();
const RoutineTable& Recurrences();
const RoutineTable& Occurrences();
const RoutineTable& Enhancements();
const RoutineTable& Challenges();
const RoutineTable& Requirements();
const RoutineTable& Resources();
const RoutineTable& Journal();
const RoutineTable& JournalTopics();
const RoutineTable& DRSessions();
const RoutineTable& DRSteps();
const RoutineTable& DRResults();
const RoutineTable& ScratchPad();
const RoutineTable& ExportLinks();

// An index on the columns that rows of a routine table are selected or
// joined by (parent links, event links, dates). Indexes change no field, no
// value and no order; they spare the lists and the day's first opening a
// scan of the whole table per row. The tables of the original design had
// none (its files were small).
struct RoutineIndex {
    QString table;
    QStringList columns;
    // Only the rows that meet this condition (a partial index, which a
    // statement uses only where its own condition says as much); empty:
    // every row.
    QString rows = {};
};
// Every index, in the order a new routine creates them.
const std::vector<RoutineIndex>& RoutineIndexes();
// Indexes that earlier versions made and a later one serves better; the
// upgrade drops them.
const std::vector<RoutineIndex>& RetiredIndexes();
// Those of one table.
std::vector<RoutineIndex> IndexesOf(const QString& table);

// The names of a routine's 19 tables in the order a new routine creates them.
const QStringList& RoutineTableNames();

// A field of a routine table (Preferences included), found by exact name.
std::optional<db::FieldDef> FindField(const QString& table, const QString& field);

// The routine's identity in its Preferences row, after the preferences
// themselves: a random name made once for the routine, which no other
// routine has (routine/RoutineIdentity.h). No preference property holds it,
// so no save of the preferences writes it.
const db::FieldDef& IdentityField();

// The tables of a routine as this program makes them, with their indexes,
// and as its upgrade takes them from an earlier version (a field or an
// index it adds may be missing, a field it widens may be narrower, an index
// it drops may be there): a table of such a name in any other shape was not
// made by this program.
const db::KnownTables& RoutineTables();
// Declares the routine's table of that name (Preferences too) as above.
void DeclareRoutineTable(db::KnownTables& known, const QString& table);

// The sort database's two tables.
const db::TableDef& SortList();
const db::TableDef& SortList2();

// The handheld exchange database's two tables.
const db::TableDef& DateBook();
const db::TableDef& ToDo();
// The routines that sent rows into the exchange database: each by its
// identity, with the count of stored changes its file had reached when it
// last sent (routine/RoutineIdentity.h).
const db::TableDef& Senders();

// One field that the upgrade of an older routine adds when it is missing,
// with the value it writes into the rows already there. The field's type and
// size are those of the field in a new routine (FindField).
struct UpgradeStep {
    QString table;
    QString field;
    QVariant value;           // Null when the value is the day of the opening
    bool isToday() const { return value.isNull(); }
};
// The 45 additions, in the order they run.
const std::vector<UpgradeStep>& UpgradeSteps();

// The exchange database as this program makes it.
const db::KnownTables& ExchangeTables();

} // namespace RoutineSchema
