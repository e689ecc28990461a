#pragma once
// The sort database: a scratch file in which the calendar's task list
// (table SortList) and the list view (table SortList2) let the engine sort
// their rows. It can be rebuilt at any time, so it lives in the user's cache
// folder (ProgramState::current().SortDBPath). cRoutine's SortList operations are this
// module's under their historical names.
//
// The file is no store of the user's. Where it fails (its disk gone or
// full, its folder out of reach, the file held or damaged), a listing's
// rows go to a database in memory in its place, and the failure is told to
// no one: every opening of a table's rows goes through Open, and every step
// on them through Guard, which keeps the failure as the table's loss. A
// listing that lost rows (Lost) is built again; the next Prepare after a
// loss builds it in memory, and the one after that tries the file again.

#include "platform/AppError.h"

#include <QString>

#include <memory>

namespace db {
class Database;
template <class Row>
class RowMap;
} // namespace db

// One row of either table. The task list stores all but IsArchived and
// IconId, which only the list view keeps.
struct SortListRow {
    QString ItemIdStr;
    short ItemType = 0;
    QString Contents;
    QString ADateStr;
    QString UserADateStr;
    short Status = 0;
    qint32 PriorityId = 0;
    bool IsRecurring = false;
    bool IsException = false;
    bool IsPerformance = false;
    QString SubString;
    qint32 ItemColor = 0;
    bool IsArchived = false;
    short IconId = 0;

    // The task list's columns (SortList) and the list view's (SortList2).
    static const db::RowMap<SortListRow>& Columns();
    static const db::RowMap<SortListRow>& ListViewColumns();
};

namespace SortDatabase {

// The file's place: the user's cache folder and "Vantrel2008.srt".
QString DefaultPath();

// Whether the file at the path holds SortList and SortList2 with their
// declared fields. A file that cannot be read as a database does not.
// Throws when another process holds the file.
bool HasItsTables(const QString& path);

// Empties the table of a listing (SortList2 for the list view, else
// SortList) and chooses where its rows go: the file, a missing or foreign
// one made anew first; memory where the file fails, or where the listing
// lost rows to the file since the last Prepare. Forgets the loss.
void Prepare(bool theListView);
// Appends a task-list row. A failure is reported ("SortListAddTo") and the
// row left out. Costs one opening of the file.
void AddTo(const SortListRow& row);
// Appends a list-view row, tried once more on failure; a second failure
// goes to the caller. Costs one opening of the file.
void AddTo2(const SortListRow& row);

// Where the table's rows are now: the file, or the database in memory that
// stands in for it.
QString PathOf(bool theListView);
db::Database Open(bool theListView);
// Whether the table's rows since the last Prepare, or any of them, were
// lost to a failure of the file: the listing is to be built again. The
// appends of a table that lost rows are left out until then.
bool Lost(bool theListView);

// Whether the failure is one of the file itself rather than a fault of the
// program or of a row, where the table's rows live in the file; if so, the
// rows of every table in the file count as lost.
bool TakeLoss(bool theListView, const AppError& failure);

// Runs a step on a table's rows, answering whether it ran to its end. A
// failure of the sort file itself is kept as the table's loss (TakeLoss)
// and thrown no further; any other is thrown.
template <typename Step>
bool Guard(bool theListView, Step&& step)
{
    try {
        step();
        return true;
    } catch (const AppError& failure) {
        if (!TakeLoss(theListView, failure))
            throw;
        return false;
    }
}

// Holds the table's rows open while it lives, so that the appends of a fill
// (a listing, a prediction) nest on this one opening rather than opening
// the file once a row; what they wrote is kept when it goes. A file that
// cannot be opened is left to the appends, which report it.
class Fill {
public:
    explicit Fill(bool theListView);
    ~Fill();
    Fill(const Fill&) = delete;
    Fill& operator=(const Fill&) = delete;

private:
    bool m_listView;
    std::unique_ptr<db::Database> m_file;
};

} // namespace SortDatabase
