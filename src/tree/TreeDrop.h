#pragma once
// What a drop on the success tree does: a node of the success tree moved
// onto another (the item changes parents inside the routine), or a node of
// the import window's tree copied onto one (the item is copied from the
// import file into the routine). One decision over the first letters of the
// dragged node's key and of the node it was dropped on, then the move or
// copy it names.

#include <QString>

namespace TreeDrop {

// Where the drag began: the success tree or the import window's tree.
enum Origin : short { SuccessTree = 1, ImportTree = 2 };

enum class Action {
    Nothing,          // a source of no known kind: the drop is ignored
    Beep,             // refused
    MoveGoal,         // GoalBranch::MoveTo(TargetKey)
    MoveEvent,        // EventBranch::MoveTo(TargetKey)
    MoveQuestion,     // cEnhancement::MoveTo(TargetKey)
    CopyFile,         // every top-level item of the import file
    CopyGoal,         // GoalBranch::CopyTo(ParentId)
    CopyEvent,        // EventBranch::CopyTo(ParentId, ParentType)
    CopyEnhancement,  // cEnhancement::CopyTo(ParentId, ParentType)
};

struct Decision {
    Action What = Action::Nothing;
    // The key a move hands to MoveTo.
    QString TargetKey;
    // A move onto a node of the same kind: refused (with a beep) when the
    // target lies in the dragged item's own branch or is the item itself.
    bool AncestorTest = false;
    // A copy's new parent.
    qint32 ParentId = 0;
    qint16 ParentType = 0;
    // An event copied onto an event: the parent type is the target event's
    // EventStyle, read from the routine when the copy runs.
    bool ParentTypeFromTarget = false;

    bool operator==(const Decision&) const = default;
};

// The decision for a dragged node's key dropped on a node's key (empty:
// dropped where no node is, which beeps).
Decision Decide(short origin, const QString& sourceKey, const QString& targetKey);

// What the windows need after a drop has been carried out.
enum class After { Nothing, DrawTree, RefreshAllWindows };

// Carries the decision out: beeps for Beep and for a refused ancestor test,
// loads the moved item from the routine or the copied one from the import
// file, and answers what has to be redrawn. A move redraws the tree only
// when the item moved (a question always); a single copy refreshes every
// window whatever the parent rules decided; a whole-file copy refreshes
// them itself.
After Run(const Decision& decision, const QString& sourceKey, const QString& routineFile,
          const QString& importFile);

} // namespace TreeDrop
