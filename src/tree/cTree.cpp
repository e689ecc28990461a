#include "tree/cTree.h"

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

qint64 ParentSlot(qint16 parentType, qint32 parentId)
{
    return (qint64(quint16(parentType)) << 32) | quint32(parentId);
}

using Grouped = std::unordered_map<qint64, Rows>;

Grouped ByParent(Rows rows, bool byType)
{
    Grouped grouped;
    for (TreeItemRow& r : rows)
        grouped[ParentSlot(byType ? r.ParentType : 0, r.ParentId)].push_back(std::move(r));
    return grouped;
}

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
        if (!m_goals)
            m_goals = ByParent(Read(Table::Goals, QStringLiteral("WHERE ParentId <> ? ORDER BY PriorityId, ADate, Id"), {0}),
                               false);
        return Find(*m_goals, ParentSlot(0, parentId));
    }

    const Rows& ChildEvents(qint16 parentType, qint32 parentId)
    {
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
    std::optional<Grouped> m_goals;
    std::optional<Grouped> m_events;
    std::optional<Grouped> m_questions;
};

// The outermost builder call opens the file and reads the settings; the
// calls it makes for the branches share them.
class cTree::BuildScope {
public:
    explicit BuildScope(cTree& tree)
        : m_tree(tree)
        , m_owner(!tree.m_rows)
    {
        if (m_owner)
            tree.m_rows = std::make_unique<BuildRows>(tree.FileName);
    }
    ~BuildScope()
    {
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
    DateSuffix GoalSuffix = DateSuffix::WhenPreset;
    DateSuffix EventSuffix = DateSuffix::Never;
    bool StatusFilter = true;
    bool StoredExpansion = true;
    bool ExpandedOtherwise = true;
    bool ReportMissingParent = false;
    qint32 EditedId = 0;
    qint16 EditedType = 0;
    bool IncludeEvents = true;
    bool LoadingGoalTree = true;
};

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
    if (reportMissingParent)
        throw AppError(kElementNotFoundNumber, kElementNotFound);
    return false;
}

void cTree::AddGoalNodes(const QString& parentKey, TreeItemKind kind, const Rows& goals, const BuilderRules& r)
{
    for (const TreeItemRow& row : goals) {
        if ((r.StatusFilter && !PassesStatusFilter(row, m_rows->Settings)) || (r.EditedType == 2 && row.Id == r.EditedId))
            continue;
        if (!Place(parentKey, kind, row, r.GoalSuffix, ColourRule::StatusWithPastDue,
                   r.StoredExpansion ? row.ExpandInGoalTree : r.ExpandedOtherwise, r.ReportMissingParent))
            continue;
        AddSupportItems(row.Id, r.EditedId, r.EditedType, r.IncludeEvents, r.LoadingGoalTree);
    }
}

void cTree::AddEventNodes(const QString& parentKey, const Rows& events, const BuilderRules& r)
{
    for (const TreeItemRow& row : events) {
        const std::optional<TreeItemKind> kind = EventKind(row.Style);
        if (!kind || (r.StatusFilter && !PassesStatusFilter(row, m_rows->Settings))
            || (r.EditedType == TypeCode(*kind) && row.Id == r.EditedId))
            continue;
        if (!Place(parentKey, *kind, row, r.EventSuffix, ColourRule::StatusWithPastDue,
                   r.StoredExpansion ? row.ExpandInGoalTree : r.ExpandedOtherwise, r.ReportMissingParent))
            continue;
        AddEventSupportItems(row.Id, TypeCode(*kind), r.EditedId, r.EditedType, r.LoadingGoalTree);
    }
}

// Only the success tree lists questions under their items, always expanded
// and in the current colour.
void cTree::AddQuestionNodes(const QString& parentKey, const Rows& questions, const BuilderRules& r)
{
    if (!r.LoadingGoalTree || !m_rows->Settings.IncludeQuestionsUnderParent)
        return;
    for (const TreeItemRow& row : questions) {
        if (PassesStatusFilter(row, m_rows->Settings))
            Place(parentKey, TreeItemKind::QuestionUnderParent, row, DateSuffix::Never, ColourRule::Current, true,
                  r.ReportMissingParent);
    }
}

