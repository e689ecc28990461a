// The main window's command states: one table of situations (what is open,
// what is selected, what the clipboard holds) and the states each gives,
// runs in a row that keep what a run leaves alone, commands whose window
// the program lacks, and a failing run.

#include "items/GoalEditorPort.h"
#include "mainwindow/CommandEnabling.h"
#include "schema/ItemTypes.h"
#include "selection/cCurItem.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"
#include "services/ReadOnlyFilePort.h"
#include "testsupport/ScriptedPorts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <stdexcept>
#include <vector>

using namespace CommandEnabling;

namespace {

// Two different paths, so a check can tell which file a fact came from. ReadOnlyImport compares
// against the second one, so a mix-up of the two files would show in the read-only answer.
const QString kRoutine = QStringLiteral("/home/user/Documents/Routine.vtr");
const QString kImport = QStringLiteral("/home/user/Documents/Shared.vti");

// Walks the enumeration by its integer values, so it relies on Calendar being the first
// enumerator, Clipboard the last, and no gaps between them. A window added outside that span would
// be missing from every row built by facts(), and its commands would then be judged as lacking
// their window.
std::set<Window> allWindows()
{
    std::set<Window> all;
    for (int w = int(Window::Calendar); w <= int(Window::Clipboard); ++w)
        all.insert(Window(w));
    return all;
}

// The two files are absent in different ways: no routine is a name of three blanks, no import file
// an empty string. The rows without a routine therefore also check that a blank name counts as
// nothing open. Fields not set here keep the defaults of CommandFacts, and rows that need others
// change them through with().
CommandFacts facts(bool routine, bool import, qint32 curType, short fileType)
{
    CommandFacts f;
    f.RoutineFileName = routine ? kRoutine : QStringLiteral("   ");
    f.ImportFileName = import ? kImport : QString();
    f.CurType = curType;
    f.Filetype = fileType;
    f.Built = allWindows();
    return f;
}

// File type 1 places the selection in the routine, 2 in the import file and 0 in no file. The rows
// for Expand All and Collapse All below spell out these three values.
CommandFacts routineWith(qint32 curType)
{
    return facts(true, false, curType, 1);
}

// Takes the facts by value, changes the copy and returns it, so a row can be written as one
// expression. The facts handed in stay as they were, which lets a test derive a variant from a
// constant Case and still compare it with the original.
template <typename Change>
CommandFacts with(CommandFacts f, Change change)
{
    change(f);
    return f;
}

// What a run should do to one command.
enum class Want { On, Off, NotSet, OnShown, OffHidden, Hidden };

// A CommandState has two optional parts, enabled first and visible second, and an empty part means
// the run leaves that side alone. Off is thus {false, nothing}: a command that is turned off and
// also hidden does not match it and needs OffHidden. NotSet has both parts empty.
CommandState stateOf(Want want)
{
    switch (want) {
    case Want::On:
        return {true, std::nullopt};
    case Want::Off:
        return {false, std::nullopt};
    case Want::NotSet:
        return {};
    case Want::OnShown:
        return {true, true};
    case Want::OffHidden:
        return {false, false};
    case Want::Hidden:
        return {std::nullopt, false};
    }
    // Reached only by a value that is no enumerator. The switch has no default branch, so a
    // compiler can still warn when a new Want is not handled.
    return {};
}

struct Expect {
    QString command;
    Want want;
};

// A command missing from the result reads as an empty CommandState, the same as Want::NotSet. A
// row can therefore expect NotSet without caring whether the run left the command out or listed it
// with nothing to set.
CommandState found(const InterfaceStates& states, const QString& command)
{
    const auto it = states.Commands.find(command);
    return it == states.Commands.end() ? CommandState{} : it->second;
}

// Toolbar buttons are keyed by the name ToolbarButton builds from the index; button 18, for
// example, is the "tbrMain.18" that a later test looks up in the window.
QString tb(int index)
{
    return ToolbarButton(index);
}

const std::vector<int> kAddButtons = {8, 9, 10, 11, 13, 14, 15};

// One situation and what it should give. The expected list names only the commands the row is
// about, and a command left out is not checked. canShowTree is compared for every row, so it must
// always be right.
struct Case {
    std::string name;
    CommandFacts facts;
    bool canShowTree;
    std::vector<Expect> expected;
};

// The columns of the table of the selected item's type.
enum class Column { Root, Goal, Event, Enhancement, Other };

// Decides by named type codes, not by ranges. No selection, a journal entry and an unknown code
// such as 11 have no label here, so they end in the last column along with any code added later.
Column columnOf(qint32 type)
{
    switch (type) {
    case ItemTypeCode::Routine:
    case ItemTypeCode::ImportFile:
        return Column::Root;
    case ItemTypeCode::Objective:
    case ItemTypeCode::Goal:
        return Column::Goal;
    case ItemTypeCode::Task:
    case ItemTypeCode::Appointment:
        return Column::Event;
    case ItemTypeCode::Creed:
    case ItemTypeCode::Question:
    case ItemTypeCode::Stimulant:
        return Column::Enhancement;
    default:
        return Column::Other;
    }
}

// The paste rule: the clipboard types each column takes; any other type,
// the empty clipboard among them, leaves Paste off.
bool pasteOn(Column column, qint32 clipboard)
{
    // Worked examples: clipboard type 4 can be pasted on an event (3 to 7) but not on an
    // enhancement (5 to 9); type 8 is the other way round; 6 suits both. Type 0 lies below every
    // range, so an empty clipboard turns Paste off in all columns.
    switch (column) {
    case Column::Root:
    case Column::Goal:
        return clipboard >= 1 && clipboard <= 9;
    case Column::Event:
        return clipboard >= 3 && clipboard <= 7;
    case Column::Enhancement:
        return clipboard >= 5 && clipboard <= 9;
    case Column::Other:
        return false;
    }
    return false;
}

// The states the selection table gives, each command by its own rule over
// the five columns.
std::vector<Expect> selectionRule(const CommandFacts& f)
{
    using enum Want;
    // The rule looks at the selection, the clipboard and the archived and tracked flags only. It
    // does not look at the open files, the read-only flag or the built windows, so it fits only
    // facts with a routine open, the selection in it and every window there, as routineWith()
    // makes them.
    const Column c = columnOf(f.CurType);
    // A root is not an item: it can be copied and pasted into, but not cut, deleted, edited or
    // archived. That is why Copy below names the root column separately.
    const bool item = c == Column::Goal || c == Column::Event || c == Column::Enhancement;
    const bool goalOrEvent = c == Column::Goal || c == Column::Event;
    // Archive and Unarchive are mirror images: for an archived item the first is off and the
    // second on. They apply only where the column has such commands, and the list below picks Off
    // or NotSet elsewhere.
    const Want archive = f.IsArchived ? Off : On;
    const Want unarchive = f.IsArchived ? On : Off;
    const auto onOff = [](bool on) { return on ? On : Off; };
    // Off and NotSet are not interchangeable here. With no item selected the Edit menu's Archive
    // is turned off, while the pop-ups' Archive is left as the last run had it. Example: an
    // archived, tracked task gives mnuEditArchive and mnuGoalsArchive Off, both goal and edit
    // Unarchive On, mnuGoalsViewGraph OnShown and mnuEnhancementsArchive NotSet. A goal hides the
    // graph command even when it is tracked.
    return {
        {"mnuEditCut", onOff(item)},
        {"mnuEditCopy", onOff(item || c == Column::Root)},
        {"mnuEditPaste", onOff(pasteOn(c, f.ClipboardItemType))},
        {"mnuEditDelete", onOff(item)},
        {"mnuEditEdit", onOff(item)},
        {"mnuEditActivate", onOff(goalOrEvent)},
        {"mnuEditCompleted", onOff(goalOrEvent)},
        {"mnuEditNotCompleted", onOff(goalOrEvent)},
        {"mnuEditArchive", item ? archive : Off},
        {"mnuEditUnarchive", item ? unarchive : Off},
        {"mnuEditPriority", onOff(item)},
        {"mnuEditBranch", c == Column::Root ? NotSet : onOff(goalOrEvent)},
        {"mnuGoalsArchive", goalOrEvent ? archive : NotSet},
        {"mnuGoalsUnarchive", goalOrEvent ? unarchive : NotSet},
        {"mnuGoalsViewGraph", c == Column::Goal    ? OffHidden
                              : c == Column::Event ? (f.IsPerformanceTrack ? OnShown : OffHidden)
                                                   : NotSet},
        // Supporting items are made under an objective, goal, task or
        // appointment only.
        {"mnuGoalsCreateGoal", c == Column::Goal ? OnShown : c == Column::Event ? OffHidden : Off},
        {"mnuEnhancementsArchive", c == Column::Enhancement ? archive : NotSet},
        {"mnuEnhancementsUnarchive", c == Column::Enhancement ? unarchive : NotSet},
        {"mnuEnhancementsAnswers",
         c == Column::Enhancement ? onOff(f.CurType == ItemTypeCode::Question) : NotSet},
        // Every editor is there: the pop-ups' Edit follows the selection's kind.
        {"mnuGoalsEdit", item ? On : NotSet},
        {"mnuEnhancementsEdit", item ? On : NotSet},
    };
}

// All four crossed values go into the name, since it is the only thing that tells one generated
// row from the next in a failure. An archived, untracked type 5 over clipboard 3 reads "type 5,
// archived, clipboard 3".
std::string kindRowName(qint32 type, bool archived, bool tracked, qint32 clipboard)
{
    return "type " + std::to_string(type) + (archived ? ", archived" : "") + (tracked ? ", tracked" : "") +
           ", clipboard " + std::to_string(clipboard);
}

// Builds the rows afresh on each call, and two tests run through them: one with the facts as
// given, one with the windows taken away. A row added here must therefore also hold under
// withoutWindowsOff() once its windows are cleared.
std::vector<Case> cases()
{
    using enum Want;
    std::vector<Case> rows;

    // --- What is open ---
    rows.push_back({"nothing open", facts(false, false, 0, 0), false,
                    {{tb(1), On}, {tb(2), On}, {tb(22), On}, {"mnuFileNew", On}, {"mnuFileOpen", On},
                     {"mnuFileOpenImport", On}, {"mnuPopups", Hidden}, {tb(3), Off}, {tb(5), Off}, {tb(7), Off},
                     {tb(8), Off}, {tb(15), Off}, {tb(17), Off}, {tb(20), Off}, {"btnViewTree", Off},
                     {"btnViewCoach", Off}, {"btnViewSearch", Off}, {"mnuFileSaveAs", Off}, {"mnuFileClose", Off},
                     {"mnuFileAdd", Off}, {"mnuFileImportVantrel5", Off}, {"mnuEdit", Off}, {"mnuView", Off},
                     {"mnuEditColor", NotSet}, {"mnuViewImport", NotSet}, {"mnuRoutineExpandAll", NotSet},
                     {"mnuRoutineCollapseAll", NotSet}, {"mnuEditCut", NotSet}, {"mnuEditPaste", NotSet}}});
    // With a routine open, having nothing selected turns the item commands off explicitly, whereas
    // the row above leaves Cut and Paste unset. Modify Branch is Off here too, though a selected
    // root leaves it unset.
    rows.push_back({"routine open, nothing selected", routineWith(ItemTypeCode::None), true,
                    {{tb(3), On}, {tb(5), On}, {tb(7), On}, {tb(8), On}, {tb(15), On}, {tb(17), On}, {tb(20), On},
                     {"btnViewTree", On}, {"btnViewCoach", On}, {"btnViewSearch", On}, {"mnuFileClose", On},
                     {"mnuFileAdd", On}, {"mnuFileImportVantrel5", On}, {"mnuEdit", On}, {"mnuView", On},
                     {"mnuEditColor", On}, {"mnuEditCut", Off}, {"mnuEditCopy", Off}, {"mnuEditPaste", Off},
                     {"mnuEditDelete", Off}, {"mnuEditEdit", Off}, {"mnuEditActivate", Off},
                     {"mnuEditCompleted", Off}, {"mnuEditNotCompleted", Off}, {"mnuEditArchive", Off},
                     {"mnuEditBranch", Off}, {"mnuEditUnarchive", Off}, {"mnuEditPriority", Off},
                     {"mnuGoalsCreateGoal", Off}, {"mnuGoalsCreateTask", Off}, {"mnuGoalsCreate", Off},
                     {"mnuGoalsArchive", NotSet}, {"mnuRoutineExpandAll", On}, {"mnuRoutineCollapseAll", On}, {"mnuViewImport", Off},
                     {"mnuRoutinePaste", NotSet}}});
    // A journal entry has a type code of its own, yet it gets the same states as no selection,
    // down to Copy being off.
    rows.push_back({"a journal entry selected", routineWith(ItemTypeCode::JournalEntry), true,
                    {{"mnuEditCopy", Off}, {"mnuEditEdit", Off}, {"mnuEditUnarchive", Off},
                     {"mnuEditPriority", Off}, {"mnuEditBranch", Off}}});
    rows.push_back({"a type no table knows takes the last column", routineWith(11), true,
                    {{"mnuEditCopy", Off}, {"mnuEditUnarchive", Off}, {"mnuEditPaste", Off}}});

    // --- The roots ---
    for (qint32 root : {ItemTypeCode::Routine, ItemTypeCode::ImportFile})
        rows.push_back({root == ItemTypeCode::Routine ? "the routine's root" : "the import file's root",
                        with(routineWith(root), [](CommandFacts& f) { f.ClipboardItemType = ItemTypeCode::Task; }),
                        true,
                        {{"mnuEditCopy", On}, {"mnuEditPaste", On}, {"mnuEditCut", Off}, {"mnuEditDelete", Off},
                         {"mnuEditEdit", Off}, {"mnuEditActivate", Off}, {"mnuEditCompleted", Off},
                         {"mnuEditNotCompleted", Off}, {"mnuEditArchive", Off}, {"mnuEditUnarchive", Off},
                         {"mnuEditPriority", Off},
                         {"mnuEditBranch", NotSet}, {"mnuGoalsArchive", NotSet}, {"mnuGoalsViewGraph", NotSet},
                         {"mnuGoalsCreateGoal", Off}, {"mnuEnhancementsAnswers", NotSet}}});

    // --- Every selected kind, archived or not, tracked or not, crossed
    // with every clipboard type ---
    for (qint32 type = ItemTypeCode::None; type <= 11; ++type)
        for (bool archived : {false, true})
            for (bool tracked : {false, true})
                for (qint32 clipboard = 0; clipboard <= ItemTypeCode::JournalEntry; ++clipboard) {
                    // The lambda is run at once inside with(), so capturing the loop variables by
                    // reference is fine. Its parameter hides the function facts() within the body.
                    const CommandFacts f = with(routineWith(type), [&](CommandFacts& facts) {
                        facts.IsArchived = archived;
                        facts.IsPerformanceTrack = tracked;
                        facts.ClipboardItemType = clipboard;
                    });
                    // The expectations are worked out from the very facts stored in the row, so
                    // the two cannot drift apart when the loops change.
                    rows.push_back({kindRowName(type, archived, tracked, clipboard), f, true, selectionRule(f)});
                }

    // --- Items of the import file ---
    rows.push_back({"an archived item of a read-only import file, routine open",
                    with(facts(true, true, ItemTypeCode::Goal, 2),
                         [](CommandFacts& f) {
                             // Read-only turns off what would change the file and leaves Copy on.
                             // Only the Edit menu's Unarchive is held back: the goals pop-up's
                             // Unarchive still follows the archived flag and is expected On.
                             f.ImportFileReadOnly = true;
                             f.IsArchived = true;
                             // The clipboard is filled so that Paste being off comes from the
                             // read-only file and not from an empty clipboard.
                             f.ClipboardItemType = ItemTypeCode::Goal;
                         }),
                    true,
                    {{"mnuEditCopy", On}, {"mnuEditCut", Off}, {"mnuEditPaste", Off}, {"mnuEditDelete", Off},
                     {"mnuEditBranch", Off}, {"mnuEditEdit", Off}, {"mnuEditActivate", Off}, {"mnuEditArchive", Off},
                     {"mnuEditCompleted", Off}, {"mnuEditNotCompleted", Off}, {"mnuRoutinePaste", Off},
                     {"mnuFileAdd", Off}, {tb(8), Off}, {tb(11), Off}, {tb(13), Off}, {tb(15), Off},
                     {"mnuEditUnarchive", Off}, {"mnuEditPriority", Off}, {"mnuGoalsUnarchive", On},
                     {"mnuEditColor", On},
                     {"mnuRoutineExpandAll", Off}, {"mnuViewImport", On}}});
    // The writable counterpart of the row above. The routine pop-up's Paste is NotSet and not On,
    // because a run only ever takes that command away in these rows.
    rows.push_back({"an item of a writable import file, routine open", facts(true, true, ItemTypeCode::Task, 2), true,
                    {{"mnuEditCut", On}, {"mnuEditEdit", On}, {"mnuRoutinePaste", NotSet}, {"mnuFileAdd", On},
                     {tb(8), On}, {tb(15), On}}});
    // The read-only flag counts only when the selection lies in the import file. Here the file
    // type is 1, so Cut and the add commands stay on although a read-only file is open.
    rows.push_back({"a read-only import file open, the selection in the routine",
                    with(facts(true, true, ItemTypeCode::Goal, 1), [](CommandFacts& f) { f.ImportFileReadOnly = true; }),
                    true,
                    {{"mnuEditCut", On}, {"mnuFileAdd", On}, {tb(9), On}, {"mnuRoutinePaste", NotSet},
                     {"mnuRoutineExpandAll", On}, {"mnuViewImport", On}}});
    // Adding works in an import file without a routine, but the Edit and View menus are off as a
    // whole. The commands inside Edit are then left unset, so Cut is NotSet although an item is
    // selected.
    rows.push_back({"a writable import file alone, an item selected", facts(false, true, ItemTypeCode::Goal, 2), false,
                    {{"mnuFileAdd", On}, {tb(8), On}, {tb(9), On}, {tb(10), On}, {tb(11), On}, {tb(13), On},
                     {tb(14), On}, {tb(15), On}, {"mnuEdit", Off}, {"mnuView", Off}, {"mnuViewImport", On},
                     {tb(3), Off}, {tb(17), Off}, {"btnViewTree", Off}, {"mnuEditCut", NotSet},
                     {"mnuEditColor", NotSet}, {"mnuRoutineExpandAll", Off}}});
    // Differs from the row above only in the read-only flag, which turns the add commands off and
    // sets Paste to off explicitly.
    rows.push_back({"a read-only import file alone, an item selected",
                    with(facts(false, true, ItemTypeCode::Goal, 2), [](CommandFacts& f) { f.ImportFileReadOnly = true; }),
                    false, {{"mnuFileAdd", Off}, {tb(8), Off}, {"mnuEditPaste", Off}, {"mnuViewImport", On}}});
    // The file is writable here, so the add commands are off for want of a selection in it, not
    // because of the read-only flag.
    rows.push_back({"an import file alone, nothing selected", facts(false, true, ItemTypeCode::None, 0), false,
                    {{"mnuFileAdd", Off}, {tb(8), Off}, {"mnuViewImport", On}, {"mnuRoutineExpandAll", Off}}});

    // --- Expand All and Collapse All by the selection's file ---
    for (short kind : {0, 1, 2})
        for (bool import : {false, true}) {
            // Indexed by whether an import file is open, then by the file type of the selection.
            // [1][2] is the selection in the import file; [0][2] is the odd case of a selection
            // that points to an import file while none is open.
            static const char* names[2][3] = {
                {"routine open, selection in no file", "routine open, selection in the routine",
                 "routine open, selection in an import file that is not open"},
                {"routine and import file, selection in no file", "routine and import file, selection in the routine",
                 "routine and import file, selection in the import file"}};
            // Only a selection in the routine, type 1, turns the two commands on. An open import
            // file makes no difference, which is why both rows of names share this rule.
            const Want want = kind == 1 ? On : Off;
            rows.push_back({names[import][kind], facts(true, import, ItemTypeCode::Goal, kind), true,
                            {{"mnuRoutineExpandAll", want}, {"mnuRoutineCollapseAll", want}}});
        }
    return rows;
}

// Commands that stay off whatever the state while the program lacks their
// window.
std::vector<QString> withoutWindowsOff(const CommandFacts& f)
{
    // These must be set to false explicitly, even in rows where the full program leaves them
    // unset. With nothing open, for instance, Cut is NotSet when every window is there, but has to
    // be Off once the windows are gone.
    std::vector<QString> off = {
        "mnuViewCalendar", "mnuViewReports", "mnuViewJournal", "mnuJournalEntryView", "mnuViewListView",
        "mnuViewScratchPad", "mnuViewImport", "mnuEditColor", "mnuFileImportVantrel5", "mnuGoalsViewGraph",
        "mnuReadOnlyView", "mnuEditPreferences", "mnuRoutinePreferences", "mnuGoalsView", "mnuEnhancementsView",
        "mnuFileAdd", "mnuFileAddObjective", "mnuFileAddGoal", "mnuFileAddTask", "mnuFileAddAppointment",
        "mnuFileAddCreed", "mnuFileAddQuestion", "mnuFileAddStimulant", "mnuGoalsCreateGoal", "mnuGoalsCreateTask",
        "mnuGoalsCreateAppointment", "mnuGoalsCreateQuestion", "mnuEnhancementsAnswers", "mnuEditCut",
        "mnuEditCopy", "mnuEditPaste", "mnuGoalsCut", "mnuGoalsCopyItem", "mnuGoalsCopy", "mnuGoalsPaste",
        "mnuEnhancementsCut", "mnuEnhancementsCopy", "mnuEnhancementsPaste", "mnuRoutineCopy", "mnuRoutinePaste",
        "mnuReadOnlyCopyItem", "mnuReadOnlyCopyBranch"};
    // Button 3 is left out on purpose of this rule: it needs no window of its own, and the test
    // compares it with the full run instead.
    for (int index : {5, 8, 9, 10, 11, 13, 14, 15, 17, 18, 19, 20})
        off.push_back(tb(index));
    // The Edit commands are forced off only for a selected item. For other selections a run may
    // leave the pop-ups' Edit unset, so demanding false there would fail. The check relies on the
    // item types lying in one unbroken span from Objective to Stimulant.
    if (f.CurType >= ItemTypeCode::Objective && f.CurType <= ItemTypeCode::Stimulant)
        off.insert(off.end(), {"mnuEditEdit", "mnuGoalsEdit", "mnuEnhancementsEdit"});
    return off;
}

// The main window as a run sees it: every command's enabled state and
// visibility, starting from the window's design.
class RecordedWindow : public CommandTarget {
public:
    // Both default to true, which is the design state of every command not given another one in
    // the constructor.
    struct Shown {
        bool enabled = true;
        bool visible = true;
    };

