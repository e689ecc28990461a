#pragma once
// The engine's LIKE with letter case ignored for every letter, not only A
// to Z (SQLite's own LIKE folds ASCII alone). Installed on every connection,
// for LIKE with and without ESCAPE.

#include <QString>

struct sqlite3;

namespace db {

// Whether text matches a LIKE pattern: "%" any run of characters, "_" one
// character, the escape character (none when null) taking the next one as
// itself. Case is ignored by folding each character on its own (Unicode's
// simple case folding): "É" matches "é", "ß" does not match "SS".
bool LikeMatches(const QString& pattern, const QString& text, QChar escape = QChar());

void InstallUnicodeLike(sqlite3* handle);

} // namespace db
