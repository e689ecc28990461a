#include "engine/PredictionFrame.h"

#include "engine/PatternWalk.h"
#include "engine/PredictionPatternReader.h"
#include "engine/PredictionPatterns.h"
#include "engine/PredictionRefresh.h"
#include "engine/StoredOccurrenceDates.h"
#include "items/cEvent.h"
#include "items/cMonthly.h"
#include "platform/db/Database.h"
#include "services/OpenRoutinePort.h"
#include "services/cKVError.h"

#include <QtGlobal>
#include <algorithm>
#include <optional>

namespace PredictionFrame {

namespace {

// The walk of one event over the run's window, its dates that no stored row
// holds back gathered in dates (emptied first).
void Walk(const PredictionRun& run, const StoredOccurrenceDates& stored, const PredictedEvent& event,
          const QString& lastDayText, std::vector<DayNumber>& dates)
{
    dates.clear();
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
        std::vector<DayNumber> dates;

        if (const PredictionPatterns* patterns = PredictionRefresh::Patterns(routine, file, run.EventStyles)) {
            const auto asked = [&](short style) {
                return std::find(run.EventStyles.begin(), run.EventStyles.end(), style) != run.EventStyles.end();
            };
            for (const PredictedEvent& event : patterns->Events()) {
                if (!asked(event.EventStyle) || !shown(event))
                    continue;
                Walk(run, stored, event, patterns->LastDayText(), dates);
                for (const DayNumber date : dates)
                    sink(event, date);
            }
            patterns->ThrowFailure();
            return;
        }

        // Without a refresh the rows are walked as they are read; an event's
        // texts are read only when it has a date to hand out.
        PredictionPatternReader reader(routine, run.EventStyles);
        std::optional<QString> lastDayText;
        PredictedEvent event;
        while (reader.Next(event)) {
            if (!shown(event))
                continue;
            if (event.Pattern.kind() == RecurrencePattern::Kind::MonthlyOnDays && !lastDayText)
                lastDayText = cMonthly::LastDayText();
            Walk(run, stored, event, lastDayText.value_or(QString()), dates);
            if (dates.empty())
                continue;
            reader.ReadTexts(event);
            for (const DayNumber date : dates)
                sink(event, date);
        }
    });
}

} // namespace PredictionFrame