    // Save As is the one command that starts off and hidden. The test of runs in a row relies on
    // this to see that no run makes it visible.
    RecordedWindow() { commands[QStringLiteral("mnuFileSaveAs")] = {false, false}; }

    // Throws before the state is written, so the failing command keeps what it had, like the
    // commands that come after it.
    void SetEnabled(const QString& command, bool enabled) override
    {
        if (command == failOn)
            throw std::runtime_error("the action is not there");
        commands[command].enabled = enabled;
    }
    // Changes the visible side only, just as SetEnabled changes the enabled side only. A command
    // whose state sets one part thus keeps the other from earlier runs.
    void SetVisible(const QString& command, bool visible) override { commands[command].visible = visible; }
    void SetCanShowTree(bool canShowTree) override { this->canShowTree = canShowTree; }

    // Looking up a command no run has set creates it in its design state, so it reads as enabled.
    // A mistyped name reads as enabled too; check the spelling when adding an EXPECT_TRUE here.
    bool enabled(const char* command) { return commands[QString::fromLatin1(command)].enabled; }
    bool visible(const char* command) { return commands[QString::fromLatin1(command)].visible; }

    // Kept from run to run within a test; this memory is what makes a NotSet visible as "still as
    // before".
    std::map<QString, Shown> commands;
    bool canShowTree = false;
    // The command whose SetEnabled is to throw. A test sets it between runs to let the first one
    // succeed.
    QString failOn;
};

// Supplies only the file name of an open routine. The terms and the login date are fillers that
// the checks do not look at.
class FixedRoutine : public OpenRoutinePort {
public:
    QString FileName() const override { return kRoutine; }
    RoutineTerms Terms() const override { return {}; }
    DayNumber FirstLoginDate() const override { return 0; }
};

// Answers for the import file alone, so asking about the routine's path by mistake would give
// false and fail the test.
class ReadOnlyImport : public ReadOnlyFilePort {
public:
    bool IsReadOnly(const QString& path) const override { return path == kImport; }
};

// Show does nothing, because only the presence of an installed editor matters to the facts.
class AnyGoalEditor : public GoalEditorPort {
public:
    void Show(cGoal&, EditorMode) override {}
};

} // namespace

