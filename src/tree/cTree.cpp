/*
 * Fills a tree control with a routine's items and carries selection and expansion between the
 * control and the records. A build runs inside a BuildScope, which holds the open file, the
 * settings and the lazily read rows; a BranchWalk hands those rows level by level to
 * EventWalks::Descendants, and Place turns each accepted row into a node. Parents must be placed
 * before their children, because the control finds a parent by its key. The builders differ in
 * their BuilderRules and starting point. Highlighting and saving work on the finished control by
 * index and key, without the build's rows.
 */
#include "tree/cTree.h"

#include "items/EventWalks.h"
#include "items/ItemKinds.h"
#include "items/ItemRef.h"
#include "items/TreeNodeKey.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "platform/AppError.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "services/ProgramState.h"
#include "services/cKVError.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

using namespace TreeNodeRules;

namespace {

using Rows = std::vector<TreeItemRow>;

enum class Table { Goals, Events, Enhancements };

// The columns the node rules read, and the ones the lists are ordered by.
Rows ReadRows(db::Database& file, Table table, const QString& whereAndOrder, const QVariantList& params)
{
    QString columns;
    QString from;
    switch (table) {
    case Table::Goals:
        // Constants stand in for columns the table lacks, so each of the three selects yields the
        // same thirteen names and one loop can read them all.
        columns = QStringLiteral("Id, ParentId, 0 AS ParentType, 0 AS Style, Title AS Text, ADate, ADatePreset, "
                                 "0 AS IsRecurrence, Status, IsArchived, ExpandInGoalTree, ItemColor, 0 AS CreateDate");
        from = QStringLiteral("Goals");
        break;
    case Table::Events:
        columns = QStringLiteral("Id, ParentId, ParentType, EventStyle AS Style, Event AS Text, ADate, ADatePreset, "
                                 "IsRecurrence, Status, IsArchived, ExpandInGoalTree, ItemColor, 0 AS CreateDate");
        from = QStringLiteral("Events");
        break;
    case Table::Enhancements:
        columns = QStringLiteral("Id, ParentId, ParentType, EnhancementType AS Style, Enhancement AS Text, 0 AS ADate, "
                                 "0 AS ADatePreset, 0 AS IsRecurrence, Status, IsArchived, 0 AS ExpandInGoalTree, "
                                 "ItemColor, CreateDate");
        from = QStringLiteral("Enhancements");
        break;
    }
    // The clause is pasted into the statement text, so values belong in params, matched to its
    // question marks in order.
    db::Query q(file, QStringLiteral("SELECT %1 FROM %2 %3").arg(columns, from, whereAndOrder), params);
    const int id = q.column(QStringLiteral("Id")), parentId = q.column(QStringLiteral("ParentId")),
              parentType = q.column(QStringLiteral("ParentType")), style = q.column(QStringLiteral("Style")),
              text = q.column(QStringLiteral("Text")), aDate = q.column(QStringLiteral("ADate")),
              preset = q.column(QStringLiteral("ADatePreset")), recurrence = q.column(QStringLiteral("IsRecurrence")),
              status = q.column(QStringLiteral("Status")), archived = q.column(QStringLiteral("IsArchived")),
              expand = q.column(QStringLiteral("ExpandInGoalTree")), colour = q.column(QStringLiteral("ItemColor")),
              created = q.column(QStringLiteral("CreateDate"));
    Rows rows;
    while (q.next()) {
        TreeItemRow r;
        r.Id = q.toInt(id);
        r.ParentId = q.toInt(parentId);
        r.ParentType = qint16(q.toInt(parentType));
        r.Style = qint16(q.toInt(style));
        r.Text = q.text(text);
        r.ADate = q.toInt(aDate);
        r.ADatePreset = qint16(q.toInt(preset));
        r.IsRecurrence = q.toBool(recurrence);
        r.Status = qint16(q.toInt(status));
        r.IsArchived = q.toBool(archived);
        r.ExpandInGoalTree = q.toBool(expand);
        r.ItemColor = q.toInt(colour);
        r.CreateDate = q.toInt(created);
        rows.push_back(std::move(r));
    }
    return rows;
}

// Packs both halves into one key: type 2 with id 5 gives 2 * 4294967296 + 5 = 8589934597. The
// unsigned casts matter, as a negative id would otherwise spread its sign bits over the type.
qint64 ParentSlot(qint16 parentType, qint32 parentId)
{
    return (qint64(quint16(parentType)) << 32) | quint32(parentId);
}

using Grouped = std::unordered_map<qint64, Rows>;

// Rows are appended in query order, so each group keeps the ORDER BY of its list. Without byType
// the upper half is 0, and lookups must pass type 0 too, as ChildGoals does.
Grouped ByParent(Rows rows, bool byType)
{
    Grouped grouped;
    for (TreeItemRow& r : rows)
        grouped[ParentSlot(byType ? r.ParentType : 0, r.ParentId)].push_back(std::move(r));
    return grouped;
}

// Looks up without inserting, unlike operator[], and answers a shared empty list for a parent
// without rows, so callers can hold the reference in either case.
const Rows& Find(const Grouped& grouped, qint64 slot)
{
    static const Rows none;
    const auto it = grouped.find(slot);
    return it == grouped.end() ? none : it->second;
}

const QString kElementNotFound = QStringLiteral("Element not found");
constexpr int kElementNotFoundNumber = 35601;

} // namespace

