#pragma once
// The nine tables of an edition-5 routine file that the import reads, with
// the columns it reads and their Jet types. The run copies these tables
// out of the Jet file, and the tests build their mirrors and Jet files from
// the same declaration, so the reader and the fixtures cannot drift apart.

#include "platform/JetReader.h"
#include "platform/db/TableDef.h"

namespace db {
class Database;
}

#include <QStringList>
#include <vector>

struct Edition5Column {
    const char* name;
    db::FieldType type;  // as the Jet file declares it
    int size = 0;        // Text only, in characters
};

struct Edition5Table {
    const char* name;
    std::vector<Edition5Column> columns;
};

namespace Edition5Tables {
// Goals, Tasks, AppointmentLog, Resources, Challenges, Requirements,
// Enhancements, Journal and Settings.
const std::vector<Edition5Table>& All();
QStringList Names();
// The table as the mirror holds it (JetReader::MirrorField per column).
db::TableDef MirrorDef(const Edition5Table& table);
// Indexes the columns the import selects rows by, so that each level of a
// branch costs the rows it finds, not a pass over the table. A table or
// column the mirror lacks gets none (the import's query then fails).
void AddIndexes(db::Database& mirror);
// What the tables read from a Jet file lack of the declaration, in the
// user's words: each table missing, each column missing, and each column
// whose Jet type the import cannot read as it reads that column (text as
// text, whole numbers and dates as whole numbers, Yes/No as Yes/No). Empty
// when the import can read every table and column it needs.
QStringList Lacking(const JetReader::Tables& tables);
// Whether every row's keys are ones edition 5 gives: its own Id above 0,
// and the Id of the row it hangs under (ParentId, GoalId) 0 for none or
// above. A key out of that range is a damaged file, whose rows would hang
// under no row and be left out.
bool KeysInRange(const JetReader::Tables& tables);
} // namespace Edition5Tables