// Fills each source the facts are gathered from with a distinct value, then checks that every one
// arrives in its field. Each double is declared before the override that refers to it, so on
// leaving the test the override is destroyed first.
TEST(CommandEnablingTest, TheFactsOfTheRunningProgram)
{
    ProgramStateGuard state;
    FixedRoutine routine;
    OpenRoutinePort::Override routineInstalled(routine);
    ReadOnlyImport readOnly;
    ReadOnlyFilePort::Override readOnlyInstalled(readOnly);
    AnyGoalEditor goalEditor;
    GoalEditorPort::Override goalEditorInstalled(goalEditor);

    ProgramState::current().ImportFileName = kImport;
    // The current item is one shared instance that outlives this test. Its two flags are therefore
    // remembered below and put back before the first check.
    cCurItem& item = cCurItem::instance();
    item.SetFileName(kImport);
    item.SetFiletype(2);
    item.SetCurType(ItemTypeCode::Task);
    item.SetId(12);
    const bool wasArchived = item.IsArchived;
    const bool wasTracked = item.IsPerformanceTrack;
    item.IsArchived = true;
    item.IsPerformanceTrack = true;

    // The window set and the clipboard type are handed in by the caller; the rest is read from the
    // program. The flags must still be set at this point, as they are put back right after.
    const CommandFacts f = CommandFacts::FromProgram({Window::Calendar}, ItemTypeCode::Question);
    item.IsArchived = wasArchived;
    item.IsPerformanceTrack = wasTracked;

    EXPECT_EQ(f.RoutineFileName, kRoutine);
    EXPECT_EQ(f.ImportFileName, kImport);
    EXPECT_TRUE(f.ImportFileReadOnly);
    EXPECT_EQ(f.CurType, ItemTypeCode::Task);
    EXPECT_EQ(f.Filetype, 2);
    EXPECT_TRUE(f.IsArchived);
    EXPECT_TRUE(f.IsPerformanceTrack);
    EXPECT_EQ(f.ClipboardItemType, ItemTypeCode::Question);
    // The editors count by their ports: only the goal editor is installed.
    EXPECT_EQ(f.Built, (std::set<Window>{Window::Calendar, Window::GoalEditor}));

    // Without an import file nothing is read-only.
    ProgramState::current().ImportFileName.clear();
    // The read-only port is still installed here, so the result turns on the cleared import file
    // name alone.
    EXPECT_FALSE(CommandFacts::FromProgram({}, 0).ImportFileReadOnly);
}

