#pragma once
// Files of the program changed by hand, as another program (or a person with
// an SQL shell) could change them: through an engine connection of its own
// that knows nothing of the program's rules. For tests that such a file is
// refused before anything it holds is used.

#include <QString>

#include <vector>

namespace ForeignSchema {

// Runs the statements on the file, outside the program's database layer;
// fails the test when the engine refuses them.
void Run(const QString& path, const QString& sql);

// The statements that give a file a virtual table ("Elsewhere") of a module
// the engine lacks, as another program that has the module leaves it: the
// engine reads the file, and fails on any read of that table.
QString VirtualTableOfAMissingModule();

struct Change {
    const char* name;
    QString sql;
};

// The ways a file holding `table` with its `column` (a text) is changed:
// triggers on the commit stamp and on the table that write another table,
// a view, a commit stamp of another shape or made a view, the table with
// the column renamed, with one more column, with a check, a foreign key,
// texts of another collation, with a default or refusing a Null, without
// its primary key, and indexes the program never makes on it (unique, on
// an expression, partial); a trigger, a view, a unique index and an index on
// an expression whose rows give their types in upper or mixed case, as the
// engine reads them all the same; another program's table and a known one
// typed so, which the engine's own copy of a file leaves out; a unique index
// and a table with a check whose row's type, name or table name ends in a
// NUL, goes on past one or is a BLOB, which the engine reads as the text
// before the NUL; and the check, the foreign key, the unique index
// and the index on an expression each beside a virtual table of a module
// the engine lacks, which no read of the file's tables may stumble on.
std::vector<Change> Changes(const QString& table, const QString& column);

} // namespace ForeignSchema
