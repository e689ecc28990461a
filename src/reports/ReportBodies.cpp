/*
 * Produces the bodies of the routine's reports. A body queries the file for ids in report order,
 * tells the sections which goals or events are coming, writes its title and leaves a step per item
 * to write that item's section; Write queues the body on m_steps or runs it on the spot. Titles
 * written by a running body come before the steps it adds, so what belongs after the items has to
 * be a step too. Support trees are read into memory and walked from there, and the performance
 * report does without steps.
 */
#include "reports/ReportBodies.h"

#include "items/GoalSupportComparison.h"
#include "items/cMonthly.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "review/cDRManager.h"
#include "routine/DailyChecklist.h"
#include "routine/RoutineStatistics.h"
#include "schema/ItemTypes.h"
#include "schema/RoutinePreferences.h"
#include "services/DayNumber.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"

#include <QSet>

#include <functional>

#include <algorithm>
#include <array>

namespace {

constexpr qint16 TitleSpaceHeight = 10;
constexpr qint16 BandSpaceHeight = 2;
constexpr short QuestionType = ItemTypeCode::Question;

} // namespace

ReportBodies::ReportBodies(ReportComposer& composer, ReportSections& sections, const SectionPolicy& policy)
    : m_composer(composer)
    , m_sections(sections)
    , m_policy(policy)
{
}

QString ReportBodies::Translated(cTranslator& t, const char* key) const
{
    return m_policy.Terms().Replace(t.GetContents(TranslationKey(key)));
}

void ReportBodies::BeginReport() { m_sections.BeginReport(); }

cTranslator& ReportBodies::Words() { return m_sections.Words(); }

// With m_steps set, the body becomes a step there and runs when those steps are run; without it
// the body goes into the local list, which is run before this returns. A body must therefore
// capture by value what it needs from its caller's locals, since the caller may have returned by
// then. A trace label puts the body inside a trapped group, so the begin and end calls have to
// stay paired around Add.
void ReportBodies::Write(ReportSteps::Step body, const char* traceLabel)
{
    ReportSteps now;
    ReportSteps& steps = m_steps ? *m_steps : now;
    if (traceLabel)
        steps.BeginTrapped(traceLabel);
    steps.Add(std::move(body));
    if (traceLabel)
        steps.EndTrapped();
    now.RunAll();
}

// Writes to the composer at once instead of adding a step, so it has to be called from a running
// step; called while item steps are still waiting, it lands above their rows.
void ReportBodies::AddSectionTitle(cTranslator& t, const char* key)
{
    m_composer.AddTitle(Translated(t, key));
    m_composer.AddSpace(ReportRowKind::None, 0, TitleSpaceHeight);
}

// --- Filters

bool ReportBodies::PassesObjectiveFilter(const RoutinePreferences& p, qint16 status, bool archived)
{
    // For an archived objective the archive switch decides alone, whatever the status: a completed
    // one stays out with archived items switched off, even when completed ones are shown.
    // PassesSupportFilter judges the same row differently.
    if (archived)
        return p.ShowArchivedItemsInReports;
    switch (status) {
    case ItemStatus::Active:
        return true;
    case ItemStatus::Completed:
        return p.ShowCompletedItemsInReports;
    case ItemStatus::NotCompleted:
        return p.ShowNotCompletedItemsInReports;
    default:
        return false;
    }
}

// One reason to show is enough here, so the archive switch can add a row but not hide it. An
// archived, active goal passes with all three switches off, because the status test is already
// met, while PassesObjectiveFilter rejects it.
bool ReportBodies::PassesSupportFilter(const RoutinePreferences& p, qint16 status, bool archived)
{
    return status == ItemStatus::Active || (status == ItemStatus::Completed && p.ShowCompletedItemsInReports) ||
           (archived && p.ShowArchivedItemsInReports) ||
           (status == ItemStatus::NotCompleted && p.ShowNotCompletedItemsInReports);
}

// --- Objective report and objective support

void ReportBodies::AddObjectives()
{
    Write([this](ReportSteps& steps) {
        const RoutinePreferences& p = m_policy.Preferences();
        std::vector<qint32> listed;
        auto held = std::make_shared<db::Database>(db::Database::open(m_policy.FileName()));
        {
            db::Query q(*held, QStringLiteral("SELECT Id, Status, IsArchived FROM Goals WHERE ParentId = 0 "
                                              "ORDER BY PriorityId, Title, Id"));
            while (q.next()) {
                if (PassesObjectiveFilter(p, qint16(q.toInt(1)), q.toBool(2)))
                    listed.push_back(q.toInt(0));
            }
        }
        // The ids go in the order of the steps below. ItemsReadAhead loads a batch from the
        // requested id onwards, so an order that jumps about would throw away batches half used.
        m_sections.ExpectGoals(listed);
        cTranslator& t = m_sections.Words();
        AddSectionTitle(t, "ReportObjectivesTitle");
        // The step does not use held by name; the capture keeps the file open while the steps run,
        // and without it the handle would go when this body ends. The ids are copied into the step
        // because the local vector is gone by then as well.
        steps.AddEach(listed.size(), [this, held, listed](ReportSteps&, std::size_t i) {
            m_sections.AddThisObjective(listed[i], 0, false, false, false);
        });
    });
}

