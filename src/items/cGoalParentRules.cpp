// Where a goal may stand: the state rules (an active goal under an active
// parent, an unarchived goal under an unarchived parent), the date order
// between the goal, its parent and its branch, and the questions about a
// goal's place in the hierarchy.

#include "items/cGoal.h"

#include "items/LoopGuard.h"
#include "platform/FeedbackPort.h"
#include "platform/MessagePort.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "services/OpenRoutinePort.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"

#include <vector>

namespace {

// The date questions: Yes is the default, and closing the box answers Cancel.
MsgAnswer askDateQuestion(const QString& prompt, const QString& title)
{
    return MessagePort::current().ask(MsgIcon::None, prompt, title, MsgButtons::YesNoCancel, MsgAnswer::Yes);
}

// Yes pulls the branch in to the goal's date; No moves the goal out to the
// branch's latest date.
MsgAnswer askBranchLaterThanGoal()
{
    cTranslator t;
    const QString title = t.GetContents(QStringLiteral("cGoal.CanThisBeMyParent_ChildsLongestADateTooLongTitle"));
    const QString prompt = OpenRoutinePort::current().Terms().Replace(
        t.GetContents(QStringLiteral("cGoal.CanThisBeMyParent_ChildsLongestADateTooLongMsg")));
    return askDateQuestion(prompt, title);
}

// For an undated goal; the answers work as in askBranchLaterThanGoal.
MsgAnswer askBranchLaterThanParentAllows()
{
    cTranslator t;
    const QString title = t.GetContents(QStringLiteral("cGoal.CanThisBeMyParent_ChildsLongestADateTooLongForParentTitle"));
    const QString prompt = OpenRoutinePort::current().Terms().Replace(
        t.GetContents(QStringLiteral("cGoal.CanThisBeMyParent_ChildsLongestADateTooLongForParentMsg")));
    return askDateQuestion(prompt, title);
}

// Yes pushes the ancestors out to the goal's date; No pulls the goal and its
// branch in to the parent's limit. These texts carry no terms.
MsgAnswer askGoalLaterThanParentAllows()
{
    cTranslator t;
    const QString title = t.GetContents(QStringLiteral("cGoal.CanThisBeMyParent_InvalidDateSequenceTitle"));
    const QString prompt = t.GetContents(QStringLiteral("cGoal.CanThisBeMyParent_InvalidDateSequenceMsg"));
    return askDateQuestion(prompt, title);
}

void showParentNotActive()
{
    cTranslator t;
    const QString title = t.GetTranslatedContents(QStringLiteral("cGoal.CanThisBeMyParent_InvalidParentStatusTitle"));
    const QString prompt = t.GetTranslatedContents(QStringLiteral("cGoal.CanThisBeMyParent_InvalidParentStatusMsg"));
    modFuncs::ShowErrorMessage(prompt, title);
}

void showParentArchived()
{
    cTranslator t;
    const QString title = t.GetTranslatedContents(QStringLiteral("cGoal.CanThisBeMyParent_InvalidParentArchiveTitle"));
    const QString prompt = t.GetTranslatedContents(QStringLiteral("cGoal.CanThisBeMyParent_InvalidParentArchiveMsg"));
    modFuncs::ShowErrorMessage(prompt, title);
}

} // namespace

