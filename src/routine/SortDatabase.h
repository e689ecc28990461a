#pragma once
// The sort database: a scratch file in which the calendar's task list
// (table SortList) and the list view (table SortList2) let the engine sort
// their rows. It can be rebuilt at any time, so it lives in the user's cache
// folder (ProgramState::current().SortDBPath). cRoutine's SortList operations are this
// module's under their historical names.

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
// SortList); a missing or foreign file is made anew first.
void Prepare(bool theListView);
// Appends a task-list row. A failure is reported ("SortListAddTo") and the
// row left out. Costs one opening of the file.
void AddTo(const SortListRow& row);
// Appends a list-view row, tried once more on failure; a second failure
// goes to the caller. Costs one opening of the file.
void AddTo2(const SortListRow& row);

// Holds the sort file open while it lives, so that the appends of a fill
// (a listing, a prediction) nest on this one opening rather than opening
// the file once a row; what they wrote is kept when it goes. A file that
// cannot be opened is left to the appends, which report it.
class Fill {
public:
    Fill();
    ~Fill();
    Fill(const Fill&) = delete;
    Fill& operator=(const Fill&) = delete;

private:
    std::unique_ptr<db::Database> m_file;
};

// Makes the file with its two tables.
void Create();
bool CreateSortListTable(db::Database& db);
bool CreateSortList2Table(db::Database& db);

} // namespace SortDatabase