// The rows of one build, read once per kind of list when first needed and
// grouped by parent, with the file held open and the settings taken once.
class cTree::BuildRows {
public:
    explicit BuildRows(const QString& fileName)
        : File(db::Database::open(fileName))
        , Settings(TreeSettings::OfOpenRoutine())
    {
    }

    Rows Read(Table table, const QString& whereAndOrder, const QVariantList& params)
    {
        return ReadRows(File, table, whereAndOrder, params);
    }

    const Rows& ChildGoals(qint32 parentId)
    {
        // One query fetches the child goals of all parents, so a deep tree does not cost a query
        // for each node.
        if (!m_goals)
            m_goals = ByParent(Read(Table::Goals, QStringLiteral("WHERE ParentId <> ? ORDER BY PriorityId, ADate, Id"), {0}),
                               false);
        return Find(*m_goals, ParentSlot(0, parentId));
    }

    const Rows& ChildEvents(qint16 parentType, qint32 parentId)
    {
        // Grouped by type as well, since a goal and a task may both have id 5 and must not share
        // their events.
        if (!m_events)
            m_events = ByParent(Read(Table::Events, QStringLiteral("WHERE ParentId <> ? ORDER BY PriorityId, ADate, Id"), {0}),
                                true);
        return Find(*m_events, ParentSlot(parentType, parentId));
    }

    // Under a goal by priority, then creation date; under a task or an
    // appointment by creation date alone.
    const Rows& Questions(qint16 parentType, qint32 parentId)
    {
        if (!m_questions) {
            m_questions = ByParent(Read(Table::Enhancements,
                                        QStringLiteral("WHERE EnhancementType = ? AND ParentId <> ? "
                                                       "ORDER BY PriorityId, CreateDate, Id"),
                                        {6, 0}),
                                   true);
            // The query sorts by priority first, which suits goals only; groups whose upper half
            // is not 2 are sorted again by creation date. The Id decides ties because std::sort
            // does not keep equal rows in order.
            for (auto& [slot, rows] : *m_questions) {
                if ((slot >> 32) != 2)
                    std::sort(rows.begin(), rows.end(), [](const TreeItemRow& a, const TreeItemRow& b) {
                        return a.CreateDate != b.CreateDate ? a.CreateDate < b.CreateDate : a.Id < b.Id;
                    });
            }
        }
        return Find(*m_questions, ParentSlot(parentType, parentId));
    }

    db::Database File;
    const TreeSettings Settings;

private:
    // Unset means not read yet; set but empty means read and nothing found, so an empty table is
    // not queried again.
    std::optional<Grouped> m_goals;
    std::optional<Grouped> m_events;
    std::optional<Grouped> m_questions;
};

