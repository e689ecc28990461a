#include "reports/ReportBodies.h"

#include "items/GoalSupportComparison.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "schema/ItemTypes.h"
#include "schema/RoutinePreferences.h"
#include "services/DayNumber.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"

#include <algorithm>
#include <array>

namespace {

constexpr qint16 TitleSpaceHeight = 10;
constexpr qint16 BandSpaceHeight = 2;
constexpr short QuestionType = ItemTypeCode::Question;

qint16 Capped(qint16 theIndent) { return std::min(theIndent, ReportBodies::MaxIndent); }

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

void ReportBodies::AddSectionTitle(cTranslator& t, const char* key)
{
    m_composer.AddTitle(Translated(t, key));
    m_composer.AddSpace(ReportRowKind::None, 0, TitleSpaceHeight);
}

// --- Filters

bool ReportBodies::PassesObjectiveFilter(const RoutinePreferences& p, qint16 status, bool archived)
{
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

bool ReportBodies::PassesSupportFilter(const RoutinePreferences& p, qint16 status, bool archived)
{
    return status == ItemStatus::Active || (status == ItemStatus::Completed && p.ShowCompletedItemsInReports) ||
           (archived && p.ShowArchivedItemsInReports) ||
           (status == ItemStatus::NotCompleted && p.ShowNotCompletedItemsInReports);
}

// --- Objective report and objective support

void ReportBodies::AddObjectives()
{
    const RoutinePreferences& p = m_policy.Preferences();
    std::vector<qint32> listed;
    db::Database held = db::Database::open(m_policy.FileName());
    {
        db::Query q(held, QStringLiteral("SELECT Id, Status, IsArchived FROM Goals WHERE ParentId = 0 "
                                      "ORDER BY PriorityId, Title, Id"));
        while (q.next()) {
            if (PassesObjectiveFilter(p, qint16(q.toInt(1)), q.toBool(2)))
                listed.push_back(q.toInt(0));
        }
    }
    cTranslator t;
    AddSectionTitle(t, "ReportObjectivesTitle");
    for (const qint32 id : listed)
        m_sections.AddThisObjective(id, 0, false, false, false);
}

void ReportBodies::AddObjectiveSupport(bool bFilterObjs)
{
    const RoutinePreferences& p = m_policy.Preferences();
    std::vector<qint32> listed;
    SupportTree tree;
    // Held for the whole report, so every section's load shares the one
    // opening of the file and its cache.
    db::Database held = db::Database::open(m_policy.FileName());
    {
        QString sql = QStringLiteral("SELECT Id, Status, IsArchived FROM Goals WHERE ParentId = 0");
        if (bFilterObjs)
            sql += QStringLiteral(" AND ShowInReports <> 0");
        sql += QStringLiteral(" ORDER BY PriorityId, Title, Id");
        db::Query q(held, sql);
        while (q.next()) {
            if (PassesSupportFilter(p, qint16(q.toInt(1)), q.toBool(2)))
                listed.push_back(q.toInt(0));
        }
    }
    cTranslator t;
    AddSectionTitle(t, "ReportObjectiveSupportTitle");
    // The tree is read after the title, as each level of the walk reads its
    // own rows after the rows above it are written: a tree that cannot be
    // read leaves the objectives without their support, reported by the
    // walks' own label.
    const bool treeRead = Trap("frmReport - AddGoalSupportItems", [&] { ReadSupportTree(tree); });
    for (const qint32 id : listed) {
        m_sections.AddThisObjective(id, 0, false, false, false);
        if (treeRead && tree.Written.Enter(EventWalks::RowKind::Goal, id))
            WalkGoal(tree, id, 1);
    }
}

void ReportBodies::AddGoalSupportItems(qint32 theId, qint16 theIndent)
{
    SupportTree tree;
    if (!Trap("frmReport - AddGoalSupportItems", [&] { ReadSupportTree(tree); }))
        return;
    tree.Written.Enter(EventWalks::RowKind::Goal, theId);
    WalkGoal(tree, theId, theIndent);
}

void ReportBodies::AddEventSupportItems(qint32 theId, qint16 theIndent)
{
    SupportTree tree;
    if (!Trap("frmReport - AddEventSupportItems", [&] { ReadSupportTree(tree); }))
        return;
    tree.Written.Enter(EventWalks::RowKind::Event, theId);
    WalkEvent(tree, theId, theIndent);
}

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

void ReportBodies::WalkGoal(SupportTree& tree, qint32 theId, qint16 theIndent)
{
    const qint16 indent = Capped(theIndent);
    const bool showEvents = m_policy.Preferences().ShowAppTasksInReports;
    Trap("frmReport - AddGoalSupportItems", [&] {
        for (const Below& goal : tree.GoalsUnderGoal.value(theId)) {
            if (!goal.Listed || !tree.Written.Enter(EventWalks::RowKind::Goal, goal.Id))
                continue;
            m_sections.AddThisGoal(goal.Id, indent, false, false, false);
            WalkGoal(tree, goal.Id, qint16(indent + 1));
        }
        if (showEvents) {
            for (const Below& event : tree.EventsUnderGoal.value(theId)) {
                if (!event.Listed || !tree.Written.Enter(EventWalks::RowKind::Event, event.Id))
                    continue;
                m_sections.AddThisEvent(event.Id, indent, false);
                WalkEvent(tree, event.Id, qint16(indent + 1));
            }
        }
        for (const Below& question : tree.QuestionsUnderGoal.value(theId)) {
            if (question.Listed)
                m_sections.AddThisQuestion(question.Id, indent, false);
        }
    });
}

void ReportBodies::WalkEvent(SupportTree& tree, qint32 theId, qint16 theIndent)
{
    const qint16 indent = Capped(theIndent);
    const bool showEvents = m_policy.Preferences().ShowAppTasksInReports;
    Trap("frmReport - AddEventSupportItems", [&] {
        if (showEvents) {
            for (const Below& event : tree.EventsUnderEvent.value(theId)) {
                if (!event.Listed || !tree.Written.Enter(EventWalks::RowKind::Event, event.Id))
                    continue;
                m_sections.AddThisEvent(event.Id, indent, false);
                WalkEvent(tree, event.Id, qint16(indent + 1));
            }
        }
        for (const Below& question : tree.QuestionsUnderEvent.value(theId)) {
            if (question.Listed)
                m_sections.AddThisQuestion(question.Id, indent, false);
        }
    });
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
    const auto bandOf = [&](DayNumber due, bool dated) -> size_t {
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
    Trap("frmReport - AddGoalTimeLine", [&] {
        std::array<std::vector<qint32>, 7> bands;
        db::Database held = db::Database::open(m_policy.FileName());
        {
            db::Query q(held,
                        QStringLiteral("SELECT Id, ADate, ADatePreset FROM Goals WHERE Status = ? "
                                       "ORDER BY ADate, PriorityId, Title, Id"),
                        {int(ItemStatus::Active)});
            while (q.next())
                bands[bandOf(q.toInt(1), q.toInt(2) != DatePreset::None)].push_back(q.toInt(0));
        }
        cTranslator t;
        AddSectionTitle(t, "ReportGoalTimeLineTitle");
        for (size_t band = 0; band < bands.size(); ++band) {
            if (bands[band].empty())
                continue;
            m_composer.AddTitle(Translated(t, BandKeys[band]));
            m_composer.AddSpace(ReportRowKind::None, 0, BandSpaceHeight);
            for (const qint32 id : bands[band])
                m_sections.AddThisGoal(id, 0, false, false, false);
        }
    });
}

void ReportBodies::AddGoalNotices()
{
    const DayNumber today = m_policy.Today();
    Trap("frmReport - AddGoalNotices", [&] {
        std::vector<qint32> listed;
        db::Database held = db::Database::open(m_policy.FileName());
        {
            db::Query q(held,
                        QStringLiteral("SELECT Id, ADate, Notice FROM Goals WHERE ParentId > 0 AND Status = ? "
                                       "AND ADate >= ? AND ADatePreset <> 0 ORDER BY ADate, PriorityId, Title, Id"),
                        {int(ItemStatus::Active), today});
            while (q.next()) {
                // A goal without a notice period never comes due for notice.
                if (!q.isNull(2) && qint64(q.toInt(1)) - q.toInt(2) <= today)
                    listed.push_back(q.toInt(0));
            }
        }
        cTranslator t;
        AddSectionTitle(t, "ReportGoalNoticesTitle");
        for (const qint32 id : listed)
            m_sections.AddThisGoal(id, 0, false, false, false);
    });
}

// --- Insufficient support and achievements

void ReportBodies::AddInsufficientSupport()
{
    Trap("frmReport - AddInsufficientSupport", [&] {
        std::vector<qint32> objectives;
        std::vector<qint32> goals;
        db::Database held = db::Database::open(m_policy.FileName());
        {
            const GoalSupportComparison::ActualSupport actual = GoalSupportComparison::CountActualSupport(held);
            for (const bool ofObjectives : {true, false}) {
                db::Query q(held,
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
        }
        cTranslator t;
        AddSectionTitle(t, "ReportInsufficientObjSupportTitle");
        for (const qint32 id : objectives)
            m_sections.AddThisObjective(id, 0, false, false, true);
        AddSectionTitle(t, "ReportInsufficientGoalSupportTitle");
        for (const qint32 id : goals)
            m_sections.AddThisGoal(id, 0, false, false, true);
    });
}

void ReportBodies::AddGoalAchievements()
{
    const RoutinePreferences& p = m_policy.Preferences();
    const DayNumber first = p.ReportSDate;
    const DayNumber last = p.ReportEDate;
    Trap("frmReport - AddGoalAchievements", [&] {
        std::vector<std::pair<qint32, bool>> listed;   // id, is an objective
        db::Database held = db::Database::open(m_policy.FileName());
        {
            db::Query q(held,
                        QStringLiteral("SELECT Id, ParentId FROM Goals WHERE Status = ? AND ArchiveDate >= ? "
                                       "AND ArchiveDate <= ? ORDER BY ADate, PriorityId, Title, Id"),
                        {int(ItemStatus::Completed), first, last});
            while (q.next())
                listed.emplace_back(q.toInt(0), q.toInt(1) == 0);
        }
        cTranslator t;
        AddSectionTitle(t, "ReportGoalAchievements");
        for (const auto& [id, isObjective] : listed) {
            if (isObjective)
                m_sections.AddThisObjective(id, 0, false, true, false);
            else
                m_sections.AddThisGoal(id, 0, false, true, false);
        }
    });
}