ParentCheckResult cGoal::CanThisBeMyParent(int theParentId, const QString& theFilename, bool isCopyMode)
{
    using R = ParentCheckResult;

    if (theParentId <= 0) {
        // An objective has no parent to obey; only its own branch can
        // conflict with its date.
        if (Id <= 0)
            return R::Accepted;
        const DayNumber longest = ChildsLongestAdate();
        if (ADate >= longest || !IsDated() || isCopyMode)
            return R::Accepted;
        switch (askBranchLaterThanGoal()) {
        case MsgAnswer::Yes: return R::ShortenBelow;
        case MsgAnswer::No: ADate = longest; return R::ExtendAbove;
        default: return R::Refused;
        }
    }

    cGoal parent;
    parent.SetDefaults();
    parent.FileName = theFilename;
    parent.Id = theParentId;
    parent.Load();

    // A parent from the goal's own branch would close a loop of parents.
    if (!isCopyMode && Id > 0 && modFuncs::IsSameFile(theFilename, FileName) && parent.IsAncestor(Id)) {
        FeedbackPort::current().beep();
        return R::Refused;
    }

    const DayNumber maximum = parent.GetMaximumADate();
    const DayNumber longest = Id != 0 ? ChildsLongestAdate() : ADate;

    if (parent.Status != ItemStatus::Active && Status == ItemStatus::Active) {
        showParentNotActive();
        return R::Refused;
    }
    if (parent.IsArchived && !IsArchived) {
        showParentArchived();
        return R::Refused;
    }
    if (isCopyMode)
        return R::Accepted;

    // At most one question, in this order. Equal dates ask nothing.
    if (IsDated() && maximum < ADate) {
        switch (askGoalLaterThanParentAllows()) {
        case MsgAnswer::Yes: return R::ExtendAbove;
        case MsgAnswer::No: ADate = maximum; return R::ShortenBelow;
        default: return R::Refused;
        }
    }
    if ((IsDated() && ADate < longest) || (!IsDated() && maximum < longest)) {
        switch (IsDated() ? askBranchLaterThanGoal() : askBranchLaterThanParentAllows()) {
        case MsgAnswer::Yes: return R::ShortenBelow;
        case MsgAnswer::No: ADate = longest; return R::ExtendAbove;
        default: return R::Refused;
        }
    }
    return R::Accepted;
}

bool cGoal::IsAncestor(int theGoalId)
{
    bool result = false;
    Trap("cGoal - IsAncestor", [&] {
        db::Database d = db::Database::open(FileName);
        if (Id == theGoalId) {
            result = true;
            return;
        }
        LoopGuard visited("Goals");
        if (Id > 0)
            visited.enter(Id);
        for (int p = ParentId; p > 0;) {
            if (p == theGoalId) {
                result = true;
                return;
            }
            visited.enter(p);
            // A missing row or a Null ends the walk.
            p = d.scalar(QStringLiteral("SELECT ParentId FROM Goals WHERE Id = ?"), {p}).toInt();
        }
    });
    return result;
}

bool cGoal::IsThisGoalInMyGoalBranch(int goalID)
{
    LoopGuard visited("Goals");
    return IsThisGoalInMyGoalBranch(goalID, visited);
}

bool cGoal::IsThisGoalInMyGoalBranch(int goalID, LoopGuard& visited)
{
    bool result = false;
    Trap("cGoal - IsThisItemInGoalBranch", [&] {
        if (Id == goalID) {
            result = true;
            return;
        }
        visited.enter(Id);
        std::vector<int> children;
        {
            db::Database d = db::Database::open(FileName);
            for (db::Query q(d, QStringLiteral("SELECT Id FROM Goals WHERE ParentId = ? ORDER BY Id"), {Id}); q.next();)
                children.push_back(q.toInt(0));
        }
        for (int id : children) {
            cGoal child = LoadedGoal(id);
            if (child.IsThisGoalInMyGoalBranch(goalID, visited)) {
                result = true;
                return;
            }
        }
    });
    return result;
}

int cGoal::GetObjId()
{
    if (ParentId <= 0)
        return Id;
    int result = 0;
    Trap("cGoal - GetObjId", [&] {
        LoopGuard visited("Goals");
        if (Id > 0)
            visited.enter(Id);
        for (int p = ParentId;;) {
            visited.enter(p);
            const cGoal ancestor = LoadedGoal(p);
            // A missing row answers -1, the Id its load leaves.
            if (ancestor.ParentId <= 0) {
                result = ancestor.Id;
                return;
            }
            p = ancestor.ParentId;
        }
    });
    return result;
}
