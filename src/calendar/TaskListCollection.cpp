// The collection of the calendar's task list (TaskListCollection.h).

#include "calendar/TaskListCollection.h"

#include "calendar/CalendarPredictions.h"
#include "calendar/TaskListRows.h"
#include "engine/CalendarColour.h"
#include "engine/CalendarFilter.h"
#include "engine/PredictionWindows.h"
#include "items/CalendarItemKey.h"
#include "items/cEvent.h"
#include "items/cOccurrence.h"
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
    "SELECT Id FROM Events WHERE EventStyle = ?1 AND IsArchived = 0 AND IsRecurrence = 0 AND "
    "(((SDate <= ?4 AND SDatePreset <> ?3) OR (SDatePreset = ?3)) AND "
    "((Status = ?2 AND ADatePreset <> ?3 AND ADate < ?5 AND ?4 = ?5) OR "
    "(Status = ?2 AND ADatePreset <> ?3 AND ADate >= ?4) OR "
    "(Status = ?2 AND ADatePreset = ?3) OR "
    "(Status <> ?2 AND ((ADate = ?4 AND ADatePreset <> ?3) OR (ArchiveDate = ?4))))) "
    "ORDER BY PriorityId, ADate, Id";

const char* const kWeekEvents =
    "SELECT Id FROM Events WHERE EventStyle = ?1 AND IsArchived = 0 AND IsRecurrence = 0 AND "
    "(((SDate <= ?7 AND SDatePreset <> ?3) OR (SDatePreset = ?3)) AND "
    "((Status = ?2 AND ADatePreset <> ?3 AND ADate < ?5 AND (?6 <= ?5 AND ?7 >= ?5)) OR "
    "(Status = ?2 AND ADatePreset <> ?3 AND ADate >= ?6) OR "
    "(Status = ?2 AND ADatePreset = ?3) OR "
    "(Status <> ?2 AND ((ADate >= ?6 AND ADate <= ?7 AND ADatePreset <> ?3) OR "
    "(ArchiveDate >= ?6 AND ArchiveDate <= ?7))))) "
    "ORDER BY PriorityId, ADate, Id";

// The pending occurrence of a recurring task stands as a stored task does;
// any other stored occurrence only on its date or archive date (in day mode
// only after today: up to today the pending one speaks for the task).
const char* const kDayOccurrences =
    "SELECT Id FROM Occurrences WHERE OccStyle = ?1 AND ((SDate <= ?4) AND "
    "((Status = ?2 AND IsNextTaskOccurrence <> 0 AND ADate < ?5 AND ?4 = ?5) OR "
    "(Status = ?2 AND IsNextTaskOccurrence <> 0 AND ADate >= ?4) OR "
    "(Status <> ?2 AND IsNextTaskOccurrence <> 0 AND ((ADate = ?4) OR (ArchiveDate = ?4))) OR "
    "(IsNextTaskOccurrence = 0 AND ((ADate = ?4) OR (ArchiveDate = ?4)) AND ?4 > ?5))) "
    "AND IsDeleted = 0 ORDER BY PriorityId, ADate, Id";

const char* const kWeekOccurrences =
    "SELECT Id FROM Occurrences WHERE OccStyle = ?1 AND ((SDate <= ?7) AND "
    "((Status = ?2 AND IsNextTaskOccurrence <> 0 AND ADate < ?5 AND (?6 <= ?5 AND ?7 >= ?5)) OR "
    "(Status = ?2 AND IsNextTaskOccurrence <> 0 AND ADate >= ?6) OR "
    "(Status <> ?2 AND IsNextTaskOccurrence <> 0 AND ((ADate >= ?6 AND ADate <= ?7) OR "
    "(ArchiveDate >= ?6 AND ArchiveDate <= ?7))) OR "
    "(IsNextTaskOccurrence = 0 AND ((ADate >= ?6 AND ADate <= ?7) OR "
    "(ArchiveDate >= ?6 AND ArchiveDate <= ?7))))) "
    "AND IsDeleted = 0 ORDER BY PriorityId, ADate, Id";

std::vector<int> IdsOf(db::Database& routine, const char* sql, const QVariantList& values)
{
    std::vector<int> ids;
    db::Query q(routine, QString::fromLatin1(sql), values);
    while (q.next())
        ids.push_back(q.toInt(0));
    return ids;
}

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
        const SortDatabase::Fill fill;

        // The day queries use the values up to t: a value bound to a number
        // the text does not hold is refused.
        QVariantList values{int(ItemTypeCode::Task), int(ItemStatus::Active), int(DatePreset::None),
                            period.CalendarDate, period.Today};
        if (period.WeekMode)
            values << period.Sunday << period.Saturday;
        const std::vector<int> eventIds = IdsOf(routine, period.WeekMode ? kWeekEvents : kDayEvents, values);
        const std::vector<int> occurrenceIds =
            IdsOf(routine, period.WeekMode ? kWeekOccurrences : kDayOccurrences, values);

        const CalendarFilter filter = CalendarFilter::ForViews(filterTicked);
        const CalendarColourSettings colours = CalendarColourSettings::OfOpenRoutine();
        const TaskListRows rows(TaskListRows::GoalTitle::First50);

        for (const int id : eventIds) {
            cEvent task;
            task.SetDefaults();
            task.FileName = file;
            task.Id = id;
            task.Load();
            if (task.Id <= 0 || !filter.Shows(task))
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

        for (const int id : occurrenceIds) {
            cOccurrence occurrence;
            occurrence.SetDefaults();
            occurrence.FileName = file;
            occurrence.Id = id;
            occurrence.Load();
            if (occurrence.Id <= 0)
                continue;
            cEvent task;
            task.SetDefaults();
            task.FileName = file;
            task.Id = occurrence.EventId;
            task.Load();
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
