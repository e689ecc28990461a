#pragma once
// Which of the main window's pop-up menus a node of an item tree opens: one
// table over the file the tree shows (1 the routine, 2 an import file), the
// file's read-only mark and the selected item's type, for the success tree
// and the import window's tree alike.

#include <QString>

namespace TreePopupMenu {

// "mnuGoals", "mnuEnhancements", "mnuRoutine", "mnuReadOnly", or empty for
// a node without one (a group header, a journal entry in the tree).
QString For(short fileKind, bool readOnly, qint32 type);

} // namespace TreePopupMenu