// The outermost builder call opens the file and reads the settings; the
// calls it makes for the branches share them.
class cTree::BuildScope {
public:
    // Ownership is decided before the rows are made: the scope that finds m_rows empty creates
    // them, and a scope opened inside it only borrows.
    explicit BuildScope(cTree& tree)
        : m_tree(tree)
        , m_owner(!tree.m_rows)
    {
        if (m_owner)
            tree.m_rows = std::make_unique<BuildRows>(tree.FileName);
    }
    ~BuildScope()
    {
        // Also runs when a build throws, so the next build opens the file and reads rows and
        // settings afresh.
        if (m_owner)
            m_tree.m_rows.reset();
    }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

    BuildRows& Rows() { return *m_tree.m_rows; }

private:
    cTree& m_tree;
    bool m_owner;
};

namespace {

// Builds nodes that have no row behind them: the root and the group headers. Color stays unset,
// which leaves the control's own text colour.
TreeNodeSpec FixedNode(const QString& key, const QString& text, const QString& icon, bool expanded)
{
    TreeNodeSpec spec;
    spec.Key = key;
    spec.Text = text;
    spec.IconKey = icon;
    spec.Expanded = expanded;
    return spec;
}

} // namespace

// Where one builder departs from the node rules: the date suffix of its
// goals and of its tasks and appointments, the status filter, the stored
// expansion (else the given state), what a missing parent node does, the
// item left out, and the mode handed on to the branches.
struct cTree::BuilderRules {
    // The defaults are the success tree's root level; LoadTree changes only IncludeEvents.
    DateSuffix GoalSuffix = DateSuffix::WhenPreset;
    DateSuffix EventSuffix = DateSuffix::Never;
    bool StatusFilter = true;
    bool StoredExpansion = true;
    bool ExpandedOtherwise = true;
    bool ReportMissingParent = false;
    // Id and type count together; type 0 matches no goal, task or appointment, so the default
    // leaves nothing out.
    qint32 EditedId = 0;
    qint16 EditedType = 0;
    bool IncludeEvents = true;
    bool LoadingGoalTree = true;
};

// Rules for a level below the root. One flag sets the mode: with loadingGoalTree rows are filtered
// by status and take their stored expansion, without it they are all let through and expanded.
// GoalSuffix keeps its default, so dated goals carry their date here.
cTree::BuilderRules cTree::BranchRules(bool reportMissingParent, DateSuffix eventSuffix, qint32 editedId,
                                       qint16 editedType, bool includeEvents, bool loadingGoalTree)
{
    BuilderRules r;
    r.EventSuffix = eventSuffix;
    r.StatusFilter = loadingGoalTree;
    r.StoredExpansion = loadingGoalTree;
    r.ExpandedOtherwise = true;
    r.ReportMissingParent = reportMissingParent;
    r.EditedId = editedId;
    r.EditedType = editedType;
    r.IncludeEvents = includeEvents;
    r.LoadingGoalTree = loadingGoalTree;
    return r;
}

// Needs m_rows, so it may run only inside a BuildScope. Answers whether the node was added; the
// walk uses that to decide whether to go below it.
bool cTree::Place(const QString& parentKey, TreeItemKind kind, const TreeItemRow& row, DateSuffix suffix,
                  ColourRule colour, bool expanded, bool reportMissingParent)
{
    const TreeSettings& s = m_rows->Settings;
    TreeNodeSpec spec;
    spec.Key = Key(kind, row.Id);
    spec.Text = Text(kind, row, suffix);
    spec.IconKey = IconKey(kind, row.Status, row.IsArchived);
    spec.Color = Colour(kind, colour, row, s, FileName);
    spec.Expanded = expanded;
    if (Control().Add(parentKey, spec))
        return true;
    // A refused Add means the parent's key is not in the control. Levels under a goal throw, while
    // levels under an event and the success tree's root pass over the row and, with it, its
    // branch.
    if (reportMissingParent)
        throw AppError(kElementNotFoundNumber, kElementNotFound);
    return false;
}

// A build as a source of the one downward walk. The root's level lists
// the objectives and the top-level tasks and appointments under the
// builder's own rules; a goal's level its child goals, then (with
// IncludeEvents) its tasks and appointments, then its questions; an event's
// level the events and questions under it. Each row that passes its
// level's filter is placed, and a node placed is followed at once by its
// branch; a failure below a goal or an event ends that level only, under
// its own label.
class cTree::BranchWalk {
public:
    using RowList = std::vector<TreeItemRow>;

