/*
 * Carries out the main window's add, view and preferences commands. For an add, PlaceFor first
 * works out file, parent and kind from the selection without side effects; AddNewItem then fills
 * an item with them and lets its Add method decide whether it is stored. Child windows and dialogs
 * are reached through the callables in MainWindowParts, and an empty one makes the command answer
 * false. A confirmed change ends in a refresh of all windows.
 */
#include "mainwindow/MainCommands.h"

#include "items/cEnhancement.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "import/cImportFile.h"
#include "schema/ItemTypes.h"
#include "services/cWindow.h"
#include "services/OpenRoutinePort.h"

namespace MainCommands {

namespace {

bool isGoal(qint32 type)
{
    return type == ItemTypeCode::Objective || type == ItemTypeCode::Goal;
}


bool isGoalOrEventBelowObjective(qint32 type)
{
    // A range test: it relies on the codes from Goal to Appointment following each other with no
    // other type between them.
    return type >= ItemTypeCode::Goal && type <= ItemTypeCode::Appointment;
}

void refreshAll()
{
    cWindow::instance().RefreshAllWindows(cWindow::AllWindows);
}

// A new task, appointment or success item at `place`, handed to its
// editor; `kind` is the column that tells the kinds of its table apart.
// Answers whether the editor stored it.
template <class Item>
bool addUnder(const NewItemPlace& place, short Item::*kind)
{
    // The defaults are set first, so that they cannot overwrite the place assigned after them.
    Item item;
    item.SetDefaults();
    item.FileName = place.FileName;
    item.ParentId = place.ParentId;
    item.ParentType = place.ParentType;
    item.*kind = place.Kind;
    return item.Add();
}

} // namespace

NewItemPlace PlaceFor(AddCommand command, const ItemSelection& selection, const QString& routineFile)
{
    // Starts with no parent and kind 0; the cases set only what differs, so an unsuitable
    // selection leaves the item at the top level.
    NewItemPlace place;
    place.FileName = selection.FileName.trimmed().isEmpty() ? routineFile : selection.FileName;
    const qint32 type = selection.CurType;
    switch (command) {
    case AddCommand::Objective:
        break;
    case AddCommand::Goal:
        // With a task selected, ParentId stays 0 and the new item counts as an objective.
        if (isGoal(type))
            place.ParentId = selection.Id;
        break;
    case AddCommand::Task:
    case AddCommand::Appointment:
        if (ItemTypeCode::HoldsEvents(type)) {
            place.ParentId = selection.Id;
            place.ParentType = short(type);
        }
        place.Kind = command == AddCommand::Task ? ItemTypeCode::Task : ItemTypeCode::Appointment;
        break;
    case AddCommand::Creed:
        place.Kind = ItemTypeCode::Creed;
        break;
    case AddCommand::Question:
        // Unlike a goal, a question is not put under a selected objective: it then gets no parent.
        if (isGoalOrEventBelowObjective(type)) {
            place.ParentId = selection.Id;
            place.ParentType = short(type);
        }
        place.Kind = ItemTypeCode::Question;
        break;
    case AddCommand::Stimulant:
        place.Kind = ItemTypeCode::Stimulant;
        break;
    }
    return place;
}

bool AddNewItem(AddCommand command)
{
    const NewItemPlace place =
        PlaceFor(command, ProgramState::current().SelectedItem, OpenRoutinePort::current().FileName());
    bool added = false;
    switch (command) {
    case AddCommand::Objective:
    case AddCommand::Goal: {
        cGoal goal;
        goal.SetDefaults();
        goal.FileName = place.FileName;
        goal.ParentId = place.ParentId;
        added = goal.Add();
        break;
    }
    case AddCommand::Task:
    case AddCommand::Appointment:
        added = addUnder(place, &cEvent::EventStyle);
        break;
    case AddCommand::Creed:
    case AddCommand::Question:
    case AddCommand::Stimulant:
        added = addUnder(place, &cEnhancement::EnhancementType);
        break;
    }
    if (added)
        refreshAll();
    return added;
}

bool OpenChildWindow(const QString& key, const MainWindowParts& parts)
{
    const auto opener = parts.ChildWindows.find(key);
    // An entry may exist and yet hold no callable, and calling that would throw.
    if (opener == parts.ChildWindows.end() || !opener->second)
        return false;
    cWindow& windows = cWindow::instance();
    // The current window is opened again while an import file is open, so
    // it comes back in front of the import window.
    if (ProgramState::current().ImportFileName.trimmed().isEmpty() && windows.CurrentKey() == key)
        return false;
    // Comes after the checks above, so that a command that opens nothing does not close the user's
    // windows.
    if (!windows.CloseAllWindows(cWindow::AllWindows))
        return false;
    opener->second(std::nullopt);
    return true;
}

bool OpenPreferences(const MainWindowParts& parts)
{
    const ProgramState& state = ProgramState::current();
    bool confirmed = false;
    switch (state.SelectedItem.FileType) {
    case 1:
        if (parts.Preferences)
            confirmed = parts.Preferences();
        break;
    case 2: {
        if (!parts.ImportPreferences)
            break;
        // The password is settled before the dialog is shown; a failed check leaves confirmed
        // false, so nothing is refreshed.
        const QString stored = parts.ImportSettingsPassword ? parts.ImportSettingsPassword() : QString();
        if (!cImportFile::SettingsPasswordGood(stored, state.ImportFileName))
            break;
        confirmed = parts.ImportPreferences();
        break;
    }
    default:
        break;
    }
    if (confirmed)
        refreshAll();
    return confirmed;
}

} // namespace MainCommands
