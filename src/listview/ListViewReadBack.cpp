#include "listview/ListViewReadBack.h"

#include "items/ItemRef.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "listview/ListRowRules.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/RowMap.h"
#include "routine/PriorityTerms.h"
#include "routine/SortDatabase.h"
#include "schema/ItemTypes.h"
#include "schema/RoutinePreferences.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"

#include <QHash>
#include <optional>

namespace ListViewReadBack {

namespace {

// The keys of an order; the rows that tie on them come in the order they
// were appended (reversed when descending).
QString SortKeys(short sortColumn, short direction)
{
    QStringList keys{QStringLiteral("ItemType"), QStringLiteral("Status")};
    switch (sortColumn) {
    case PriorityColumn: keys << QStringLiteral("PriorityId") << QStringLiteral("ADateStr"); break;
    case ContentsColumn:
        keys << QStringLiteral("Contents") << QStringLiteral("ADateStr") << QStringLiteral("PriorityId");
        break;
    default: keys << QStringLiteral("ADateStr") << QStringLiteral("PriorityId"); break;
    }
    keys << QStringLiteral("Id");
    if (direction != Ascending) {
        for (QString& key : keys)
            key += QStringLiteral(" DESC");
    }
    return keys.join(QStringLiteral(", "));
}

} // namespace

QString SortQuery(short sortColumn, short direction)
{
    return QStringLiteral("SELECT * FROM SortList2 ORDER BY ") + SortKeys(sortColumn, direction);
}

std::vector<ListEntry> LoadListFromSortList(short sortColumn, short direction)
{
    std::vector<ListEntry> entries;
    Trap("frmListView - LoadListFromSortList", [&] {
        const auto& map = SortListRow::ListViewColumns();
        db::Database sortFile = db::Database::open(ProgramState::current().SortDBPath);
        // The row map's own layout, so that it reads its columns by position.
        db::Query q(sortFile, QStringLiteral("SELECT %1 FROM SortList2 ORDER BY %2")
                                  .arg(map.selectList(QStringLiteral("SortList2")), SortKeys(sortColumn, direction)));
        QHash<qint32, QString> priorities;
        while (q.next()) {
            SortListRow row;
            qint64 key = 0;
            map.read(q, 0, row, key);
            ListEntry entry;
            entry.Key = row.ItemIdStr;
            entry.Pictures[0] = row.IconId;
            if (row.IsRecurring)
                entry.Pictures[1] = row.IsException ? ListRowRules::ExceptionPicture : ListRowRules::RecurringPicture;
            if (row.IsPerformance)
                entry.Pictures[2] = ListRowRules::PerformancePicture;
            auto priority = priorities.constFind(row.PriorityId);
            if (priority == priorities.cend())
                priority = priorities.insert(row.PriorityId, GetPriorityTerm(row.PriorityId));
            entry.Priority = *priority;
            entry.Contents = row.Contents;
            entry.Date = row.UserADateStr;
            entry.TextColour = row.ItemColor;
            entry.SecondLine = modFuncs::TrimSpaces(row.SubString);
            entries.push_back(std::move(entry));
        }
    });
    return entries;
}

QString GetParentStr(qint32 theParentId, short theParentType)
{
    if (!OpenRoutinePreferences().ListViewShowParents || theParentId <= 0)
        return QString();
    const ItemRef parent{OpenRoutinePort::current().FileName(), theParentType, theParentId};
    std::optional<QString> text;
    switch (theParentType) {
    case ItemTypeCode::Objective:
    case ItemTypeCode::Goal: {
        cGoal goal;
        if (LoadItem(parent, goal))
            text = goal.Title;
        break;
    }
    case ItemTypeCode::Task:
    case ItemTypeCode::Appointment: {
        cEvent event;
        if (LoadItem(parent, event))
            text = event.Contents;
        break;
    }
    default: return QString();
    }
    return ListRowRules::ParentLine(cTranslator().GetContents(QStringLiteral("frmCalendar.TaskListParentTitle")), text);
}

} // namespace ListViewReadBack