void ReportBodies::AddObjectiveSupport(bool bFilterObjs)
{
    Write([this, bFilterObjs](ReportSteps& steps) {
        const RoutinePreferences& p = m_policy.Preferences();
        std::vector<qint32> listed;
        auto tree = std::make_shared<SupportTree>();
        // Held for the whole report, so every section's load shares the one
        // opening of the file and its cache.
        auto held = std::make_shared<db::Database>(db::Database::open(m_policy.FileName()));
        {
            QString sql = QStringLiteral("SELECT Id, Status, IsArchived FROM Goals WHERE ParentId = 0");
            // The switch narrows the objectives at the top. ReadSupportTree does not look at
            // ShowInReports, so goals below a listed objective are not held back by their own
            // setting.
            if (bFilterObjs)
                sql += QStringLiteral(" AND ShowInReports <> 0");
            sql += QStringLiteral(" ORDER BY PriorityId, Title, Id");
            db::Query q(*held, sql);
            while (q.next()) {
                if (PassesSupportFilter(p, qint16(q.toInt(1)), q.toBool(2)))
                    listed.push_back(q.toInt(0));
            }
        }
        cTranslator& t = m_sections.Words();
        AddSectionTitle(t, "ReportObjectiveSupportTitle");
        // The tree is read after the title, as each level of the walk reads
        // its own rows after the rows above it are written: a tree that
        // cannot be read leaves the objectives without their support,
        // reported by the walks' own label.
        // With no objective listed there is no tree to walk.
        const bool treeRead =
            !listed.empty() && Trap("frmReport - AddGoalSupportItems", [&] { ReadSupportTree(*tree); });
        if (treeRead)
            ExpectTree(*tree, listed);
        else
            m_sections.ExpectGoals(listed);
        steps.AddEach(listed.size(), [this, held, tree, listed, treeRead](ReportSteps& steps, std::size_t i) {
            const qint32 id = listed[i];
            m_sections.AddThisObjective(id, 0, false, false, false);
            // The walks of the listed objectives share Written, so an item already written under
            // one is not written again under another. The walk adds to the steps handed to this
            // step, not to the outer list, so that the support follows its own objective and comes
            // before the next one.
            if (treeRead && tree->Written.Enter(EventWalks::RowKind::Goal, id))
                Walk(steps, *tree, ItemRef{m_policy.FileName(), ItemTypeCode::Goal, id}, 1);
        });
    });
}

// Writes what lies below the goal, not the goal's own section. The goal is entered in Written
// first, so a chain of parents that leads back to it cannot write it as its own support.
void ReportBodies::AddGoalSupportItems(qint32 theId, qint16 theIndent)
{
    Write([this, theId, theIndent](ReportSteps& steps) {
        auto tree = std::make_shared<SupportTree>();
        if (!Trap("frmReport - AddGoalSupportItems", [&] { ReadSupportTree(*tree); }))
            return;
        tree->Written.Enter(EventWalks::RowKind::Goal, theId);
        Walk(steps, *tree, ItemRef{m_policy.FileName(), ItemTypeCode::Goal, theId}, theIndent);
    });
}

// Takes the same path as AddGoalSupportItems, but the kind None sends SupportWalk::Rows to the
// lists kept for events. Goals do not hang below an event there, so this yields child events and
// questions.
void ReportBodies::AddEventSupportItems(qint32 theId, qint16 theIndent)
{
    Write([this, theId, theIndent](ReportSteps& steps) {
        auto tree = std::make_shared<SupportTree>();
        if (!Trap("frmReport - AddEventSupportItems", [&] { ReadSupportTree(*tree); }))
            return;
        tree->Written.Enter(EventWalks::RowKind::Event, theId);
        Walk(steps, *tree, ItemRef{m_policy.FileName(), ItemTypeCode::None, theId}, theIndent);
    });
}

