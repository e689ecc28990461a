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

namespace {

// The walk of one event over the run's window, its dates that no stored row
// holds back added to dates.
void Walk(const PredictionRun& run, const StoredOccurrenceDates& stored, const PredictedEvent& event,
          const QString& lastDayText, std::vector<DayNumber>& dates)
{
    const RecurrencePattern& pattern = event.Pattern;
    PatternWalk::WalkFrom(pattern, pattern.SDate, run.First, run.Last, lastDayText, [&](DayNumber date) {
        // The stored dates were read for the window only.
        Q_ASSERT(date >= run.First && date <= run.Last);
        if (!stored.Holds(event.Id, date))
            dates.push_back(date);
        return true;
    });
}

} // namespace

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
        const auto shown = [&](const PredictedEvent& event) {
            if (!run.Filter.BoxTicked)
                return true;
            cEvent climber = event.ToEvent(file);
            return run.Filter.Shows(climber);
        };
        // Without a refresh the run reads the patterns for itself.
        std::optional<PredictionPatterns> own;
        PredictionPatterns* patterns = PredictionRefresh::Patterns(routine, file, run.EventStyles);
        if (!patterns)
            patterns = &own.emplace(PredictionPatterns::Read(routine, file, run.EventStyles));

        // The dates of every event first, then the texts of the events with
        // dates in one read, each handed out with its dates.
        const auto asked = [&](short style) {
            return std::find(run.EventStyles.begin(), run.EventStyles.end(), style) != run.EventStyles.end();
        };
        std::vector<DayNumber> dates;
        std::vector<size_t> handedOut;      // indexes of the events with dates
        std::vector<size_t> firstDate{0};   // into dates, for each of them and one past
        const std::vector<PredictedEvent>& events = patterns->Events();
        const auto handOut = [&](size_t n) {
            const PredictedEvent& event = events[handedOut[n]];
            for (size_t d = firstDate[n]; d < firstDate[n + 1]; ++d)
                sink(event, dates[d]);
        };
        const auto handOutWalked = [&] {
            if (run.WithTexts) {
                size_t n = 0;
                patterns->WithTexts(routine, handedOut, [&](size_t) { handOut(n++); });
            } else {
                for (size_t n = 0; n < handedOut.size(); ++n)
                    handOut(n);
            }
        };
        try {
            for (size_t i = 0; i < events.size(); ++i) {
                const PredictedEvent& event = events[i];
                if (!asked(event.EventStyle) || !shown(event))
                    continue;
                const size_t before = dates.size();
                Walk(run, stored, event,
                     event.Pattern.kind() == RecurrencePattern::Kind::MonthlyOnDays ? patterns->LastDayText() : QString(),
                     dates);
                if (dates.size() == before)
                    continue;
                handedOut.push_back(i);
                firstDate.push_back(dates.size());
            }
        } catch (...) {
            // A walk that fails ends the run; the events walked before it
            // are handed out first.
            handOutWalked();
            throw;
        }
        handOutWalked();
        patterns->ThrowFailure();
    });
}

} // namespace PredictionFrame
