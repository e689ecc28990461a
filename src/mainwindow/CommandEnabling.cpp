#include "mainwindow/CommandEnabling.h"

#include "items/EnhancementEditorPort.h"
#include "items/EventEditorPort.h"
#include "items/GoalEditorPort.h"
#include "mainwindow/MainMenuTable.h"
#include "schema/ItemTypes.h"
#include "selection/cCurItem.h"
#include "services/cKVError.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"
#include "services/ReadOnlyFilePort.h"

#include <initializer_list>
#include <vector>

namespace CommandEnabling {

namespace {

bool isOpen(const QString& fileName)
{
    return !fileName.trimmed().isEmpty();
}

// Collects the states of one run; a later step overrides an earlier one.
class Run {
public:
    explicit Run(InterfaceStates& states)
        : m_states(states)
    {
    }

    void enable(const QString& command, bool on) { m_states.Commands[command].Enabled = on; }
    void enable(std::initializer_list<QString> commands, bool on)
    {
        for (const QString& command : commands)
            enable(command, on);
    }
    void show(const QString& command, bool shown) { m_states.Commands[command].Visible = shown; }
    // Enabled and shown together, or disabled and hidden.
    void enableShown(const QString& command, bool on)
    {
        enable(command, on);
        show(command, on);
    }
    void enableButtons(std::initializer_list<int> indexes, bool on)
    {
        for (int index : indexes)
            enable(ToolbarButton(index), on);
    }

private:
    InterfaceStates& m_states;
};

// The add buttons: objective, goal, task, appointment, creed, question,
// stimulant.
constexpr std::initializer_list<int> kAddButtons = {8, 9, 10, 11, 13, 14, 15};

// Table 1: by what is open. The column for nothing open and for an import
// file alone is the same.
void applyOpenFiles(Run& run, InterfaceStates& states, bool routineOpen)
{
    run.enableButtons({3, 5, 7, 17, 18, 19, 20}, routineOpen);
    run.enableButtons(kAddButtons, routineOpen);
    run.enable({QStringLiteral("btnViewTree"), QStringLiteral("btnViewCoach"), QStringLiteral("btnViewSearch"),
                QStringLiteral("mnuFileSaveAs"), QStringLiteral("mnuFileClose"), QStringLiteral("mnuFileAdd"),
                QStringLiteral("mnuFileImportVantrel5"), QStringLiteral("mnuEdit"), QStringLiteral("mnuView")},
               routineOpen);
    if (routineOpen)
        run.enable(QStringLiteral("mnuEditColor"), true);
    states.CanShowTree = routineOpen;
}

// Whether the clipboard takes Paste onto the selected type.
bool pasteFits(qint32 curType, qint32 clipboardType)
{
    auto within = [clipboardType](int first, int last) { return clipboardType >= first && clipboardType <= last; };
    switch (curType) {
    case ItemTypeCode::Routine:
    case ItemTypeCode::ImportFile:
    case ItemTypeCode::Objective:
    case ItemTypeCode::Goal:
        return within(ItemTypeCode::Objective, ItemTypeCode::ImportFile);
    case ItemTypeCode::Task:
    case ItemTypeCode::Appointment:
        return within(ItemTypeCode::Task, ItemTypeCode::Stimulant);
    case ItemTypeCode::Creed:
    case ItemTypeCode::Question:
    case ItemTypeCode::Stimulant:
        return within(ItemTypeCode::Creed, ItemTypeCode::ImportFile);
    default:
        return false;
    }
}

// Table 2: by the selected item's type, while a routine is open.
void applySelection(Run& run, const CommandFacts& facts)
{
    const qint32 type = facts.CurType;
    const bool archiveOn = !facts.IsArchived;
    const bool unarchiveOn = facts.IsArchived;
    run.enable(QStringLiteral("mnuEditPaste"), pasteFits(type, facts.ClipboardItemType));

    switch (type) {
    case ItemTypeCode::Routine:
    case ItemTypeCode::ImportFile:
        run.enable(QStringLiteral("mnuEditCopy"), true);
        run.enable({QStringLiteral("mnuEditCut"), QStringLiteral("mnuEditDelete"), QStringLiteral("mnuEditEdit"),
                    QStringLiteral("mnuEditActivate"), QStringLiteral("mnuEditCompleted"),
                    QStringLiteral("mnuEditNotCompleted"), QStringLiteral("mnuEditArchive"),
                    QStringLiteral("mnuEditUnarchive"), QStringLiteral("mnuEditPriority")},
                   false);
        return;
    case ItemTypeCode::Objective:
    case ItemTypeCode::Goal:
    case ItemTypeCode::Task:
    case ItemTypeCode::Appointment: {
        const bool goal = type == ItemTypeCode::Objective || type == ItemTypeCode::Goal;
        run.enable({QStringLiteral("mnuEditCut"), QStringLiteral("mnuEditCopy"), QStringLiteral("mnuEditDelete"),
                    QStringLiteral("mnuEditEdit"), QStringLiteral("mnuEditActivate"),
                    QStringLiteral("mnuEditCompleted"), QStringLiteral("mnuEditNotCompleted"),
                    QStringLiteral("mnuEditBranch"), QStringLiteral("mnuEditPriority")},
                   true);
        run.enable({QStringLiteral("mnuEditArchive"), QStringLiteral("mnuGoalsArchive")}, archiveOn);
        run.enable({QStringLiteral("mnuEditUnarchive"), QStringLiteral("mnuGoalsUnarchive")}, unarchiveOn);
        run.enableShown(QStringLiteral("mnuGoalsViewGraph"), !goal && facts.IsPerformanceTrack);
        run.enableShown(QStringLiteral("mnuGoalsCreateGoal"), goal);
        return;
    }
    case ItemTypeCode::Creed:
    case ItemTypeCode::Question:
    case ItemTypeCode::Stimulant:
        run.enable({QStringLiteral("mnuEditCut"), QStringLiteral("mnuEditCopy"), QStringLiteral("mnuEditDelete"),
                    QStringLiteral("mnuEditEdit"), QStringLiteral("mnuEditPriority")},
                   true);
        run.enable({QStringLiteral("mnuEditActivate"), QStringLiteral("mnuEditCompleted"),
                    QStringLiteral("mnuEditNotCompleted"), QStringLiteral("mnuEditBranch")},
                   false);
        run.enable({QStringLiteral("mnuEditArchive"), QStringLiteral("mnuEnhancementsArchive")}, archiveOn);
        run.enable({QStringLiteral("mnuEditUnarchive"), QStringLiteral("mnuEnhancementsUnarchive")}, unarchiveOn);
        run.enable(QStringLiteral("mnuEnhancementsAnswers"), type == ItemTypeCode::Question);
        return;
    default:
        // Nothing selected, a journal entry, or a type the tables do not
        // know: the Edit commands are off, Unarchive and Priority with them
        // (neither has an item to act on).
        run.enable({QStringLiteral("mnuEditCut"), QStringLiteral("mnuEditCopy"), QStringLiteral("mnuEditDelete"),
                    QStringLiteral("mnuEditEdit"), QStringLiteral("mnuEditActivate"),
                    QStringLiteral("mnuEditCompleted"), QStringLiteral("mnuEditNotCompleted"),
                    QStringLiteral("mnuEditArchive"), QStringLiteral("mnuEditUnarchive"),
                    QStringLiteral("mnuEditPriority"), QStringLiteral("mnuEditBranch")},
                   false);
        return;
    }
}

// The item commands that an import file's read-only mark takes away.
void applyImportItem(Run& run, const CommandFacts& facts)
{
    if (facts.ImportFileReadOnly) {
        run.enableButtons(kAddButtons, false);
        run.enable({QStringLiteral("mnuFileAdd"), QStringLiteral("mnuRoutinePaste"), QStringLiteral("mnuEditPaste"),
                    QStringLiteral("mnuEditCut"), QStringLiteral("mnuEditDelete"), QStringLiteral("mnuEditBranch"),
                    QStringLiteral("mnuEditEdit"), QStringLiteral("mnuEditActivate"),
                    QStringLiteral("mnuEditArchive"), QStringLiteral("mnuEditUnarchive"),
                    QStringLiteral("mnuEditPriority"), QStringLiteral("mnuEditCompleted"),
                    QStringLiteral("mnuEditNotCompleted")},
                   false);
    } else {
        run.enableButtons(kAddButtons, true);
        run.enable(QStringLiteral("mnuFileAdd"), true);
    }
}

// The editor that adds and edits items of a type, if the type has one.
std::optional<Window> editorOf(qint32 type)
{
    switch (type) {
    case ItemTypeCode::Objective:
    case ItemTypeCode::Goal:
        return Window::GoalEditor;
    case ItemTypeCode::Task:
    case ItemTypeCode::Appointment:
        return Window::EventEditor;
    case ItemTypeCode::Creed:
    case ItemTypeCode::Question:
    case ItemTypeCode::Stimulant:
        return Window::EnhancementEditor;
    default:
        return std::nullopt;
    }
}

// Commands whose window the program does not have are off, whatever the
// state. A command that no other step decides is on again as soon as its
// window is there, as the window's design has it: left alone, the off of
// an earlier run would outlive a window registered after it, or a
// selection that moved from the import file back into the routine. A
// command that another step decides (or that the window showing its
// pop-up sets) keeps what that step gave it.
void applyMissingWindows(Run& run, const CommandFacts& facts)
{
    auto has = [&facts](Window window) { return facts.Built.contains(window); };
    auto byWindow = [&](Window window, std::initializer_list<QString> alone, std::initializer_list<QString> decided,
                        std::initializer_list<int> buttons) {
        const bool there = has(window);
        run.enable(alone, there);
        if (there)
            return;
        run.enable(decided, false);
        run.enableButtons(buttons, false);
    };

    byWindow(Window::Calendar, {QStringLiteral("mnuViewCalendar")}, {}, {17});
    byWindow(Window::Reports, {QStringLiteral("mnuViewReports")}, {}, {18});
    byWindow(Window::Journal, {QStringLiteral("mnuViewJournal")}, {QStringLiteral("mnuJournalEntryView")}, {19});
    byWindow(Window::ListView, {QStringLiteral("mnuViewListView")}, {}, {});
    byWindow(Window::ScratchPad, {QStringLiteral("mnuViewScratchPad")}, {}, {20});
    byWindow(Window::ImportWindow, {}, {QStringLiteral("mnuViewImport")}, {});
    byWindow(Window::ColorSettings, {}, {QStringLiteral("mnuEditColor")}, {});
    byWindow(Window::Vantrel5Import, {}, {QStringLiteral("mnuFileImportVantrel5")}, {});
    byWindow(Window::PerformanceGraph, {}, {QStringLiteral("mnuGoalsViewGraph")}, {});
    byWindow(Window::ImportViewer, {QStringLiteral("mnuReadOnlyView")}, {}, {});
    byWindow(Window::Clipboard,
             {QStringLiteral("mnuGoalsCut"), QStringLiteral("mnuGoalsCopyItem"), QStringLiteral("mnuGoalsCopy"),
              QStringLiteral("mnuEnhancementsCut"), QStringLiteral("mnuEnhancementsCopy"),
              QStringLiteral("mnuRoutineCopy"), QStringLiteral("mnuReadOnlyCopyItem"),
              QStringLiteral("mnuReadOnlyCopyBranch")},
             // The pop-ups' Paste items follow the Edit menu's when shown.
             {QStringLiteral("mnuEditCut"), QStringLiteral("mnuEditCopy"), QStringLiteral("mnuEditPaste"),
              QStringLiteral("mnuGoalsPaste"), QStringLiteral("mnuEnhancementsPaste"),
              QStringLiteral("mnuRoutinePaste")},
             {});

    // Preferences and the viewers open the window of the selection's file.
    const bool inImportFile = facts.Filetype == 2;
    byWindow(inImportFile ? Window::ImportPreferences : Window::Preferences,
             {QStringLiteral("mnuEditPreferences"), QStringLiteral("mnuRoutinePreferences")}, {}, {5});
    byWindow(inImportFile ? Window::ImportViewer : Window::ItemViewer,
             {QStringLiteral("mnuGoalsView"), QStringLiteral("mnuEnhancementsView")}, {}, {});

    // The add commands, by the editor of the kind they add.
    byWindow(Window::GoalEditor, {QStringLiteral("mnuFileAddObjective"), QStringLiteral("mnuFileAddGoal")},
             {QStringLiteral("mnuGoalsCreateGoal")}, {8, 9});
    byWindow(Window::EventEditor,
             {QStringLiteral("mnuFileAddTask"), QStringLiteral("mnuFileAddAppointment"),
              QStringLiteral("mnuGoalsCreateTask"), QStringLiteral("mnuGoalsCreateAppointment")},
             {}, {10, 11});
    byWindow(Window::EnhancementEditor,
             {QStringLiteral("mnuFileAddCreed"), QStringLiteral("mnuFileAddQuestion"),
              QStringLiteral("mnuFileAddStimulant"), QStringLiteral("mnuGoalsCreateQuestion")},
             {QStringLiteral("mnuEnhancementsAnswers")}, {13, 14, 15});
    if (!has(Window::GoalEditor) && !has(Window::EventEditor) && !has(Window::EnhancementEditor))
        run.enable(QStringLiteral("mnuFileAdd"), false);

    // Edit opens the editor of the selected item's kind. The pop-ups' Edit
    // items follow it here, since the selection's kind changes from run to
    // run while the editors the program has do not.
    if (const std::optional<Window> editor = editorOf(facts.CurType)) {
        const bool editorThere = has(*editor);
        if (!editorThere)
            run.enable(QStringLiteral("mnuEditEdit"), false);
        run.enable({QStringLiteral("mnuGoalsEdit"), QStringLiteral("mnuEnhancementsEdit")}, editorThere);
    }
}

// A submenu is off when this run turns every item in it off, and on when
// the run decides every item and turns one of them on, unless an earlier
// step decided the submenu itself: a menu the user can open holds a
// command to choose.
void applySubmenus(InterfaceStates& states)
{
    std::map<QString, std::vector<QString>> items;
    for (const MainMenuTable::MenuRow& row : MainMenuTable::Menus()) {
        if (row.kind == MainMenuTable::Kind::Item || row.kind == MainMenuTable::Kind::Menu)
            items[QString::fromLatin1(row.parent)].push_back(QString::fromLatin1(row.name));
    }
    for (const MainMenuTable::MenuRow& row : MainMenuTable::Menus()) {
        if (row.kind != MainMenuTable::Kind::Menu || !*row.parent)
            continue;
        const QString menu = QString::fromLatin1(row.name);
        if (states.Commands.contains(menu) && states.Commands[menu].Enabled)
            continue;
        bool allDecided = true;
        bool anyOn = false;
        for (const QString& item : items[menu]) {
            const auto state = states.Commands.find(item);
            if (state == states.Commands.end() || !state->second.Enabled) {
                allDecided = false;
                continue;
            }
            const bool shown = !state->second.Visible || *state->second.Visible;
            anyOn = anyOn || (*state->second.Enabled && shown);
        }
        if (anyOn && allDecided)
            states.Commands[menu].Enabled = true;
        else if (!anyOn && allDecided && !items[menu].empty())
            states.Commands[menu].Enabled = false;
    }
}

} // namespace

QString ToolbarButton(int index)
{
    return QStringLiteral("tbrMain.%1").arg(index);
}

CommandFacts CommandFacts::FromProgram(std::set<Window> windows, qint32 clipboardItemType)
{
    CommandFacts facts;
    if (const OpenRoutinePort* routine = OpenRoutinePort::installed())
        facts.RoutineFileName = routine->FileName();
    facts.ImportFileName = ProgramState::current().ImportFileName;
    facts.ImportFileReadOnly = isOpen(facts.ImportFileName) && ReadOnlyFilePort::IsFileReadOnly(facts.ImportFileName);

    const cCurItem& selection = cCurItem::instance();
    facts.CurType = selection.CurType();
    facts.Filetype = selection.Filetype();
    facts.IsArchived = selection.IsArchived;
    facts.IsPerformanceTrack = selection.IsPerformanceTrack;
    facts.ClipboardItemType = clipboardItemType;

    if (GoalEditorPort::installed())
        windows.insert(Window::GoalEditor);
    if (EventEditorPort::installed())
        windows.insert(Window::EventEditor);
    if (EnhancementEditorPort::installed())
        windows.insert(Window::EnhancementEditor);
    facts.Built = std::move(windows);
    return facts;
}

InterfaceStates StatesFor(const CommandFacts& facts)
{
    InterfaceStates states;
    Run run(states);

    // The pop-up menus live in a menu of their own that is never shown.
    run.show(QStringLiteral("mnuPopups"), false);

    // Opening or creating a file and help are always there.
    run.enableButtons({1, 2, 22}, true);
    run.enable({QStringLiteral("mnuFileOpen"), QStringLiteral("mnuFileNew"), QStringLiteral("mnuFileOpenImport")},
               true);

    const bool routineOpen = isOpen(facts.RoutineFileName);
    const bool importOpen = isOpen(facts.ImportFileName);
    applyOpenFiles(run, states, routineOpen);
    if (routineOpen || importOpen) {
        if (routineOpen)
            applySelection(run, facts);
        if (importOpen && facts.Filetype == 2)
            applyImportItem(run, facts);
        run.enable({QStringLiteral("mnuRoutineExpandAll"), QStringLiteral("mnuRoutineCollapseAll")},
                   facts.Filetype == 1);
        run.enable(QStringLiteral("mnuViewImport"), importOpen);
    }

    applyMissingWindows(run, facts);

    // Supporting items are made under a selected objective, goal, task or
    // appointment of the routine only.
    const bool supports = routineOpen && facts.CurType >= ItemTypeCode::Objective
                          && facts.CurType <= ItemTypeCode::Appointment;
    if (!supports)
        run.enable({QStringLiteral("mnuGoalsCreateGoal"), QStringLiteral("mnuGoalsCreateTask"),
                    QStringLiteral("mnuGoalsCreateAppointment"), QStringLiteral("mnuGoalsCreateQuestion")},
                   false);
    applySubmenus(states);
    return states;
}

bool UpdateInterface(const CommandFacts& facts, CommandTarget& target)
{
    return Trap(TraceLabel, [&] {
        const InterfaceStates states = StatesFor(facts);
        for (const auto& [command, state] : states.Commands) {
            if (state.Visible)
                target.SetVisible(command, *state.Visible);
            if (state.Enabled)
                target.SetEnabled(command, *state.Enabled);
        }
        target.SetCanShowTree(states.CanShowTree);
    });
}

} // namespace CommandEnabling