void ReportBodies::ExpectTree(const SupportTree& tree, const std::vector<qint32>& roots)
{
    // The goals and events the walks below the roots write, in the walks'
    // order: depth first, a goal's child goals before its tasks and
    // appointments; what the support filter leaves out hides its tree, no
    // item comes twice, and events come only when the routine shows them.
    const bool showEvents = m_policy.Preferences().ShowAppTasksInReports;
    // With objectives 1 and 2, goal 3 and event 8 below 1, and event 7 below 3, goals becomes 1,
    // 3, 2 and events becomes 7, 8: the descent into 3 finishes before the events of 1 are looked
    // at. Questions are not announced here.
    std::vector<qint32> goals;
    std::vector<qint32> events;
    // The roots count as seen from the start, so an objective cannot be announced a second time as
    // another's child. Ids enter these sets before the descent below them, which also ends the
    // recursion when parents form a loop.
    QSet<qint32> seenGoals(roots.begin(), roots.end());
    QSet<qint32> seenEvents;
    std::function<void(qint32)> belowEvent = [&](qint32 event) {
        for (const Below& row : tree.EventsUnderEvent.value(event)) {
            if (row.Listed && !seenEvents.contains(row.Id)) {
                seenEvents.insert(row.Id);
                events.push_back(row.Id);
                belowEvent(row.Id);
            }
        }
    };
    std::function<void(qint32)> belowGoal = [&](qint32 goal) {
        for (const Below& row : tree.GoalsUnderGoal.value(goal)) {
            if (row.Listed && !seenGoals.contains(row.Id)) {
                seenGoals.insert(row.Id);
                goals.push_back(row.Id);
                belowGoal(row.Id);
            }
        }
        if (!showEvents)
            return;
        for (const Below& row : tree.EventsUnderGoal.value(goal)) {
            if (row.Listed && !seenEvents.contains(row.Id)) {
                seenEvents.insert(row.Id);
                events.push_back(row.Id);
                belowEvent(row.Id);
            }
        }
    };
    for (const qint32 root : roots) {
        goals.push_back(root);
        belowGoal(root);
    }
    m_sections.ExpectGoals(goals);
    m_sections.ExpectEvents(events);
}

// Three statements read the rows of the whole file, instead of one statement per parent. A row the
// filter turns down is still stored, with Listed false, and Takes later keeps it out of the walk.
void ReportBodies::ReadSupportTree(SupportTree& tree) const
{
    const RoutinePreferences& p = m_policy.Preferences();
    db::Database held = db::Database::open(m_policy.FileName());
    // Each statement runs by parent and then by the level's own order, so
    // each parent's list is built in report order as the rows arrive.
    for (db::Query q(held, QStringLiteral("SELECT Id, ParentId, Status, IsArchived FROM Goals WHERE ParentId <> 0 "
                                       "ORDER BY ParentId, PriorityId, ADate, Title, Id"));
         q.next();)
        tree.GoalsUnderGoal[q.toInt(1)].push_back({q.toInt(0), PassesSupportFilter(p, qint16(q.toInt(2)), q.toBool(3))});
    for (db::Query q(held, QStringLiteral("SELECT Id, ParentId, ParentType, Status, IsArchived FROM Events "
                                       "ORDER BY ParentId, PriorityId, ADate, Id"));
         q.next();) {
        // Goals and events are separate tables, so goal 5 and event 5 can both be parents. The
        // parent's type picks the list, and whatever is not under a goal is filed as under an
        // event.
        auto& under = q.toInt(2) == ItemTypeCode::Goal ? tree.EventsUnderGoal : tree.EventsUnderEvent;
        under[q.toInt(1)].push_back({q.toInt(0), PassesSupportFilter(p, qint16(q.toInt(3)), q.toBool(4))});
    }
    for (db::Query q(held,
                     QStringLiteral("SELECT Id, ParentId, ParentType, Status, IsArchived FROM Enhancements "
                                    "WHERE EnhancementType = ? ORDER BY ParentId, PriorityId, CreateDate, Id"),
                     {int(QuestionType)});
         q.next();) {
        auto& under = q.toInt(2) == ItemTypeCode::Goal ? tree.QuestionsUnderGoal : tree.QuestionsUnderEvent;
        under[q.toInt(1)].push_back({q.toInt(0), PassesSupportFilter(p, qint16(q.toInt(3)), q.toBool(4))});
    }
}

// The support tree as a source of the one downward walk: each level's
// lists in report order, the rows the support filter lets through, each
// written as its section at its level's indent and followed by its own
// level; tasks and appointments only when the routine shows them in
// reports. The walk runs over the tree in memory and puts a step for each
// section into the report's steps, each level a group under its own label:
// a level that fails is reported under its label and the level above goes
// on.
class ReportBodies::SupportWalk {
public:
    SupportWalk(ReportBodies& bodies, ReportSteps& steps, const SupportTree& tree)
        : m_bodies(bodies)
        , m_steps(steps)
        , m_tree(tree)
        , m_showEvents(bodies.m_policy.Preferences().ShowAppTasksInReports)
    {
    }

    static EventWalks::BranchOrder Order() { return EventWalks::ReportOrder; }

    // The body runs here and now, but what it does is add steps; the label takes effect later,
    // when the group's steps are run. Deeper levels open their groups inside this one, which keeps
    // a failure further down within its own level.
    template <class Body>
    void Level(const ItemRef& parent, Body&& body)
    {
        m_steps.BeginTrapped(isGoal(parent) ? "frmReport - AddGoalSupportItems" : "frmReport - AddEventSupportItems");
        body();
        m_steps.EndTrapped();
    }

