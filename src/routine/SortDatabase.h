#pragma once
// The sort database: a scratch file in which the calendar's task list
// (table SortList) and the list view (table SortList2) let the engine sort
// their rows. It can be rebuilt at any time, so it lives in the user's cache
// folder; cRoutine's SortList operations fill it.

#include <QString>

namespace SortDatabase {

// The file's place: the user's cache folder and "Vantrel2008.srt".
QString DefaultPath();

// Whether the file at the path holds SortList and SortList2 with their
// declared fields. A file that cannot be read as a database does not.
// Throws when another process holds the file.
bool HasItsTables(const QString& path);

} // namespace SortDatabase
