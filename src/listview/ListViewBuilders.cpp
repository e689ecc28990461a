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

#include <algorithm>
#include <functional>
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

// How a pass runs each step that may fail: the task builder's retry, or
// the plain call under the builder's trap.
using StepRunner = std::function<void(const std::function<void()>&)>;

StepRunner PlainSteps()
{
    return [](const std::function<void()>& step) { step(); };
}

StepRunner RetriedSteps()
{
    return [retry = std::make_shared<RetryOnce>()](const std::function<void()>& step) { (*retry)(step); };
}

// What a pass reads: one query, or, where no index gives the query's
// order and the engine would sort every row whole before handing out the
// first, the same rows in two parts: the ids alone in that order (a sort
// of the keys only), then the whole rows a batch of those ids at a time,
// each batch in the same order.
struct Source {
    QString Sql;  // the whole query, or empty for the two parts
    QVariantList Params;
    // The two parts: "SELECT <columns> FROM <Table><joins>", the table with
    // its alias ("Goals g"), the alias, the condition (with Params) and the
    // order, which ends with the id.
    QString Select;
    QString Table;
    QString Alias;
    QString Where;
    QString Order;
};

// A source over the items of one table (its name and alias) with their
// parent's line: the item's columns, any the caller adds (extraColumns,
// from extraJoins), then the parent's, whose kind the expression type holds.
template <class Item>
Source ParentedSource(const db::RowMap<Item>& map, const QString& table, const QString& alias, const QString& type,
                      const QString& extraColumns = QString(), const QString& extraJoins = QString())
{
    Source source;
    source.Table = table + QLatin1Char(' ') + alias;
    source.Alias = alias;
    source.Select = QStringLiteral("SELECT %1%2, %3 FROM %4%5%6")
                        .arg(map.selectList(alias), extraColumns, ParentColumns(type), source.Table, extraJoins,
                             ParentJoins(type, alias));
    return source;
}

// The listing procedure over one source: each row read, passed over or
// made a SortList2 row, and appended, one row an Advance; an append
// retries on its own.
template <class Item>
class QueryPass final : public RowPass {
public:
    using MakeRow = std::function<std::optional<SortListRow>(const Item&, const db::Query&, int extra)>;

    QueryPass(std::shared_ptr<const Run> run, const db::RowMap<Item>& map, Source source, StepRunner step,
              MakeRow makeRow)
        : m_run(std::move(run))
        , m_map(map)
        , m_source(std::move(source))
        , m_step(std::move(step))
        , m_makeRow(std::move(makeRow))
        , m_extra(1 + int(map.columns().size()))
    {
    }

    bool Advance() override
    {
        if (!m_begun)
            m_step([&] {
                m_routine.emplace(db::Database::open(m_run->File));
                if (!m_source.Sql.isEmpty()) {
                    m_query.emplace(*m_routine, m_source.Sql, m_source.Params);
                } else {
                    m_ids.clear();
                    db::Query keys(*m_routine,
                                   QStringLiteral("SELECT %1.Id FROM %2 WHERE %3 ORDER BY %4")
                                       .arg(m_source.Alias, m_source.Table, m_source.Where, m_source.Order),
                                   m_source.Params);
                    while (keys.next())
                        m_ids.push_back(keys.toInt(0));
                }
                m_begun = true;
            });
        bool more = false;
        while (!more) {
            if (!m_query && !NextBatch())
                return false;
            m_step([&] { more = m_query->next(); });
            if (!more && m_source.Sql.isEmpty())
                m_query.reset();
            else if (!more)
                return false;
        }
        std::optional<SortListRow> row;
        m_step([&] {
            Item item;
            item.SetDefaults();
            item.FileName = m_run->File;
            qint64 key = 0;
            m_map.read(*m_query, 0, item, key);
            item.Id = qint32(key);
            if constexpr (requires { item.IsArchived; }) {
                if (ListRowRules::Skips(m_run->Boxes, item.IsArchived)) {
                    row.reset();
                    return;
                }
            }
            row = m_makeRow(item, *m_query, m_extra);
        });
        if (row)
            SortDatabase::AddTo2(*row);
        return true;
    }

