#pragma once
// The hold this program keeps on the routine it has open, for as long as it
// is open: a lock file beside the routine ("Plan.vtr.lock") naming this
// process and machine. Another program, of another user or on another
// machine sharing the folder, is refused the routine while it is held; a
// lock whose holder died (killed, crashed) on this machine is taken over.
// The database layer's own lock lasts one operation only, so it cannot keep
// a second program from reading the routine between two of them and later
// writing back what it read.

#include <QString>

namespace RoutineLock {

// The lock file of a routine.
QString LockPath(const QString& theRoutine);

// Takes the routine for this process, letting go of any other routine this
// process held. True when it is held now (also when it already was); false
// when another program holds it. A folder where no lock file can be made
// (the opening's own writes will fail there) does not refuse the routine.
bool Take(const QString& theRoutine);
// Lets go of the routine this process holds, if any.
void Release();
// The routine this process holds; empty when none.
QString Held();
// Whether another program holds the routine now. Takes over a stale lock.
bool HeldElsewhere(const QString& theRoutine);

} // namespace RoutineLock
