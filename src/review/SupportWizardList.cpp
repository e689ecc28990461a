/*
 * Finds the active goals that lack support and gathers the figures for the page of one goal.
 * LoadInsufficientList reads the file directly and judges each row through GoalSupportComparison,
 * while LoadSupportPage loads a full cGoal by Id and asks it for its counts. The Id in a listed
 * goal is what links the two.
 */
#include "review/SupportWizardList.h"

#include "items/ItemRef.h"
#include "items/cGoal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "items/GoalSupportComparison.h"
#include "schema/ItemTypes.h"
#include "services/cKVError.h"

namespace SupportWizard {

std::vector<ListedGoal> LoadInsufficientList(const QString& theFile, bool* whole)
{
    std::vector<ListedGoal> listed;
    const bool read = Trap("frmSupportWizard - LoadInsufficientList", [&] {
        db::Database d = db::Database::open(theFile);
        // Counted once before the loop, so each goal is compared with these totals instead of
        // needing queries of its own.
        const GoalSupportComparison::ActualSupport actual = GoalSupportComparison::CountActualSupport(d);
        // Objectives first, then the goals under them, each in the same order.
        for (const char* level : {"ParentId = 0", "ParentId > 0"}) {
            // The two passes differ only in the ParentId condition, a fixed text from the loop;
            // the status is bound as a parameter.
            db::Query q(d,
                        QStringLiteral("SELECT Id, Title, GoalSupport, EventSupport FROM Goals WHERE %1 AND Status = ? "
                                       "ORDER BY PriorityId, ADate, Title")
                            .arg(QLatin1String(level)),
                        {int(ItemStatus::Active)});
            while (q.next()) {
                // Desired numbers as a loaded goal reads them: Null keeps a
                // new goal's 2 and 0.
                const short goalSupport = short(q.isNull(2) ? 2 : q.toInt(2));
                const short eventSupport = short(q.isNull(3) ? 0 : q.toInt(3));
                if (!GoalSupportComparison::IsSupported(actual, q.toInt(0), goalSupport, eventSupport))
                    listed.push_back({q.toInt(0), q.text(1)});
            }
        }
    });
    if (whole)
        *whole = read;
    // The list lives outside the trapped block, so a failure in the second pass still answers the
    // objectives found in the first.
    return listed;
}

SupportPage LoadSupportPage(const QString& theFile, int theGoalId)
{
    // The desired numbers come from the loaded goal, the actual ones from its two counting calls
    // below.
    cGoal goal = LoadItem<cGoal>(ItemRef{theFile, ItemTypeCode::Goal, theGoalId});
    SupportPage page;
    page.Title = goal.Title;
    page.Goal = goal.Goal;
    page.DesiredGoals = goal.GoalSupport;
    page.DesiredEvents = goal.EventSupport;
    page.ActualGoals = goal.GetActualGoalSupport();
    page.ActualEvents = goal.GetActualEventSupport();
    return page;
}

} // namespace SupportWizard