    // Goals hang below goals alone, so that branch is empty under an event. For a parent without
    // rows, value() gives an empty list and adds no entry, as [] would.
    std::vector<Below> Rows(const ItemRef& parent, EventWalks::Branch branch) const
    {
        const bool underGoal = isGoal(parent);
        switch (branch) {
        case EventWalks::Branch::Goals:
            return underGoal ? m_tree.GoalsUnderGoal.value(parent.Id) : std::vector<Below>{};
        case EventWalks::Branch::Events:
            if (!m_showEvents)
                return {};
            return (underGoal ? m_tree.EventsUnderGoal : m_tree.EventsUnderEvent).value(parent.Id);
        case EventWalks::Branch::Questions: break;
        }
        return (underGoal ? m_tree.QuestionsUnderGoal : m_tree.QuestionsUnderEvent).value(parent.Id);
    }

    // An event's level is its id's, whichever its kind.
    ItemRef RefOf(const Below& row, EventWalks::Branch branch) const
    {
        const short kind = branch == EventWalks::Branch::Goals       ? short(ItemTypeCode::Goal)
                           : branch == EventWalks::Branch::Questions ? short(ItemTypeCode::Question)
                                                                     : short(ItemTypeCode::None);
        return ItemRef{m_bodies.m_policy.FileName(), kind, row.Id};
    }

    template <class Fn>
    static void Step(Fn&& fn)
    {
        fn();
    }

    static bool Takes(const Below& row, EventWalks::Branch, const ItemRef&) { return row.Listed; }

    bool Visit(const Below& row, EventWalks::Branch branch, const ItemRef&, int depth)
    {
        // The walk may go deeper than the layout can show, so the indent stops at MaxIndent while
        // the descent continues.
        const qint16 indent = qint16(std::min<int>(depth, MaxIndent));
        // Captures the sections and plain values instead of this: the walk object is a local of
        // Walk and is gone before the step runs.
        m_steps.Add([&sections = m_bodies.m_sections, id = row.Id, branch, indent](ReportSteps&) {
            switch (branch) {
            case EventWalks::Branch::Goals: sections.AddThisGoal(id, indent, false, false, false); break;
            case EventWalks::Branch::Events: sections.AddThisEvent(id, indent, false); break;
            case EventWalks::Branch::Questions: sections.AddThisQuestion(id, indent, false); break;
            }
        });
        return true;
    }

private:
    static bool isGoal(const ItemRef& item) { return item.Kind == ItemTypeCode::Goal; }

    ReportBodies& m_bodies;
    ReportSteps& m_steps;
    const SupportTree& m_tree;
    const bool m_showEvents;
};

// The walk is finished when this returns, and the steps it leaves behind hold their own ids. The
// tree need not outlive the call for their sake, but walks that must not repeat one another's
// items have to be given the same tree, because Written lives in it.
void ReportBodies::Walk(ReportSteps& steps, SupportTree& tree, const ItemRef& from, qint16 theIndent)
{
    SupportWalk walk(*this, steps, tree);
    EventWalks::Descendants(from, walk, tree.Written, theIndent);
}

// --- Goal time line and goal notices

void ReportBodies::AddGoalTimeLine()
{
    static constexpr std::array<const char*, 7> BandKeys = {
        "ReportGoalTimeLinePastDueTitle", "ReportGoalTimeLineYear1Title",  "ReportGoalTimeLineYear3Title",
        "ReportGoalTimeLineYear5Title",   "ReportGoalTimeLineYear10Title", "ReportGoalTimeLineYear15Title",
        "ReportGoalTimeLineYear15PTitle",
    };
    const DayNumber today = m_policy.Today();
    // The last day of bands 2 to 6: Y(1), Y(3), Y(5), Y(10), Y(15).
    const std::array<DayNumber, 5> bandEnds = {Days::AddYears(today, 1), Days::AddYears(today, 3),
                                               Days::AddYears(today, 5), Days::AddYears(today, 10),
                                               Days::AddYears(today, 15)};
    // A goal due in two years is not before today, lies past the one-year end and within the
    // three-year end at i = 1, so it gets index 2, the Year3 title. A goal due today gets index 1,
    // since past due means strictly before today, and an end day still belongs to its own band.
    // Undated goals share index 6 with those due after more than fifteen years.
    const auto bandOf = [today, bandEnds](DayNumber due, bool dated) -> size_t {
        if (!dated)
            return 6;
        if (due < today)
            return 0;
        for (size_t i = 0; i < bandEnds.size(); ++i) {
            if (due <= bandEnds[i])
                return i + 1;
        }
        return 6;
    };
    Write([this, bandOf](ReportSteps& steps) {
        std::array<std::vector<qint32>, 7> bands;
        auto held = std::make_shared<db::Database>(db::Database::open(m_policy.FileName()));
        {
            // Rows are appended as they arrive, so the order by date holds within each band as
            // well. The statement sets no condition on the parent, so objectives are listed too
            // and are written by AddThisGoal like the rest.
            db::Query q(*held,
                        QStringLiteral("SELECT Id, ADate, ADatePreset FROM Goals WHERE Status = ? "
                                       "ORDER BY ADate, PriorityId, Title, Id"),
                        {int(ItemStatus::Active)});
            while (q.next())
                bands[bandOf(q.toInt(1), q.toInt(2) != DatePreset::None)].push_back(q.toInt(0));
        }
        for (const std::vector<qint32>& band : bands)
            m_sections.ExpectGoals(band);
        cTranslator& t = m_sections.Words();
        AddSectionTitle(t, "ReportGoalTimeLineTitle");
        for (size_t band = 0; band < bands.size(); ++band) {
            if (bands[band].empty())
                continue;
            // The band's title is a step so that it comes after the goals of the band before it,
            // which are written by steps as well.
            steps.Add([this, band](ReportSteps&) {
                cTranslator& t = m_sections.Words();
                m_composer.AddTitle(Translated(t, BandKeys[band]));
                m_composer.AddSpace(ReportRowKind::None, 0, BandSpaceHeight);
            });
            steps.AddEach(bands[band].size(), [this, held, ids = std::move(bands[band])](ReportSteps&, std::size_t i) {
                m_sections.AddThisGoal(ids[i], 0, false, false, false);
            });
        }
    }, "frmReport - AddGoalTimeLine");
}

