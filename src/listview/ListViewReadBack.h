#pragma once
// The second half of a listing: the rows the builders appended to SortList2
// read back in the order of the chosen sort column and direction, each
// turned into an entry of the list (its hidden key, its three pictures, the
// priority's name, text and date, its colour and its parent line), and the
// parent line of one item as a builder would write it.

#include <QDeadlineTimer>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

// One entry of the list as the window shows it. A listing holds one a row
// for as long as it is shown: the texts many entries repeat (the priority,
// the date, the parent line) are shared among them, not copied.
struct ListEntry {
    QString Key;                 // ItemIdStr: never shown, the entry commands read it
    short Pictures[3] = {0, 0, 0};  // slots 1 to 3: the item, recurrence, performance; 0 none
    QString Priority;            // the priority's one-character name
    QString Contents;
    QString Date;                // in the user's format, or the text of "None"
    qint32 TextColour = 0;       // 0x00BBGGRR
    QString SecondLine;          // the parent line without the blanks around it; empty for none
    // The room below the entry, in pixels; an entry with a second line also
    // gets that line's height.
    static constexpr int Spacing = 3;
};

namespace ListViewReadBack {

// The sort columns of the list and the ascending direction; any other
// column sorts as the date and any other direction descends.
inline constexpr short PriorityColumn = 4;
inline constexpr short ContentsColumn = 5;
inline constexpr short DateColumn = 6;
inline constexpr short Ascending = 2;
inline constexpr short Descending = 1;

// An index of SortList2 for each order, unless it has them. An index hands
// out the first rows of its order at once, where ordering the whole table
// first would hold a large listing's first screen, and every header click,
// until all rows were ordered; the appends keep them up to date.
void IndexSortOrders();
// SortList2 emptied for a new listing (SortDatabase::Prepare), in one
// statement that lets go of the table's pages and its indexes' together,
// and indexed where it is not.
void EmptySortList();

// The query of an order: rows grouped by ItemType and Status, then the
// column's keys, then the order of appending; descending reverses every
// key.
QString SortQuery(short sortColumn, short direction);

// The rows of SortList2 in that order, as entries. A failure is reported
// under "frmListView - LoadListFromSortList" and ends the read; the
// entries read before it are answered. Looks each priority's name up once.
std::vector<ListEntry> LoadListFromSortList(short sortColumn, short direction);

// The read-back a step at a time: the rows of SortList2 in an order, turned
// into entries as LoadListFromSortList turns them. Holds the sort file and
// its query open while it lives.
class SortedRead {
public:
    struct Range {
        int Skip = 0;    // rows of the order passed over first
        int Limit = -1;  // at most this many rows; -1 for all
        // Only the rows that come before every row of these ItemTypes
        // (lowest, highest): those of lower types ascending, of higher types
        // descending. Their order among themselves is already final while
        // rows of these types may still be appended.
        std::optional<std::pair<short, short>> Before;
    };
    SortedRead(short sortColumn, short direction, Range range);
    ~SortedRead();
    SortedRead(const SortedRead&) = delete;
    SortedRead& operator=(const SortedRead&) = delete;

    // Adds entries to `into` until the deadline has passed (one at the
    // least) or the rows end; true once they have. A failure is reported
    // under "frmListView - LoadListFromSortList" and ends the read.
    bool Read(std::vector<ListEntry>& into, QDeadlineTimer deadline);

private:
    struct State;
    std::unique_ptr<State> m;
};

// The parent line of an item of the open routine whose link names
// (theParentId, theParentType): empty with the routine's parent lines off,
// for no parent (an id of 0 or below, a type other than 1 to 4) and for a
// parent whose row is missing. Loads the parent (one read of its row);
// the builders take the parent's text from their own query instead.
QString GetParentStr(qint32 theParentId, short theParentType);

} // namespace ListViewReadBack
