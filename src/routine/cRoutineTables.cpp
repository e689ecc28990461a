// The table creators of a routine: one per table, each appending the table
// declared in RoutineSchema to a database that is being created.

#include "routine/RoutineSchema.h"
#include "routine/cRoutine.h"

#include "platform/db/Database.h"
#include "services/cKVError.h"

namespace {

// The table is written in one statement, so a failure never leaves part of
// it in the file; its indexes follow it.
bool appendTable(db::Database& db, const RoutineSchema::RoutineTable& table)
{
    // The answer to the caller is what Trap makes of this block. The label comes from the table's
    // own declaration, so the creators below need no text of their own.
    return Trap(table.traceLabel, [&] {
        // The table goes in before its indexes because an index can only be made on a table that
        // exists.
        db.appendTable(table.def);
        // The indexes are looked up by the table's name, so a table for which the schema lists
        // none gets none. A throw from createIndex ends the loop with the table already appended.
        for (const auto& index : RoutineSchema::IndexesOf(table.def.name()))
            db.createIndex(index.table, index.columns);
    });
}

} // namespace

// These creators use no member of the routine: they write to the database they are given and pass
// on the answer of appendTable. The columns and indexes are declared in RoutineSchema, so a change
// to a table is made there.
bool cRoutine::NewLogInfoTable(db::Database& db) { return appendTable(db, RoutineSchema::LogInfo()); }
bool cRoutine::NewPrioritiesTable(db::Database& db) { return appendTable(db, RoutineSchema::Priorities()); }
bool cRoutine::NewTimesTable(db::Database& db) { return appendTable(db, RoutineSchema::Times()); }
bool cRoutine::NewGoalsTable(db::Database& db) { return appendTable(db, RoutineSchema::Goals()); }
bool cRoutine::NewEventsTable(db::Database& db) { return appendTable(db, RoutineSchema::Events()); }
bool cRoutine::NewRecurrencesTable(db::Database& db) { return appendTable(db, RoutineSchema::Recurrences()); }
bool cRoutine::NewOccurrencesTable(db::Database& db) { return appendTable(db, RoutineSchema::Occurrences()); }
bool cRoutine::NewEnhancementsTable(db::Database& db) { return appendTable(db, RoutineSchema::Enhancements()); }
bool cRoutine::NewChallengesTable(db::Database& db) { return appendTable(db, RoutineSchema::Challenges()); }
bool cRoutine::NewRequirementsTable(db::Database& db) { return appendTable(db, RoutineSchema::Requirements()); }
bool cRoutine::NewResourcesTable(db::Database& db) { return appendTable(db, RoutineSchema::Resources()); }
bool cRoutine::NewJournalTable(db::Database& db) { return appendTable(db, RoutineSchema::Journal()); }
bool cRoutine::NewJournalTopicsTable(db::Database& db) { return appendTable(db, RoutineSchema::JournalTopics()); }
// The schema's functions for the three daily review tables shorten the prefix to DR.
bool cRoutine::NewDailyReviewSessionsTable(db::Database& db) { return appendTable(db, RoutineSchema::DRSessions()); }
bool cRoutine::NewDailyReviewStepsTable(db::Database& db) { return appendTable(db, RoutineSchema::DRSteps()); }
bool cRoutine::NewDailyReviewResultsTable(db::Database& db) { return appendTable(db, RoutineSchema::DRResults()); }
bool cRoutine::NewScratchPadTable(db::Database& db) { return appendTable(db, RoutineSchema::ScratchPad()); }
bool cRoutine::NewExportLinkTable(db::Database& db) { return appendTable(db, RoutineSchema::ExportLinks()); }
