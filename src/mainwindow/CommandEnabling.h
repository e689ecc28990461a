#pragma once
// Which of the main window's commands the user can choose. From the facts of
// the moment (what is open, what is selected, what the clipboard holds,
// which windows the program has) each command, named by its control name,
// is switched on or off, shown or hidden, or left as it is. The main window
// gathers the facts, runs UpdateInterface and applies the answer to its menu
// items, toolbar buttons and list-bar buttons. Nothing here opens a file.

#include <QString>

#include <map>
#include <optional>
#include <set>

namespace CommandEnabling {

// The windows, dialogs and editors that commands open. A command whose
// window is not part of the program yet is off in every state, so the user
// meets only commands that work; the main window names those it has, and
// the first run that finds a window there gives its commands back.
enum class Window {
    Calendar,           // frmCalendar: View > Calendar, toolbar 17
    Reports,            // frmReport: View > Reports, toolbar 18
    Journal,            // frmJournal: View > Journal, toolbar 19, Journal Entry > View Entry
    ListView,           // frmListView: View > List View
    ScratchPad,         // frmScratchPad: View > ScratchPad, toolbar 20
    ImportWindow,       // frmImport: View > Import File
    Preferences,        // frmOptions: preferences of an item of the routine
    ImportPreferences,  // frmImportOptions: preferences of an item of the import file
    ColorSettings,      // frmColorSettings: Edit > Color
    Vantrel5Import,     // frmVantrel5Import: File > Import Vantrel 5.0 Data
    ItemViewer,         // frmViewer: View Goal / View Enhancement in the routine
    ImportViewer,       // frmImpViewer: the same in the import file, Read Only > View
    PerformanceGraph,   // frmPerformanceTracking: View Performance Graph
    GoalEditor,         // adds and edits objectives and goals
    EventEditor,        // adds and edits tasks and appointments
    EnhancementEditor,  // adds and edits creeds, questions and stimulants; a question's answers
    Clipboard,          // cVTClipboard: Cut, Copy, Copy Item, Copy Branch, Paste
};

// Everything the commands' states are decided from.
struct CommandFacts {
    // The open routine's and the open import file's paths; a name that is
    // blank after trimming means none is open.
    QString RoutineFileName;
    QString ImportFileName;
    bool ImportFileReadOnly = false;

    // The selected item (cCurItem): its ItemTypeCode, its file (0 none,
    // 1 routine, 2 import file), its archive mark and whether a task or
    // appointment carries a performance-tracked recurrence.
    qint32 CurType = 0;
    short Filetype = 0;
    bool IsArchived = false;
    bool IsPerformanceTrack = false;

    // The ItemTypeCode of the item on the clipboard; 0 while it is empty.
    qint32 ClipboardItemType = 0;

    // The windows the program has.
    std::set<Window> Built;

    // The facts of the running program: the open routine, the import file
    // and its read-only mark, the selection, and the editors whose ports are
    // installed, added to the windows given. The clipboard's type is the
    // caller's.
    static CommandFacts FromProgram(std::set<Window> windows, qint32 clipboardItemType);
};

// What one run does to one command: each of the two is left as it was
// while it holds no value.
struct CommandState {
    std::optional<bool> Enabled;
    std::optional<bool> Visible;

    bool operator==(const CommandState&) const = default;
};

// The commands a run sets, by control name ("mnuEditPaste",
// ToolbarButton(3), "btnViewTree"). A command that is not in the map is
// not set: it keeps what an earlier run or the window's design gave it.
struct InterfaceStates {
    std::map<QString, CommandState> Commands;
    bool CanShowTree = false;
};

// The name of the main toolbar's button at a position (1 to 22):
// "tbrMain.3" for the close-routine button.
QString ToolbarButton(int index);

// The trace label under which UpdateInterface reports a failure.
inline constexpr const char* TraceLabel = "cMenu.Updatemenu";

// The states of the commands for the facts.
InterfaceStates StatesFor(const CommandFacts& facts);

// Where a run's states go: the main window's actions, buttons and its
// bCanShowTree; in tests, a record.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    virtual void SetEnabled(const QString& command, bool enabled) = 0;
    virtual void SetVisible(const QString& command, bool visible) = 0;
    virtual void SetCanShowTree(bool canShowTree) = 0;
};

// Decides the states and applies them: the commands first, each one's
// visibility before its enabled state, then bCanShowTree. A failure is
// reported under TraceLabel and ends the run; what was not applied yet
// keeps its state. Answers whether the run went to its end.
bool UpdateInterface(const CommandFacts& facts, CommandTarget& target);

} // namespace CommandEnabling
