#pragma once
// The patterns a window keeps from one refresh of its predictions to the
// next (the calendar, for as long as it is open): read once, and looked at
// again only when the routine may have changed since (its change stamp or
// its log of changed rows moved). Then only the events whose Events or
// Recurrences rows this program added, changed or removed since are read
// again; all of them when the log cannot name them (a rollback, a long
// bulk write), when the tables changed, another program wrote the file,
// another file took the routine's name or another routine is asked. A view
// switch or a date step walks the kept patterns and reads only its
// window's stored rows.

#include "engine/PredictionPatterns.h"
#include "platform/db/ChangeStamp.h"
#include "platform/db/RowChanges.h"

#include <optional>

class PredictionPatternKeep {
public:
    // The patterns of tasks and appointments of the routine at file, kept
    // or read anew. Throws as PredictionPatterns::Read does.
    PredictionPatterns& Patterns(db::Database& routine, const QString& file);
    // Lets go of the patterns.
    void Clear() { m_patterns.reset(); }

private:
    std::optional<PredictionPatterns> m_patterns;
    db::ChangeStamp m_stamp;
    db::RowChangeMark m_mark;
};
