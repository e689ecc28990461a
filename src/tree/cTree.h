#pragma once
// Fills a tree control with the items of one routine or import file: the
// success tree, an import file's tree, or an editor's parent picker; then
// selects a node in it. Use: set TreeControl and FileName, call one builder
// (LoadTree or LoadParentTree), then HighlightCurrentItem or HighlightParent.
//
// A build reads each table once per kind of list, grouped by parent, and
// walks the branches depth first in memory; it costs a fixed number of
// queries whatever the size of the file.

#include "tree/TreeNodeRules.h"
#include "tree/TreeSink.h"

#include <QString>
#include <memory>
#include <vector>

class cTree {
public:
    cTree();
    ~cTree();
    cTree(const cTree&) = delete;
    cTree& operator=(const cTree&) = delete;

    // Selects the node of the selected item of the program state, or the
    // root "z0" when that item lies in another file or is no item.
    void HighlightCurrentItem();
    // Writes each goal, task and appointment node's expanded state into its
    // row's ExpandInGoalTree.
    void SaveTreeState();

    qint32 SecId = 0;
    QString FileName;

    // The branch below goal ParentId: its goals, then (IncludeEvents) its
    // tasks and appointments, then in the success tree its questions.
    // LoadingGoalTree: success or import-file tree (filter, stored
    // expansion, questions); false: parent picker (everything, expanded).
    void AddSupportItems(qint32 ParentId, qint32 EditedId, qint16 EditedType, bool IncludeEvents,
                         bool LoadingGoalTree);
    // The branch below task or appointment ParentId (ParentType 3 or 4).
    void AddEventSupportItems(qint32 ParentId, qint32 ParentType, qint32 EditedId, qint16 EditedType,
                              bool LoadingGoalTree);
    void LoadSupportTree(qint32 theItemId, qint16 theItemType);

    // The success tree: the root, the objectives, the top-level tasks and
    // appointments, and the groups of creeds, questions and stimulants.
    void LoadTree();
    // Selects the first node, in creation order, whose key equals theKey
    // (case counts); no match keeps the selection.
    void HighlightParent(const QString& theKey);
    // The parent picker of an item of type theType and Id theId (0: a new
    // item), without that item and its branch, every node expanded.
    void LoadParentTree(qint16 theType, qint32 theId, bool showEvents, bool showRoot);

    TreeSink* TreeControl = nullptr;

private:
    class BuildRows;
    class BuildScope;
    struct BuilderRules;
    // The build's rows as a source of the one downward walk
    // (EventWalks::Descendants): each row's node followed at once by its
    // branch.
    class BranchWalk;
    using Rows = std::vector<TreeItemRow>;

    TreeSink& Control() const;
    // The rules of the two branch builders, in either mode.
    static BuilderRules BranchRules(bool reportMissingParent, TreeNodeRules::DateSuffix eventSuffix, qint32 editedId,
                                    qint16 editedType, bool includeEvents, bool loadingGoalTree);
    // Adds one item's node; false when its parent node is missing and the
    // builder passes that over, a failure when it reports it.
    bool Place(const QString& parentKey, TreeItemKind kind, const TreeItemRow& row, TreeNodeRules::DateSuffix suffix,
               TreeNodeRules::ColourRule colour, bool expanded, bool reportMissingParent);
    std::unique_ptr<BuildRows> m_rows;
};
