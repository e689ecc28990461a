#pragma once
// Reads tables of a Jet database (an older routine file) for the program.
// libmdb, which reads the file, can loop or crash on a damaged one, so it
// runs in a process of its own (VantrelJetReader, beside the program, see
// JetFileDump) with a time limit and a cap on what it may write, while the
// caller's events are handled. The tables come back as rows in memory, in the
// mirror's form, and can be written into a mirror: a database of our own in
// one declared format, which the rest of the program reads through the
// database layer. The Jet file is only ever read.

#include "platform/db/DbError.h"
#include "platform/db/TableDef.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <vector>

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

struct Column {
    QString name;
    db::FieldType jetType;  // as the Jet file declares it
};

// One table as read: its columns in file order and its rows in file order
// (a deleted row left out, a moved row read where it now lives), each row
// a value per column in the mirror's form.
struct Table {
    QString name;
    std::vector<Column> columns;
    std::vector<QVariantList> rows;
};
using Tables = std::vector<Table>;

// How a read waits for the reader. The caller's events are handled
// meanwhile, so windows keep painting and a Cancel button can be pressed.
struct Waiting {
    // Asked several times a second while the reader runs; true ends it.
    std::function<bool()> cancelled;
    // How long the reader may take before the file counts as damaged; 0
    // gives a limit that grows with the file's size.
    int timeLimitMs = 0;
    // The reader to run; empty for ReaderProgram().
    QString program;
};

// Why a file was not read.
enum class Refusal {
    NotFound,   // no file at the path
    NotJet,     // not a Jet database of a version the reader knows
    Damaged,    // the reader failed, crashed, or wrote more than a dump can hold
    TimedOut,   // the reader did not end within the time limit
    Cancelled,  // the caller's cancelled() said so
    NoReader,   // the reader program is missing or does not start
    UnsafeReader,  // others than the user or root can change the reader
};

class Refused : public db::DbError {
public:
    Refused(Refusal why, const QString& description);
    Refusal why() const { return m_why; }

private:
    Refusal m_why;
};

// Reads the named tables of the Jet file; a table the file lacks is left
// out. Fails with Refused, before anything is made. A reader others can
// change is not run (UnsafeReader).
Tables ReadTables(const QString& jetPath, const QStringList& tables, const Waiting& waiting = {});
// Writes the tables into a new database at mirrorPath, each column in its
// mirror type (MirrorField).
void WriteMirror(const Tables& tables, const QString& mirrorPath);
// ReadTables, then WriteMirror.
void CopyTables(const QString& jetPath, const QStringList& tables, const QString& mirrorPath,
                const Waiting& waiting = {});

// The reader beside the program (its absolute path, whether it is there or
// not); for a test or a benchmark the one its support installs
// (JetReaderPlacePort). Empty for a process without an application object
// and without such a port.
QString ReaderProgram();
// The reader a read with these waits runs: the waiting's own, or else
// ReaderProgram().
QString ReaderFor(const Waiting& waiting);
// The time limit a file of this size gets when the caller gives none.
int DefaultTimeLimitMs(qint64 fileSize);

} // namespace JetReader