    bool Begun() const override { return m_begun; }

private:
    // SQLite's smallest limit of bound parameters is 999.
    static constexpr size_t BatchSize = 500;

    // The whole rows of the next batch of ids; false when none is left.
    bool NextBatch()
    {
        if (!m_source.Sql.isEmpty() || m_nextId >= m_ids.size())
            return false;
        const size_t end = std::min(m_ids.size(), m_nextId + BatchSize);
        QVariantList ids;
        ids.reserve(qsizetype(end - m_nextId));
        for (size_t i = m_nextId; i < end; ++i)
            ids << m_ids[i];
        m_nextId = end;
        QStringList marks(ids.size(), QStringLiteral("?"));
        m_step([&] {
            m_query.emplace(*m_routine,
                            QStringLiteral("%1 WHERE %2.Id IN (%3) ORDER BY %4")
                                .arg(m_source.Select, m_source.Alias, marks.join(QLatin1Char(',')), m_source.Order),
                            ids);
        });
        return true;
    }

    std::shared_ptr<const Run> m_run;
    const db::RowMap<Item>& m_map;
    Source m_source;
    StepRunner m_step;
    MakeRow m_makeRow;
    int m_extra;
    bool m_begun = false;
    std::vector<qint32> m_ids;
    size_t m_nextId = 0;
    std::optional<db::Database> m_routine;
    std::optional<db::Query> m_query;
};

template <class Item>
std::unique_ptr<RowPass> NewPass(std::shared_ptr<const Run> run, const db::RowMap<Item>& map, Source source,
                                 StepRunner step, typename QueryPass<Item>::MakeRow makeRow)
{
    return std::make_unique<QueryPass<Item>>(std::move(run), map, std::move(source), std::move(step),
                                             std::move(makeRow));
}

using Passes = std::vector<std::unique_ptr<RowPass>>;

// --- Objectives and goals

std::unique_ptr<RowPass> GoalsPass(std::shared_ptr<const Run> run, bool objectives)
{
    const auto& map = cGoal::Columns();
    // A goal's link carries no type: its parent is always a goal.
    const QString goalType = QString::number(ItemTypeCode::Goal);
    Source source = ParentedSource(map, QStringLiteral("Goals"), QStringLiteral("g"), goalType);
    source.Where = QStringLiteral("g.ParentId %1 AND (%2)")
                       .arg(objectives ? QStringLiteral("= 0") : QStringLiteral("> 0"),
                            ListRowRules::StatusClauses(run->Boxes, QStringLiteral("g")));
    source.Order = QStringLiteral("g.PriorityId, g.Title, g.Id");
    const short itemType = objectives ? ItemTypeCode::Objective : ItemTypeCode::Goal;
    const Run& r = *run;
    return NewPass<cGoal>(run, map, std::move(source), PlainSteps(),
                          [&r, itemType, objectives](const cGoal& g, const db::Query& q, int extra) {
                              const std::optional<DayNumber> due =
                                  g.IsDated() ? std::optional<DayNumber>(g.ADate) : std::nullopt;
                              SortListRow row = r.Row(itemType, QLatin1Char('G'), g.Id, g.Title, due);
                              row.Status = g.Status;
                              row.PriorityId = g.PriorityId;
                              row.ItemColor = ListRowRules::Colour(r.Colours, g.Status, g.IsArchived, g.ItemColor,
                                                                   ListRowRules::DueDate{g.ADatePreset, g.ADate});
                              row.IsArchived = g.IsArchived;
                              row.IconId = ListRowRules::IconNumber(itemType, g.Status, g.IsArchived);
                              if (!objectives)
                                  row.SubString = ParentLineOf(r, q, extra, g.ParentId);
                              return row;
                          });
}

// --- Tasks and appointments

