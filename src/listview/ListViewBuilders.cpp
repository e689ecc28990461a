// The builders of the list view (ListViewBuilders.h).

#include "listview/ListViewBuilders.h"

#include "calendar/TaskListRows.h"
#include "engine/PastDueOccurrences.h"
#include "items/cEnhancement.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "items/cOccurrence.h"
#include "listview/ListRowRules.h"
#include "platform/FeedbackPort.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/RowMap.h"
#include "routine/SortDatabase.h"
#include "schema/ItemTypes.h"
#include "schema/RoutinePreferences.h"
#include "services/OpenRoutinePort.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"

#include <optional>

namespace ListViewBuilders {

namespace {

// What the rows of one run share, read once when it starts.
struct Run {
    QString File;
    ListStatusBoxes Boxes;
    ListColourSettings Colours;
    bool ShowParents = false;
    QString ParentLabel;
    // The date columns of a row, both forms, and "None" for an undated one.
    TaskListRows Dates{TaskListRows::GoalTitle::First50, TaskListRows::Settings{}};

    explicit Run(const ListStatusBoxes& boxes)
        : File(OpenRoutinePort::current().FileName())
        , Boxes(boxes.Normalised())
        , Colours(ListColourSettings::OfOpenRoutine())
        , ShowParents(OpenRoutinePreferences().ListViewShowParents)
    {
        if (ShowParents)
            ParentLabel = cTranslator().GetContents(QStringLiteral("frmCalendar.TaskListParentTitle"));
    }

