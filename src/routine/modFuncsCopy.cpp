/*
 * Copies the top-level items of one database file into another, in three passes over ids read
 * beforehand; each item is loaded by its id and copied through its branch class or by itself.
 * CopyEveryItem clears the shared FirstCopy marker before the passes run, and CopyRoutineContents
 * adds the redraw of the windows around it.
 */
#include "routine/modFuncsCopy.h"

#include "items/ItemRef.h"
#include "items/cEnhancement.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "routine/EventBranch.h"
#include "routine/GoalBranch.h"
#include "schema/ItemTypes.h"
#include "services/cWindow.h"
#include "services/ProgramState.h"

#include <vector>

namespace modFuncs {

namespace {

// Takes the rows whose ParentId is 0, in ascending order of Id. The table name is quoted into the
// statement because SQL cannot bind an identifier as a parameter.
std::vector<int> topLevelIds(db::Database& source, const char* table)
{
    std::vector<int> ids;
    for (db::Query q(source, QStringLiteral("SELECT Id FROM %1 WHERE ParentId = 0 ORDER BY Id").arg(db::quoteIdentifier(QLatin1String(table))));
         q.next();)
        ids.push_back(q.toInt(0));
    return ids;
}

void copyAll(const QString& theSource, const QString& theTarget)
{
    // Both files stay open to the end: the copy is written as one batch.
    db::Database source = db::Database::open(theSource);
    db::Database target = db::Database::open(theTarget);
    const std::vector<int> events = topLevelIds(source, "Events");
    const std::vector<int> enhancements = topLevelIds(source, "Enhancements");
    const std::vector<int> goals = topLevelIds(source, "Goals");

    for (int id : goals) {
        cGoal goal = LoadItem<cGoal>(theSource, id);
        // An item whose Id is not above 0 after loading is skipped, and the pass goes on with the
        // next id.
        if (goal.Id > 0)
            GoalBranch(goal).CopyTo(0, theTarget, false, true);
    }
    for (int id : events) {
        cEvent event = LoadItem<cEvent>(theSource, id);
        if (event.Id > 0)
            EventBranch(event).CopyTo(0, ItemTypeCode::Routine, theTarget, false, true);
    }
    for (int id : enhancements) {
        const cEnhancement enhancement = LoadItem<cEnhancement>(theSource, id);
        if (enhancement.Id > 0)
            enhancement.CopyTo(0, ItemTypeCode::Routine, theTarget);
    }
}

} // namespace

void CopyEveryItem(const QString& theSource, const QString& theTarget)
{
    // No goal or event of this copy may be taken for the first copy of an
    // earlier paste.
    ProgramState::current().FirstCopy = {};
    copyAll(theSource, theTarget);
}

void CopyRoutineContents(const QString& theSource, const QString& theTarget)
{
    try {
        CopyEveryItem(theSource, theTarget);
    } catch (...) {
        // What was copied before the failure shows.
        cWindow::instance().RefreshAllWindows(cWindow::AllWindows);
        // The bare throw passes on the original exception with its type intact.
        throw;
    }
    cWindow::instance().RefreshAllWindows(cWindow::AllWindows);
}

} // namespace modFuncs