std::unique_ptr<RowPass> EventsPass(std::shared_ptr<const Run> run, short style, QChar letter, StepRunner step)
{
    const auto& map = cEvent::Columns();
    // The recurrence a load by EventId takes is the first of the event's.
    Source source = ParentedSource(map, QStringLiteral("Events"), QStringLiteral("e"), QStringLiteral("e.ParentType"),
                                   QStringLiteral(", r.Id AS RecurrenceId, r.PerformanceTrack AS Tracked"),
                                   QStringLiteral(" LEFT JOIN Recurrences r ON e.IsRecurrence <> 0 AND r.Id = "
                                                  "(SELECT MIN(Id) FROM Recurrences WHERE EventId = e.Id)"));
    source.Where = QStringLiteral("e.EventStyle = ? AND (%1)")
                       .arg(ListRowRules::StatusClauses(run->Boxes, QStringLiteral("e")));
    source.Params = {int(style)};
    source.Order = QStringLiteral("e.PriorityId, e.ADate, e.Id");
    const Run& r = *run;
    return NewPass<cEvent>(
        run, map, std::move(source), std::move(step),
        [&r, style, letter](const cEvent& e, const db::Query& q, int extra) {
            const std::optional<DayNumber> due = e.IsDated() ? std::optional<DayNumber>(e.ADate) : std::nullopt;
            SortListRow row = r.Row(style, letter, e.Id, TaskListRows::OneLine(e.Contents), due);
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
            row.ItemColor = ListRowRules::Colour(r.Colours, e.Status, e.IsArchived, e.ItemColor,
                                                 ListRowRules::DueDate{e.ADatePreset, e.ADate});
            row.IsArchived = e.IsArchived;
            row.IconId = ListRowRules::IconNumber(style, e.Status, e.IsArchived);
            row.SubString = ParentLineOf(r, q, extra + 2, e.ParentId);
            return row;
        });
}

// --- Creeds, questions and stimulants

