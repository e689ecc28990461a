#pragma once
// Reads tables of a Jet database (an older routine file) through libmdb and
// copies them into a mirror: a database of our own in one declared format,
// which the rest of the program reads through the database layer. This is
// the only code that touches libmdb; the Jet file is opened read-only.

#include "platform/db/TableDef.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace JetReader {

// The mirror's format. Each Jet column becomes a column of the same name:
// Yes/No as -1 and 0, whole numbers as they are, Currency, Single and
// Double as real numbers, a Date/Time as its whole day number, Text and
// Memo as UTF-8 text (Jet 3 text read in code page 1252, Jet 4 text as it
// is), a Binary value as hex text, anything else as the text libmdb gives
// for it. A Null stays Null.
// Jet's column types carry the codes of db::FieldType.
db::FieldDef MirrorField(const QString& name, db::FieldType jetType);
// A stored value in the mirror's form for a column of the Jet type.
QVariant MirrorValue(db::FieldType jetType, const QVariant& value);

// Copies the named tables of the Jet file, every column and row in file
// order (a deleted row left out, a moved row read where it now lives), into
// a new database at mirrorPath. A table the file lacks is left
// out of the mirror. A file that is missing or that libmdb cannot read as a
// Jet database fails with a db::DbError whose description says so, before
// the mirror is made.
void CopyTables(const QString& jetPath, const QStringList& tables, const QString& mirrorPath);

} // namespace JetReader
