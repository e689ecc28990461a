#include "import/edition5/Edition5GoalLists.h"

#include "import/edition5/Edition5Target.h"
#include "items/GoalListRow.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/TableDef.h"
#include "services/cKVError.h"

#include <QStringList>

#include <array>

namespace Edition5GoalLists {

void ImportRORs(const Edition5Target& target, qint32 theVantrel5Id, qint32 theVantrel6Id)
{
    Trap("frmVantrel5Import - ImportRORs", [&] {
        // All three lists are read before anything is written.
        std::array<QStringList, 3> lists;
        {
            db::Database mirror = db::Database::open(target.Mirror, db::Access::ReadOnly);
            const std::array<QString, 3> tables{QStringLiteral("Resources"), QStringLiteral("Challenges"),
                                                QStringLiteral("Requirements")};
            for (size_t i = 0; i < tables.size(); ++i) {
                // rowid: the order in which the edition-5 table gave its rows.
                db::Query q(mirror, QStringLiteral("SELECT Contents FROM %1 WHERE GoalId = ? ORDER BY rowid")
                                        .arg(db::quoteIdentifier(tables[i])),
                            {theVantrel5Id});
                while (q.next())
                    lists[i] << q.text(0);  // a Null is an empty text
            }
        }
        db::Database routine = db::Database::open(target.Routine);
        for (size_t i = 0; i < lists.size(); ++i) {
            const auto& map = GoalListRow::Columns(GoalListRow::AllLists[i]);
            for (const QString& text : lists[i]) {
                GoalListRow row;
                row.GoalId = theVantrel6Id;
                row.Contents = text;
                target.GoOn();
                map.insert(routine, row);  // a text over the column's size fails here
            }
        }
    });
}

} // namespace Edition5GoalLists
