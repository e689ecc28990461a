#pragma once
// The hold this program keeps on the routine it has open, for as long as it
// is open: a lock file beside the routine's file ("Plan.vtr.lock") naming
// this process, its program and machine. Another program, of another user
// or on another machine sharing the folder, is refused the routine while it
// is held; a lock whose holder died (killed, crashed) on this machine is
// taken over, and so is one that does not say who holds it (a holder killed
// while writing it, a garbled file) once no live program keeps it: older
// than a few seconds, or sooner where the system shows no holder here.
// Every name of one file meets the same hold: a symbolic link or a linked
// folder leads to the same lock file, and the holder also keeps the
// system's lock on the routine's file itself, which a hard link (a second
// name with no lock file beside it) meets. The database layer's own lock
// lasts one operation only, so it cannot keep a second program from
// reading the routine between two of them and later writing back what it
// read.

#include <QString>

namespace RoutineLock {

// The lock file of a routine: beside the file the routine's path names,
// symbolic links followed, under that file's name.
QString LockPath(const QString& theRoutine);

enum class Taken {
    Held,           // held by this process now (also when it already was)
    HeldElsewhere,  // another program holds it, under this name or another
    // Its file has more than one name, and the file system refuses the
    // system's lock on it: nothing would keep the other names out.
    Unguarded,
};
// Takes the routine for this process, letting go of any other routine this
// process held. A folder where no lock file can be made (the opening's own
// writes will fail there) does not refuse the routine: Held. Nor does a
// file system that refuses the system's lock on a file of one name, which
// the lock file beside that name guards.
Taken Take(const QString& theRoutine);
// Extends the hold to the file about to take the held routine's name (its
// compacted copy), before it does, so that no moment leaves the name's file
// unheld. Kept, with the hold on the file it replaces, until Release.
void HoldReplacement(const QString& theFile);
// Lets go of the routine this process holds, if any.
void Release();
// The number of the hold this process keeps now, new with every hold Take
// takes (every opening of a routine), so that what is kept of one opening
// is known from a later one of the same file; 0 while none is held.
quint64 Number();
// The routine this process holds, as it was named to Take; empty when none.
QString Held();
// Whether this process holds the routine, under whatever name.
bool IsHeldHere(const QString& theRoutine);
// Whether another program holds the routine now: its lock is there and not
// stale, or the routine's file is held under another of its names. Reads
// the locks; changes no file.
bool HeldElsewhere(const QString& theRoutine);

// The message for a routine another program holds: the file, the program,
// process and machine that hold it when the lock says so, and how to free
// a lock left by a program that no longer runs.
QString LockedPrompt(const QString& theRoutine);
QString LockedTitle();
// Shows that message.
void ShowLocked(const QString& theRoutine);

} // namespace RoutineLock
