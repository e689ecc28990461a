// Copying an objective or goal into the same or another file.

#include "items/cGoal.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "services/cKVError.h"

#include <utility>
#include <vector>

// Appends a copy of each resource, challenge and requirement of this goal to goal theNewId in
// theFilename. Rows already under theNewId stay, so a second call doubles the copies.
void cGoal::CopyRORsTo(int theNewId, const QString& theFilename) const
{
    Trap("cGoal - CopyRORsTo", [&] {
        static const QLatin1String tables[] = {QLatin1String("Resources"), QLatin1String("Challenges"),
                                               QLatin1String("Requirements")};
        // Texts are collected first so that the source is closed before the target opens, which
        // may be the same file. Reading by Id keeps each table's order in the copy.
        std::vector<std::pair<QString, QString>> rows;
        {
            db::Database source = db::Database::open(FileName);
            for (const QLatin1String& table : tables) {
                db::Query q(source, QStringLiteral("SELECT Contents FROM %1 WHERE GoalId = ? ORDER BY Id").arg(table),
                            {Id});
                while (q.next())
                    rows.emplace_back(table, q.text(0));
            }
        }
        db::Database target = db::Database::open(theFilename);
        const QStringList columns{QStringLiteral("GoalId"), QStringLiteral("Contents")};
        for (const auto& [table, contents] : rows)
            target.append(table, columns, {theNewId, contents});
    });
}
