// The export manager's four lists of stored rows (ExportManager.h).

#include "engine/CalendarFilter.h"
#include "engine/PredictionWindows.h"
#include "engine/StoredOccurrences.h"
#include "export/ExportManager.h"
#include "items/CalendarItemKey.h"
#include "items/ItemHierarchy.h"
#include "items/cEvent.h"
#include "items/cOccurrence.h"
#include "platform/FeedbackPort.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/RowMap.h"
#include "schema/ItemTypes.h"
#include "schema/RoutinePreferences.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace {

// A stored task stands on a day or week [?3, ?4] (today ?5) when it has
// started and is active and due in or after it (overdue while it holds
// today, or without a due date), or done and due or settled in it. ?1 the
// task style, ?2 the active status, ?6 "no date". The day list's terms are
// the week's with both ends on the day.
const char* const kTasks =
    "WHERE e.EventStyle = ?1 AND e.IsArchived = 0 AND e.IsRecurrence = 0 AND "
    "(((e.SDate <= ?4 AND e.SDatePreset <> ?6) OR (e.SDatePreset = ?6)) AND "
    "((e.Status = ?2 AND e.ADatePreset <> ?6 AND e.ADate < ?5 AND (?3 <= ?5 AND ?4 >= ?5)) OR "
    "(e.Status = ?2 AND e.ADatePreset <> ?6 AND e.ADate >= ?3) OR "
    "(e.Status = ?2 AND e.ADatePreset = ?6) OR "
    "(e.Status <> ?2 AND ((e.ADate >= ?3 AND e.ADate <= ?4 AND e.ADatePreset <> ?6) OR "
    "(e.ArchiveDate >= ?3 AND e.ArchiveDate <= ?4))))) "
    "ORDER BY e.PriorityId, e.ADate, e.Id";

// A recurring task's stored rows: its pending row as a stored task with a
// due date; any other row on its date or settling day, in a day list only
// after today (?7: the list is one day). A row's own start date counts
// only where it has one. Each branch is found through an index: the active
// pending rows among a task's next occurrences by state and kind, the rest
// by their date or by the date they were settled.
#define VANTREL_SETTLED_TASK_ROW \
    "o.OccStyle = ?1 AND ((o.Status <> ?2 AND o.IsNextTaskOccurrence <> 0) OR " \
    "(o.IsNextTaskOccurrence = 0 AND (?7 = 0 OR ?3 > ?5)))"
const char* const kTaskOccurrences =
    "WHERE o.IsDeleted = 0 AND ((o.SDate <= ?4 AND o.IsSDate <> 0) OR (o.IsSDate = 0)) AND ("
    "(o.Status = ?2 AND o.OccStyle = ?1 AND o.IsNextTaskOccurrence <> 0 AND "
    "((o.ADate < ?5 AND (?3 <= ?5 AND ?4 >= ?5)) OR o.ADate >= ?3)) OR "
    "(o.ADate >= ?3 AND o.ADate <= ?4 AND " VANTREL_SETTLED_TASK_ROW ") OR "
    "(o.ArchiveDate >= ?3 AND o.ArchiveDate <= ?4 AND " VANTREL_SETTLED_TASK_ROW ")) "
    "ORDER BY o.PriorityId, o.ADate, o.Id";
#undef VANTREL_SETTLED_TASK_ROW

// A stored task, appointment or occurrence as its list shows it: the
// columns of its row, and for the filter the links of its event.
struct ListedRow {
    qint32 Id = 0;
    QString Contents;
    DayNumber ADate = 0;
    bool Dated = true;
    bool ExportedToPalm = false;
    bool ExportedToOutlook = false;
    bool ExportedToAct = false;
    // The event: itself, or the occurrence's.
    qint32 EventId = 0;
    qint32 ParentId = 0;
    short ParentType = 0;
    bool EventFound = true;
};

struct StoredRows {
    std::vector<ListedRow> Events;
    std::vector<ListedRow> Occurrences;
};

// The events of the statement (which selects "%1" from Events e), each
// read as its load would leave the columns its list shows and no other.
std::vector<ListedRow> ReadListedEvents(db::Database& routine, const QString& sql, const QVariantList& params)
{
    const auto& map = cEvent::Columns();
    static const std::vector<size_t> shown = map.part({"Event", "ADate", "ADatePreset", "ExportedToPalm",
                                                       "ExportedToOutlook", "ExportedToAct", "ParentId", "ParentType"});
    cEvent blank;
    blank.SetDefaults();
    blank.FileName = routine.path();
    std::vector<ListedRow> rows;
    db::Query q(routine, sql.arg(map.selectList(QStringLiteral("e"), shown)), params);
    while (q.next()) {
        cEvent event = blank;
        qint64 key = 0;
        map.readPart(q, 0, event, key, shown);
        ListedRow& row = rows.emplace_back();
        row.Id = row.EventId = qint32(key);
        row.Contents = std::move(event.Contents);
        row.ADate = event.ADate;
        row.Dated = event.IsDated();
        row.ExportedToPalm = event.ExportedToPalm;
        row.ExportedToOutlook = event.ExportedToOutlook;
        row.ExportedToAct = event.ExportedToAct;
        row.ParentId = event.ParentId;
        row.ParentType = event.ParentType;
    }
    return rows;
}

