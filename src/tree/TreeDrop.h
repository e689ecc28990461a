#pragma once
// What a drop on one of the two item trees does (the success tree over the
// routine, the import window's tree over the import file): a node of the
// same tree moved onto another (the item changes parents inside its file),
// or a node of the other tree copied onto one (the item is copied from the
// other tree's file into this one's). One decision over the tree dropped
// on, the drag's origin and the first letters of the dragged node's key and
// of the node it was dropped on, then the move or copy it names.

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
    // A copy of a goal, an event or a question onto the import tree redraws
    // that tree alone; every other copy refreshes every window.
    bool RedrawAfterCopy = false;

    bool operator==(const Decision&) const = default;
};

// The decision for a dragged node's key dropped on a node's key (empty:
// dropped where no node is, which beeps) of `tree`. A drag that began in
// that tree moves; any other origin, an unknown one included, copies from
// the other tree's file.
Decision Decide(short tree, short origin, const QString& sourceKey, const QString& targetKey);
// The same on the success tree.
Decision Decide(short origin, const QString& sourceKey, const QString& targetKey);

// What the windows need after a drop has been carried out.
enum class After { Nothing, DrawTree, RefreshAllWindows };

// Carries the decision out: beeps for Beep and for a refused ancestor test,
// loads the moved item from the file of the tree dropped on (treeFile) or
// the copied one from the other tree's file (otherFile), and answers what
// has to be redrawn. A move redraws the tree only when the item moved (a
// question always). A copy is one user action on treeFile: all its rows
// are stored there or none, and a failure, its commit's included, is told
// in one message (in the import file's words when treeFile is the open
// import file). A single copy that was stored redraws the tree or
// refreshes every window (RedrawAfterCopy) whatever the parent rules
// decided, one that was not redraws nothing; a whole-file copy refreshes
// every window either way.
After Run(const Decision& decision, const QString& sourceKey, const QString& treeFile, const QString& otherFile);

} // namespace TreeDrop
