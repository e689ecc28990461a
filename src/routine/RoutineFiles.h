#pragma once
// The files a routine lives in besides itself, and the moves that keep its
// name holding a whole routine at every moment: the work files of creation,
// restore and compaction beside it, the kept routine (".rto"), the backup
// folder; the limit a routine's name must keep so that every one of them
// can be made; and whether the routine may be written at all.

#include <QString>
#include <QStringList>

#include <exception>

namespace db {
class KnownTables;
}

namespace RoutineFiles {

// The work file a creation builds the routine in before it takes the
// routine's name ("Plan.vtr.create~").
QString CreationWorkPath(const QString& theRoutine);
// The work file a restore copies the chosen backup into ("Plan.vtr.restore~").
QString RestoreWorkPath(const QString& theRoutine);
// The compaction's work file beside the routine ("Plan.vtr.compact~").
QString CompactionWorkPath(const QString& theRoutine);

// The longest file name, in bytes, a routine may have so that its journal,
// its work files with their journals, its kept routine and its backup
// folder and copies all fit the file system's limit on a name.
int LongestRoutineName(const QString& theFolder);
// Whether the routine's file name (and so every name made from it) fits.
bool NameFits(const QString& theRoutine);

// Whether the program may not write the routine: the file or its folder
// (which takes the journal and the work files) is read-only, by its
// permission bits or for this user.
bool IsReadOnly(const QString& theRoutine);

// Whether the file passes the engine's quick integrity check (every page
// and record well formed); a file that cannot be read at all does not.
// Reads the file, writes nothing; costs a read of the whole file.
bool PassesQuickCheck(const QString& theRoutine);

// Whether the file is a database of the engine (its header says so) that is
// damaged where an opening looks first: shorter than its header says, or
// with a schema that cannot be read. Such a file is a damaged routine, not
// another kind of file. A file in write-ahead-log mode is not damaged: no
// routine is kept in that mode, so it is another program's. Reads the
// header and the schema, writes nothing.
bool IsDamaged(const QString& theRoutine);

// What the look at a file before it is opened found.
enum class Shape {
    // Every table of a routine there, each in a shape this program made,
    // and its one Preferences row.
    Whole,
    // A table of a routine or its Preferences row missing, a trigger, a
    // view or a table of a routine's in a shape this program never made, or
    // part of what the look reads damaged: a routine that lost part of
    // itself, or that another program changed, which no opening step may
    // write to.
    Damaged,
    // The look could not read the file, and so cannot tell: the disk or
    // the temporary folder is full; the file or its folder cannot be
    // reached; or it failed in another way.
    NoRoom,
    Unreachable,
    NotChecked,
};

// Looks at a file that holds the tables by which a routine is known. Only
// Whole lets the file be opened: a look that could not read it answers
// why, never Whole. Reads the schema and the row count, in memory (no
// temporary file), writes nothing.
Shape CheckShape(const QString& theRoutine);
// The same for a file of another kind made of routine tables (an import
// file): whether it holds each of theTables, each of theShapes in its
// shape, and its one Preferences row.
Shape CheckShape(const QString& theFile, const QStringList& theTables, const db::KnownTables& theShapes);

// The file a routine's path names: a symbolic link (or a chain of them)
// gives the file at its end, so that a rename over it replaces that file
// and keeps the link; any other path, a link that leads nowhere included,
// is answered as given.
QString Resolved(const QString& theRoutine);

// Whether a failure is a full disk (or a user's disk quota used up): the
// engine's disk-full error, or a file step that found no room.
bool IsDiskFull(const std::exception_ptr& theFailure);
// The same for a failure known by its number.
bool IsDiskFull(int theNumber);
// Throws the failure of a file step that found no room for thePath.
[[noreturn]] void FailDiskFull(const QString& thePath);
// Free bytes for this user on the file system that holds the folder; -1
// when it cannot be told.
qint64 FreeBytes(const QString& theFolder);

// Makes a file's data, and a folder's entries, durable.
void SyncFile(const QString& thePath);
void SyncFolder(const QString& theFolder);

// Gives the finished work file the routine's name, never replacing a file
// that is already there (throws ErrDatabaseExists then), and makes the new
// name durable.
void MoveIntoPlace(const QString& theWork, const QString& theRoutine);
// Renames the finished work file over the routine in one step, so the name
// holds the old file or the new one at every moment; durable afterwards.
void ReplaceWith(const QString& theWork, const QString& theRoutine);
// Gives a second name to the routine's file (a hard link), or where the file
// system has no links, a durable copy under that name made through a work
// file; the target is replaced in one step.
void KeepAs(const QString& theRoutine, const QString& theKept);

// Removes a file with the journal SQLite may have left beside it.
void RemoveWithJournal(const QString& thePath);

} // namespace RoutineFiles
