#include "tree/TreeDrop.h"

#include "items/ItemAction.h"
#include "items/ItemHierarchy.h"
#include "items/ItemKinds.h"
#include "items/ItemRef.h"
#include "items/TreeNodeKey.h"
#include "items/cEnhancement.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "platform/FeedbackPort.h"
#include "routine/EventBranch.h"
#include "routine/GoalBranch.h"
#include "routine/modFuncsCopy.h"
#include "services/ProgramState.h"
#include "services/UnsureAction.h"
#include "services/UserAction.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"

namespace TreeDrop {

namespace {

Decision beep()
{
    Decision d;
    d.What = Action::Beep;
    return d;
}

Decision move(Action what, const QString& targetKey, bool ancestorTest = false)
{
    Decision d;
    d.What = what;
    d.TargetKey = targetKey;
    d.AncestorTest = ancestorTest;
    return d;
}

Decision copy(Action what, qint32 parentId, qint16 parentType)
{
    Decision d;
    d.What = what;
    d.ParentId = parentId;
    d.ParentType = parentType;
    return d;
}

bool isEvent(QChar letter)
{
    return ItemKinds::IsEventLetter(letter);
}

bool isQuestion(QChar letter)
{
    return letter == TreeNodeLetter::Question || letter == TreeNodeLetter::QuestionUnderParent;
}

constexpr char16_t Root = ItemKinds::RootLetter;
constexpr char16_t Header = u'H';

Decision decideMove(QChar source, QChar target, const QString& targetKey)
{
    if (source == TreeNodeLetter::Goal) {
        if (target == Root)
            return move(Action::MoveGoal, targetKey);
        if (target == TreeNodeLetter::Goal)
            return move(Action::MoveGoal, targetKey, true);
        return beep();
    }
    if (isEvent(source)) {
        if (target == Root || target == TreeNodeLetter::Goal)
            return move(Action::MoveEvent, targetKey);
        if (isEvent(target))
            return move(Action::MoveEvent, targetKey, true);
        return beep();
    }
    if (isQuestion(source)) {
        if (target == TreeNodeLetter::Goal || isEvent(target) || target == Root)
            return move(Action::MoveQuestion, targetKey);
        if (target == Header)
            return move(Action::MoveQuestion, TreeNodeKey::RoutineRoot);
        return beep();
    }
    if (source == Root || source == Header || source == TreeNodeLetter::Creed || source == TreeNodeLetter::Stimulant)
        return beep();
    return {};
}

Decision decideCopy(QChar source, QChar target, qint32 targetId)
{
    if (source == Root)
        return copy(Action::CopyFile, 0, 0);
    if (source == TreeNodeLetter::Goal) {
        if (target == Root)
            return copy(Action::CopyGoal, 0, 0);
        if (target == TreeNodeLetter::Goal)
            return copy(Action::CopyGoal, targetId, 0);
        return beep();
    }
    if (isEvent(source)) {
        if (target == Root)
            return copy(Action::CopyEvent, 0, 0);
        if (target == TreeNodeLetter::Goal)
            return copy(Action::CopyEvent, targetId, ItemTypeCode::Goal);
        if (isEvent(target)) {
            Decision d = copy(Action::CopyEvent, targetId, 0);
            d.ParentTypeFromTarget = true;
            return d;
        }
        return beep();
    }
    if (isQuestion(source)) {
        if (target == TreeNodeLetter::Goal)
            return copy(Action::CopyEnhancement, targetId, ItemTypeCode::Goal);
        if (target == TreeNodeLetter::Task)
            return copy(Action::CopyEnhancement, targetId, ItemTypeCode::Task);
        if (target == TreeNodeLetter::Appointment)
            return copy(Action::CopyEnhancement, targetId, ItemTypeCode::Appointment);
        if (target == Root)
            return copy(Action::CopyEnhancement, 0, 0);
        if (target == Header)
            return copy(Action::CopyEnhancement, 0, ItemTypeCode::Routine);
        return beep();
    }
    if (source == TreeNodeLetter::Creed || source == TreeNodeLetter::Stimulant)
        return copy(Action::CopyEnhancement, 0, 0);
    if (source == Header)
        return beep();
    return {};
}

// A goal or an event moved under the decision's target key. Onto a node of
// its own kind it is refused, with a beep, when the target lies in its own
// branch; the tree is redrawn only when the item moved.
template <typename Item, typename Branch>
After moveItem(const Decision& decision, qint32 sourceId, const QString& treeFile)
{
    if (decision.AncestorTest) {
        Item target = LoadItem<Item>(treeFile, TreeNodeKey::Read(decision.TargetKey).Id());
        if (ItemHierarchy::IsAncestor(target, sourceId)) {
            FeedbackPort::current().beep();
            return After::Nothing;
        }
    }
    Item item = LoadItem<Item>(treeFile, sourceId);
    return Branch(item).MoveTo(decision.TargetKey) ? After::DrawTree : After::Nothing;
}

} // namespace

Decision Decide(short tree, short origin, const QString& sourceKey, const QString& targetKey)
{
    if (targetKey.isEmpty())
        return beep();
    const QChar source = sourceKey.isEmpty() ? QChar() : sourceKey.front();
    const QChar target = targetKey.front();
    if (origin == tree)
        return decideMove(source, target, targetKey);
    // The id of a target the copy hangs under; other keys are not read.
    const bool itemTarget = target == TreeNodeLetter::Goal || isEvent(target);
    Decision d = decideCopy(source, target, itemTarget ? TreeNodeKey::Read(targetKey).Id() : 0);
    // The import tree shows a copied goal, event or question by redrawing
    // itself; a creed or stimulant copied there refreshes every window.
    d.RedrawAfterCopy = tree == ImportTree
        && (d.What == Action::CopyGoal || d.What == Action::CopyEvent
            || (d.What == Action::CopyEnhancement && isQuestion(source)));
    return d;
}

Decision Decide(short origin, const QString& sourceKey, const QString& targetKey)
{
    return Decide(SuccessTree, origin, sourceKey, targetKey);
}

namespace {

// The drops' ticket: a copy told "perhaps" (the file may or may not hold
// it) and the drop it was, for each file dropped on, found out before a copy
// stores into that file again; a copy into another file goes on. What it
// keeps of a file ends when that file is closed.
struct DropTicket {
    UnsureAction ticket;
};
UnsureAction& dropTicket()
{
    return ProgramState::current().Objects.get<DropTicket>().ticket;
}

// A copy from the other tree's file into the file of the tree dropped on,
// as one user action on that file: every row of it is stored there, or none
// is and one message says so. The other file is only read.
class CopyAction {
public:
    // `drop` tells this drop from any other: the same drop again after a
    // "perhaps" stores nothing when the file holds the first.
    CopyAction(const QString& treeFile, QString drop)
        : m_treeFile(treeFile)
        , m_drop(std::move(drop))
    {
    }

