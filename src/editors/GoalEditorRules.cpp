/*
 * Turns a goal into the texts and codes of the editor's fields and back, and checks and stores
 * what the user entered. EntriesOf fills the fields. On OK, Check has to pass before SaveEntries,
 * which does not call it: ApplyEntries would read an empty parent key as the root. SaveEntries
 * writes the entries into the goal and hands it to Save, which asks the parent rules and then runs
 * the goal's row, its lists and the carried dates as steps of one UserAction. Nothing is kept here
 * between calls; the goal, the lists and the ticket are the caller's.
 */
#include "editors/GoalEditorRules.h"

#include "editors/GoalLists.h"
#include "editors/NumberFieldRules.h"
#include "items/cGoal.h"
#include "items/DatePresets.h"
#include "platform/MessagePort.h"
#include "routine/GoalBranch.h"
#include "services/cTranslator.h"
#include "services/Goal.h"
#include "services/HelpTopics.h"
#include "services/OpenRoutinePort.h"
#include "items/ItemAction.h"
#include "services/UserAction.h"
#include "services/modFuncs.h"
#include "schema/RoutinePreferences.h"

#include <cmath>
#include <limits>

namespace GoalEditorRules {

namespace {

const QString kRootKey = QStringLiteral("H0");

// Halves round away from zero, so a value of 2.5 is stored as 3. The clamp works on the double,
// before the cast, because casting a double outside the range of short is undefined: 40000 becomes
// 32767.
short RoundedShort(const QString& text)
{
    const double value = std::round(NumberFieldRules::ValueOf(text));
    // A typed value past what the column holds is kept at its end.
    return short(std::clamp(value, double(std::numeric_limits<short>::min()),
                            double(std::numeric_limits<short>::max())));
}

// The text without leading and trailing blanks; line breaks inside stay.
QString Trimmed(const QString& text)
{
    return text.trimmed();
}

// The flag picks the translator call for both the message and the title; a text that needs one
// call for each cannot go through here.
void ShowError(const char* messageKey, const char* titleKey, bool withTerms)
{
    cTranslator words;
    const QString message = QString::fromLatin1(messageKey);
    const QString title = QString::fromLatin1(titleKey);
    if (withTerms)
        modFuncs::ShowErrorMessage(words.GetTranslatedContents(message), words.GetTranslatedContents(title));
    else
        modFuncs::ShowErrorMessage(words.GetContents(message), words.GetContents(title));
}

} // namespace

GoalEntries EntriesOf(const cGoal& goal, DayNumber today)
{
    GoalEntries e;
    e.Title = goal.Title;
    e.ItemColor = goal.ItemColor;
    e.Goal = goal.Goal;
    e.GoalSupport = QString::number(goal.GoalSupport);
    e.EventSupport = QString::number(goal.EventSupport);
    // Shown by the same rule ApplyEntries stores by, so an undated goal that still carries a
    // notice of 5 shows 0.
    e.Notice = QString::number(goal.IsDated() ? goal.Notice : 0);
    e.ADate = goal.IsDated() ? goal.ADate : today;
    e.ADatePreset = goal.ADatePreset;
    e.PriorityId = goal.PriorityId;
    e.Image = goal.Image;
    e.Sound = goal.Sound;
    e.Video = goal.Video;
    e.Link = goal.Link;
    e.Reasons = goal.Reasons;
    e.Benefits = goal.Benefits;
    e.Notes = goal.Notes;
    e.ExpandInGoalTree = goal.ExpandInGoalTree;
    e.ParentKey = ParentNodeKey(goal.ParentId);
    return e;
}

bool HasNotice(std::optional<short> shownPreset, short goalPreset)
{
    // A selected entry wins even when it is None: a shown None gives false whatever the goal's own
    // preset is.
    return shownPreset.value_or(goalPreset) != DatePreset::None;
}

QString ParentNodeKey(int parentId)
{
    // Both 0 and -1 mean no parent. ParentIdOf turns the root key into 0, so a goal loaded with -1
    // is stored with 0 after an OK.
    return parentId != 0 && parentId != -1 ? QStringLiteral("G%1").arg(parentId) : kRootKey;
}

DayNumber DateForPreset(short preset, DayNumber createDate, DayNumber today, DayNumber shown)
{
    return DateFromPreset(preset, createDate, today, shown);
}

QString WriteGoalKey(bool hasParent)
{
    return hasParent ? QStringLiteral("frmGoal.lblWriteGoalMaj") : QStringLiteral("frmGoal.lblWriteGoalObj");
}

std::optional<CheckFailure> Check(const GoalEntries& entries, bool isObjective)
{
    // The trimmed text is tested because ApplyEntries stores it trimmed: a title of blanks alone
    // would end up empty.
    if (Trimmed(entries.Title).isEmpty()) {
        ShowError("frmGoal.VerifyNoTitleMsg", "frmGoal.VerifyNoTitleTitle", false);
        return CheckFailure{Tab::Properties, Field::Title};
    }
    if (Trimmed(entries.Goal).isEmpty()) {
        if (isObjective)
            ShowError("frmGoal.VerifyNoObjectiveMsg", "frmGoal.VerifyNoObjectiveTitle", true);
        else
            ShowError("frmGoal.VerifyNoGoalMsg", "frmGoal.VerifyNoGoalTitle", true);
        return CheckFailure{Tab::Properties, Field::Goal};
    }
    // One target other than 0 is enough to skip the question. With both at 0 the user may still go
    // on: Yes leads to the parent check below, and any other answer returns to the field.
    if (NumberFieldRules::ValueOf(entries.GoalSupport) == 0 && NumberFieldRules::ValueOf(entries.EventSupport) == 0) {
        cTranslator words;
        const MsgAnswer answer = MessagePort::current().askWithHelp(
            MsgIcon::None, words.GetContents(QStringLiteral("frmGoal.VerifyNoSupportMsg")),
            words.GetContents(QStringLiteral("frmGoal.VerifyNoSupportTitle")), MsgButtons::YesNo, MsgAnswer::No,
            [] { HelpTopics::Show(QStringLiteral("Vantrel6/What_is_a_Goal.htm")); });
        if (answer != MsgAnswer::Yes)
            return CheckFailure{Tab::Properties, Field::GoalSupport};
    }
    if (entries.ParentKey.isEmpty()) {
        cTranslator words;
        // ShowError does not fit here, as the message takes GetTranslatedContents and the title
        // GetContents.
        modFuncs::ShowErrorMessage(words.GetTranslatedContents(QStringLiteral("frmGoal.VerifyNoParentMsg")),
                                   words.GetContents(QStringLiteral("frmGoal.VerifyNoParentTitle")));
        return CheckFailure{Tab::Parent, Field::ParentTree};
    }
    return std::nullopt;
}

int ParentIdOf(const QString& nodeKey)
{
    if (nodeKey.startsWith(QLatin1Char('H')))
        return 0;
    // Drops the letter and reads the rest, so "G12" gives 12. Text that is no number gives 0, the
    // same as the root, and so does an empty key.
    return nodeKey.mid(1).toInt();
}

void ApplyEntries(const GoalEntries& entries, cGoal& goal, DayNumber today)
{
    goal.ParentId = ParentIdOf(entries.ParentKey);
    goal.Title = Trimmed(entries.Title);
    goal.ItemColor = entries.ItemColor;
    goal.GoalSupport = RoundedShort(entries.GoalSupport);
    goal.EventSupport = RoundedShort(entries.EventSupport);
    goal.Goal = Trimmed(entries.Goal);
    // The preset goes in before IsDated is asked below, so the date and the notice follow the
    // preset just chosen and not the one the goal had.
    if (entries.ADatePreset)
        goal.ADatePreset = *entries.ADatePreset;
    if (entries.PriorityId)
        goal.PriorityId = *entries.PriorityId;
    if (goal.IsDated()) {
        goal.ADate = entries.ADate;
        goal.Notice = RoundedShort(entries.Notice);
    } else {
        goal.ADate = today;
        goal.Notice = 0;
    }
    goal.Reasons = Trimmed(entries.Reasons);
    goal.Benefits = Trimmed(entries.Benefits);
    goal.Notes = Trimmed(entries.Notes);
    goal.Image = Trimmed(entries.Image);
    goal.Sound = Trimmed(entries.Sound);
    goal.Video = Trimmed(entries.Video);
    goal.Link = Trimmed(entries.Link);
    goal.ExpandInGoalTree = entries.ExpandInGoalTree;
}

SaveOutcome Save(cGoal& goal, EditorMode mode, const GoalLists& lists, UnsureSave* unsure)
{
    // Asked before the action begins, so a refusal leaves the file untouched. The goal itself
    // keeps the ParentId it was given.
    const ParentCheckResult rule = GoalBranch(goal).CanThisBeMyParent(goal.ParentId, goal.FileName, false);
    if (rule == ParentCheckResult::Refused)
        return SaveOutcome::ParentRefused;
    // Copied before an add can give the goal its Id. It covers only what happens in this call:
    // after a failed store the goal still holds what ApplyEntries wrote into it.
    const cGoal before = goal;
    // Stands in when the caller passes no ticket. It ends with this call, so nothing about an
    // unsure commit reaches a later one.
    UnsureAction noTicket;
    UserAction action(unsure ? unsure->action : noTicket, goal.FileName, ItemAction::Name(goal));
    bool overEarlierAdd = false;
    if (mode == EditorMode::Add) {
        // Two ways to store are handed over: a fresh insert, or an update of the row an earlier OK
        // turned out to have added. The result tells which applied. This step comes first because
        // the list rows below are stored under goal.Id.
        overEarlierAdd = action.AddItem(goal, [&] { goal.AddToDatabase(); }, [&] { return goal.UpdateAsAdded(); },
                                        GoalLists::Hanging());
    } else {
        action.Run([&] { goal.Update(); });
        action.KeepsRow(goal.Id);
    }
    // An earlier OK the file turned out to hold added the rows then added
    // to the lists: they give way to the lists as the editor holds them now.
    // A row another program added to the goal, or changed, stays.
    if (overEarlierAdd)
        action.Run([&] {
            // Runs before the lists are written. Afterwards the earlier rows would stand beside
            // the same rows inserted again.
            if (!lists.RemoveNotLoaded(goal.FileName, goal.Id,
                                       [&](const QString& table) { return action.EarlierRowsAsLeft(table); }))
                action.Fail(QStringLiteral("The goal's lists were not written."));
        });
    action.Run([&] {
        // Write reports failure by its result, so it is passed on to the action by hand; otherwise
        // the goal could be kept without its lists.
        if (!lists.Write(goal.FileName, goal.Id))
            action.Fail(QStringLiteral("The goal's lists were not written."));
    });
    // The answer found before storing picks the direction: ShortenBelow carries the goal's date
    // down its branch, ExtendAbove up to its ancestors. Other answers change no dates.
    action.Run([&] {
        if (rule == ParentCheckResult::ShortenBelow)
            GoalBranch(goal).ShortenADate(goal.ADate);
        else if (rule == ParentCheckResult::ExtendAbove)
            GoalBranch(goal).ExtendADate(goal.ADate);
    });
    if (!action.Finish()) {
        // A retry stores it afresh: the Id an add took went with the rest.
        goal = before;
        return SaveOutcome::StoreFailed;
    }
    return SaveOutcome::Stored;
}

SaveOutcome SaveEntries(const GoalEntries& entries, DayNumber today, cGoal& goal, EditorMode mode,
                        const GoalLists& lists, UnsureSave& unsure)
{
    ApplyEntries(entries, goal, today);
    return Save(goal, mode, lists, &unsure);
}

} // namespace GoalEditorRules