std::unique_ptr<RowPass> EnhancementsPass(std::shared_ptr<const Run> run, short type, QChar letter)
{
    const auto& map = cEnhancement::Columns();
    Source source =
        ParentedSource(map, QStringLiteral("Enhancements"), QStringLiteral("n"), QStringLiteral("n.ParentType"));
    source.Where = QStringLiteral("n.EnhancementType = ? AND (%1)")
                       .arg(ListRowRules::StatusClauses(run->Boxes, QStringLiteral("n")));
    source.Params = {int(type)};
    source.Order = QStringLiteral("n.PriorityId, n.Id");
    const Run& r = *run;
    return NewPass<cEnhancement>(
        run, map, std::move(source), PlainSteps(),
        [&r, type, letter](const cEnhancement& n, const db::Query& q, int extra) {
            SortListRow row =
                r.Row(type, letter, n.Id, ListRowRules::CleanEnhancementText(n.Enhancement), std::nullopt);
            // Each kind's rows stand together whatever their status.
            row.Status = ItemStatus::Active;
            row.PriorityId = n.PriorityId;
            row.ItemColor = ListRowRules::Colour(r.Colours, n.Status, n.IsArchived, n.ItemColor, std::nullopt);
            row.IsArchived = n.IsArchived;
            row.IconId = ListRowRules::IconNumber(type, n.Status, n.IsArchived);
            if (type == ItemTypeCode::Question)
                row.SubString = ParentLineOf(r, q, extra, n.ParentId);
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

std::unique_ptr<RowPass> PastDueGoalsPass(std::shared_ptr<const Run> run, bool objectives)
{
    const auto& map = cGoal::Columns();
    const QString goalType = QString::number(ItemTypeCode::Goal);
    Source source = ParentedSource(map, QStringLiteral("Goals"), QStringLiteral("g"), goalType);
    source.Where = QStringLiteral("g.ParentId %1 AND g.ADatePreset <> 0 AND g.ADate < ? AND g.Status = ? "
                                  "AND g.IsArchived = 0")
                       .arg(objectives ? QStringLiteral("= 0") : QStringLiteral("> 0"));
    source.Params = {run->Colours.Today, int(ItemStatus::Active)};
    source.Order = QStringLiteral("g.ADate, g.PriorityId, g.Id");
    const short kind = objectives ? ItemTypeCode::Objective : ItemTypeCode::Goal;
    const Run& r = *run;
    return NewPass<cGoal>(run, map, std::move(source), PlainSteps(),
                          [&r, kind, objectives](const cGoal& g, const db::Query& q, int extra) {
                              SortListRow row = PastDueRow(r, ItemTypeCode::Goal, kind, QLatin1Char('G'), g.Id,
                                                           g.Title, g.ADate, g.Status, g.PriorityId);
                              if (!objectives)
                                  row.SubString = ParentLineOf(r, q, extra, g.ParentId);
                              return row;
                          });
}

std::unique_ptr<RowPass> PastDueEventsPass(std::shared_ptr<const Run> run, short style, QChar letter)
{
    const auto& map = cEvent::Columns();
    Source source = ParentedSource(map, QStringLiteral("Events"), QStringLiteral("e"), QStringLiteral("e.ParentType"));
    source.Where = QStringLiteral("e.EventStyle = ? AND e.ADatePreset <> 0 AND e.IsRecurrence = 0 AND e.ADate < ? "
                                  "AND e.Status = ? AND e.IsArchived = 0");
    source.Params = {int(style), run->Colours.Today, int(ItemStatus::Active)};
    source.Order = QStringLiteral("e.ADate, e.PriorityId, e.Id");
    const Run& r = *run;
    return NewPass<cEvent>(run, map, std::move(source),
                           PlainSteps(), [&r, style, letter](const cEvent& e, const db::Query& q, int extra) {
                               SortListRow row =
                                   PastDueRow(r, ItemTypeCode::Goal, style, letter, e.Id,
                                              TaskListRows::OneLine(e.Contents), e.ADate, e.Status, e.PriorityId);
                               row.IsRecurring = e.IsRecurrence;
                               row.SubString = ParentLineOf(r, q, extra, e.ParentId);
                               return row;
                           });
}

// The stored occurrences, each with its event's kind and parent brought by
// the query; an occurrence whose event is gone stands as a task's.
std::unique_ptr<RowPass> PastDueOccurrencesPass(std::shared_ptr<const Run> run, bool tasks, bool appointments)
{
    const auto& map = cOccurrence::Columns();
    Occurrences::PastDueStatement statement =
        Occurrences::PastDue(run->Colours.Today, tasks, appointments, ParentColumns(QStringLiteral("ev.ParentType")),
                             ParentJoins(QStringLiteral("ev.ParentType"), QStringLiteral("ev")));
    const Run& r = *run;
    return NewPass<cOccurrence>(
        run, map, Source{.Sql = std::move(statement.Sql), .Params = std::move(statement.Params)}, PlainSteps(),
        [&r](const cOccurrence& o, const db::Query& q, int extra) {
            if (q.isNull(extra))
                FeedbackPort::current().beep();
            const short kind = short(q.toInt(extra + 1));
            SortListRow row = PastDueRow(r, kind, kind, QLatin1Char('O'), o.Id, TaskListRows::OneLine(o.Contents),
                                         o.ADate, o.Status, o.PriorityId);
            row.IsRecurring = true;
            row.IsException = o.IsException;
            row.IsPerformance = o.PerformanceTrack;
            if (!q.isNull(extra))
                row.SubString = ParentLineOf(r, q, extra + 3, q.toInt(extra + 2));
            return row;
        });
}

// A builder of one pass, which reads what its rows share when it starts.
template <class MakePass>
Builder OnePass(const char* label, short type, MakePass makePass)
{
    return {label,
            [makePass = std::move(makePass)] {
                Passes passes;
                passes.push_back(makePass());
                return passes;
            },
            type, type};
}

void RunToEnd(std::vector<Builder> builders)
{
    Steps steps(std::move(builders));
    steps.Finish();
}

} // namespace

Builder ObjectiveItems(const ListStatusBoxes& boxes)
{
    return OnePass("frmListView - BuildObjectiveItems", ItemTypeCode::Objective,
                   [boxes] { return GoalsPass(std::make_shared<const Run>(boxes), true); });
}

Builder GoalItems(const ListStatusBoxes& boxes)
{
    return OnePass("frmListView - BuildGoalItems", ItemTypeCode::Goal,
                   [boxes] { return GoalsPass(std::make_shared<const Run>(boxes), false); });
}

Builder Upcoming()
{
    return {nullptr, [] { return Passes(); }, 0, 0};
}

Builder TaskItems(const ListStatusBoxes& boxes)
{
    // No trap: a failing step is tried once more, a second failure passes on.
    return OnePass(nullptr, ItemTypeCode::Task, [boxes] {
        return EventsPass(std::make_shared<const Run>(boxes), ItemTypeCode::Task, QLatin1Char('T'), RetriedSteps());
    });
}

Builder AppointmentItems(const ListStatusBoxes& boxes)
{
    return OnePass("frmListView - BuildAppointmentItems", ItemTypeCode::Appointment, [boxes] {
        return EventsPass(std::make_shared<const Run>(boxes), ItemTypeCode::Appointment, QLatin1Char('A'),
                          PlainSteps());
    });
}

Builder CreedItems(const ListStatusBoxes& boxes)
{
    return OnePass("frmListView - BuildCreedItems", ItemTypeCode::Creed, [boxes] {
        return EnhancementsPass(std::make_shared<const Run>(boxes), ItemTypeCode::Creed, QLatin1Char('C'));
    });
}

Builder QuestionItems(const ListStatusBoxes& boxes)
{
    return OnePass("frmListView - BuildQuestionItems", ItemTypeCode::Question, [boxes] {
        return EnhancementsPass(std::make_shared<const Run>(boxes), ItemTypeCode::Question, QLatin1Char('Q'));
    });
}

Builder StimulantItems(const ListStatusBoxes& boxes)
{
    return OnePass("frmListView - BuildStimulantItems", ItemTypeCode::Stimulant, [boxes] {
        return EnhancementsPass(std::make_shared<const Run>(boxes), ItemTypeCode::Stimulant, QLatin1Char('S'));
    });
}

std::vector<Builder> AllItems(const ListStatusBoxes& boxes)
{
    return {ObjectiveItems(boxes), GoalItems(boxes),    TaskItems(boxes),     AppointmentItems(boxes),
            CreedItems(boxes),     QuestionItems(boxes), StimulantItems(boxes)};
}

Builder PastDue(const ListKindBoxes& kinds)
{
    const auto start = [kinds] {
        const auto run = std::make_shared<const Run>(ListStatusBoxes{});
        Passes passes;
        if (kinds.ShowObjectives)
            passes.push_back(PastDueGoalsPass(run, true));
        if (kinds.ShowGoals)
            passes.push_back(PastDueGoalsPass(run, false));
        if (kinds.ShowTasks)
            passes.push_back(PastDueEventsPass(run, ItemTypeCode::Task, QLatin1Char('T')));
        if (kinds.ShowAppointments)
            passes.push_back(PastDueEventsPass(run, ItemTypeCode::Appointment, QLatin1Char('A')));
        if (kinds.ShowTasks || kinds.ShowAppointments)
            passes.push_back(PastDueOccurrencesPass(run, kinds.ShowTasks, kinds.ShowAppointments));
        return passes;
    };
    // Goals and events are listed as goals; occurrences as their event's kind.
    return {"frmListView - BuildPastDueGoalItems", start, ItemTypeCode::Goal, ItemTypeCode::Appointment};
}

void BuildObjectiveItems(const ListStatusBoxes& boxes)
{
    RunToEnd({ObjectiveItems(boxes)});
}

void BuildGoalItems(const ListStatusBoxes& boxes)
{
    RunToEnd({GoalItems(boxes)});
}

void BuildUpcoming(const ListStatusBoxes&)
{
}

void BuildTaskItems(const ListStatusBoxes& boxes)
{
    RunToEnd({TaskItems(boxes)});
}

void BuildAppointmentItems(const ListStatusBoxes& boxes)
{
    RunToEnd({AppointmentItems(boxes)});
}

void BuildCreedItems(const ListStatusBoxes& boxes)
{
    RunToEnd({CreedItems(boxes)});
}

void BuildQuestionItems(const ListStatusBoxes& boxes)
{
    RunToEnd({QuestionItems(boxes)});
}

void BuildStimulantItems(const ListStatusBoxes& boxes)
{
    RunToEnd({StimulantItems(boxes)});
}

void BuildAllItems(const ListStatusBoxes& boxes)
{
    RunToEnd(AllItems(boxes));
}

void BuildPastDue(const ListKindBoxes& kinds)
{
    RunToEnd({PastDue(kinds)});
}

// --- Steps

struct Steps::State {
    std::vector<Builder> Builders;
    size_t Current = 0;
    bool Started = false;
    Passes Running;
    size_t Pass = 0;
    // One opening of the sort file and of the routine for the whole
    // listing; a routine that cannot be opened is left to each builder,
    // which meets the failure as its own. The sort file is opened at the
    // first step, after the listing has emptied (or first made) it: held
    // from before, a file still to be made would leave every append to
    // open it again, and one made anew would take the appends to the old.
    std::optional<SortDatabase::Fill> Fill;
    std::optional<db::Database> Routine;

    enum class Next { Row, Later, Ended };
    // The current builder's next row; Later for a pass not yet begun when
    // this step has already appended rows (`fresh` when it has not).
    Next Advance(bool fresh)
    {
        if (!Started) {
            Started = true;
            Running = Builders[Current].Start();
            Pass = 0;
        }
        for (; Pass < Running.size(); ++Pass) {
            if (!fresh && !Running[Pass]->Begun())
                return Next::Later;
            if (Running[Pass]->Advance())
                return Next::Row;
            // Its query and its opening go as soon as it is read out.
            Running[Pass].reset();
        }
        return Next::Ended;
    }

    void NextBuilder()
    {
        Running.clear();
        Started = false;
        ++Current;
    }
};

Steps::Steps(std::vector<Builder> builders)
    : m(std::make_unique<State>())
{
    m->Builders = std::move(builders);
    try {
        m->Routine.emplace(db::Database::open(OpenRoutinePort::current().FileName()));
    } catch (const db::DbError&) {
    }
}

Steps::~Steps() = default;

bool Steps::Done() const
{
    return m->Current >= m->Builders.size();
}

void Steps::LetGo()
{
    if (!Done())
        return;
    m->Running.clear();
    m->Routine.reset();
    m->Fill.reset();
}

std::optional<std::pair<short, short>> Steps::PendingTypes() const
{
    if (Done())
        return std::nullopt;
    short first = m->Builders[m->Current].FirstType;
    short last = m->Builders[m->Current].LastType;
    for (size_t i = m->Current + 1; i < m->Builders.size(); ++i) {
        first = std::min(first, m->Builders[i].FirstType);
        last = std::max(last, m->Builders[i].LastType);
    }
    return std::pair{first, last};
}

bool Steps::Step(QDeadlineTimer deadline)
{
    if (!m->Fill && !Done())
        m->Fill.emplace(true);
    bool first = true;
    while (!Done()) {
        if (!first && deadline.hasExpired())
            return false;
        using Next = State::Next;
        Next next = Next::Row;
        const auto rows = [&] {
            do {
                next = m->Advance(first);
                first = false;
            } while (next == Next::Row && !deadline.hasExpired());
        };
        if (const char* label = m->Builders[m->Current].TraceLabel) {
            if (!Trap(label, rows))
                next = Next::Ended;
        } else {
            try {
                rows();
            } catch (...) {
                // The failure ends the listing where it stands.
                m->Running.clear();
                m->Current = m->Builders.size();
                throw;
            }
        }
        if (next == Next::Later)
            return false;
        if (next == Next::Ended)
            m->NextBuilder();
    }
    return true;
}

void Steps::Finish()
{
    while (!Step(QDeadlineTimer(QDeadlineTimer::Forever))) {
    }
}

} // namespace ListViewBuilders