// The stored occurrences that the statement's "WHERE ..." (on Occurrences
// o) selects, each with the links of its event, read as the two loads would
// leave the columns the list shows and no other. An occurrence whose event
// is gone carries the links of an event at its defaults with Id -1, as a
// load that finds no row leaves it.
std::vector<ListedRow> ReadListedOccurrences(db::Database& routine, const QString& where, const QVariantList& params)
{
    std::vector<ListedRow> rows;
    Occurrences::StoredCursor stored(routine, where, params, Occurrences::StoredDetail::Listed);
    while (stored.Next()) {
        Occurrences::StoredOccurrence& read = stored.Row();
        ListedRow& row = rows.emplace_back();
        row.Id = read.Occurrence.Id;
        row.Contents = std::move(read.Occurrence.Contents);
        row.ADate = read.Occurrence.ADate;
        row.ExportedToPalm = read.Occurrence.ExportedToPalm;
        row.ExportedToOutlook = read.Occurrence.ExportedToOutlook;
        row.ExportedToAct = read.Occurrence.ExportedToAct;
        row.EventFound = read.EventFound;
        row.EventId = read.Event.Id;
        row.ParentId = read.Event.ParentId;
        row.ParentType = read.Event.ParentType;
    }
    return rows;
}

StoredRows ReadAppointments(db::Database& routine, DayNumber first, DayNumber last, bool week)
{
    StoredRows rows;
    rows.Events = ReadListedEvents(
        routine,
        QStringLiteral("SELECT %1 FROM Events e WHERE e.EventStyle = ? AND e.IsArchived = 0 AND e.ADate >= ? AND "
                       "e.ADate <= ? AND e.IsRecurrence = 0 ORDER BY e.ADate, e.PriorityId, e.Id"),
        {int(ItemTypeCode::Appointment), first, last});
    // The day's occurrences in the order they were stored.
    rows.Occurrences = ReadListedOccurrences(
        routine,
        QStringLiteral("WHERE o.OccStyle = ? AND o.ADate >= ? AND o.ADate <= ? AND o.IsDeleted = 0 ORDER BY ")
            + (week ? QStringLiteral("o.ADate, o.PriorityId, o.Id") : QStringLiteral("o.Id")),
        {int(ItemTypeCode::Appointment), first, last});
    return rows;
}

StoredRows ReadTasks(db::Database& routine, DayNumber first, DayNumber last, DayNumber today)
{
    StoredRows rows;
    rows.Events = ReadListedEvents(
        routine, QStringLiteral("SELECT %1 FROM Events e ") + QString::fromLatin1(kTasks),
        {int(ItemTypeCode::Task), int(ItemStatus::Active), first, last, today, int(DatePreset::None)});
    rows.Occurrences = ReadListedOccurrences(routine, QString::fromLatin1(kTaskOccurrences),
                                             {int(ItemTypeCode::Task), int(ItemStatus::Active), first, last, today,
                                              int(DatePreset::None), first == last ? 1 : 0});
    return rows;
}

// Writes the rows of one list into its grid.
class StoredRowWriter {
public:
    // `dayAppointments`: the day appointment list, whose second key repeats
    // the first and whose undated appointments show "None".
    StoredRowWriter(ExportGrid& grid, bool filterTicked, bool tasks, bool dayAppointments)
        : m_grid(grid), m_tasks(tasks), m_dayAppointments(dayAppointments)
    {
        m_filter = CalendarFilter::ForViews(filterTicked);
        m_filter.ObjectiveFlag = &cGoal::ShowInReports;
        m_target = OpenRoutinePreferences().ExportOptions;
    }

