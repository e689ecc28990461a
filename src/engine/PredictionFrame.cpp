#include "engine/PredictionFrame.h"

#include "engine/PatternWalk.h"
#include "engine/StoredOccurrenceDates.h"
#include "items/cEvent.h"
#include "items/cMonthly.h"
#include "items/cRecurrence.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/RowMap.h"
#include "schema/ItemTypes.h"
#include "services/OpenRoutinePort.h"
#include "services/cKVError.h"

#include <QStringList>
#include <QtGlobal>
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

        QStringList marks;
        QVariantList params;
        for (const short style : run.EventStyles) {
            marks << QStringLiteral("?");
            params << int(style);
        }
        params << int(ItemStatus::Active);
        // Each event with the first Recurrences row of its Id, the row a load
        // by EventId takes; the join leaves out an event without one.
        const auto& eventColumns = cEvent::Columns();
        const auto& recurrenceColumns = cRecurrence::Columns();
        db::Query q(routine,
                    QStringLiteral("SELECT %1, %2 FROM Events e JOIN Recurrences r ON r.Id = (SELECT MIN(Id) "
                                   "FROM Recurrences WHERE EventId = e.Id) WHERE e.EventStyle IN (%3) AND "
                                   "e.Status = ? AND e.IsArchived = 0 AND e.IsRecurrence <> 0 ORDER BY e.Id")
                        .arg(eventColumns.selectList(QStringLiteral("e")),
                             recurrenceColumns.selectList(QStringLiteral("r")), marks.join(QStringLiteral(", "))),
                    params);
        const int recurrenceFirst = 1 + int(eventColumns.columns().size());
        std::optional<QString> lastDayText;
        while (q.next()) {
            cEvent event;
            event.SetDefaults();
            event.FileName = file;
            qint64 key = 0;
            eventColumns.read(q, 0, event, key);
            event.Id = int(key);
            cRecurrence recurrence;
            recurrence.SetDefaults();
            recurrence.FileName = file;
            recurrenceColumns.read(q, recurrenceFirst, recurrence, key);
            recurrence.Id = int(key);
            recurrence.EventStyle = event.EventStyle;

            if (!run.Filter.Shows(event))
                continue;
            if (recurrence.Pattern.kind() == RecurrencePattern::Kind::MonthlyOnDays && !lastDayText)
                lastDayText = cMonthly::LastDayText();
            const RecurrencePattern& pattern = recurrence.Pattern;
            PatternWalk::WalkFrom(pattern, pattern.SDate, run.First, run.Last, lastDayText.value_or(QString()),
                                  [&](DayNumber date) {
                                      // The stored dates were read for the window only.
                                      Q_ASSERT(date >= run.First && date <= run.Last);
                                      if (!stored.Holds(event.Id, date))
                                          sink(event, recurrence, date);
                                      return true;
                                  });
        }
    });
}

} // namespace PredictionFrame