void ReportBodies::AddGoalNotices()
{
    const DayNumber today = m_policy.Today();
    Write([this, today](ReportSteps& steps) {
        std::vector<qint32> listed;
        auto held = std::make_shared<db::Database>(db::Database::open(m_policy.FileName()));
        {
            db::Query q(*held,
                        QStringLiteral("SELECT Id, ADate, Notice FROM Goals WHERE ParentId > 0 AND Status = ? "
                                       "AND ADate >= ? AND ADatePreset <> 0 ORDER BY ADate, PriorityId, Title, Id"),
                        {int(ItemStatus::Active), today});
            // With today at 46000, a goal due on 46010 with a notice of 7 gives 46003 and is not
            // yet listed; with a notice of 14 it gives 45996 and is. The subtraction is done in 64
            // bits, so extreme stored values cannot overflow it.
            while (q.next()) {
                // A goal without a notice period never comes due for notice.
                if (!q.isNull(2) && qint64(q.toInt(1)) - q.toInt(2) <= today)
                    listed.push_back(q.toInt(0));
            }
        }
        m_sections.ExpectGoals(listed);
        cTranslator& t = m_sections.Words();
        AddSectionTitle(t, "ReportGoalNoticesTitle");
        steps.AddEach(listed.size(), [this, held, listed](ReportSteps&, std::size_t i) {
            m_sections.AddThisGoal(listed[i], 0, false, false, false);
        });
    }, "frmReport - AddGoalNotices");
}

// --- Insufficient support and achievements

void ReportBodies::AddInsufficientSupport()
{
    Write([this](ReportSteps& steps) {
        std::vector<qint32> objectives;
        std::vector<qint32> goals;
        auto held = std::make_shared<db::Database>(db::Database::open(m_policy.FileName()));
        {
            // Counted once for the whole file and used twice: by the test in this loop and, handed
            // over below, by the sections. The handover moves the counts away, so it has to stay
            // behind both passes of the loop.
            GoalSupportComparison::ActualSupport actual = GoalSupportComparison::CountActualSupport(*held);
            for (const bool ofObjectives : {true, false}) {
                db::Query q(*held,
                            QStringLiteral("SELECT Id, GoalSupport, EventSupport FROM Goals WHERE ParentId %1 AND "
                                           "Status = ? ORDER BY PriorityId, ADate, Title, Id")
                                .arg(ofObjectives ? QStringLiteral("= 0") : QStringLiteral("> 0")),
                            {int(ItemStatus::Active)});
                while (q.next()) {
                    // A desired count without a value asks for nothing.
                    const short goalSupport = q.isNull(1) ? 0 : short(q.toInt(1));
                    const short eventSupport = q.isNull(2) ? 0 : short(q.toInt(2));
                    if (!GoalSupportComparison::IsSupported(actual, q.toInt(0), goalSupport, eventSupport))
                        (ofObjectives ? objectives : goals).push_back(q.toInt(0));
                }
            }
            m_sections.UseActualSupport(std::move(actual));
        }
        m_sections.ExpectGoals(objectives);
        m_sections.ExpectGoals(goals);
        cTranslator& t = m_sections.Words();
        AddSectionTitle(t, "ReportInsufficientObjSupportTitle");
        steps.AddEach(objectives.size(), [this, held, objectives](ReportSteps&, std::size_t i) {
            m_sections.AddThisObjective(objectives[i], 0, false, false, true);
        });
        // This has to be a step: the objectives' sections are themselves steps that have not run
        // yet, so a title written straight from here would stand above them, right below the first
        // title.
        steps.Add([this](ReportSteps&) { AddSectionTitle(m_sections.Words(), "ReportInsufficientGoalSupportTitle"); });
        steps.AddEach(goals.size(), [this, held, goals](ReportSteps&, std::size_t i) {
            m_sections.AddThisGoal(goals[i], 0, false, false, true);
        });
    }, "frmReport - AddInsufficientSupport");
}

