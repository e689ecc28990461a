#pragma once
// A routine's identity: a random name made once, when the routine is made,
// and kept in its Preferences row (RoutineSchema::IdentityField). It tells
// a routine's rows from those of any other routine wherever they meet: the
// keys of the rows a handheld export sends begin with it, so a handheld
// that takes the exchange databases of several routines, of the same file
// name too, holds each one's rows apart. A copy the program makes of a
// routine into another file (Copy Routine, and a backup copy that Restore
// puts in the routine's place) gets a new one, so a copy whose ids are used
// again for other items never sends under the keys of its original. An
// older routine gets one at its next opening.

#include <QString>

namespace db {
class Database;
}

namespace RoutineIdentity {

// A new identity: 36 characters, never made twice.
QString Make();

// The routine's identity, read only: every routine the program opens has
// one (the opening's upgrade gives it). Throws what fails, and a failure
// for a routine without one.
QString Of(db::Database& routine);

// Gives a routine without an identity (the field missing or empty) one: the
// upgrade of an older routine, in the caller's transaction when there is
// one. A routine that has one keeps it. Throws what fails.
void Give(db::Database& routine);

// Gives the routine file at the path a new identity: a copy of a routine
// made into another file. A file that is no routine, or a routine made
// before routines had one, is left as it is (the opening gives it one).
// Throws what fails to write.
void Renew(const QString& path);

} // namespace RoutineIdentity
