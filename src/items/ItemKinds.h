#pragma once
// The kinds of item, one row each: the ItemTypeCode, the letter of its node
// keys, the table that holds its rows, the word its icons start with, the
// main window's pop-up menu of the kind and the kind a report row names.
// Every reading of a node letter as a kind, of a kind as a letter, and every
// icon key of an item by its status and archive mark comes from here.

#include "items/TreeNodeKey.h"

#include <QChar>
#include <QString>

namespace ItemKinds {

struct Kind {
    short Type;             // ItemTypeCode
    char16_t Letter;        // of its node keys; 0 for none
    const char* Table;      // that holds its rows; nullptr for none
    const char* IconWord;   // "goal", "task", ...; nullptr for no icon of its own
    bool IconShowsStatus;   // "_comp" and "_notcomp" follow the word
    const char* PopupMenu;  // "mnuGoals", ...; nullptr for none
    bool ReportRow;         // a report's row may name an item of the kind
};

// The letter of the routine's root key ("z0") and of the keys that stand
// for the top of the routine as a parent.
inline constexpr char16_t RootLetter = u'z';

// The row of a type; nullptr for 0 and any type no item has.
const Kind* OfType(short type);
// The type of an item's node letter: a goal (2, objectives included),
// task, appointment, creed, question (also the letter of a question under
// its parent), stimulant or journal entry; 0 for any other letter, the
// root's included.
short TypeOfLetter(QChar letter);
// The node letter of a type (an objective's is the goal's); a null
// character for a type without one.
QChar LetterOf(short type);
// Whether a letter names a task or an appointment.
bool IsEventLetter(QChar letter);
// The name of the main window's pop-up menu for an item of the type; empty
// for a type without one.
QString PopupMenuOf(short type);

// The icon of an item: its word, "_comp" or "_notcomp" by its status where
// its icons show one, and "_archived" when archived.
QString IconKey(short type, short status, bool archived);

// The item type a viewer is given for an item: a goal without a parent is
// an objective, a goal under another a goal, any other type as it is.
short ViewerItemType(qint32 curType, qint32 parentId);

} // namespace ItemKinds