// Uses EXPECT and goes on after a mismatch, so one run lists every wrong command. The two traces
// name the row and the command, without which a failure among the many generated rows could not be
// placed.
TEST(CommandEnablingTest, EachSituationGivesItsStates)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const InterfaceStates states = StatesFor(c.facts);
        EXPECT_EQ(states.CanShowTree, c.canShowTree);
        for (const Expect& e : c.expected) {
            SCOPED_TRACE(e.command.toStdString());
            // Compares the whole state, so a command that is rightly off but whose visibility was
            // set unexpectedly fails as well.
            EXPECT_EQ(found(states, e.command), stateOf(e.want));
        }
    }
}

TEST(CommandEnablingTest, CommandsWithoutTheirWindowAreOffInEverySituation)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // Clears the windows in a copy, as the row's own facts are needed again for the full run
        // below.
        const CommandFacts bare = with(c.facts, [](CommandFacts& f) { f.Built.clear(); });
        const InterfaceStates states = StatesFor(bare);
        for (const QString& command : withoutWindowsOff(bare)) {
            SCOPED_TRACE(command.toStdString());
            // Looks at the enabled side only, since the commands differ in visibility: the graph
            // command may also be hidden, while most others leave it unset.
            EXPECT_EQ(found(states, command).Enabled, std::optional<bool>(false));
        }
        // What does not need a window of its own is decided as before.
        const InterfaceStates full = StatesFor(c.facts);
        // Here the whole states are compared between the two runs, so a command that was NotSet
        // with all windows must still be NotSet without them.
        for (const QString& command : {QStringLiteral("mnuEdit"), QStringLiteral("mnuEditDelete"),
                                       QStringLiteral("mnuEditArchive"), QStringLiteral("mnuEditUnarchive"),
                                       QStringLiteral("btnViewTree"), tb(3), QStringLiteral("mnuRoutineExpandAll")})
            EXPECT_EQ(found(states, command), found(full, command)) << command.toStdString();
        EXPECT_EQ(states.CanShowTree, full.CanShowTree);
    }
}