    // `root` is the rules of the root's level, and carries those of the
    // whole walk: the item left out, whether goals list their tasks and
    // appointments, and the mode.
    BranchWalk(cTree& tree, const BuilderRules& root, QString rootKey)
        : m_tree(tree)
        , m_rows(*tree.m_rows)
        , m_root(root)
        , m_rootKey(std::move(rootKey))
        , m_underGoal(BranchRules(true, DateSuffix::WhenPreset, root.EditedId, root.EditedType, root.IncludeEvents,
                                  root.LoadingGoalTree))
        , m_underEvent(BranchRules(false, DateSuffix::Never, root.EditedId, root.EditedType, true, root.LoadingGoalTree))
    {
    }

    // The root's lists: its objectives, and its events read when the walk
    // comes to them.
    RowList Objectives;
    std::function<RowList()> ReadRootEvents;

    static ItemRef Root() { return ItemRef{QString(), ItemTypeCode::Routine, 0}; }

    static EventWalks::BranchOrder Order() { return EventWalks::ReportOrder; }

    template <class Body>
    void Level(const ItemRef& parent, Body&& body)
    {
        // The root has no trap of its own; a failure there is left to the Trap of LoadTree or
        // LoadParentTree.
        if (isRoot(parent))
            body();
        else if (isGoal(parent))
            Trap("cTree - AddSupportGoals", body);
        else
            Trap("cTree - AddEventSupportItems", body);
    }

    const RowList& Rows(const ItemRef& parent, EventWalks::Branch branch)
    {
        static const RowList none;
        switch (branch) {
        case EventWalks::Branch::Goals:
            if (isRoot(parent))
                return Objectives;
            return isGoal(parent) ? m_rows.ChildGoals(parent.Id) : none;
        case EventWalks::Branch::Events:
            if (isRoot(parent)) {
                if (!m_root.IncludeEvents)
                    return none;
                // Kept after the first read: LoadTree's function moves its list out, so a second
                // call would find it emptied.
                if (!m_rootEvents)
                    m_rootEvents = ReadRootEvents();
                return *m_rootEvents;
            }
            if (isGoal(parent))
                return m_root.IncludeEvents ? m_rows.ChildEvents(ItemTypeCode::Goal, parent.Id) : none;
            // IncludeEvents is checked at the root and under goals only; events below an event are
            // listed regardless.
            return m_rows.ChildEvents(parent.Kind, parent.Id);
        case EventWalks::Branch::Questions: break;
        }
        // Only the success tree lists questions under their items.
        if (isRoot(parent) || !m_root.LoadingGoalTree || !m_rows.Settings.IncludeQuestionsUnderParent)
            return none;
        // A goal looks up type 2, an event its own style, matching the ParentType stored in the
        // question's row.
        return m_rows.Questions(isGoal(parent) ? qint16(ItemTypeCode::Goal) : parent.Kind, parent.Id);
    }

    ItemRef RefOf(const TreeItemRow& row, EventWalks::Branch branch) const
    {
        switch (branch) {
        case EventWalks::Branch::Goals: return ItemRef{m_tree.FileName, ItemTypeCode::Goal, row.Id};
        case EventWalks::Branch::Events: return ItemRef{m_tree.FileName, row.Style, row.Id};
        case EventWalks::Branch::Questions: break;
        }
        return ItemRef{m_tree.FileName, ItemTypeCode::Question, row.Id};
    }

    template <class Fn>
    static void Step(Fn&& fn)
    {
        fn();
    }

    bool Takes(const TreeItemRow& row, EventWalks::Branch branch, const ItemRef& parent) const
    {
        const BuilderRules& r = RulesUnder(parent);
        const bool shown = PassesStatusFilter(row, m_rows.Settings);
        switch (branch) {
        case EventWalks::Branch::Goals:
            // With EditedType 2 and EditedId 7, goal 7 is refused and its branch goes with it,
            // while task 7 stays, since its type is 3.
            return (!r.StatusFilter || shown) && !(r.EditedType == ItemTypeCode::Goal && row.Id == r.EditedId);
        case EventWalks::Branch::Events: {
            const std::optional<TreeItemKind> kind = EventKind(row.Style);
            // The kind is tested first, so that *kind is read only when the style is 3 or 4.
            return kind && (!r.StatusFilter || shown) && !(r.EditedType == TypeCode(*kind) && row.Id == r.EditedId);
        }
        case EventWalks::Branch::Questions: break;
        }
        return shown;
    }