void ReportBodies::AddGoalAchievements()
{
    // The period is taken when the report is asked for, so a later change does not reach a body
    // that waits in m_steps. AddLoginHistory, in contrast, reads it when its body runs.
    const RoutinePreferences& p = m_policy.Preferences();
    const DayNumber first = p.ReportSDate;
    const DayNumber last = p.ReportEDate;
    Write([this, first, last](ReportSteps& steps) {
        // Objectives and goals share one list in date order, so each id carries the flag that
        // decides between AddThisObjective and AddThisGoal.
        std::vector<std::pair<qint32, bool>> listed;   // id, is an objective
        auto held = std::make_shared<db::Database>(db::Database::open(m_policy.FileName()));
        {
            db::Query q(*held,
                        QStringLiteral("SELECT Id, ParentId FROM Goals WHERE Status = ? AND ArchiveDate >= ? "
                                       "AND ArchiveDate <= ? ORDER BY ADate, PriorityId, Title, Id"),
                        {int(ItemStatus::Completed), first, last});
            while (q.next())
                listed.emplace_back(q.toInt(0), q.toInt(1) == 0);
        }
        std::vector<qint32> ids;
        for (const auto& [id, isObjective] : listed)
            ids.push_back(id);
        m_sections.ExpectGoals(ids);
        cTranslator& t = m_sections.Words();
        AddSectionTitle(t, "ReportGoalAchievements");
        steps.AddEach(listed.size(), [this, held, listed](ReportSteps&, std::size_t i) {
            const auto& [id, isObjective] = listed[i];
            if (isObjective)
                m_sections.AddThisObjective(id, 0, false, true, false);
            else
                m_sections.AddThisGoal(id, 0, false, true, false);
        });
    }, "frmReport - AddGoalAchievements");
}

// --- Creeds, questions and stimulants

void ReportBodies::AddEnhancementSection(qint16 theType, qint32 theId, qint16 theIndent)
{
    // The default takes in whatever is neither creed nor question, so a new enhancement type would
    // be written as a stimulant until it gets a case of its own.
    switch (theType) {
    case ItemTypeCode::Creed:
        m_sections.AddThisCreed(theId, theIndent, false);
        break;
    case ItemTypeCode::Question:
        m_sections.AddThisQuestion(theId, theIndent, false);
        break;
    default:
        m_sections.AddThisStimulant(theId, theIndent, false);
        break;
    }
}

// Lists the enhancements of the type whatever their status or archive state. The title key is kept
// as a pointer until the body runs, so it has to point at text that lasts, as the string literals
// passed below do.
void ReportBodies::AddEnhancements(qint16 theType, const char* titleKey)
{
    Write([this, theType, titleKey](ReportSteps& steps) {
        std::vector<qint32> listed;
        auto held = std::make_shared<db::Database>(db::Database::open(m_policy.FileName()));
        {
            db::Query q(*held,
                        QStringLiteral("SELECT Id FROM Enhancements WHERE EnhancementType = ? ORDER BY PriorityId, Id"),
                        {int(theType)});
            while (q.next())
                listed.push_back(q.toInt(0));
        }
        cTranslator& t = m_sections.Words();
        AddSectionTitle(t, titleKey);
        steps.AddEach(listed.size(), [this, held, listed, theType](ReportSteps&, std::size_t i) {
            AddEnhancementSection(theType, listed[i], 0);
        });
    });
}

bool ReportBodies::IsDueInReview(const ReviewSchedule& item, qint32 theSession, DayNumber theToday,
                                 const QString& lastDayText)
{
    // The switch has to be the one for the session under way: an item marked for AM review alone
    // is not due in a PM session.
    const bool reviewed = (item.AMReview && theSession == cDRManager::AMSessionId) ||
                          (item.PMReview && theSession == cDRManager::PMSessionId) ||
                          (item.WeekendReview && theSession == cDRManager::WeekendSessionId);
    if (!reviewed)
        return false;
    switch (item.ScheduleType) {
    case 2:
        // Days is filled from DoSun on, so weekday 1 is Sunday and reads Days[0].
        return item.Days[size_t(Days::Weekday(theToday) - 1)];
    case 3: {
        // The one reading of a monthly schedule: "01" .. "31" and the
        // last-day entry, each found anywhere in the text.
        const std::array<bool, 32> days = cMonthly::DaysOf(item.Schedule, lastDayText);
        // Entries 0 to 30 are the days of the month and entry 31 is the last-day entry. On 30
        // April the test looks at days[29] and days[31], so a schedule of just "31" is not due
        // then, while one with the last-day entry is.
        return days[size_t(Days::DayOfMonth(theToday) - 1)] || (modFuncs::IsLastDayOfMonth(theToday) && days[31]);
    }
    default:
        return false;
    }
}