TEST(CommandEnablingTest, WindowsCountForTheSelectionsFileAndKind)
{
    // The routine's preferences and viewer are there, the import file's are not.
    CommandFacts f = routineWith(ItemTypeCode::Goal);
    // The goal editor is the only editor in the set. That is enough for the general Add and for
    // button 9, but not for button 10, which is expected off below.
    f.Built = {Window::Preferences, Window::ItemViewer, Window::GoalEditor, Window::Clipboard};
    InterfaceStates states = StatesFor(f);
    EXPECT_EQ(found(states, tb(5)).Enabled, std::optional<bool>(true));
    EXPECT_EQ(found(states, "mnuEditPreferences").Enabled, std::optional<bool>(true));
    EXPECT_EQ(found(states, "mnuGoalsView").Enabled, std::optional<bool>(true));
    EXPECT_EQ(found(states, "mnuEditEdit").Enabled, std::optional<bool>(true));
    EXPECT_EQ(found(states, "mnuGoalsEdit").Enabled, std::optional<bool>(true));
    EXPECT_EQ(found(states, "mnuFileAdd").Enabled, std::optional<bool>(true));
    EXPECT_EQ(found(states, tb(9)).Enabled, std::optional<bool>(true));
    EXPECT_EQ(found(states, tb(10)).Enabled, std::optional<bool>(false));

    f.RoutineFileName = kRoutine;
    f.ImportFileName = kImport;
    // The built windows stay the same and only the selection's file changes. Preferences and
    // ItemViewer serve the routine, so the same commands are now off for lack of ImportPreferences
    // and ImportViewer.
    f.Filetype = 2;
    states = StatesFor(f);
    for (const char* command : {"mnuEditPreferences", "mnuRoutinePreferences", "mnuGoalsView", "mnuEnhancementsView"})
        EXPECT_EQ(found(states, command).Enabled, std::optional<bool>(false)) << command;
    EXPECT_EQ(found(states, tb(5)).Enabled, std::optional<bool>(false));

    // A task: the goal editor does not edit it.
    f = routineWith(ItemTypeCode::Task);
    f.Built = {Window::GoalEditor};
    states = StatesFor(f);
    EXPECT_EQ(found(states, "mnuEditEdit").Enabled, std::optional<bool>(false));
    EXPECT_EQ(found(states, "mnuGoalsEdit").Enabled, std::optional<bool>(false));
}