    // Places the row's node; the walk goes below a goal or an event whose
    // node was placed.
    bool Visit(const TreeItemRow& row, EventWalks::Branch branch, const ItemRef& parent, int)
    {
        const BuilderRules& r = RulesUnder(parent);
        const QString parentKey = KeyOf(parent);
        const bool expanded = r.StoredExpansion ? row.ExpandInGoalTree : r.ExpandedOtherwise;
        switch (branch) {
        case EventWalks::Branch::Goals:
            // Objective and Goal give the same key letter, so children placed later find either
            // under the key KeyOf builds.
            return m_tree.Place(parentKey, isRoot(parent) ? TreeItemKind::Objective : TreeItemKind::Goal, row,
                                r.GoalSuffix, ColourRule::StatusWithPastDue, expanded, r.ReportMissingParent);
        case EventWalks::Branch::Events:
            // The dereference relies on Takes having refused styles without a kind.
            return m_tree.Place(parentKey, *EventKind(row.Style), row, r.EventSuffix, ColourRule::StatusWithPastDue,
                                expanded, r.ReportMissingParent);
        case EventWalks::Branch::Questions: break;
        }
        // Questions are always expanded and in the current colour.
        m_tree.Place(parentKey, TreeItemKind::QuestionUnderParent, row, DateSuffix::Never, ColourRule::Current, true,
                     r.ReportMissingParent);
        // A question has no branch, so the walk is told not to descend even when the node was
        // placed.
        return false;
    }

private:
    static bool isRoot(const ItemRef& item) { return item.Kind == ItemTypeCode::Routine; }
    static bool isGoal(const ItemRef& item) { return item.Kind == ItemTypeCode::Goal; }

    const BuilderRules& RulesUnder(const ItemRef& parent) const
    {
        return isRoot(parent) ? m_root : isGoal(parent) ? m_underGoal : m_underEvent;
    }

    // A task's or an appointment's node by its letter; an event of neither
    // style by "P".
    QString KeyOf(const ItemRef& parent) const
    {
        if (isRoot(parent))
            return m_rootKey;
        if (isGoal(parent))
            return Key(TreeItemKind::Goal, parent.Id);
        // The fallback can only matter for a starting parent given by the caller, because Takes
        // lets only styles 3 and 4 into the walk below it.
        const QChar letter = parent.Kind == ItemTypeCode::Task || parent.Kind == ItemTypeCode::Appointment
                                 ? ItemKinds::LetterOf(parent.Kind)
                                 : QChar(u'P');
        return TreeNodeKey::Of(letter, parent.Id);
    }

    cTree& m_tree;
    // Refers into the scope's rows, so the walk must be created after the BuildScope and end
    // before it.
    BuildRows& m_rows;
    const BuilderRules m_root;
    const QString m_rootKey;
    const BuilderRules m_underGoal;
    const BuilderRules m_underEvent;
    std::optional<RowList> m_rootEvents;
};

cTree::cTree()
    : SecId(1)
{
}

// Defined here because m_rows can only be destroyed where BuildRows is a complete type.
cTree::~cTree() = default;

TreeSink& cTree::Control() const
{
    if (!TreeControl)
        throw AppError(91, QStringLiteral("Object variable or With block variable not set"));
    return *TreeControl;
}

void cTree::LoadSupportTree(qint32, qint16) {}