cTree::cTree()
    : SecId(1)
{
}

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
        const Rows objectives = rows.Read(
            Table::Goals, QStringLiteral("WHERE ParentId = ? ORDER BY PriorityId, Title COLLATE NOCASE, Id"), {0});
        const Rows events = rows.Read(Table::Events, QStringLiteral("WHERE ParentId = ? ORDER BY PriorityId, ADate, Id"), {0});
        const QString groupOrder = QStringLiteral("WHERE EnhancementType = ? ORDER BY PriorityId, CreateDate, Id");
        const Rows creeds = rows.Read(Table::Enhancements, groupOrder, {5});
        const Rows questions = rows.Read(Table::Enhancements, groupOrder, {6});
        const Rows stimulants = rows.Read(Table::Enhancements, groupOrder, {7});

        TreeSink& sink = Control();
        sink.RemoveAll();
        const QString& root = TreeNodeKey::RoutineRoot;
        sink.Add(QString(), FixedNode(root, RootText(FileName), QStringLiteral("root"), true));

        // Missing parent nodes are passed over here, with their branches.
        BuilderRules rules;
        rules.IncludeEvents = s.ShowAppTasksInTree;
        AddGoalNodes(root, TreeItemKind::Objective, objectives, rules);
        if (s.ShowAppTasksInTree)
            AddEventNodes(root, events, rules);

        // A group shows its header when the file holds any of its items,
        // even when the archive filter hides them all.
        const auto addGroup = [&](const QString& header, const QString& term, const QString& icon, TreeItemKind kind,
                                  const Rows& items, ColourRule colour) {
            if (items.empty() || !sink.Add(root, FixedNode(header, GroupHeaderText(term), icon, true)))
                return;
            for (const TreeItemRow& row : items) {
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

void cTree::AddSupportItems(qint32 ParentId, qint32 EditedId, qint16 EditedType, bool IncludeEvents,
                            bool LoadingGoalTree)
{
    Trap("cTree - AddSupportGoals", [&] {
        BuildScope scope(*this);
        BuildRows& rows = scope.Rows();
        const QString parentKey = Key(TreeItemKind::Goal, ParentId);
        // Tasks and appointments directly under a goal show their date.
        const BuilderRules rules =
            BranchRules(true, DateSuffix::WhenPreset, EditedId, EditedType, IncludeEvents, LoadingGoalTree);
        AddGoalNodes(parentKey, TreeItemKind::Goal, rows.ChildGoals(ParentId), rules);
        if (IncludeEvents)
            AddEventNodes(parentKey, rows.ChildEvents(2, ParentId), rules);
        AddQuestionNodes(parentKey, rows.Questions(2, ParentId), rules);
    });
}

void cTree::AddEventSupportItems(qint32 ParentId, qint32 ParentType, qint32 EditedId, qint16 EditedType,
                                 bool LoadingGoalTree)
{
    Trap("cTree - AddEventSupportItems", [&] {
        BuildScope scope(*this);
        BuildRows& rows = scope.Rows();
        const QChar letter = ParentType == ItemTypeCode::Task || ParentType == ItemTypeCode::Appointment
                                 ? ItemKinds::LetterOf(short(ParentType))
                                 : QChar(u'P');
        const QString parentKey = TreeNodeKey::Of(letter, ParentId);
        // Missing parent nodes are passed over here, with their branches.
        const BuilderRules rules = BranchRules(false, DateSuffix::Never, EditedId, EditedType, true, LoadingGoalTree);
        AddEventNodes(parentKey, rows.ChildEvents(qint16(ParentType), ParentId), rules);
        AddQuestionNodes(parentKey, rows.Questions(qint16(ParentType), ParentId), rules);
    });
}

void cTree::LoadParentTree(qint16 theType, qint32 theId, bool showEvents, bool showRoot)
{
    Trap("cTree - LoadParentTree", [&] {
        BuildScope scope(*this);
        BuildRows& rows = scope.Rows();
        const Rows objectives = rows.Read(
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
        AddGoalNodes(top, TreeItemKind::Objective, objectives, rules);
        if (showEvents)
            AddEventNodes(top, rows.Read(Table::Events, QStringLiteral("WHERE ParentId = ? ORDER BY PriorityId, ADate, Id"), {0}),
                          rules);
        const int count = sink.NodeCount();
        for (int i = 1; i <= count; ++i)
            sink.SetExpandedAt(i, true);
    });
}

void cTree::HighlightCurrentItem()
{
    const ItemSelection& item = ProgramState::current().SelectedItem;
    QString key = TreeNodeKey::RoutineRoot;
    if (item.FileName == FileName && item.CurType >= ItemTypeCode::Objective && item.CurType <= ItemTypeCode::Stimulant)
        key = TreeNodeKey::Of(ItemKinds::LetterOf(short(item.CurType)), item.Id);
    HighlightParent(key);
}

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
            cGoal goal = LoadItem<cGoal>(FileName, key.Id());
            goal.ExpandInGoalTree = sink.ExpandedAt(i);
            goal.Update();
        } else if (ItemKinds::IsEventLetter(letter) || letter == u't' || letter == u'P' || letter == u'p') {
            cEvent event = LoadItem<cEvent>(FileName, key.Id());
            event.ExpandInGoalTree = sink.ExpandedAt(i);
            event.Update();
        }
    }
}