TEST(CommandEnablingTest, ACommandTurnedOffForWantOfItsWindowComesBackWithIt)
{
    // The same window takes all the runs. A run must therefore say On explicitly: leaving a
    // command unset would keep the Off of the earlier run.
    RecordedWindow window;
    ScriptedMessagePort messages;
    const char* const laterWindows[] = {"mnuViewReports", "mnuFileAddObjective", "mnuFileAddGoal", "mnuGoalsView"};

    // A routine open before the reports window, the goal editor and the
    // item viewer are there: their commands are off.
    CommandFacts early = routineWith(ItemTypeCode::Goal);
    for (Window w : {Window::Reports, Window::GoalEditor, Window::ItemViewer})
        early.Built.erase(w);
    // ASSERT and not EXPECT, since the checks that follow mean nothing if the run failed partway.
    ASSERT_TRUE(UpdateInterface(early, window));
    for (const char* command : laterWindows)
        EXPECT_FALSE(window.enabled(command)) << command;
    EXPECT_FALSE(window.enabled("tbrMain.18"));

    // They are registered: the next run gives their commands back.
    ASSERT_TRUE(UpdateInterface(routineWith(ItemTypeCode::Goal), window));
    for (const char* command : laterWindows)
        EXPECT_TRUE(window.enabled(command)) << command;
    EXPECT_TRUE(window.enabled("tbrMain.18"));

    // The program has the routine's preferences and viewer only: an item
    // of the import file takes them away, an item of the routine gives
    // them back.
    CommandFacts selection = facts(true, true, ItemTypeCode::Goal, 2);
    selection.Built.erase(Window::ImportPreferences);
    selection.Built.erase(Window::ImportViewer);
    ASSERT_TRUE(UpdateInterface(selection, window));
    for (const char* command : {"mnuEditPreferences", "mnuRoutinePreferences", "mnuGoalsView", "mnuEnhancementsView"})
        EXPECT_FALSE(window.enabled(command)) << command;
    // Nothing but the file type changes from 2 to 1, so the four commands coming back is due to
    // the selection's file alone.
    selection.Filetype = 1;
    ASSERT_TRUE(UpdateInterface(selection, window));
    for (const char* command : {"mnuEditPreferences", "mnuRoutinePreferences", "mnuGoalsView", "mnuEnhancementsView"})
        EXPECT_TRUE(window.enabled(command)) << command;
    EXPECT_EQ(messages.count(), 0);
}