void cTree::LoadTree()
{
    Trap("cTree - LoadTree", [&] {
        BuildScope scope(*this);
        BuildRows& rows = scope.Rows();
        const TreeSettings& s = rows.Settings;
        // The root's lists are read before the control is cleared, so a failure in these queries
        // leaves the tree shown so far in place.
        Rows objectives = rows.Read(
            Table::Goals, QStringLiteral("WHERE ParentId = ? ORDER BY PriorityId, Title COLLATE NOCASE, Id"), {0});
        Rows events = rows.Read(Table::Events, QStringLiteral("WHERE ParentId = ? ORDER BY PriorityId, ADate, Id"), {0});
        const QString groupOrder = QStringLiteral("WHERE EnhancementType = ? ORDER BY PriorityId, CreateDate, Id");
        const Rows creeds = rows.Read(Table::Enhancements, groupOrder, {5});
        // Not limited by parent: a question attached to a goal is listed in this group and can
        // also appear under the goal.
        const Rows questions = rows.Read(Table::Enhancements, groupOrder, {6});
        const Rows stimulants = rows.Read(Table::Enhancements, groupOrder, {7});

        TreeSink& sink = Control();
        sink.RemoveAll();
        const QString& root = TreeNodeKey::RoutineRoot;
        // Must be added before the walk, since objectives, events and headers name it as parent.
        sink.Add(QString(), FixedNode(root, RootText(FileName), QStringLiteral("root"), true));

        // Missing parent nodes are passed over here, with their branches.
        BuilderRules rules;
        rules.IncludeEvents = s.ShowAppTasksInTree;
        BranchWalk walk(*this, rules, root);
        walk.Objectives = std::move(objectives);
        walk.ReadRootEvents = [&] { return std::move(events); };
        EventWalks::Trail trail(nullptr);
        EventWalks::Descendants(BranchWalk::Root(), walk, trail);

        // A group shows its header when the file holds any of its items,
        // even when the archive filter hides them all.
        const auto addGroup = [&](const QString& header, const QString& term, const QString& icon, TreeItemKind kind,
                                  const Rows& items, ColourRule colour) {
            if (items.empty() || !sink.Add(root, FixedNode(header, GroupHeaderText(term), icon, true)))
                return;
            for (const TreeItemRow& row : items) {
                // Groups use the archive filter alone, so a completed item stays listed here even
                // when completed items are hidden elsewhere.
                if (PassesArchiveFilter(row, s))
                    Place(header, kind, row, DateSuffix::Never, colour, true, false);
            }
        };
        addGroup(TreeNodeKey::CreedHeader, s.CreedTerm, QStringLiteral("creed"), TreeItemKind::Creed, creeds,
                 ColourRule::Current);
        addGroup(TreeNodeKey::QuestionHeader, s.QuestionTerm, QStringLiteral("question"), TreeItemKind::Question,
                 questions, ColourRule::Status);
        addGroup(TreeNodeKey::StimulantHeader, s.StimulantTerm, QStringLiteral("stimulant"), TreeItemKind::Stimulant,
                 stimulants, ColourRule::Current);
    });
}

// Adds the branch below one goal to a tree already filled; nothing is cleared. The goal's node
// must be in the control, or the first child placed raises the missing-element error.
void cTree::AddSupportItems(qint32 ParentId, qint32 EditedId, qint16 EditedType, bool IncludeEvents,
                            bool LoadingGoalTree)
{
    Trap("cTree - AddSupportGoals", [&] {
        BuildScope scope(*this);
        // The walk starts at a goal, so these rules serve to carry the edited item, IncludeEvents
        // and the mode; the root level itself, and with it the empty root key, is not used.
        BranchWalk walk(*this, BranchRules(true, DateSuffix::WhenPreset, EditedId, EditedType, IncludeEvents,
                                           LoadingGoalTree), QString());
        EventWalks::Trail trail(nullptr);
        EventWalks::Descendants(ItemRef{FileName, ItemTypeCode::Goal, ParentId}, walk, trail);
    });
}

// Works like AddSupportItems, for an event's branch, but children of a missing parent node are
// passed over silently. Events under an event are included without a switch.
void cTree::AddEventSupportItems(qint32 ParentId, qint32 ParentType, qint32 EditedId, qint16 EditedType,
                                 bool LoadingGoalTree)
{
    Trap("cTree - AddEventSupportItems", [&] {
        BuildScope scope(*this);
        BranchWalk walk(*this, BranchRules(false, DateSuffix::Never, EditedId, EditedType, true, LoadingGoalTree),
                        QString());
        EventWalks::Trail trail(nullptr);
        EventWalks::Descendants(ItemRef{FileName, qint16(ParentType), ParentId}, walk, trail);
    });
}

