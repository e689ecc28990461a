/*
 * Turns the rows of SortList2 into list entries in a chosen order. One key list feeds both the
 * indexes made after an emptying and the ORDER BY of the reads, so the two stay in step. A
 * SortedRead opens the sort file and its query at its first row and keeps both between calls until
 * the rows end, a step fails or it is destroyed; the one-call load is such a read run without a
 * deadline. GetParentStr stands apart, as it reads the open routine and not the sort file.
 */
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
#include <QSet>
#include <optional>

namespace ListViewReadBack {

namespace {

// The columns an order sorts by, after which the rows that tie come in the
// order they were appended.
QStringList SortColumns(short sortColumn)
{
    // ItemType must stay the leading key: SortedRead::Open relies on it to tell by type alone
    // which rows are settled while others are still being appended.
    QStringList keys{QStringLiteral("ItemType"), QStringLiteral("Status")};
    switch (sortColumn) {
    case PriorityColumn: keys << QStringLiteral("PriorityId") << QStringLiteral("ADateStr"); break;
    case ContentsColumn:
        keys << QStringLiteral("Contents") << QStringLiteral("ADateStr") << QStringLiteral("PriorityId");
        break;
    default: keys << QStringLiteral("ADateStr") << QStringLiteral("PriorityId"); break;
    }
    return keys;
}

// The keys of an order (reversed when descending).
QString SortKeys(short sortColumn, short direction)
{
    QStringList keys = SortColumns(sortColumn);
    // With ties settled by Id, a screen read with Limit and the rest read later with Skip meet
    // without repeating or missing a tied row.
    keys << QStringLiteral("Id");
    // Every key turns round together, so one index read backwards serves the descending order.
    // Priority descending gives "ItemType DESC, Status DESC, PriorityId DESC, ADateStr DESC, Id
    // DESC".
    if (direction != Ascending) {
        for (QString& key : keys)
            key += QStringLiteral(" DESC");
    }
    return keys.join(QStringLiteral(", "));
}

} // namespace

void IndexSortOrders()
{
    // Three indexes cover every order, since SortColumns treats any other column as the date.
    SortDatabase::Guard(true, [] {
        db::Database sortFile = SortDatabase::Open(true);
        for (short column : {PriorityColumn, ContentsColumn, DateColumn})
            sortFile.createIndex(QStringLiteral("SortList2"), SortColumns(column));
        sortFile.close();
    });
}

void EmptySortList()
{
    // Prepare goes first because the indexes belong on the table it leaves, which after a loss of
    // the sort file is one in memory.
    SortDatabase::Prepare(true);
    IndexSortOrders();
}

QString SortQuery(short sortColumn, short direction)
{
    return QStringLiteral("SELECT * FROM SortList2 ORDER BY ") + SortKeys(sortColumn, direction);
}

std::vector<ListEntry> LoadListFromSortList(short sortColumn, short direction)
{
    std::vector<ListEntry> entries;
    SortedRead read(sortColumn, direction, {});
    read.Read(entries, QDeadlineTimer(QDeadlineTimer::Forever));
    return entries;
}

struct SortedRead::State {
    short SortColumn = DateColumn;
    short Direction = Ascending;
    Range Rows;
    bool Ended = false;
    std::optional<db::Database> SortFile;
    std::optional<db::Query> Query;
    // Each priority's name looked up once; the texts entries repeat, once.
    QHash<qint32, QString> Priorities;
    QSet<QString> Texts;

    const QString& Shared(const QString& text)
    {
        // For a text already in the set, insert answers the stored copy, so a thousand rows of one
        // date share one buffer.
        return *Texts.insert(text);
    }

    ~State() { Close(); }

