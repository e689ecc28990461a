/*
 * Loads events and recurrences by filling in a fresh object's keys and letting it load itself, and
 * opens the file that a copy holds.
 */
#include "items/EventBranch.h"

#include "items/cEvent.h"
#include "items/cRecurrence.h"

namespace EventBranch {

cEvent Loaded(const QString& file, int id)
{
    cEvent e;
    e.SetDefaults();
    // Set after SetDefaults, which could otherwise overwrite them, and before Load, which takes no
    // arguments.
    e.FileName = file;
    e.Id = id;
    e.Load();
    return e;
}

cRecurrence RecurrenceOf(const cEvent& e)
{
    cRecurrence r;
    r.SetDefaults();
    r.FileName = e.FileName;
    r.EventId = e.Id;
    r.EventStyle = e.EventStyle;
    r.LoadFromEventId();
    return r;
}

db::Database HoldFile(const QString& file)
{
    try {
        return db::Database::open(file);
    } catch (const db::DbError&) {
        return {};
    }
}

} // namespace EventBranch
