/*
 * Copies goals depth first from the mirror of an edition-5 file into the routine. Each row fills a
 * cGoal that is stored before anything below it, because the Id it gets becomes the parent of the
 * next level. ImportObjectiveBranches starts at the rows with ParentId 0; from there
 * ImportGoalBranch and ImportGoalSupportItems call each other down the tree. They share the set of
 * visited edition-5 ids, which is never cleared, so an object suits a single run. The events and
 * questions importers are held by reference and must outlive it.
 */
#include "import/edition5/Edition5Goals.h"

#include "import/edition5/Edition5Enhancements.h"
#include "import/edition5/Edition5Events.h"
#include "import/edition5/Edition5GoalLists.h"
#include "import/edition5/Edition5MirrorQuery.h"
#include "import/edition5/Edition5Row.h"
#include "items/cGoal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "schema/ItemTypes.h"
#include "services/cKVError.h"

#include <utility>

namespace {

// The status of an archived item in an edition-5 file; such goals stay behind.
constexpr int kArchived = 2;

// The fields an objective and a goal take from their edition-5 row.
void FillGoal(cGoal& goal, const Edition5Row& row)
{
    // Only 3 and 4 are carried over; any other number becomes Active, so a row with 7 is stored as
    // Active and one with 4 keeps 4.
    const int status = row.Number("Status");
    goal.Status = status == 3 || status == 4 ? short(status) : short(ItemStatus::Active);
    goal.IsArchived = false;
    goal.Goal = row.Text("Goal");
    goal.Title = row.Text("Title");
    goal.CreateDate = row.Number("CreateDate");
    goal.GoalSupport = short(row.Number("GoalSupport"));
    goal.EventSupport = short(row.Number("TaskSupport"));
    goal.Notice = short(row.Number("Notice"));
    goal.Reasons = row.TextOrEmpty("Reasons");
    goal.Benefits = row.TextOrEmpty("Benefits");
    goal.Notes = row.TextOrEmpty("Notes");
    goal.Image = row.Text("Image");
    goal.Video = row.Text("Video");
    goal.Sound = row.Text("Sound");
    goal.Link = row.Text("Link");
    goal.ExpandInGoalTree = row.YesNo("ExpandInGoalTree");
}

} // namespace

Edition5Goals::Edition5Goals(Edition5Target target, Edition5Events& events, Edition5Enhancements& questions)
    : m_target(std::move(target)), m_events(events), m_questions(questions)
{
}

void Edition5Goals::ImportObjectiveBranches()
{
    // No report of its own: a failing step runs once more, and a second
    // failure goes to the run.
    RetryOnce step;
    // Declared outside the steps because the open result has to last through the whole loop, while
    // whole branches are imported between two rows.
    Edition5MirrorQuery q;
    step([&] {
        q.Open(m_target.Mirror,
               QStringLiteral("SELECT * FROM Goals WHERE ParentId = 0 AND Status = ? ORDER BY Title, rowid"),
               {ItemStatus::Active});
    });
    while (step([&] { return q->next(); })) {
        cGoal goal;
        qint32 oldId = 0;
        // Only reading and filling are repeated on a failure. The second try begins again at
        // SetDefaults, so nothing half filled remains, and the store below stays outside the step
        // so that a retry cannot add the goal twice.
        step([&] {
            const Edition5Row row(*q);
            goal.SetDefaults();
            goal.FileName = m_target.Routine;
            oldId = row.Number("Id");
            FillGoal(goal, row);
            goal.ADatePreset = DatePreset::None;
            goal.ParentId = 0;
        });
        m_target.GoOn();
        goal.AddToDatabase();
        // A goal that could not be stored takes nothing below it, which
        // would otherwise hang under a parent that does not exist.
        if (goal.Id <= 0)
            continue;
        ImportGoalBranch(oldId, goal.Id);
        step([&] { m_questions.ImportQuestionSupportItems(oldId, ItemTypeCode::Goal, goal.Id, ItemTypeCode::Goal); });
    }
    q.Close();
    step([&] { m_events.ImportEventSupportItems(0, 0, 0, 0); });
}

void Edition5Goals::ImportGoalSupportItems(qint32 theVantrel5Id, qint32 theVantrel6Id)
{
    Trap("frmVantrel5Import - ImportGoalSupportItems", [&] {
        db::Database mirror = db::Database::open(m_target.Mirror, db::Access::ReadOnly);
        // Archived goals are left out together with whatever lies below them, since the descent
        // starts only from rows found here. Goals of equal ADate keep their row order.
        db::Query q(mirror, QStringLiteral("SELECT * FROM Goals WHERE ParentId = ? AND Status <> ? ORDER BY ADate, rowid"),
                    {theVantrel5Id, kArchived});
        while (q.next()) {
            const Edition5Row row(q);
            const qint32 oldId = row.Number("Id");
            // A damaged file whose goal lies under itself ends the branch here.
            if (m_goalsVisited.contains(oldId))
                continue;
            cGoal goal;
            goal.SetDefaults();
            goal.FileName = m_target.Routine;
            FillGoal(goal, row);
            // A goal below an objective brings its own date, hence Custom; objectives are stored
            // with the preset None and no date from the row.
            goal.ADatePreset = DatePreset::Custom;
            goal.ADate = row.Number("ADate");
            goal.ParentId = theVantrel6Id;
            m_target.GoOn();
            goal.AddToDatabase();
            if (goal.Id <= 0)
                continue;
            ImportGoalBranch(oldId, goal.Id);
            // A question's second failure is caught by this method's Trap, which ends the loop
            // over the remaining goals of this parent.
            m_questions.ImportQuestionSupportItems(oldId, ItemTypeCode::Goal, goal.Id, ItemTypeCode::Goal);
        }
    });
}

void Edition5Goals::ImportGoalBranch(qint32 theVantrel5Id, qint32 theVantrel6Id)
{
    // Marked before descending, so a loop is noticed on its way back: if goal 9 lies under goal 7
    // and another row with Id 7 lies under 9, that row is skipped.
    m_goalsVisited.insert(theVantrel5Id);
    Edition5GoalLists::ImportRORs(m_target, theVantrel5Id, theVantrel6Id);
    ImportGoalSupportItems(theVantrel5Id, theVantrel6Id);
    m_events.ImportEventSupportItems(theVantrel5Id, ItemTypeCode::Goal, theVantrel6Id, ItemTypeCode::Goal);
}
