#pragma once
// Stored passwords of routines and import files: a salted slow hash
// (Argon2id) of the case-folded text, so the check ignores letter case and
// the password cannot be read back. An empty stored value means no password.

#include <QString>

namespace PasswordHash {

// The text to store for a password; "" for the empty password.
QString Store(const QString& plain);
// Whether the typed text is the stored password. Fails closed: a stored
// value that cannot be read never matches.
bool Check(const QString& typed, const QString& stored);
// Whether a password is set.
bool IsSet(const QString& stored);
// Whether a stored value can be checked at all (empty or a valid hash).
bool IsReadable(const QString& stored);

} // namespace PasswordHash