TEST(CommandEnablingTest, RunsInARowKeepWhatARunLeavesAlone)
{
    RecordedWindow window;
    ScriptedMessagePort messages;

    // At start-up nothing is open: the design's states stand where the run
    // sets nothing.
    ASSERT_TRUE(UpdateInterface(facts(false, false, 0, 0), window));
    EXPECT_FALSE(window.visible("mnuPopups"));
    // The run with nothing open leaves this command and Expand All unset, so the true seen here is
    // the design state, not something the run set.
    EXPECT_TRUE(window.enabled("mnuViewImport"));
    EXPECT_TRUE(window.enabled("mnuRoutineExpandAll"));
    EXPECT_FALSE(window.enabled("mnuEdit"));
    EXPECT_FALSE(window.canShowTree);

    // An archived stimulant, then nothing selected: the Edit menu's
    // Unarchive has nothing to act on, the pop-up's keeps on.
    ASSERT_TRUE(UpdateInterface(with(routineWith(ItemTypeCode::Stimulant), [](CommandFacts& f) { f.IsArchived = true; }),
                                window));
    EXPECT_TRUE(window.canShowTree);
    ASSERT_TRUE(UpdateInterface(routineWith(ItemTypeCode::None), window));
    EXPECT_FALSE(window.enabled("mnuEditUnarchive"));
    EXPECT_TRUE(window.enabled("mnuEnhancementsUnarchive"));
    // Off because the stimulant was archived; the run without a selection does not touch it. The
    // Edit menu's pair, by contrast, is now off on both sides.
    EXPECT_FALSE(window.enabled("mnuEnhancementsArchive"));
    EXPECT_FALSE(window.enabled("mnuEditArchive"));

    // A goal, then the routine's root: Modify Branch and the goals pop-up
    // keep what the goal gave them.
    ASSERT_TRUE(UpdateInterface(routineWith(ItemTypeCode::Goal), window));
    ASSERT_TRUE(UpdateInterface(routineWith(ItemTypeCode::Routine), window));
    EXPECT_TRUE(window.enabled("mnuEditBranch"));
    EXPECT_FALSE(window.visible("mnuGoalsViewGraph"));
    // The root turns Create Goal off but says nothing of its visibility, so it stays shown as the
    // goal left it. The graph command stays hidden for the same reason.
    EXPECT_TRUE(window.visible("mnuGoalsCreateGoal"));
    EXPECT_FALSE(window.enabled("mnuEditEdit"));

    // A read-only import item takes the routine pop-up's Paste away; a
    // later run does not give it back.
    ASSERT_TRUE(UpdateInterface(with(facts(true, true, ItemTypeCode::Goal, 2),
                                     [](CommandFacts& f) { f.ImportFileReadOnly = true; }),
                                window));
    EXPECT_FALSE(window.enabled("mnuRoutinePaste"));
    EXPECT_TRUE(window.enabled("mnuViewImport"));
    ASSERT_TRUE(UpdateInterface(routineWith(ItemTypeCode::Goal), window));
    EXPECT_FALSE(window.enabled("mnuRoutinePaste"));
    // Unlike the pop-up's Paste, this command is set in every run with a routine open: on with an
    // import file, off once there is none.
    EXPECT_FALSE(window.enabled("mnuViewImport"));

    // Closing everything: the routine commands go off, the tree may not
    // show, and View > Import File keeps the state of the last open run.
    ASSERT_TRUE(UpdateInterface(facts(false, false, 0, 0), window));
    EXPECT_FALSE(window.enabled("mnuFileClose"));
    EXPECT_FALSE(window.canShowTree);
    // Still on from the last run with a routine open, because a run with nothing open leaves
    // Expand All unset.
    EXPECT_TRUE(window.enabled("mnuRoutineExpandAll"));
    EXPECT_FALSE(window.visible("mnuFileSaveAs"));
    EXPECT_EQ(messages.count(), 0);
}

TEST(CommandEnablingTest, AFailingRunIsReportedAndLeavesTheRestAsItWas)
{
    RecordedWindow window;
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
    // A good run first, to give a known starting point: the Edit and View menus are off and the
    // tree may not show. The checks after the failure compare against these.
    ASSERT_TRUE(UpdateInterface(facts(false, false, 0, 0), window));

    window.failOn = QStringLiteral("mnuEdit");
    // The exception does not reach the caller: the run returns false and reports one message
    // holding the trace label and the exception's text.
    EXPECT_FALSE(UpdateInterface(routineWith(ItemTypeCode::Goal), window));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QLatin1String(TraceLabel)));
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("the action is not there")));
    // Applied before the failure: on; after it: as before.
    EXPECT_TRUE(window.enabled("btnViewTree"));
    // A finished run with a routine open would have turned View on and let the tree show. Both
    // keep their earlier values, so these checks depend on the order of application: the tree
    // button before mnuEdit, the View menu and the tree flag after it.
    EXPECT_FALSE(window.enabled("mnuView"));
    EXPECT_FALSE(window.canShowTree);
}
