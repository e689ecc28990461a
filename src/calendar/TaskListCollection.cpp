// The collection of the calendar's task list (TaskListCollection.h).

#include "calendar/TaskListCollection.h"

#include "calendar/CalendarPredictions.h"
#include "calendar/TaskListRows.h"
#include "engine/CalendarColour.h"
#include "engine/CalendarFilter.h"
#include "engine/PredictionWindows.h"
#include "engine/StoredOccurrences.h"
#include "items/CalendarItemKey.h"
#include "items/ItemRows.h"
#include "items/cEvent.h"
#include "items/cOccurrence.h"
#include "platform/FeedbackPort.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "routine/SortDatabase.h"
#include "schema/ItemTypes.h"
#include "services/OpenRoutinePort.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"

#include <vector>

namespace TaskListCollection {

namespace {

// The queries' values, bound by number: ?1 the task style, ?2 the active
// status, ?3 "no date" (DatePreset 0), ?4 d, ?5 t, ?6 s, ?7 e. A stored
// task qualifies when its start date allows it and it is active and due in
// or after the period (or overdue while the period holds today, or
// undated), or done and due or archived in the period.
const char* const kDayEvents =
    "WHERE EventStyle = ?1 AND IsArchived = 0 AND IsRecurrence = 0 AND "
    "(((SDate <= ?4 AND SDatePreset <> ?3) OR (SDatePreset = ?3)) AND "
    "((Status = ?2 AND ADatePreset <> ?3 AND ADate < ?5 AND ?4 = ?5) OR "
    "(Status = ?2 AND ADatePreset <> ?3 AND ADate >= ?4) OR "
    "(Status = ?2 AND ADatePreset = ?3) OR "
    "(Status <> ?2 AND ((ADate = ?4 AND ADatePreset <> ?3) OR (ArchiveDate = ?4))))) "
    "ORDER BY PriorityId, ADate, Id";

const char* const kWeekEvents =
    "WHERE EventStyle = ?1 AND IsArchived = 0 AND IsRecurrence = 0 AND "
    "(((SDate <= ?7 AND SDatePreset <> ?3) OR (SDatePreset = ?3)) AND "
    "((Status = ?2 AND ADatePreset <> ?3 AND ADate < ?5 AND (?6 <= ?5 AND ?7 >= ?5)) OR "
    "(Status = ?2 AND ADatePreset <> ?3 AND ADate >= ?6) OR "
    "(Status = ?2 AND ADatePreset = ?3) OR "
    "(Status <> ?2 AND ((ADate >= ?6 AND ADate <= ?7 AND ADatePreset <> ?3) OR "
    "(ArchiveDate >= ?6 AND ArchiveDate <= ?7))))) "
    "ORDER BY PriorityId, ADate, Id";

} // namespace

Period Period::Of(short currentView, DayNumber calendarDate, DayNumber today)
{
    Period p;
    p.WeekMode = currentView == 3;
    p.CalendarDate = calendarDate;
    p.Today = today;
    p.Sunday = PredictionWindows::SundayOnOrBefore(calendarDate);
    p.Saturday = p.Sunday + 6;
    return p;
}

QString Title()
{
    return cTranslator().GetTranslatedContents(QStringLiteral("frmCal.TaskListTitle"));
}

bool LoadCalendarTasks(const Period& period, bool filterTicked)
{
    return Trap("frmCalendar - LoadCalendarTasks", [&] {
        SortDatabase::Prepare(false);
        const QString file = OpenRoutinePort::current().FileName();
        db::Database routine = db::Database::open(file);
        const SortDatabase::Fill fill(false);

        // The day queries use the values up to t: a value bound to a number
        // the text does not hold is refused.
        QVariantList values{int(ItemTypeCode::Task), int(ItemStatus::Active), int(DatePreset::None),
                            period.CalendarDate, period.Today};
        if (period.WeekMode)
            values << period.Sunday << period.Saturday;
        std::vector<cEvent> tasks =
            ReadItemRows<cEvent>(routine, QStringLiteral("e"),
                                 QStringLiteral("SELECT %1 FROM Events e ")
                                     + QString::fromLatin1(period.WeekMode ? kWeekEvents : kDayEvents),
                                 values);
        const DayNumber first = period.WeekMode ? period.Sunday : period.CalendarDate;
        const DayNumber last = period.WeekMode ? period.Saturday : period.CalendarDate;
        std::vector<Occurrences::StoredOccurrence> occurrences =
            Occurrences::StoredForTaskList(routine, first, last, period.Today).ReadAll();

        const CalendarFilter filter = CalendarFilter::ForViews(filterTicked);
        const CalendarColourSettings colours = CalendarColourSettings::OfOpenRoutine();
        const TaskListRows rows(TaskListRows::GoalTitle::First50);

        for (cEvent& task : tasks) {
            if (!filter.Shows(task))
                continue;
            SortListRow row = rows.Row(CalendarItemKey::Write(CalendarItemKey::Kind::Task, task.Id,
                                                              CalendarItemKey::Spacing::Joined),
                                       rows.TextsOf(task),
                                       task.IsDated() ? std::optional<DayNumber>(task.ADate) : std::nullopt);
            row.Status = task.Status;
            row.PriorityId = task.PriorityId;
            row.ItemColor = CalendarColour({CalendarItemKind::StoredEvent, task.Status, task.ADate,
                                            task.ADatePreset, task.ItemColor},
                                           colours);
            SortDatabase::AddTo(row);
        }

        for (Occurrences::StoredOccurrence& stored : occurrences) {
            const cOccurrence& occurrence = stored.Occurrence;
            cEvent& task = stored.Event;
            // An occurrence whose task is gone stands under a task at its
            // defaults, after the beep of the task's load that finds no row.
            if (!stored.EventFound)
                FeedbackPort::current().beep();
            if (!filter.Shows(task))
                continue;
            // The occurrence's own text under its task's lines.
            const TaskRowTexts texts{TaskListRows::OneLine(occurrence.Contents), rows.SubLine(task)};
            SortListRow row = rows.Row(CalendarItemKey::Write(CalendarItemKey::Kind::StoredOccurrence, occurrence.Id,
                                                              CalendarItemKey::Spacing::Joined),
                                       texts, occurrence.ADate);
            row.Status = occurrence.Status;
            row.PriorityId = occurrence.PriorityId;
            row.IsRecurring = true;
            row.IsException = occurrence.IsException;
            row.IsPerformance = occurrence.PerformanceTrack;
            row.ItemColor = CalendarColour({CalendarItemKind::StoredOccurrence, occurrence.Status, occurrence.ADate,
                                            0, occurrence.ItemColor},
                                           colours);
            SortDatabase::AddTo(row);
        }

        if (period.WeekMode) {
            if (PredictionWindows::WeekTasks(period.CalendarDate, period.Today).Runs)
                CalendarPredictions::PredictWeekViewTaskRecurrences(filterTicked);
        } else if (period.CalendarDate > period.Today) {
            CalendarPredictions::PredictDayViewTaskRecurrences(filterTicked);
        }
    });
}

} // namespace TaskListCollection
