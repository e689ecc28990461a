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

// Notes in the open exchange database that the routine sends rows into
// it: its identity, and the count of stored changes its file has reached
// (which only grows), in the caller's transaction. Throws what fails.
void NoteSender(db::Database& exchange, db::Database& routine);

// Whether the routine at the path is behind what it sent: the exchange
// database beside it holds a sending of the routine's identity from a file
// that had stored more changes than this one has. Such a routine is an
// older copy of it put back in its place (by hand: the program's own
// restore gives the copy a new identity), whose ids would be handed out
// again for other items under the keys of rows already sent. Reads only;
// false where nothing can be told (no exchange database, no identity, a
// file that cannot be read).
bool IsBehindItsSendings(db::Database& routine, const QString& routinePath);

// Gives the routine a new identity, in the caller's transaction. Throws
// what fails.
void Renew(db::Database& routine);

// Gives the routine file at the path a new identity: a copy of a routine
// made into another file. A file that is no routine, or a routine made
// before routines had one, is left as it is (the opening gives it one).
// Throws what fails to write.
void Renew(const QString& path);

} // namespace RoutineIdentity
