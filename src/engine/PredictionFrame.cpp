#include "engine/PredictionFrame.h"

#include "engine/PatternWalk.h"
#include "engine/PredictionPatterns.h"
#include "engine/PredictionRefresh.h"
#include "engine/StoredOccurrenceDates.h"
#include "items/cEvent.h"
#include "platform/db/Database.h"
#include "services/OpenRoutinePort.h"
#include "services/cKVError.h"

#include <QtGlobal>
#include <algorithm>
#include <optional>

namespace PredictionFrame {

bool Run(const PredictionRun& run, const PredictionSink& sink)
{
    return Trap(run.TraceLabel, [&] {
        if (run.EventStyles.empty() || run.First > run.Last)
            return;
        const QString file = OpenRoutinePort::current().FileName();
        db::Database routine = db::Database::open(file);
        // Read before the first date is handed out: a date is never emitted
        // unchecked.
        const StoredOccurrenceDates stored =
            StoredOccurrenceDates::Read(routine, run.EventStyles, run.First, run.Last);

        std::optional<PredictionPatterns> own;
        const PredictionPatterns* patterns = PredictionRefresh::Patterns(routine, file, run.EventStyles);
        if (!patterns) {
            own = PredictionPatterns::Read(routine, file, run.EventStyles);
            patterns = &*own;
        }
        const auto asked = [&](short style) {
            return std::find(run.EventStyles.begin(), run.EventStyles.end(), style) != run.EventStyles.end();
        };
        for (const PredictedEvent& event : patterns->Events()) {
            if (!asked(event.EventStyle))
                continue;
            if (run.Filter.BoxTicked) {
                cEvent climber = event.ToEvent(file);
                if (!run.Filter.Shows(climber))
                    continue;
            }
            const RecurrencePattern& pattern = event.Pattern;
            PatternWalk::WalkFrom(pattern, pattern.SDate, run.First, run.Last, patterns->LastDayText(),
                                  [&](DayNumber date) {
                                      // The stored dates were read for the window only.
                                      Q_ASSERT(date >= run.First && date <= run.Last);
                                      if (!stored.Holds(event.Id, date))
                                          sink(event, date);
                                      return true;
                                  });
        }
        patterns->ThrowFailure();
    });
}

} // namespace PredictionFrame