void ReportBodies::AddTodaysEnhancements(qint16 theType, const char* titleKey)
{
    // The session is looked up at the call and not inside the body, so a body that runs later
    // still judges by the session in which the report was asked for; -1 stands for no session.
    const qint32 session = m_session ? m_session->Id : -1;
    Write([this, theType, titleKey, session](ReportSteps& steps) {
        const DayNumber today = m_policy.Today();
        const QString lastDayText = cMonthly::LastDayText();
        std::vector<qint32> listed;
        auto held = std::make_shared<db::Database>(db::Database::open(m_policy.FileName()));
        {
            // Creeds and stimulants of every status are candidates, questions
            // only while active.
            QString sql = QStringLiteral("SELECT Id, AMReview, PMReview, WeekendReview, ScheduleType, DoSun, DoMon, DoTue, "
                                         "DoWed, DoThu, DoFri, DoSat, Schedule FROM Enhancements "
                                         "WHERE EnhancementType = ? AND IsArchived = 0");
            QVariantList params{int(theType)};
            if (theType == ItemTypeCode::Question) {
                sql += QStringLiteral(" AND Status = ?");
                params << int(ItemStatus::Active);
            }
            sql += QStringLiteral(" ORDER BY PriorityId, Id");
            db::Query q(*held, sql, params);
            while (q.next()) {
                // A Null switch reads as off, a Null schedule as no day.
                ReviewSchedule item;
                item.AMReview = q.toBool(1);
                item.PMReview = q.toBool(2);
                item.WeekendReview = q.toBool(3);
                item.ScheduleType = qint16(q.toInt(4));
                // Columns 5 to 11 are DoSun to DoSat, so DoWed, column 8, goes to Days[3].
                for (size_t day = 0; day < item.Days.size(); ++day)
                    item.Days[day] = q.toBool(int(5 + day));
                item.Schedule = q.text(12);
                if (IsDueInReview(item, session, today, lastDayText))
                    listed.push_back(q.toInt(0));
            }
        }
        cTranslator& t = m_sections.Words();
        AddSectionTitle(t, titleKey);
        steps.AddEach(listed.size(), [this, held, listed, theType](ReportSteps&, std::size_t i) {
            AddEnhancementSection(theType, listed[i], 1);
        });
    });
}

void ReportBodies::AddCreeds() { AddEnhancements(ItemTypeCode::Creed, "ReportAllCreedsTitle"); }
void ReportBodies::AddQuestions() { AddEnhancements(ItemTypeCode::Question, "ReportAllQuestionsTitle"); }
void ReportBodies::AddStimulants() { AddEnhancements(ItemTypeCode::Stimulant, "ReportAllStimulantsTitle"); }
void ReportBodies::AddTodaysCreeds() { AddTodaysEnhancements(ItemTypeCode::Creed, "ReportTodaysCreedsTitle"); }
void ReportBodies::AddTodaysQuestions() { AddTodaysEnhancements(ItemTypeCode::Question, "ReportTodaysQuestionsTitle"); }
void ReportBodies::AddTodaysStimulants()
{
    AddTodaysEnhancements(ItemTypeCode::Stimulant, "ReportTodaysStimulantsTitle");
}

// --- The performance report

void ReportBodies::AddPerformanceReport()
{
    // Counts and writes within this call instead of through Write, so m_steps plays no part. The
    // counts come before the title, so a failure in CountPerformance leaves nothing of this report
    // written.
    cTranslator& t = m_sections.Words();
    const QString file = m_policy.FileName();
    const DayNumber today = m_policy.Today();
    // The login counts report their own failure and count nothing; a
    // failure of the performance counts ends the report.
    RoutineStatistics::LoginCounts l;
    Trap("cRoutine - CalcLoginStatistics", [&] { l = RoutineStatistics::CountLogins(file, today); });
    const RoutineStatistics::PerformanceCounts c = RoutineStatistics::CountPerformance(file, today, 0);
    const RoutineStatistics::Indicators i = RoutineStatistics::AllIndicators(l, c);

    AddSectionTitle(t, "ReportPerformanceReportTitle");
    m_sections.AddStatisticsBlock(t, {TranslationKey("ReportPerformanceReport-LoginHeader"),
                                      {{TranslationKey("ReportPerformanceReport-PotentialLoginDays"), l.PotentialLoginDays},
                                       {TranslationKey("ReportPerformanceReport-ActualLoginDays"), l.ActualLoginDays}},
                                      TranslationKey("ReportPerformanceReport-TotalLoginPercentage"),
                                      i.Motivation});
    m_sections.AddStatisticsBlock(
        t, {TranslationKey("ReportPerformanceReport-ReviewSessionHeader"),
            {{TranslationKey("ReportPerformanceReport-PotentialAMPMDays"), l.PotentialAMPMSessionDays},
             {TranslationKey("ReportPerformanceReport-ActualAMDays"), l.ActualAMSessionDays},
             {TranslationKey("ReportPerformanceReport-ActualPMDays"), l.ActualPMSessionDays},
             {TranslationKey("ReportPerformanceReport-PotentialWeekendDays"), l.PotentialWeekendSessionDays},
             {TranslationKey("ReportPerformanceReport-ActualWeekendDays"), l.ActualWeekendSessionDays}},
            TranslationKey("ReportPerformanceReport-TotalSessionPercentage"),
            i.Focus});
    m_sections.AddPerformanceBlocks(c, i);
}

