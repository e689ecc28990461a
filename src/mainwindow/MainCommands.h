#pragma once
// The main window's commands that decide something before a window or an
// editor runs: where a new item goes (file, parent, kind), when a View
// command opens its child window, which preferences dialog a selection
// gets, and which item type a viewer shows. The windows and dialogs the
// commands open are the main window's parts, added one by one as they are
// built; a part that is missing leaves its command disabled.

#include "services/MainWindowParts.h"
#include "services/ProgramState.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>

namespace MainCommands {

// --- The add commands ---
enum class AddCommand { Objective, Goal, Task, Appointment, Creed, Question, Stimulant };

// Where a new item goes and what it is. Kind is the EventStyle of a task
// or appointment, the EnhancementType of a creed, question or stimulant,
// and 0 for a goal (a goal without a parent is an objective).
struct NewItemPlace {
    QString FileName;
    qint32 ParentId = 0;
    short ParentType = 0;
    short Kind = 0;

    bool operator==(const NewItemPlace&) const = default;
};

// The file is the selection's, or the open routine's when the selection
// names none; the parent and kind follow the selected type.
NewItemPlace PlaceFor(AddCommand command, const ItemSelection& selection, const QString& routineFile);

// Creates the item where PlaceFor says, shows its editor in add mode and
// refreshes every window (type 0) when the user confirmed. Answers whether
// the item was added.
bool AddNewItem(AddCommand command);

// --- The View menu's child windows ---
// Unless the window is already the current one and no import file is
// open, every registered child window is closed and the window opened.
// A window that refuses to close (text it cannot store) keeps them all
// open and the window is not opened. Answers whether it was opened.
bool OpenChildWindow(const QString& key, const MainWindowParts& parts);

// --- Preferences, by the selection's file kind ---
// A routine: frmOptions. An import file: its settings password first (a
// wrong or cancelled one ends the command), then its properties. Any
// other kind: nothing. A confirmed dialog refreshes every window. Answers
// whether a dialog was confirmed.
bool OpenPreferences(const MainWindowParts& parts);


} // namespace MainCommands