    // Runs at the first Next and not in the constructor, so that a failure to open falls under the
    // Guard and Trap of Read.
    void Open()
    {
        const auto& map = SortListRow::ListViewColumns();
        SortFile.emplace(SortDatabase::Open(true));
        QString where;
        QVariantList params;
        // With types 3 to 4 pending, ascending reads ItemType < 3 and descending ItemType > 4; no
        // row still to come can sort ahead of those.
        if (Rows.Before) {
            const bool ascending = Direction == Ascending;
            where = ascending ? QStringLiteral(" WHERE ItemType < ?") : QStringLiteral(" WHERE ItemType > ?");
            params << int(ascending ? Rows.Before->first : Rows.Before->second);
        }
        // The values follow the order of the question marks: the type bound, if there is one, then
        // limit and offset.
        params << Rows.Limit << Rows.Skip;
        // The row map's own layout, so that it reads its columns by position.
        Query.emplace(*SortFile, QStringLiteral("SELECT %1 FROM SortList2%2 ORDER BY %3 LIMIT ? OFFSET ?")
                                     .arg(map.selectList(QStringLiteral("SortList2")), where,
                                          SortKeys(SortColumn, Direction)),
                      params);
    }

    // Lets go of the rows; where this is the last hold of the file, what
    // the listing wrote is committed, and a commit the file cannot keep is
    // the listing's loss.
    void Close() noexcept
    {
        // The query goes before the connection it runs on. Closing twice does nothing more, as
        // both are empty by then.
        Query.reset();
        if (SortFile) {
            Trap("frmListView - LoadListFromSortList", [&] { SortDatabase::Guard(true, [&] { SortFile->close(); }); });
            SortFile.reset();
        }
    }

    // The next row of the order, read into `row`; false once they end.
    bool Next(SortListRow& row)
    {
        // Read must not come here once ended: after Close the query is empty, and this would open
        // it again from the first row.
        if (!Query)
            Open();
        if (!Query->next())
            return false;
        qint64 key = 0;
        SortListRow::ListViewColumns().read(*Query, 0, row, key);
        return true;
    }

    ListEntry Entry(const SortListRow& row)
    {
        ListEntry entry;
        entry.Key = row.ItemIdStr;
        entry.Pictures[0] = row.IconId;
        if (row.IsRecurring)
            entry.Pictures[1] = row.IsException ? ListRowRules::ExceptionPicture : ListRowRules::RecurringPicture;
        if (row.IsPerformance)
            entry.Pictures[2] = ListRowRules::PerformancePicture;
        auto priority = Priorities.constFind(row.PriorityId);
        if (priority == Priorities.cend())
            priority = Priorities.insert(row.PriorityId, GetPriorityTerm(row.PriorityId));
        entry.Priority = *priority;
        entry.Contents = row.Contents;
        entry.Date = Shared(row.UserADateStr);
        entry.TextColour = row.ItemColor;
        // Trimmed before the test, so a SubString of blanks alone gives no second line and no
        // extra height.
        const QString secondLine = modFuncs::TrimSpaces(row.SubString);
        if (!secondLine.isEmpty())
            entry.SecondLine = Shared(secondLine);
        return entry;
    }
};

SortedRead::SortedRead(short sortColumn, short direction, Range range)
    : m(std::make_unique<State>())
{
    m->SortColumn = sortColumn;
    m->Direction = direction;
    m->Rows = range;
}

SortedRead::~SortedRead() = default;

bool SortedRead::Read(std::vector<ListEntry>& into, QDeadlineTimer deadline)
{
    if (m->Ended)
        return true;
    // The first row is read whatever the deadline says, so a caller that loops gets on. With an
    // expired deadline and three rows, three calls add one entry each and answer false, and the
    // fourth answers true.
    const bool read = Trap("frmListView - LoadListFromSortList", [&] {
        bool first = true;
        while (first || !deadline.hasExpired()) {
            first = false;
            // A failure of the sort file ends the read: the listing, which
            // has lost its rows, is built again.
            SortListRow row;
            bool more = false;
            if (!SortDatabase::Guard(true, [&] { more = m->Next(row); }) || !more) {
                m->Ended = true;
                return;
            }
            into.push_back(m->Entry(row));
        }
    });
    // Closed at the end of the rows rather than with the object, so a finished read does not go on
    // holding the sort file.
    if (!read || m->Ended) {
        m->Ended = true;
        m->Close();
    }
    return m->Ended;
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