// --- The login history

namespace {

using TableCell = ReportComposer::TableCell;
// The first three values are the first column, the span and the maximum length. The cells adjoin:
// 5 + 3 = 8, 8 + 29 = 37, 37 + 6 = 43 and 43 + 6 = 49, so widening one means moving those to its
// right. Heading and rows share these cells, which keeps them aligned in columns.
constexpr TableCell NumberCell{5, 3, 10, ReportAlignment::Centre};
constexpr TableCell DateCell{8, 29, 60, ReportAlignment::Left};
constexpr TableCell AMCell{37, 6, 60, ReportAlignment::Centre, true};
constexpr TableCell PMCell{43, 6, 60, ReportAlignment::Centre, true};
constexpr TableCell WeekendCell{49, 6, 60, ReportAlignment::Centre, true};

const char* Mark(bool done) { return done ? ReportPicture::TickedBox : ReportPicture::EmptyBox; }

} // namespace

void ReportBodies::AddLoginHistory()
{
    Write([this](ReportSteps& steps) {
        const RoutinePreferences& p = m_policy.Preferences();
        std::vector<DayNumber> logins;
        db::Database held = db::Database::open(m_policy.FileName());
        {
            db::Query q(held,
                        QStringLiteral("SELECT LoginDate FROM LogInfo WHERE LoginDate >= ? AND LoginDate <= ? "
                                       "ORDER BY LoginDate, Id"),
                        {p.ReportSDate, p.ReportEDate});
            while (q.next())
                logins.push_back(q.toInt(0));
        }
        cTranslator& t = m_sections.Words();
        AddSectionTitle(t, "ReportLoginHistoryTitle");
        AddLoginTableHeader();

        // Each session's days read once for the listed days; a session that
        // cannot be read shows the open mark on every row.
        const auto performed = [&](const char* label, int session) {
            QSet<DayNumber> days;
            // The statement sorts by LoginDate, so front and back are the earliest and latest
            // listed day and bound what is read. Both need an element to exist, hence the test for
            // an empty list.
            if (!logins.empty())
                Trap(label, [&] {
                    days = DailyChecklist::DaysSessionPerformed(held, session, logins.front(), logins.back());
                });
            return days;
        };
        struct Sessions {
            QSet<DayNumber> am, pm, weekend;
        };
        // Shared so that copies of the row step refer to one group of day sets instead of each
        // carrying three.
        auto done = std::make_shared<Sessions>(
            Sessions{performed("cRoutine - ChecklistWasAMSessionPerformed", DailyChecklist::AMSession),
                     performed("cRoutine - ChecklistWasPMSessionPerformed", DailyChecklist::PMSession),
                     performed("cRoutine - ChecklistWasWeekendSessionPerformed", DailyChecklist::WeekendSession)});
        // Rows are numbered from 1 in date order; a day stored twice gets two rows with the same
        // marks.
        steps.AddEach(logins.size(), [this, done, logins](ReportSteps&, std::size_t i) {
            const DayNumber day = logins[i];
            AddThisLogin(qint32(i + 1), day, done->am.contains(day), done->pm.contains(day),
                         done->weekend.contains(day));
        });
        steps.Add([this](ReportSteps&) { m_composer.AddSpace(ReportRowKind::None, 0, TitleSpaceHeight); });
    });
}

void ReportBodies::AddLoginTableHeader()
{
    // The headings come straight from GetContents and not through Translated, so the policy's
    // replacement of terms does not touch them.
    cTranslator& t = m_sections.Words();
    m_composer.AddTableHeading({{NumberCell, QStringLiteral("#")},
                                {DateCell, t.GetContents(QStringLiteral("frmReport.LoginHistoryDateHeader"))},
                                {AMCell, t.GetContents(QStringLiteral("AM Session"))},
                                {PMCell, t.GetContents(QStringLiteral("PM Session"))},
                                {WeekendCell, t.GetContents(QStringLiteral("Weekend Session"))}});
}

void ReportBodies::AddThisLogin(qint32 theNum, DayNumber theDate, bool theAM, bool thePM, bool theWeekend)
{
    // The text cells take the DateData area's font and size only: plain,
    // black on white, whatever the area's other settings.
    const ReportAreaStyle dateData = ReportAreaStyle::Of(m_policy.Preferences(), ReportArea::DateData);
    // The date's cell takes over the first three fields of DateCell, so its alignment in the rows
    // comes from TableCell's default and not from DateCell. The session cells have an empty text
    // and show a picture, the ticked or the empty box.
    m_composer.AddTableRow({{NumberCell, QString::number(theNum)},
                            {{DateCell.FirstColumn, DateCell.Span, DateCell.MaxLength}, ReportComposer::LongDate(theDate)},
                            {AMCell, {}, Mark(theAM)},
                            {PMCell, {}, Mark(thePM)},
                            {WeekendCell, {}, Mark(theWeekend)}},
                           dateData.Font, dateData.Size, ReportRowKind::None, 0);
}
