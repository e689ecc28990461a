#pragma once
// The second half of a listing: the rows the builders appended to SortList2
// read back in the order of the chosen sort column and direction, each
// turned into an entry of the list (its hidden key, its three pictures, the
// priority's name, text and date, its colour and its parent line), and the
// parent line of one item as a builder would write it.

#include <QString>
#include <vector>

// One entry of the list as the window shows it.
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

// The query of an order: rows grouped by ItemType and Status, then the
// column's keys, then the order of appending; descending reverses every
// key.
QString SortQuery(short sortColumn, short direction);

// The rows of SortList2 in that order, as entries. A failure is reported
// under "frmListView - LoadListFromSortList" and ends the read; the
// entries read before it are answered. Looks each priority's name up once.
std::vector<ListEntry> LoadListFromSortList(short sortColumn, short direction);

// The parent line of an item of the open routine whose link names
// (theParentId, theParentType): empty with the routine's parent lines off,
// for no parent (an id of 0 or below, a type other than 1 to 4) and for a
// parent whose row is missing. Loads the parent (one read of its row);
// the builders take the parent's text from their own query instead.
QString GetParentStr(qint32 theParentId, short theParentType);

} // namespace ListViewReadBack
