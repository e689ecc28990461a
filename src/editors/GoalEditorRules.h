#pragma once
// The goal editor's rules without its window: what the fields show of a
// goal, the date a preset puts into the date field, the four checks of OK
// with their messages, and the storing of the goal through the parent
// rules. frmGoal wires its controls to these; tests call them headless.

#include "items/cGoal.h"
#include "schema/ItemTypes.h"
#include "services/DayNumber.h"
#include "services/UnsureAction.h"

#include <QString>
#include <optional>

struct GoalLists;

// What the goal editor's fields hold, as OK reads them.
struct GoalEntries {
    QString Title;
    qint32 ItemColor = 0;
    QString Goal;
    // The number fields' texts, read as numbers when stored.
    QString GoalSupport;
    QString EventSupport;
    QString Notice;
    // The selected entries' codes; none when no entry is selected.
    std::optional<short> ADatePreset;
    std::optional<qint32> PriorityId;
    DayNumber ADate = 0;  // the date field's day
    QString Reasons;
    QString Benefits;
    QString Notes;
    QString Image;
    QString Sound;
    QString Video;
    QString Link;
    bool ExpandInGoalTree = false;
    // The selected parent node's key ("H0" the root, "G12" a goal); empty
    // when no node is selected.
    QString ParentKey;

    bool operator==(const GoalEntries&) const = default;
};

namespace GoalEditorRules {

// The tabs and the fields that a failed check shows and focuses.
enum class Tab { Parent = 0, Properties = 1 };
enum class Field { Title, Goal, GoalSupport, ParentTree };

// The fields as loading shows them: the date is the goal's ADate when it has
// a preset, else today, and the notice 0 without a preset.
GoalEntries EntriesOf(const cGoal& goal, DayNumber today);

// The notice is a number of days before the due date, so it counts only
// while a preset gives the goal one. The preset is the selected entry's
// code; with no entry selected the goal keeps its own (goalPreset), as OK
// stores it. Without a due date the editor shows the notice OK stores: 0.
bool HasNotice(std::optional<short> shownPreset, short goalPreset);

// The node the parent tree selects for a goal: "G" and its ParentId, or the
// root "H0" for an objective.
QString ParentNodeKey(int parentId);

// The date field's day after the user picks a preset: counted from the
// goal's creation day (Today from today); None and the custom date keep
// the field's day.
DayNumber DateForPreset(short preset, DayNumber createDate, DayNumber today, DayNumber shown);

// The prompt above the goal text, by whether the item has a parent node
// ("frmGoal.lblWriteGoalMaj") or is an objective ("frmGoal.lblWriteGoalObj").
QString WriteGoalKey(bool hasParent);

struct CheckFailure {
    Tab tab;
    Field focus;
};
// The four checks of OK, in order; the first that fails shows its message
// (or, for the support targets, asks) and answers where the user is taken.
// isObjective: the window was opened on an objective.
std::optional<CheckFailure> Check(const GoalEntries& entries, bool isObjective);

// The parent a node key stands for: 0 for the root, else the goal's id.
int ParentIdOf(const QString& nodeKey);

// Copies the fields into the goal: the parent from the node, the texts
// trimmed, the support targets rounded, and the date and the notice by the
// preset (no preset: today and notice 0). A preset or priority that no
// entry carried keeps the goal's own.
void ApplyEntries(const GoalEntries& entries, cGoal& goal, DayNumber today);

enum class SaveOutcome {
    Stored,         // the goal and its lists are in the file, its dates carried as the parent rules asked
    ParentRefused,  // the parent rules refused: nothing stored
    StoreFailed,    // the file refused part of it (said once): nothing stored
};
// Applies the parent rules to the goal's new parent and stores the whole
// OK as one action: the goal (added in add mode, written back in edit
// mode), its resources, challenges and requirements under its Id, and its
// dates carried down its branch or up to its ancestors when the rules
// asked. When any part fails nothing is kept, one message says what was
// not saved, and the goal is as it was before the call.
// The action runs with the editor's ticket, `unsure`: an OK told "perhaps"
// is found out at the next OK (UserAction), and one the file turned out to
// hold is written over, never added again: the goal's row, and the lists
// as the editor holds them in place of the rows that OK added to them.
struct UnsureSave;
SaveOutcome Save(cGoal& goal, EditorMode mode, const GoalLists& lists, UnsureSave* unsure = nullptr);

// The ticket of the editor's OKs the routine may or may not hold (their
// commit could not be read back to tell), kept for its next OK.
struct UnsureSave {
    UnsureAction action{UnsureAction::Stores::OneItem};
};

// OK with the fields' entries: applies them and stores the goal as Save
// does.
SaveOutcome SaveEntries(const GoalEntries& entries, DayNumber today, cGoal& goal, EditorMode mode,
                        const GoalLists& lists, UnsureSave& unsure);

} // namespace GoalEditorRules
