/*
 * Holds the main window's menus, pop-ups and toolbar as flat tables of rows, built on first use
 * and then kept unchanged. A menu row names its parent instead of containing its children, so the
 * tree is made by matching names, and the order of the rows gives the order within each menu. What
 * a row does is a Command with an optional number and text, which lets one command serve several
 * rows. The block of item commands shared by the Edit menu and the goals' pop-up is generated,
 * with names derived from the menu's own.
 */
#include "mainwindow/MainMenuTable.h"

#include "schema/ItemTypes.h"

#include <deque>
#include <string>

namespace MainMenuTable {

namespace {

using C = Command;

// Menus of the menu bar and pop-ups both have an empty parent; only the kind tells them apart.
constexpr Kind M = Kind::Menu;
constexpr Kind P = Kind::Popup;
constexpr Kind I = Kind::Item;

MenuRow sep(const char* parent)
{
    // A separator has no name, so nothing can address it; it is placed by its parent and its
    // position among the rows.
    return MenuRow{Kind::Separator, "", "", parent};
}

// A control name made of its menu's name and its own part; the table's
// rows point at it as long as the program runs.
const char* named(const char* menu, const char* part)
{
    // The rows hold bare pointers, so the strings must neither move nor be freed. In a vector,
    // growth would move them, and a short string's characters can lie inside the string object
    // itself, leaving the pointer dangling. named("mnuEdit", "Edit") gives "mnuEditEdit". Each
    // call stores a new string, even for a name made before, which costs little as the table is
    // built once.
    static std::deque<std::string> names;  // a deque never moves what it holds
    return names.emplace_back(std::string(menu) + part).c_str();
}

// The commands on the selected item that the Edit menu and the goals'
// pop-up both hold, from the edit command to the branch submenu; the two
// differ only in the captions of the completion marks.
std::vector<MenuRow> itemCommands(const char* menu, const char* completed, const char* notCompleted)
{
    // Made once and used both as the submenu's name and as its rows' parent. Names below it carry
    // both parts, as in "mnuEditBranchColor", so they do not clash with "mnuEditPriority" and its
    // like one level up.
    const char* const branch = named(menu, "Branch");
    // Begins with a separator because both callers append it right after their Delete row. On the
    // single item each status has a command of its own, while in the branch submenu BranchStatus
    // serves three rows and takes the status as its number; BranchArchive likewise takes 1 to
    // archive and 0 to unarchive.
    return {
        sep(menu),
        {I, named(menu, "Edit"), "Edit", menu, C::Edit},
        {I, named(menu, "Activate"), "Active", menu, C::Activate},
        {I, named(menu, "Completed"), completed, menu, C::MarkAsCompleted},
        {I, named(menu, "NotCompleted"), notCompleted, menu, C::MarkAsNotCompleted},
        sep(menu),
        {I, named(menu, "Archive"), "Archive", menu, C::Archive},
        {I, named(menu, "Unarchive"), "Unarchive", menu, C::Unarchive},
        sep(menu),
        {I, named(menu, "Priority"), "Priorit&y", menu, C::Priority},
        sep(menu),
        {M, branch, "Modify Branch", menu},
        {I, named(branch, "Color"), "Color", branch, C::BranchColor},
        {I, named(branch, "Priority"), "Priorit&y", branch, C::BranchPriority},
        sep(branch),
        {I, named(branch, "Activate"), "Active", branch, C::BranchStatus, ItemStatus::Active},
        {I, named(branch, "Completed"), "Completed", branch, C::BranchStatus, ItemStatus::Completed},
        {I, named(branch, "NotCompleted"), "Not Completed", branch, C::BranchStatus, ItemStatus::NotCompleted},
        sep(branch),
        {I, named(branch, "Archive"), "Archive", branch, C::BranchArchive, 1},
        {I, named(branch, "Unarchive"), "Unarchive", branch, C::BranchArchive, 0},
    };
}

void append(std::vector<MenuRow>& rows, const std::vector<MenuRow>& more)
{
    rows.insert(rows.end(), more.begin(), more.end());
}

std::vector<MenuRow> build()
{
    // Relative page paths, given to the HelpTopic rows as their text argument.
    const char* const welcome = "Vantrel6/Welcome.htm";
    const char* const understanding = "Vantrel6/Understanding_the_Vantrel_Concept.htm";
    const char* const whereToStart = "Vantrel6/Where_to_Start.htm";
    const char* const daily = "Vantrel6/What_to_do_Daily_with_Vantrel.htm";
    // The fields are filled by position: kind, name, caption, parent, command, number, text. Those
    // left out at the end keep their defaults. A submenu's row stands before the rows that name it
    // as parent, and this order must be kept if a reader of the table is to find each parent
    // already made. A submenu's rows may stand between those of its parent: "mnuFileOpenImport"
    // follows the Add New rows and still belongs to "mnuFile".
    std::vector<MenuRow> rows = {
        // File
        {M, "mnuFile", "&File", ""},
        {I, "mnuFileNew", "&New Routine", "mnuFile", C::NewRoutine},
        {I, "mnuFileOpen", "&Open Routine", "mnuFile", C::OpenRoutine},
        {I, "mnuFileSaveAs", "&Save Routine As...", "mnuFile"},
        {I, "mnuFileClose", "&Close Routine", "mnuFile", C::CloseRoutine},
        sep("mnuFile"),
        {M, "mnuFileAdd", "Add New...", "mnuFile"},
        {I, "mnuFileAddObjective", "Objective", "mnuFileAdd", C::AddObjective},
        {I, "mnuFileAddGoal", "Major Goal", "mnuFileAdd", C::AddGoal},
        {I, "mnuFileAddTask", "Task", "mnuFileAdd", C::AddTask},
        {I, "mnuFileAddAppointment", "Appointment", "mnuFileAdd", C::AddAppointment},
        sep("mnuFileAdd"),
        {I, "mnuFileAddCreed", "Success Creed", "mnuFileAdd", C::AddCreed},
        {I, "mnuFileAddQuestion", "Success Question", "mnuFileAdd", C::AddQuestion},
        {I, "mnuFileAddStimulant", "Success Stimulant", "mnuFileAdd", C::AddStimulant},
        sep("mnuFile"),
        {I, "mnuFileOpenImport", "Open Import File", "mnuFile", C::OpenImportFile},
        sep("mnuFile"),
        {I, "mnuFileImportVantrel5", "Import Vantrel 5.0 Data", "mnuFile", C::ImportVantrel5},
        sep("mnuFile"),
        {I, "mnuFileSettings", "Settings", "mnuFile", C::Settings},
        sep("mnuFile"),
        {I, "mnuFileExit", "E&xit Vantrel", "mnuFile", C::Exit},

        // Edit
        {M, "mnuEdit", "&Edit", ""},
        {I, "mnuEditCut", "Cut", "mnuEdit", C::Cut},
        {I, "mnuEditCopy", "Copy", "mnuEdit", C::Copy},
        {I, "mnuEditPaste", "Paste", "mnuEdit", C::Paste},
        {I, "mnuEditDelete", "Delete", "mnuEdit", C::Delete},
    };
    // Must come between the two literal blocks, since the place in the list decides where the
    // commands appear: after Delete and before Color.
    append(rows, itemCommands("mnuEdit", "Completed", "Not Completed"));
    // ShowPane tells its three panes apart by number, while OpenChildWindow uses a window key as
    // text. The 0 before each key only fills the number's place, as the fields cannot be skipped.
    // MainCommands::OpenChildWindow looks windows up by key, so a key must equal the one its
    // window is registered under.
    append(rows, {
        sep("mnuEdit"),
        {I, "mnuEditColor", "Color", "mnuEdit", C::ColorSettings},
        {I, "mnuEditPreferences", "Preferences", "mnuEdit", C::Preferences},

        // View
        {M, "mnuView", "View", ""},
        {I, "mnuViewTree", "Success Tree", "mnuView", C::ShowPane, 1},
        {I, "mnuViewCoach", "Success Coach", "mnuView", C::ShowPane, 2},
        {I, "mnuViewSearch", "Search Panel", "mnuView", C::ShowPane, 3},
        sep("mnuView"),
        {I, "mnuViewCalendar", "Calendar", "mnuView", C::OpenChildWindow, 0, CalendarKey},
        {I, "mnuViewReports", "Reports", "mnuView", C::OpenChildWindow, 0, ReportKey},
        {I, "mnuViewJournal", "Journal", "mnuView", C::OpenChildWindow, 0, JournalKey},
        {I, "mnuViewListView", "List View", "mnuView", C::OpenChildWindow, 0, ListViewKey},
        {I, "mnuViewScratchPad", "ScratchPad", "mnuView", C::OpenChildWindow, 0, ScratchPadKey},
        sep("mnuView"),
        {I, "mnuViewImport", "Import File", "mnuView", C::ViewImport},

        // Help
        {M, "mnuHelp", "&Help", ""},
        {I, "mnuHelpWelcome", "Welcome", "mnuHelp", C::HelpTopic, 0, welcome},
        sep("mnuHelp"),
        {I, "mnuHelpUnderstanding", "Understanding the Vantrel Concept", "mnuHelp", C::HelpTopic, 0, understanding},
        {I, "mnuHelpWhereToStart", "Where to Start", "mnuHelp", C::HelpTopic, 0, whereToStart},
        {I, "mnuHelpDailyUsage", "What to do Daily with Vantrel", "mnuHelp", C::HelpTopic, 0, daily},
        sep("mnuHelp"),
        {M, "mnuString", "S&tring Options", "mnuHelp"},
        {I, "mnuStringAdd", "&Add String", "mnuString", C::AddString},
        {I, "mnuStringEdit", "&Edit String", "mnuString", C::EditString},
        {I, "mnuHelpAbout", "About Vantrel", "mnuHelp", C::About},

        // Goals: objectives, goals, tasks and appointments
        {P, "mnuGoals", "Goals", ""},
        {I, "mnuGoalsView", "View Goal", "mnuGoals", C::ViewItem},
        {I, "mnuGoalsViewGraph", "View Performance Graph", "mnuGoals", C::ViewPerformanceGraph},
        sep("mnuGoals"),
        {I, "mnuGoalsCut", "Cut", "mnuGoals", C::Cut},
        {I, "mnuGoalsCopyItem", "Copy Item", "mnuGoals", C::CopyItem},
        {I, "mnuGoalsCopy", "Copy Branch", "mnuGoals", C::CopyBranch},
        {I, "mnuGoalsPaste", "Paste", "mnuGoals", C::Paste},
        {I, "mnuGoalsDelete", "Delete", "mnuGoals", C::Delete},
    });
    // These rows repeat commands of the Edit menu under names starting with "mnuGoals". Since
    // states are set by control name, the two copies are switched separately and both names have
    // to be handled.
    append(rows, itemCommands("mnuGoals", "Mark As Completed", "Mark As Not Completed"));
    // Create Supporting lists just the kinds that PlaceFor can put under a selected item;
    // objectives, creeds and stimulants never get a parent there. The numbers of RollOverTo run
    // from 1 for Sunday to 7 for Saturday. Those of JournalEdit do not follow the order of the
    // rows (Cut has 2, Copy 1, Paste 3), so they must move with their rows and not be renumbered.
    append(rows, {
        sep("mnuGoals"),
        {M, "mnuGoalsCreate", "Create Supporting", "mnuGoals"},
        {I, "mnuGoalsCreateGoal", "Goal", "mnuGoalsCreate", C::AddGoal},
        {I, "mnuGoalsCreateTask", "Task", "mnuGoalsCreate", C::AddTask},
        {I, "mnuGoalsCreateAppointment", "Appointment", "mnuGoalsCreate", C::AddAppointment},
        sep("mnuGoalsCreate"),
        {I, "mnuGoalsCreateQuestion", "Success Question", "mnuGoalsCreate", C::AddQuestion},

        // Enhancements: creeds, questions and stimulants
        {P, "mnuEnhancements", "Enhancements", ""},
        {I, "mnuEnhancementsView", "View Enhancement", "mnuEnhancements", C::ViewEnhancement},
        sep("mnuEnhancements"),
        {I, "mnuEnhancementsCut", "Cut", "mnuEnhancements", C::Cut},
        {I, "mnuEnhancementsCopy", "Copy", "mnuEnhancements", C::Copy},
        {I, "mnuEnhancementsPaste", "Paste", "mnuEnhancements", C::Paste},
        {I, "mnuEnhancementsDelete", "Delete", "mnuEnhancements", C::Delete},
        sep("mnuEnhancements"),
        {I, "mnuEnhancementsEdit", "Edit", "mnuEnhancements", C::Edit},
        sep("mnuEnhancements"),
        {I, "mnuEnhancementsArchive", "Archive", "mnuEnhancements", C::Archive},
        {I, "mnuEnhancementsUnarchive", "Unarchive", "mnuEnhancements", C::Unarchive},
        sep("mnuEnhancements"),
        {I, "mnuEnhancementsPriority", "Priority", "mnuEnhancements", C::Priority},
        sep("mnuEnhancements"),
        {I, "mnuEnhancementsAnswers", "Answers", "mnuEnhancements", C::ViewAnswers},

        // Routine: the root of a tree or list
        {P, "mnuRoutine", "Routine", ""},
        {I, "mnuRoutineCopy", "Copy", "mnuRoutine", C::Copy},
        {I, "mnuRoutinePaste", "Paste", "mnuRoutine", C::Paste},
        sep("mnuRoutine"),
        {I, "mnuRoutineExpandAll", "Expand All", "mnuRoutine", C::ExpandAll},
        {I, "mnuRoutineCollapseAll", "Collapse All", "mnuRoutine", C::CollapseAll},
        sep("mnuRoutine"),
        {I, "mnuRoutinePreferences", "Preferences", "mnuRoutine", C::Preferences},
        {I, "mnuRoutineClose", "Close Routine", "mnuRoutine", C::CloseSelectionFile},

        // Read Only: items of a read-only import file
        {P, "mnuReadOnly", "Read Only", ""},
        {I, "mnuReadOnlyView", "View", "mnuReadOnly", C::ReadOnlyView},
        sep("mnuReadOnly"),
        {I, "mnuReadOnlyCopyItem", "Copy Item", "mnuReadOnly", C::CopyItem},
        {I, "mnuReadOnlyCopyBranch", "Copy Branch", "mnuReadOnly", C::CopyBranch},

        // Occurrences: calendar and list items
        {P, "mnuOccurrences", "Occurrences", ""},
        {I, "mnuOccurrencesView", "View Event", "mnuOccurrences", C::OccView},
        {I, "mnuOccurrencesViewGraph", "View Performance Graph", "mnuOccurrences", C::OccViewGraph},
        sep("mnuOccurrences"),
        {I, "mnuOccurrencesEdit", "Edit", "mnuOccurrences", C::OccEdit},
        {I, "mnuOccurrencesModify", "Edit This Occurrence Only", "mnuOccurrences", C::OccEditOccOnly},
        {I, "mnuOccurrencesActivate", "Activate", "mnuOccurrences", C::OccActivate},
        {I, "mnuOccurrencesCompleted", "Mark As Completed", "mnuOccurrences", C::OccMarkAsCompleted},
        {I, "mnuOccurrencesNotCompleted", "Mark As Not Completed", "mnuOccurrences", C::OccMarkAsNotCompleted},
        sep("mnuOccurrences"),
        {M, "mnuOccurrencesRollOver", "Roll Over To..", "mnuOccurrences"},
        {I, "mnuOccurrencesRollOverToSunday", "Sunday", "mnuOccurrencesRollOver", C::OccRollOverTo, 1},
        {I, "mnuOccurrencesRollOverToMonday", "Monday", "mnuOccurrencesRollOver", C::OccRollOverTo, 2},
        {I, "mnuOccurrencesRollOverToTuesday", "Tuesday", "mnuOccurrencesRollOver", C::OccRollOverTo, 3},
        {I, "mnuOccurrencesRollOverToWednesday", "Wednesday", "mnuOccurrencesRollOver", C::OccRollOverTo, 4},
        {I, "mnuOccurrencesRollOverToThursday", "Thursday", "mnuOccurrencesRollOver", C::OccRollOverTo, 5},
        {I, "mnuOccurrencesRollOverToFriday", "Friday", "mnuOccurrencesRollOver", C::OccRollOverTo, 6},
        {I, "mnuOccurrencesRollOverToSaturday", "Saturday", "mnuOccurrencesRollOver", C::OccRollOverTo, 7},
        sep("mnuOccurrences"),
        {I, "mnuOccurrencesDeleteEvent", "Delete", "mnuOccurrences", C::OccDelete},
        {I, "mnuOccurrencesDeleteOccurrence", "Delete This Occurrence Only", "mnuOccurrences", C::OccDeleteOccOnly},
        {I, "mnuOccurrencesDeleteException", "Delete Exception", "mnuOccurrences", C::OccDeleteException},

        // Journal: the journal's text
        {P, "mnuJournal", "Journal", ""},
        {I, "mnuJournalCut", "Cu&t", "mnuJournal", C::JournalEdit, 2},
        {I, "mnuJournalCopy", "&Copy", "mnuJournal", C::JournalEdit, 1},
        {I, "mnuJournalPaste", "&Paste", "mnuJournal", C::JournalEdit, 3},
        sep("mnuJournal"),
        {I, "mnuJournalUndo", "&Undo", "mnuJournal", C::JournalEdit, 6},
        sep("mnuJournal"),
        {I, "mnuJournalTime", "&Insert Time Stamp", "mnuJournal", C::JournalEdit, 8},

        // Journal Entry: an entry found by the search
        {P, "mnuJournalEntry", "Journal Entry", ""},
        {I, "mnuJournalEntryView", "View Entry", "mnuJournalEntry", C::ViewJournalEntry},
    });
    return rows;
}

std::vector<ToolbarRow> buildToolbar()
{
    // A button with an icon name and no caption; its tip is given as a key, not as text. The
    // number is fixed at 0, and the text argument is needed only by commands that open a window or
    // a help page.
    const auto button = [](int position, const char* tipKey, const char* iconName, Command command,
                           const char* textArgument = "") {
        return ToolbarRow{position, false, tipKey, "", iconName, false, command, 0, textArgument};
    };
    // The add buttons carry their caption directly and have no tip key. The flag is true for these
    // alone, marking the picture as an image key and not an icon name.
    const auto add = [](int position, const char* text, const char* imageKey, Command command) {
        return ToolbarRow{position, false, "", text, imageKey, true, command};
    };
    // Separators use up a position as well, so the numbers run from 1 to 22 without a gap.
    const auto separator = [](int position) { return ToolbarRow{position, true, "", "", "", false}; };
    // A position is also part of the control's name, by which its state is set: Close at 3 is
    // "tbrMain.3". Putting a row in the middle shifts the later numbers, so code that names
    // buttons by position has to change with it. The tips of 17 to 20 use the list bar's keys,
    // whose numbering jumps from 2 to 4.
    return {
        button(1, "mdiMain.tbrMain.New", "document-new", C::NewRoutine),
        button(2, "mdiMain.tbrMain.Open", "document-open", C::OpenRoutine),
        button(3, "mdiMain.tbrMain.Close", "window-close", C::CloseRoutine),
        separator(4),
        button(5, "mdiMain.tbrMain.Properties", "document-properties", C::Preferences),
        separator(6),
        // The add group's "+": a tip and no command of its own; it drops
        // down the File menu's Add New.
        button(7, "mdiMain.tbrMain.AddNew", "list-add", C::None),
        add(8, "New Major Goal", "obj", C::AddObjective),
        add(9, "New Goal", "goal", C::AddGoal),
        add(10, "New Task", "task", C::AddTask),
        add(11, "New Appointment", "app", C::AddAppointment),
        separator(12),
        add(13, "New Success Creed", "creed", C::AddCreed),
        add(14, "New Success Question", "question", C::AddQuestion),
        add(15, "New Success Stimulant", "stimulant", C::AddStimulant),
        separator(16),
        button(17, "mdiMain.btnMainListBar0.Tips", "x-office-calendar", C::OpenChildWindow, CalendarKey),
        button(18, "mdiMain.btnMainListBar1.Tips", "x-office-document", C::OpenChildWindow, ReportKey),
        button(19, "mdiMain.btnMainListBar2.Tips", "accessories-text-editor", C::OpenChildWindow, JournalKey),
        button(20, "mdiMain.btnMainListBar4.Tips", "accessories-dictionary", C::OpenChildWindow, ScratchPadKey),
        separator(21),
        button(22, "mdiMain.tbrMain.Help", "help-contents", C::HelpTopic, "Vantrel6/Vantrel_Main_Screen.htm"),
    };
}

} // namespace

const std::vector<MenuRow>& Menus()
{
    // Built on the first call; C++ makes sure that this happens once, even with several threads.
    // The vector is constant afterwards, so references and row pointers given out stay valid until
    // the program ends.
    static const std::vector<MenuRow> rows = build();
    return rows;
}

const MenuRow* FindMenu(const QString& name)
{
    // Separators are passed over because their name is empty; otherwise an empty search name would
    // find the first of them. The match is exact, including letter case, and the first row wins.
    // The pointer leads into the shared table, so the caller must not delete it, and an unknown
    // name gives null.
    for (const MenuRow& row : Menus()) {
        if (row.kind != Kind::Separator && name == QLatin1String(row.name))
            return &row;
    }
    return nullptr;
}

const std::vector<ToolbarRow>& Toolbar()
{
    // Kept for the whole run like the menu rows, so callers may hold on to its rows.
    static const std::vector<ToolbarRow> rows = buildToolbar();
    return rows;
}

QString ToolbarButtonName(int position)
{
    // Position 3 gives "tbrMain.3". The number is not checked against the table, and a separator's
    // position yields a name too.
    return QStringLiteral("tbrMain.%1").arg(position);
}

} // namespace MainMenuTable