void cTree::LoadParentTree(qint16 theType, qint32 theId, bool showEvents, bool showRoot)
{
    Trap("cTree - LoadParentTree", [&] {
        BuildScope scope(*this);
        BuildRows& rows = scope.Rows();
        Rows objectives = rows.Read(
            Table::Goals, QStringLiteral("WHERE ParentId = ? ORDER BY PriorityId, Title COLLATE NOCASE, Id"), {0});

        TreeSink& sink = Control();
        sink.RemoveAll();
        const QString top = showRoot ? TreeNodeKey::PickerRoot : QString();
        if (showRoot)
            sink.Add(QString(), FixedNode(TreeNodeKey::PickerRoot, RootText(FileName), QStringLiteral("root"), false));

        // Everything is shown, nothing dated at this level, and the nodes
        // are opened by the pass at the end.
        BuilderRules rules;
        rules.GoalSuffix = DateSuffix::Never;
        rules.StatusFilter = false;
        rules.StoredExpansion = false;
        rules.ExpandedOtherwise = false;
        rules.ReportMissingParent = true;
        rules.EditedId = theId;
        rules.EditedType = theType;
        rules.IncludeEvents = showEvents;
        rules.LoadingGoalTree = false;
        BranchWalk walk(*this, rules, top);
        walk.Objectives = std::move(objectives);
        walk.ReadRootEvents = [&] {
            return rows.Read(Table::Events, QStringLiteral("WHERE ParentId = ? ORDER BY PriorityId, ADate, Id"), {0});
        };
        EventWalks::Trail trail(nullptr);
        EventWalks::Descendants(BranchWalk::Root(), walk, trail);
        const int count = sink.NodeCount();
        // Runs after the walk, when children exist, and also opens the root, which was added
        // collapsed. Indexes are 1-based, so the count itself is included.
        for (int i = 1; i <= count; ++i)
            sink.SetExpandedAt(i, true);
    });
}

// Falls back to the root when the selected item belongs to another file or its type lies outside
// the range from objective to stimulant.
void cTree::HighlightCurrentItem()
{
    const ItemSelection& item = ProgramState::current().SelectedItem;
    QString key = TreeNodeKey::RoutineRoot;
    if (item.FileName == FileName && item.CurType >= ItemTypeCode::Objective && item.CurType <= ItemTypeCode::Stimulant)
        key = TreeNodeKey::Of(ItemKinds::LetterOf(short(item.CurType)), item.Id);
    HighlightParent(key);
}

// Searches the nodes in creation order and stops at the first match. With no match, say for an
// item a filter has hidden, the control's selection is left as it was.
void cTree::HighlightParent(const QString& theKey)
{
    TreeSink& sink = Control();
    const int count = sink.NodeCount();
    for (int i = 1; i <= count; ++i) {
        if (sink.KeyAt(i) == theKey) {
            sink.SelectAndShow(i);
            return;
        }
    }
}

// Carries the state of each goal and event node back to its record. Nodes whose key has another
// letter, such as creeds and questions, are skipped, as they keep no state.
void cTree::SaveTreeState()
{
    TreeSink& sink = Control();
    // One opening for the whole walk; each record's own opening shares it.
    db::Database held = db::Database::open(FileName);
    const int count = sink.NodeCount();
    for (int i = 1; i <= count; ++i) {
        const TreeNodeKey key = TreeNodeKey::Read(sink.KeyAt(i));
        const QChar letter = key.Letter();
        if (letter == TreeNodeLetter::Goal) {
            // The item is loaded anew, so the state is set on the current record and not on the
            // row read at build time.
            cGoal goal = LoadItem<cGoal>(FileName, key.Id());
            goal.ExpandInGoalTree = sink.ExpandedAt(i);
            goal.Update();
        } else if (ItemKinds::IsEventLetter(letter) || letter == u't' || letter == u'P' || letter == u'p') {
            // P is the letter KeyOf falls back to; the lower-case forms are accepted here as well.
            cEvent event = LoadItem<cEvent>(FileName, key.Id());
            event.ExpandInGoalTree = sink.ExpandedAt(i);
            event.Update();
        }
    }
}
