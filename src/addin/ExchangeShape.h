#pragma once
// The exchange database's tables and indexes as the program and the add-in
// make them, and as files of earlier versions hold them (rows without their
// key, a table the add-in had not made yet). The add-in reads and writes
// these tables by their columns: a file holding one of them in another
// shape (a check, a unique key, a reference, a default, an index on an
// expression, a column more or less) was changed by hand or made by another
// program, and would refuse the add-in's writes in the engine's words, or
// do something else; a trigger or a view would run what the file says.

struct sqlite3;

namespace ExchangeShape {

// Whether the file holds no row whose type, name or table name is no text
// or holds a NUL, or whose text is neither a text nor Null (the engine reads
// it as another text than the one compared), no trigger, no view and no
// other row that is not a table or an index (its type read in any case, as
// the engine reads it),
// and each of its known
// tables and their indexes with the very text the program or the add-in
// writes of them (other tables are not looked at). Reads the file's
// definitions once, and writes nothing. Answers the engine's code of a read
// that failed (SQLITE_OK when it could be read) and sets `fits`.
int Read(sqlite3* db, bool& fits);

} // namespace ExchangeShape
