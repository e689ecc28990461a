#pragma once
// The one procedure that decides whether an item may stand under a proposed
// parent, for goals, tasks and appointments alike: the state rules (an active
// item under an active parent, an unarchived item under an unarchived
// parent), the refusal of a parent from the item's own branch, and the date
// order between the item, its parent's limit and its branch. Each kind of
// item hands in how it reads its parent and its branch and how it asks.

#include "items/ItemAction.h"
#include "schema/ItemTypes.h"
#include "services/DayNumber.h"

#include <QString>

#include <functional>

namespace ParentRules {

// How a kind of item asks its questions.
struct Asking {
    // The start of every key: "cGoal.CanThisBeMyParent_",
    // "cEvent.CanThisBeMyParent_", "cEvent.CanThisBeMyAppParent_".
    const char* keyStem = "";
    // OK and Cancel in place of Yes, No and Cancel: the item always keeps its
    // date, and an undated item is not asked about its branch at all.
    bool okCancelOnly = false;
};

// The item being placed, as the rules see it.
struct Item {
    int Id = 0;              // 0 or below: not stored yet
    bool dated = false;      // whether its due date binds
    DayNumber& ADate;        // may be moved in memory by a No
    short Status = 0;
    bool IsArchived = false;
    std::function<QString()> Name;  // ItemAction::Name, asked by a date question
};

// What the rules read of the proposed parent.
struct ParentFacts {
    DayNumber maximum = 0;   // the latest date the parent allows below it
    short Status = 0;
    bool IsArchived = false;
    std::function<QString()> Name;  // ItemAction::Name, asked by a date question
};

struct Reading {
    // Loads the proposed parent; called once, only when a parent is given.
    std::function<ParentFacts()> parent;
    // Whether the loaded parent is the item itself or lies in its branch;
    // asked only outside copy mode and for a stored item.
    std::function<bool()> parentInBranch;
    // The latest date in the item's branch.
    std::function<DayNumber()> branchLatest;
};

// Decides, and may set item.ADate in memory; stores nothing. A parent from
// the item's own branch beeps and is refused: placing an item below itself
// would make a loop of parents. Every date question names the items and the
// dates that do not fit under its text, and defaults to No (to Cancel where
// it offers OK and Cancel), as every question that changes stored dates does.
ParentCheckResult Check(const Asking& asking, Item item, int theParentId, bool isCopyMode, const Reading& reading);

// Carries a date the check moved to the branch: the dates below are
// shortened, or those above extended, through the item's Branch (GoalBranch
// or EventBranch).
template <class Branch, class Placed>
void RepairDates(Placed& item, ParentCheckResult answer)
{
    if (answer == ParentCheckResult::ShortenBelow)
        Branch(item).ShortenADate(item.ADate);
    else if (answer == ParentCheckResult::ExtendAbove)
        Branch(item).ExtendADate(item.ADate);
}

// A goal's or event's move to the place the check answered: refused (false),
// or `setParent` gives the item its new parent, and the item, stored with any
// date the check moved, and the dates it repairs are stored in one user
// action. Answers whether the move was stored.
template <class Branch, class Moved, class SetParent>
bool MoveAsChecked(Moved& item, ParentCheckResult answer, SetParent&& setParent)
{
    if (answer == ParentCheckResult::Refused)
        return false;
    setParent(item);
    return ItemAction::Run(item, [&] {
        item.Update();
        RepairDates<Branch>(item, answer);
    });
}

// A new goal or event added where the check placed it: its row and the
// dates it repairs are stored in one user action, run with the ticket of
// what adds it (`same` tells this item from another typed there). Answers
// whether all was stored; when not, nothing was and the item has no Id (0).
// When the ticket finds this same item stored by an earlier try the user
// was told "perhaps" of, nothing is stored again and it answers stored,
// the item with the Id that try gave it.
template <class Branch, class Added>
bool AddAsChecked(UnsureAction& ticket, const QString& same, Added& item, ParentCheckResult answer)
{
    UserAction action(ticket, item.FileName, ItemAction::Name(item), UserAction::FileKind::Routine, same);
    if (action.AlreadyStored()) {
        item.Id = qint32(action.RowId());
        return action.Finish();
    }
    action.Run([&] { item.AddToDatabase(); });
    if (!action.Failed() && item.Id < 1)
        action.Fail(QStringLiteral("The file gave the new item no Id."));
    action.KeepsRow(item.Id);
    action.Run([&] { RepairDates<Branch>(item, answer); });
    if (!action.Finish()) {
        item.Id = 0;
        return false;
    }
    return true;
}

} // namespace ParentRules
