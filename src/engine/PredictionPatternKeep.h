#pragma once
// The patterns a window keeps from one refresh of its predictions to the
// next (the calendar, for as long as it is open): read once, and read again
// only when the routine may have changed since (its change stamp moved:
// this program wrote to it or changed its tables, or another file took its
// name) or another routine is asked. A view switch or a date step then walks the
// kept patterns and reads only its window's stored rows.

#include "engine/PredictionPatterns.h"
#include "platform/db/ChangeStamp.h"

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
};
