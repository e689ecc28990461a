// The display of the calendar's task list (TaskListDisplay.h).

#include "calendar/TaskListDisplay.h"

#include "calendar/TaskListTarget.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/RowMap.h"
#include "routine/PriorityTerms.h"
#include "routine/SortDatabase.h"
#include "schema/ItemTypes.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"
#include "services/cKVError.h"
#include "services/modFuncs.h"

#include <QDate>
#include <QHash>

#include <exception>
#include <vector>

namespace TaskListDisplay {

// The column number only picks a case and never enters the text, so the result can go into the SQL
// as it stands. Column 4 with direction 1 gives "Status DESC, PriorityId DESC, ADateStr DESC, Id".
// ADateStr is compared as text, which follows the calendar because it is written year first.
QString OrderBy(short sortColumn, short direction)
{
    QStringList keys{QStringLiteral("Status")};
    switch (sortColumn) {
    case 4:
        keys << QStringLiteral("PriorityId") << QStringLiteral("ADateStr");
        break;
    case 5:
        keys << QStringLiteral("Contents") << QStringLiteral("ADateStr") << QStringLiteral("PriorityId");
        break;
    default:
        keys << QStringLiteral("ADateStr") << QStringLiteral("PriorityId");
        break;
    }
    // Runs before Id is added, so Id stays ascending in both directions.
    if (direction != 2) {
        for (QString& key : keys)
            key += QStringLiteral(" DESC");
    }
    keys << QStringLiteral("Id");
    return keys.join(QStringLiteral(", "));
}

namespace {

// A status other than these two, active or unknown, leaves the mark clear.
short MarkOf(short status)
{
    switch (status) {
    case ItemStatus::Completed:
        return TaskListMark::Ticked;
    case ItemStatus::NotCompleted:
        return TaskListMark::Third;
    default:
        return TaskListMark::Clear;
    }
}

} // namespace

void LoadTasksFromSortList(TaskListTarget& list, const Settings& settings)
{
    // Trap answers whether the body ran to its end. A failure inside, also one thrown again at the
    // end, makes it false and skips the list-wide settings below.
    const bool ended = Trap("frmCalendar.LoadTasksFromSortList", [&] {
        // The routine stays open for the priorities' names, the sort file
        // for the walk over its rows.
        const QString routineFile = OpenRoutinePort::current().FileName();
        // Held in an optional so that an open routine lives until the body ends. With no file name
        // it stays empty and the fill goes on.
        std::optional<db::Database> routine;
        if (!routineFile.isEmpty())
            routine.emplace(db::Database::open(routineFile));
        list.RemoveAllRows();
        // The rows first, then the routine's names for them: a failure of
        // the sort file (the table's loss, which the window answers by
        // building the list again) is told apart from one of the routine.
        std::vector<SortListRow> rows;
        std::exception_ptr readFailure;
        try {
            SortDatabase::Guard(false, [&] {
                db::Database sortFile = SortDatabase::Open(false);
                const auto& columns = SortListRow::Columns();
                {
                    // The query has a block of its own so that it is gone before the sort file is
                    // closed.
                    db::Query q(sortFile, QStringLiteral("SELECT %1 FROM SortList ORDER BY %2")
                                              .arg(columns.selectList(QStringLiteral("SortList")),
                                                   OrderBy(settings.SortColumn, settings.Direction)));
                    while (q.next()) {
                        qint64 key = 0;
                        columns.read(q, 0, rows.emplace_back(), key);
                    }
                }
                sortFile.close();
            });
        } catch (...) {
            // Reported once the rows read before it are shown.
            readFailure = std::current_exception();
        }
        // Names already looked up, by PriorityId: ten rows with two priorities call
        // GetPriorityTerm twice.
        QHash<qint32, QString> priorities;
        for (const SortListRow& row : rows) {
            auto priority = priorities.constFind(row.PriorityId);
            if (priority == priorities.cend())
                priority = priorities.insert(row.PriorityId, GetPriorityTerm(row.PriorityId));
            // The three empty texts fill columns 1 to 3, which show marks and pictures. The
            // priority must land in column 4, the text in 5 and the date in 6, because
            // kPriorityColumn and the sort columns use these numbers.
            const int index = list.AddRow({QString(), QString(), QString(), *priority, row.Contents,
                                           row.UserADateStr});
            list.SetRowKey(index, row.ItemIdStr);
            // "None" for a row without a date reads as no date.
            list.SetRowDate(index, Days::FromDate(QDate::fromString(row.ADateStr, QStringLiteral("yyyy-MM-dd"))));
            list.SetCheckMark(index, MarkOf(row.Status));
            // The exception picture depends on IsRecurring too: a row that is not recurring gets
            // no picture in column 2, whatever IsException says.
            if (row.IsRecurring)
                list.SetCellPicture(index, 2,
                                    row.IsException ? CalendarPicture::Exception : CalendarPicture::Occurrence);
            if (row.IsPerformance)
                list.SetCellPicture(index, 3, CalendarPicture::PerformanceTracked);
            list.SetRowColor(index, row.ItemColor);
            const QString second = modFuncs::TrimSpaces(row.SubString);
            if (!second.isEmpty())
                list.SetSecondLine(index, second);
        }
        // Thrown only after the loop, so the rows read before the failure are already in the list
        // when Trap sees it.
        if (readFailure)
            std::rethrow_exception(readFailure);
    });
    if (!ended)
        return;
    list.SetColumnColor(kPriorityColumn, kPriorityColour);
    // Starts from a copy of what the list has now, because SetSettings takes all settings in one
    // call: a fresh TaskListSettings would wipe the title.
    TaskListSettings shown = list.Settings();
    shown.SecondLineFontPoints = settings.SecondLineFontPoints;
    shown.SecondLineColour = settings.NotesColour;
    list.SetSettings(shown);
}

} // namespace TaskListDisplay