    // Runs the copy; `what` names it for the message. Answers whether it
    // was stored.
    template <class Copy>
    bool Run(const QString& what, Copy&& copy)
    {
        // The same drop again, once the file turned out to hold the first,
        // stores nothing and answers stored.
        UserAction action(dropTicket(), m_treeFile, what,
                          UserAction::KindOf(m_treeFile), m_drop);
        action.Run(copy);
        return action.Finish();
    }

private:
    const QString& m_treeFile;
    const QString m_drop;
};

} // namespace

After Run(const Decision& decision, const QString& sourceKey, const QString& treeFile, const QString& otherFile)
{
    const After afterCopy = decision.RedrawAfterCopy ? After::DrawTree : After::RefreshAllWindows;
    const auto sourceId = [&] { return TreeNodeKey::Read(sourceKey).Id(); };
    CopyAction copying(treeFile, QStringLiteral("%1|%2|%3|%4|%5|%6")
                                     .arg(int(decision.What))
                                     .arg(decision.ParentId)
                                     .arg(sourceKey, decision.TargetKey, treeFile, otherFile));
    switch (decision.What) {
    case Action::Nothing:
        return After::Nothing;
    case Action::Beep:
        FeedbackPort::current().beep();
        return After::Nothing;
    case Action::MoveGoal:
        return moveItem<cGoal, GoalBranch>(decision, sourceId(), treeFile);
    case Action::MoveEvent:
        return moveItem<cEvent, EventBranch>(decision, sourceId(), treeFile);
    case Action::MoveQuestion: {
        cEnhancement question = LoadItem<cEnhancement>(treeFile, sourceId());
        question.MoveTo(decision.TargetKey);
        return After::DrawTree;
    }
    case Action::CopyFile: {
        const QString what = cTranslator()
                                 .GetContents(QStringLiteral("TreeDrop.CopyOfFile"))
                                 .arg(modFuncs::GetFileNamePart(otherFile));
        // The windows show the copy once it is stored, or what stands when
        // it was not.
        copying.Run(what, [&] { modFuncs::CopyEveryItem(otherFile, treeFile); });
        return After::RefreshAllWindows;
    }
    case Action::CopyGoal: {
        cGoal goal = LoadItem<cGoal>(otherFile, sourceId());
        if (goal.Id < 0)
            return After::Nothing;
        const bool stored = copying.Run(ItemAction::Name(goal), [&] {
            GoalBranch(goal).CopyTo(decision.ParentId, treeFile, true, true);
        });
        return stored ? afterCopy : After::Nothing;
    }
    case Action::CopyEvent: {
        qint16 parentType = decision.ParentType;
        if (decision.ParentTypeFromTarget) {
            cEvent target = LoadItem<cEvent>(treeFile, decision.ParentId);
            parentType = target.EventStyle;
        }
        cEvent event = LoadItem<cEvent>(otherFile, sourceId());
        if (event.Id < 0)
            return After::Nothing;
        const bool stored = copying.Run(ItemAction::Name(event), [&] {
            EventBranch(event).CopyTo(decision.ParentId, parentType, treeFile, true, true);
        });
        return stored ? afterCopy : After::Nothing;
    }
    case Action::CopyEnhancement: {
        cEnhancement item = LoadItem<cEnhancement>(otherFile, sourceId());
        if (item.Id < 0)
            return After::Nothing;
        const bool stored =
            copying.Run(ItemAction::Name(item), [&] { item.CopyTo(decision.ParentId, decision.ParentType, treeFile); });
        return stored ? afterCopy : After::Nothing;
    }
    }
    return After::Nothing;
}

} // namespace TreeDrop
