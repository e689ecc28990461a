#pragma once
// The main window's commands that decide something before a window or an
// editor runs: where a new item goes (file, parent, kind), when a View
// command opens its child window, which preferences dialog a selection
// gets, and which item type a viewer shows. The windows and dialogs the
// commands open are the main window's parts, added one by one as they are
// built; a part that is missing leaves its command disabled.

#include "platform/Port.h"
#include "services/ProgramState.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>

// The windows and dialogs the main window's commands open. Each is empty
// until the code of that window adds it to the installed registry, which
// the main window installs when it is made, unless one is installed
// already (a test's, with the windows it pretends to have).
struct MainWindowParts : public Port<MainWindowParts> {
    // The child windows of the View menu and of the routine's start-up, by
    // the key they register under ("Calendar", "Report", "Journal",
    // "ListView", "ScratchPad"). The View menu calls an opener without a
    // value (the window's own preparation: the calendar loads its events at
    // its first layout, the reports window shows the routine's
    // DefaultReport); the routine's start-up passes StartUpWindowContents.
    // The opener shows the window among the main window's children and
    // gives it the focus; the window registers itself with cWindow.
    std::map<QString, std::function<void(std::optional<qint32> startUpContents)>> ChildWindows;

    // frmOptions on its first page; answers whether it was confirmed.
    std::function<bool()> Preferences;
    // The open import file's properties (frmImportOptions); answers whether
    // confirmed. With it: the stored form of the file's settings password.
    std::function<bool()> ImportPreferences;
    std::function<QString()> ImportSettingsPassword;
    // frmOptions on a page (OptionsPage); answers whether it was
    // confirmed.
    std::function<bool(short page)> PreferencesOnPage;
    // The reports window on one item's report (report type 17) for an
    // item's id and its viewer item type: shown when it is not open, else
    // its report rebuilt; it takes the focus.
    std::function<void(qint32 id, short itemType)> ItemReport;
    // frmColorSettings; answers whether it was confirmed.
    std::function<bool()> ColorSettings;
    // frmVantrel5Import, modal.
    std::function<void()> Vantrel5Import;
    // The item viewers of the routine (frmViewer) and of the import file
    // (frmImpViewer): an item's id and its viewer item type.
    std::function<void(qint32 id, short itemType)> ItemViewer;
    std::function<void(qint32 id, short itemType)> ImportViewer;
    // frmPerformanceTracking for a task's or appointment's id.
    std::function<void(qint32 id)> PerformanceGraph;
    // The import window: brought forward, or unloaded (closing the file).
    std::function<void()> FocusImportWindow;
    std::function<void()> CloseImportWindow;
    // The journal window on an entry (by id) dated JournalCurrentDate.
    std::function<void(qint32 id)> ViewJournalEntry;
    // The journal's edit commands (JournalEditCommand's codes) on the open
    // journal's editor.
    std::function<void(short code)> JournalEdit;
    // frmExporter, modal: the calendar's view (3 lists the Sunday-to-
    // Saturday week of the date, any other the date alone), whether only the
    // items of the filtered calendar are listed, and the date.
    std::function<void(short mode, bool filter, DayNumber curDate)> ExportManager;
};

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
// Answers whether it was opened.
bool OpenChildWindow(const QString& key, const MainWindowParts& parts);

// --- Preferences, by the selection's file kind ---
// A routine: frmOptions. An import file: its settings password first (a
// wrong or cancelled one ends the command), then its properties. Any
// other kind: nothing. A confirmed dialog refreshes every window. Answers
// whether a dialog was confirmed.
bool OpenPreferences(const MainWindowParts& parts);

// --- Viewers ---
// The item type a viewer is given for the selection: a goal without a
// parent is 1, a goal under another 2, any other type as it is.
short ViewerItemType(qint32 curType, qint32 parentId);

} // namespace MainCommands
