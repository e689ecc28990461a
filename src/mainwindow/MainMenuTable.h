#pragma once
// The main window's commands as one table: the menu bar's four menus, the
// pop-up menus that the panes and child windows show for their items, and
// the toolbar's 22 positions. Each row names its control, its design
// caption, the menu it stands in and the command it runs; the window builds
// its menus from the rows and sends every click through one dispatcher.
// The control names are the ones command enabling sets states by.

#include "services/MainWindowParts.h"

#include <QString>

#include <vector>

namespace MainMenuTable {

// What a menu item or toolbar button runs. Argument and Text of the row
// carry what a command needs besides the selection (a status, a weekday,
// a window key, a help topic).
enum class Command {
    None,  // submenus, separators, the hidden Save As, the add-new marker
    // File
    NewRoutine, OpenRoutine, CloseRoutine, OpenImportFile, ImportVantrel5, Settings, Exit,
    AddObjective, AddGoal, AddTask, AddAppointment, AddCreed, AddQuestion, AddStimulant,
    // The selected item (cCurItem)
    Cut, Copy, CopyItem, CopyBranch, Paste, Delete, Edit, Activate, MarkAsCompleted, MarkAsNotCompleted,
    Archive, Unarchive, Priority, ViewAnswers, BranchColor, BranchPriority,
    BranchStatus,   // Argument: the ItemStatus
    BranchArchive,  // Argument: 1 archive, 0 unarchive
    ColorSettings, Preferences,
    // View
    ShowPane,         // Argument: 1 success tree, 2 coach, 3 search
    OpenChildWindow,  // Text: the window's key
    ViewImport,
    // Help
    HelpTopic,  // Text: the topic's path
    AddString, EditString, About,
    // Pop-ups
    ViewItem, ViewEnhancement, ViewPerformanceGraph, ReadOnlyView, ExpandAll, CollapseAll,
    CloseSelectionFile, ViewJournalEntry,
    // The selected calendar item (cCurOcc)
    OccView, OccViewGraph, OccEdit, OccEditOccOnly, OccActivate, OccMarkAsCompleted, OccMarkAsNotCompleted,
    OccRollOverTo,  // Argument: the weekday, 1 Sunday to 7 Saturday
    OccDelete, OccDeleteOccOnly, OccDeleteException,
    // The journal's text
    JournalEdit,  // Argument: the edit code of the journal's editor
};

enum class Kind {
    Menu,       // a menu of the menu bar (no parent) or a submenu
    Popup,      // a pop-up menu, shown by the window that owns the selection
    Item,
    Separator,
};

struct MenuRow {
    Kind kind;
    const char* name;     // control name; "" for a separator
    const char* caption;  // design caption
    const char* parent;   // the menu it stands in; "" for the menu bar and the pop-ups
    Command command = Command::None;
    int argument = 0;
    const char* text = "";
};

// Every menu, pop-up, item and separator, each menu's rows in menu order.
const std::vector<MenuRow>& Menus();

// The row of a control name; nullptr for a name the table does not hold.
const MenuRow* FindMenu(const QString& name);

struct ToolbarRow {
    int position;          // 1 to 22
    bool separator;        // 4, 6, 12, 16 and 21
    const char* tipKey;    // the tool tip's key; "" where the button has none of its own
    const char* text;      // design button text (the add buttons)
    const char* iconName;  // a tree image key ("obj") for the add buttons, else a theme name
    bool itemIcon;         // iconName is a tree image key
    Command command = Command::None;
    int argument = 0;
    const char* textArgument = "";
};

// The 22 positions in order.
const std::vector<ToolbarRow>& Toolbar();

// The control name of a toolbar position, as command enabling names it:
// "tbrMain.3" for the close-routine button.
QString ToolbarButtonName(int position);

// The five child windows of the View menu, by the key they register under.
inline constexpr const char* CalendarKey = ChildWindowKeys::Calendar;
inline constexpr const char* ReportKey = ChildWindowKeys::Report;
inline constexpr const char* JournalKey = ChildWindowKeys::Journal;
inline constexpr const char* ListViewKey = ChildWindowKeys::ListView;
inline constexpr const char* ScratchPadKey = ChildWindowKeys::ScratchPad;

} // namespace MainMenuTable