    void Append(const StoredRows& rows)
    {
        m_grid.Reserve(size_t(m_grid.MaxRows()) + rows.Events.size() + rows.Occurrences.size());
        for (const ListedRow& event : rows.Events) {
            if (!Shows(event))
                continue;
            const bool undated = !event.Dated && (m_tasks || m_dayAppointments);
            const QString key = CalendarItemKey::Write(
                m_tasks ? CalendarItemKey::Kind::Task : CalendarItemKey::Kind::Appointment, event.Id,
                CalendarItemKey::Spacing::Joined);
            m_grid.Append(ExportGridRow::Write(
                ExportGridRow::StoredMark(m_target, event.ExportedToPalm, event.ExportedToOutlook, event.ExportedToAct),
                event.Contents, undated ? NoneText() : DayText(event.ADate), key,
                SecondKey(key, m_tasks ? "Vantrel-T" : "Vantrel-A", event.Id), event.ADate));
        }
        for (const ListedRow& occurrence : rows.Occurrences) {
            // As the load of an event that is gone.
            if (!occurrence.EventFound)
                FeedbackPort::current().beep();
            if (!Shows(occurrence))
                continue;
            const QString key = CalendarItemKey::Write(CalendarItemKey::Kind::StoredOccurrence, occurrence.Id,
                                                       CalendarItemKey::Spacing::Joined);
            m_grid.Append(ExportGridRow::Write(
                ExportGridRow::StoredMark(m_target, occurrence.ExportedToPalm, occurrence.ExportedToOutlook,
                                          occurrence.ExportedToAct),
                occurrence.Contents, DayText(occurrence.ADate), key,
                SecondKey(key, "Vantrel-O", occurrence.Id), occurrence.ADate));
        }
    }

private:
    // The filter's verdict on the row's event, its branch walked only when
    // the box is ticked, and once for all the rows under one parent: a walk
    // that ended at an objective passed no row twice, so every event under
    // the same parent ends there too. A walk that ends otherwise (a missing
    // goal, a loop, the routine) runs for each row, as each tells it.
    bool Shows(const ListedRow& row)
    {
        if (!m_filter.BoxTicked)
            return true;
        const qint64 parent = (qint64(row.ParentType) << 32) | quint32(row.ParentId);
        if (const auto known = m_shownUnder.find(parent); known != m_shownUnder.end())
            return known->second;
        cEvent event;
        event.SetDefaults();
        event.FileName = OpenRoutinePort::current().FileName();
        event.Id = row.EventId;
        event.ParentId = row.ParentId;
        event.ParentType = row.ParentType;
        const int objective = ItemHierarchy::GetObjId(event);
        const bool shown = m_filter.ShowsObjective(objective, event.FileName);
        if (objective > 0 && objective < RoutineObjId)
            m_shownUnder.emplace(parent, shown);
        return shown;
    }
    QString SecondKey(const QString& key, const char* prefix, qint32 id) const
    {
        return m_dayAppointments ? key : QString::fromLatin1(prefix) + QString::number(id);
    }
    // Every row of a day shares its day's text.
    const QString& DayText(DayNumber day)
    {
        auto known = m_dayTexts.find(day);
        if (known == m_dayTexts.end())
            known = m_dayTexts.emplace(day, ExportGridRow::DayText(day)).first;
        return known->second;
    }
    const QString& NoneText()
    {
        if (!m_none)
            m_none = cTranslator().GetContents(QStringLiteral("None"));
        return *m_none;
    }

    ExportGrid& m_grid;
    bool m_tasks;
    bool m_dayAppointments;
    CalendarFilter m_filter;
    int m_target = 0;
    std::optional<QString> m_none;
    std::unordered_map<DayNumber, QString> m_dayTexts;
    std::unordered_map<qint64, bool> m_shownUnder;
};

DayNumber Today()
{
    return ProgramState::current().TodayDate;
}

} // namespace

void ExportManager::LoadDayAppointments()
{
    const PredictionWindow day = PredictionWindows::Day(pubCurDate, Today());
    const bool listed = Trap("frmExport - LoadDayAppointments", [&] {
        // A failing read is tried once more before it is reported; the rows
        // are appended once.
        RetryOnce step;
        db::Database routine = step([&] { return db::Database::open(OpenRoutinePort::current().FileName()); });
        const StoredRows rows = step([&] { return ReadAppointments(routine, day.First, day.Last, false); });
        StoredRowWriter(ssAppointments, pubFilter, false, true).Append(rows);
    });
    if (listed && day.Runs)
        PredictDayAppointmentRecurrences();
}

void ExportManager::LoadWeekAppointments()
{
    const PredictionWindow week = PredictionWindows::Week(pubCurDate);
    const bool listed = Trap("frmExport - LoadWeekAppointments", [&] {
        db::Database routine = db::Database::open(OpenRoutinePort::current().FileName());
        const StoredRows rows = ReadAppointments(routine, week.First, week.Last, true);
        StoredRowWriter(ssAppointments, pubFilter, false, false).Append(rows);
    });
    if (listed && PredictionWindows::WeekAppointments(pubCurDate, Today()).Runs)
        PredictWeekAppointmentRecurrences();
}

void ExportManager::LoadDayTasks()
{
    const PredictionWindow day = PredictionWindows::Day(pubCurDate, Today());
    const bool listed = Trap("frmExport - LoadDayTasks", [&] {
        db::Database routine = db::Database::open(OpenRoutinePort::current().FileName());
        const StoredRows rows = ReadTasks(routine, day.First, day.Last, Today());
        StoredRowWriter(ssTasks, pubFilter, true, false).Append(rows);
    });
    if (listed && day.Runs)
        PredictDayTaskRecurrences();
}

void ExportManager::LoadWeekTasks()
{
    const PredictionWindow week = PredictionWindows::Week(pubCurDate);
    const bool listed = Trap("frmExport - LoadWeekTasks", [&] {
        db::Database routine = db::Database::open(OpenRoutinePort::current().FileName());
        const StoredRows rows = ReadTasks(routine, week.First, week.Last, Today());
        StoredRowWriter(ssTasks, pubFilter, true, false).Append(rows);
    });
    if (listed && PredictionWindows::WeekTasks(pubCurDate, Today()).Runs)
        PredictWeekTaskRecurrences();
}
