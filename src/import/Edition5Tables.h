#pragma once
// The nine tables of an edition-5 routine file that the import reads, with
// the columns it reads and their Jet types. The run copies these tables
// out of the Jet file, and the tests build their mirrors and Jet files from
// the same declaration, so the reader and the fixtures cannot drift apart.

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
} // namespace Edition5Tables