    SortListRow Row(short itemType, QChar letter, qint32 id, const QString& contents,
                    std::optional<DayNumber> date) const
    {
        SortListRow row = Dates.Row(letter + QString::number(id), {contents, QString()}, date);
        row.ItemType = itemType;
        return row;
    }
};

// The parent's text a listing's query brings beside each row, by the
// row's parent type (`type`, a column or, for goals, the goal's code): its
// found id (Null when no row answers the link) and its text.
QString ParentColumns(const QString& type)
{
    return QStringLiteral("CASE WHEN %1 IN (1, 2) THEN pg.Id WHEN %1 IN (3, 4) THEN pe.Id END AS ParentFound, "
                          "CASE WHEN %1 IN (1, 2) THEN pg.Title WHEN %1 IN (3, 4) THEN pe.Event END AS ParentText")
        .arg(type);
}

QString ParentJoins(const QString& type, const QString& alias)
{
    return QStringLiteral(" LEFT JOIN Goals pg ON %1 IN (1, 2) AND pg.Id = %2.ParentId"
                          " LEFT JOIN Events pe ON %1 IN (3, 4) AND pe.Id = %2.ParentId")
        .arg(type, alias);
}

// The parent line of the query's current row.
QString ParentLineOf(const Run& run, const db::Query& q, int found, qint32 parentId)
{
    if (!run.ShowParents || parentId <= 0 || q.isNull(found))
        return QString();
    return ListRowRules::ParentLine(run.ParentLabel, q.text(found + 1));
}

// The listing procedure over one query: each row read, passed over or
// made a SortList2 row, and appended. `step` runs each step that may fail
// (the task builder's retry, or the plain call under the caller's trap);
// an append retries on its own.
template <class Item, class Step, class MakeRow>
void List(const Run& run, const db::RowMap<Item>& map, const QString& sql, const QVariantList& params, Step&& step,
          MakeRow&& makeRow)
{
    SortDatabase::Fill fill;
    std::optional<db::Database> routine;
    std::optional<db::Query> q;
    step([&] {
        routine.emplace(db::Database::open(run.File));
        q.emplace(*routine, sql, params);
    });
    const int extra = 1 + int(map.columns().size());
    for (;;) {
        if (!step([&] { return q->next(); }))
            break;
        const std::optional<SortListRow> row = step([&]() -> std::optional<SortListRow> {
            Item item;
            item.SetDefaults();
            item.FileName = run.File;
            qint64 key = 0;
            map.read(*q, 0, item, key);
            item.Id = qint32(key);
            if constexpr (requires { item.IsArchived; }) {
                if (ListRowRules::Skips(run.Boxes, item.IsArchived))
                    return std::nullopt;
            }
            return makeRow(item, *q, extra);
        });
        if (row)
            SortDatabase::AddTo2(*row);
    }
}

// Runs every step once, under the builder's trap.
const auto kPlainStep = [](auto&& s) -> decltype(auto) { return s(); };

// --- Objectives and goals

void ListGoals(const ListStatusBoxes& boxes, bool objectives)
{
    const Run run(boxes);
    const auto& map = cGoal::Columns();
    // A goal's link carries no type: its parent is always a goal.
    const QString goalType = QString::number(ItemTypeCode::Goal);
    const QString sql =
        QStringLiteral("SELECT %1, %2 FROM Goals g%3 WHERE g.ParentId %4 AND (%5) ORDER BY g.PriorityId, g.Title, g.Id")
            .arg(map.selectList(QStringLiteral("g")), ParentColumns(goalType), ParentJoins(goalType, QStringLiteral("g")),
                 objectives ? QStringLiteral("= 0") : QStringLiteral("> 0"),
                 ListRowRules::StatusClauses(run.Boxes, QStringLiteral("g")));
    const short itemType = objectives ? ItemTypeCode::Objective : ItemTypeCode::Goal;
    List(run, map, sql, {}, kPlainStep, [&](const cGoal& g, const db::Query& q, int extra) {
        const std::optional<DayNumber> due = g.IsDated() ? std::optional<DayNumber>(g.ADate) : std::nullopt;
        SortListRow row = run.Row(itemType, QLatin1Char('G'), g.Id, g.Title, due);
        row.Status = g.Status;
        row.PriorityId = g.PriorityId;
        row.ItemColor = ListRowRules::Colour(run.Colours, g.Status, g.IsArchived, g.ItemColor,
                                             ListRowRules::DueDate{g.ADatePreset, g.ADate});
        row.IsArchived = g.IsArchived;
        row.IconId = ListRowRules::IconNumber(itemType, g.Status, g.IsArchived);
        if (!objectives)
            row.SubString = ParentLineOf(run, q, extra, g.ParentId);
        return row;
    });
}

// --- Tasks and appointments

template <class Step>
void ListEvents(const ListStatusBoxes& boxes, short style, QChar letter, Step&& step)
{
    const Run run(boxes);
    const auto& map = cEvent::Columns();
    // The recurrence a load by EventId takes is the first of the event's.
    const QString sql =
        QStringLiteral("SELECT %1, r.Id AS RecurrenceId, r.PerformanceTrack AS Tracked, %2 FROM Events e "
                       "LEFT JOIN Recurrences r ON e.IsRecurrence <> 0 AND r.Id = "
                       "(SELECT MIN(Id) FROM Recurrences WHERE EventId = e.Id)%3 "
                       "WHERE e.EventStyle = ? AND (%4) ORDER BY e.PriorityId, e.ADate, e.Id")
            .arg(map.selectList(QStringLiteral("e")), ParentColumns(QStringLiteral("e.ParentType")),
                 ParentJoins(QStringLiteral("e.ParentType"), QStringLiteral("e")), ListRowRules::StatusClauses(run.Boxes, QStringLiteral("e")));
    List(run, map, sql, {int(style)}, step, [&](const cEvent& e, const db::Query& q, int extra) {
        const std::optional<DayNumber> due = e.IsDated() ? std::optional<DayNumber>(e.ADate) : std::nullopt;
        SortListRow row = run.Row(style, letter, e.Id, TaskListRows::OneLine(e.Contents), due);
        row.Status = e.Status;
        row.PriorityId = e.PriorityId;
        row.IsRecurring = e.IsRecurrence;
        row.IsException = false;
        if (e.IsRecurrence) {
            // A recurring event without its recurrence row is listed as
            // recurring and untracked, with the beep of a load that finds
            // no row.
            if (q.isNull(extra))
                FeedbackPort::current().beep();
            row.IsPerformance = q.toBool(extra + 1);
        }
        row.ItemColor = ListRowRules::Colour(run.Colours, e.Status, e.IsArchived, e.ItemColor,
                                             ListRowRules::DueDate{e.ADatePreset, e.ADate});
        row.IsArchived = e.IsArchived;
        row.IconId = ListRowRules::IconNumber(style, e.Status, e.IsArchived);
        row.SubString = ParentLineOf(run, q, extra + 2, e.ParentId);
        return row;
    });
}

// --- Creeds, questions and stimulants

void ListEnhancements(const ListStatusBoxes& boxes, short type, QChar letter)
{
    const Run run(boxes);
    const auto& map = cEnhancement::Columns();
    const QString sql = QStringLiteral("SELECT %1, %2 FROM Enhancements n%3 WHERE n.EnhancementType = ? AND (%4) "
                                       "ORDER BY n.PriorityId, n.Id")
                            .arg(map.selectList(QStringLiteral("n")), ParentColumns(QStringLiteral("n.ParentType")),
                                 ParentJoins(QStringLiteral("n.ParentType"), QStringLiteral("n")),
                                 ListRowRules::StatusClauses(run.Boxes, QStringLiteral("n")));
    List(run, map, sql, {int(type)}, kPlainStep, [&](const cEnhancement& n, const db::Query& q, int extra) {
        SortListRow row = run.Row(type, letter, n.Id, ListRowRules::CleanEnhancementText(n.Enhancement), std::nullopt);
        // Each kind's rows stand together whatever their status.
        row.Status = ItemStatus::Active;
        row.PriorityId = n.PriorityId;
        row.ItemColor = ListRowRules::Colour(run.Colours, n.Status, n.IsArchived, n.ItemColor, std::nullopt);
        row.IsArchived = n.IsArchived;
        row.IconId = ListRowRules::IconNumber(type, n.Status, n.IsArchived);
        if (type == ItemTypeCode::Question)
            row.SubString = ParentLineOf(run, q, extra, n.ParentId);
        return row;
    });
}

// --- Past-due items

// A past-due row: the kind's active picture, the past-due colour whatever
// the colour style, no archive flag (the queries list none).
SortListRow PastDueRow(const Run& run, short itemType, short iconKind, QChar letter, qint32 id,
                       const QString& contents, DayNumber due, qint16 status, int priority)
{
    SortListRow row = run.Row(itemType, letter, id, contents, due);
    row.Status = status;
    row.PriorityId = priority;
    row.ItemColor = run.Colours.PastDue;
    row.IsArchived = false;
    row.IconId = ListRowRules::IconNumber(iconKind, ItemStatus::Active, false);
    return row;
}

void ListPastDueGoals(const Run& run, bool objectives)
{
    const auto& map = cGoal::Columns();
    const QString goalType = QString::number(ItemTypeCode::Goal);
    const QString sql = QStringLiteral("SELECT %1, %2 FROM Goals g%3 WHERE g.ParentId %4 AND g.ADatePreset <> 0 "
                                       "AND g.ADate < ? AND g.Status = ? AND g.IsArchived = 0 "
                                       "ORDER BY g.ADate, g.PriorityId, g.Id")
                            .arg(map.selectList(QStringLiteral("g")), ParentColumns(goalType),
                                 ParentJoins(goalType, QStringLiteral("g")),
                                 objectives ? QStringLiteral("= 0") : QStringLiteral("> 0"));
    const short kind = objectives ? ItemTypeCode::Objective : ItemTypeCode::Goal;
    List(run, map, sql, {run.Colours.Today, int(ItemStatus::Active)}, kPlainStep,
         [&](const cGoal& g, const db::Query& q, int extra) {
             SortListRow row = PastDueRow(run, ItemTypeCode::Goal, kind, QLatin1Char('G'), g.Id, g.Title, g.ADate,
                                          g.Status, g.PriorityId);
             if (!objectives)
                 row.SubString = ParentLineOf(run, q, extra, g.ParentId);
             return row;
         });
}

void ListPastDueEvents(const Run& run, short style, QChar letter)
{
    const auto& map = cEvent::Columns();
    const QString sql = QStringLiteral("SELECT %1, %2 FROM Events e%3 WHERE e.EventStyle = ? AND e.ADatePreset <> 0 "
                                       "AND e.IsRecurrence = 0 AND e.ADate < ? AND e.Status = ? AND e.IsArchived = 0 "
                                       "ORDER BY e.ADate, e.PriorityId, e.Id")
                            .arg(map.selectList(QStringLiteral("e")), ParentColumns(QStringLiteral("e.ParentType")),
                                 ParentJoins(QStringLiteral("e.ParentType"), QStringLiteral("e")));
    List(run, map, sql, {int(style), run.Colours.Today, int(ItemStatus::Active)}, kPlainStep,
         [&](const cEvent& e, const db::Query& q, int extra) {
             SortListRow row = PastDueRow(run, ItemTypeCode::Goal, style, letter, e.Id,
                                          TaskListRows::OneLine(e.Contents), e.ADate, e.Status, e.PriorityId);
             row.IsRecurring = e.IsRecurrence;
             row.SubString = ParentLineOf(run, q, extra, e.ParentId);
             return row;
         });
}

// The stored occurrences, each with its event's kind and parent brought by
// the query; an occurrence whose event is gone stands as a task's.
void ListPastDueOccurrences(const Run& run, bool tasks, bool appointments)
{
    const auto& map = cOccurrence::Columns();
    const Occurrences::PastDueStatement statement =
        Occurrences::PastDue(run.Colours.Today, tasks, appointments, ParentColumns(QStringLiteral("ev.ParentType")),
                             ParentJoins(QStringLiteral("ev.ParentType"), QStringLiteral("ev")));
    List(run, map, statement.Sql, statement.Params, kPlainStep,
         [&](const cOccurrence& o, const db::Query& q, int extra) {
             if (q.isNull(extra))
                 FeedbackPort::current().beep();
             const short kind = short(q.toInt(extra + 1));
             SortListRow row = PastDueRow(run, kind, kind, QLatin1Char('O'), o.Id, TaskListRows::OneLine(o.Contents),
                                          o.ADate, o.Status, o.PriorityId);
             row.IsRecurring = true;
             row.IsException = o.IsException;
             row.IsPerformance = o.PerformanceTrack;
             if (!q.isNull(extra))
                 row.SubString = ParentLineOf(run, q, extra + 3, q.toInt(extra + 2));
             return row;
         });
}

} // namespace

void BuildObjectiveItems(const ListStatusBoxes& boxes)
{
    Trap("frmListView - BuildObjectiveItems", [&] { ListGoals(boxes, true); });
}

void BuildGoalItems(const ListStatusBoxes& boxes)
{
    Trap("frmListView - BuildGoalItems", [&] { ListGoals(boxes, false); });
}

void BuildUpcoming(const ListStatusBoxes&)
{
}

void BuildTaskItems(const ListStatusBoxes& boxes)
{
    RetryOnce step;
    ListEvents(boxes, ItemTypeCode::Task, QLatin1Char('T'), step);
}

void BuildAppointmentItems(const ListStatusBoxes& boxes)
{
    Trap("frmListView - BuildAppointmentItems",
         [&] { ListEvents(boxes, ItemTypeCode::Appointment, QLatin1Char('A'), kPlainStep); });
}

void BuildCreedItems(const ListStatusBoxes& boxes)
{
    Trap("frmListView - BuildCreedItems", [&] { ListEnhancements(boxes, ItemTypeCode::Creed, QLatin1Char('C')); });
}

void BuildQuestionItems(const ListStatusBoxes& boxes)
{
    Trap("frmListView - BuildQuestionItems",
         [&] { ListEnhancements(boxes, ItemTypeCode::Question, QLatin1Char('Q')); });
}

void BuildStimulantItems(const ListStatusBoxes& boxes)
{
    Trap("frmListView - BuildStimulantItems",
         [&] { ListEnhancements(boxes, ItemTypeCode::Stimulant, QLatin1Char('S')); });
}

void BuildAllItems(const ListStatusBoxes& boxes)
{
    // One opening of the sort file and of the routine for the seven
    // builders; a routine that cannot be opened is left to each builder,
    // which meets the failure as its own.
    SortDatabase::Fill fill;
    std::optional<db::Database> routine;
    try {
        routine.emplace(db::Database::open(OpenRoutinePort::current().FileName()));
    } catch (const db::DbError&) {
    }
    BuildObjectiveItems(boxes);
    BuildGoalItems(boxes);
    BuildTaskItems(boxes);
    BuildAppointmentItems(boxes);
    BuildCreedItems(boxes);
    BuildQuestionItems(boxes);
    BuildStimulantItems(boxes);
}

void BuildPastDue(const ListKindBoxes& kinds)
{
    Trap("frmListView - BuildPastDueGoalItems", [&] {
        const Run run(ListStatusBoxes{});
        SortDatabase::Fill fill;
        db::Database routine = db::Database::open(run.File);
        if (kinds.ShowObjectives)
            ListPastDueGoals(run, true);
        if (kinds.ShowGoals)
            ListPastDueGoals(run, false);
        if (kinds.ShowTasks)
            ListPastDueEvents(run, ItemTypeCode::Task, QLatin1Char('T'));
        if (kinds.ShowAppointments)
            ListPastDueEvents(run, ItemTypeCode::Appointment, QLatin1Char('A'));
        if (kinds.ShowTasks || kinds.ShowAppointments)
            ListPastDueOccurrences(run, kinds.ShowTasks, kinds.ShowAppointments);
    });
}

} // namespace ListViewBuilders
