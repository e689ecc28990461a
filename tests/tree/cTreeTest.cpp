// The tree builders on a fixture routine: the success tree against a
// reviewed reference list, each switch of the preferences as a table of
// the nodes it hides, shows or recolours, the parent pickers, the
// selection and the stored expansion.

#include "TreeFixture.h"

#include "items/cGoal.h"
#include "tree/TreeNodeList.h"
#include "tree/cTree.h"

#include <QFile>
#include <QSet>
#include <QTextStream>
#include <functional>

using namespace treetest;

namespace {

// Checks which nodes cTree builds, with what text, colour, parent and expansion, using a
// TreeNodeList in place of a widget. Most tests load the fixture routine through LoadSuccessTree
// or Pickers::Load and look nodes up by key, a letter for the kind followed by the row's id; the
// remaining ones write a small routine of their own first. What is built also depends on shared
// state, the preferences in cRoutine::instance() and the date and selection in
// ProgramState::current(), so a test has to set these before it loads. Saving the expansion is
// checked by reading the rows back from the database.
QStringList Reference(const QString& name)
{
    QFile f(QStringLiteral(TREE_TEST_DATA "/") + name);
    // A reference that cannot be opened becomes a single line naming it, so the comparison fails
    // and its output says why.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {QStringLiteral("missing reference ") + name};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

struct Built {
    TreeNodeList nodes;
    QHash<QString, TreeNodeSpec> byKey() const
    {
        QHash<QString, TreeNodeSpec> map;
        for (const auto& n : nodes.Nodes())
            map.insert(n.Spec.Key, n.Spec);
        return map;
    }
};

// The control and the file have to be set before LoadTree. The nodes stay in the caller's list
// after the cTree is gone, and a list used again holds the later build only, unless the file could
// not be opened.
void LoadSuccessTree(TreeNodeList& nodes, const QString& file)
{
    cTree tree;
    tree.TreeControl = &nodes;
    tree.FileName = file;
    tree.LoadTree();
}

// A QSet has no dependable order; sorted lists can be compared and read side by side when they
// differ.
QStringList Sorted(QSet<QString> set)
{
    QStringList list(set.begin(), set.end());
    list.sort();
    return list;
}

class SuccessTree : public TreeRoutine {};

TEST_F(SuccessTree, DefaultPreferencesGiveTheReferenceList)
{
    TreeNodeList nodes;
    LoadSuccessTree(nodes, file);
    const QStringList lines = nodes.Lines();
    // The template holds no items, so the ids count from 1.
    const QStringList expected = Reference(QStringLiteral("success-tree.txt"));
    // Joined into one string each, so that a failure prints a line-by-line difference of the two
    // trees.
    EXPECT_EQ(lines.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(SuccessTree, NodeRulesSeenOnSingleNodes)
{
    TreeNodeList nodes;
    LoadSuccessTree(nodes, file);
    // IndexOf counts from 1 and gives 0 for a key that is not there, so this may be used only for
    // nodes known to be in the tree.
    const auto node = [&](const QString& key) { return nodes.Nodes().at(size_t(nodes.IndexOf(key) - 1)).Spec; };

    // 300 characters with CR LF: the first 255, each break a blank.
    const QString longText = node(ids.key("T", "longtask")).Text;
    EXPECT_EQ(longText.size(), 255);
    // Two blanks stand between "one" and "line" because CR and LF are replaced one by one, not as
    // a pair.
    EXPECT_TRUE(longText.startsWith(QStringLiteral("Line one  line two ")));
    // A Null title is an empty text, and the siblings after it are there.
    EXPECT_EQ(node(ids.key("G", "untitled")).Text, QString());
    EXPECT_NE(nodes.IndexOf(ids.key("G", "sleep")), 0);
    // An Events row of an unknown style is passed over.
    EXPECT_EQ(nodes.IndexOf(ids.key("T", "oddstyle")), 0);
    // Asked under both letters, as an event's key starts with T or A depending on its style.
    EXPECT_EQ(nodes.IndexOf(ids.key("A", "oddstyle")), 0);
    // The question under a goal stands twice, with "Q" and with "q".
    EXPECT_NE(nodes.IndexOf(ids.key("Q", "goalq")), 0);
    EXPECT_NE(nodes.IndexOf(ids.key("q", "goalq")), 0);
    EXPECT_EQ(node(ids.key("q", "goalq")).Text, QStringLiteral("Am I rested?"));
}

// Each switch against the default tree: the nodes that vanish, appear or
// change colour.
TEST_F(SuccessTree, SwitchesTable)
{
    TreeNodeList base;
    LoadSuccessTree(base, file);
    QHash<QString, TreeNodeSpec> before;
    for (const auto& n : base.Nodes())
        before.insert(n.Spec.Key, n.Spec);

    const auto k = [&](const char* letter, const char* name) { return ids.key(letter, name); };
    cRoutine& r = cRoutine::instance();
    struct Case {
        const char* name;
        std::function<void()> change;
        QStringList vanish;
        QStringList appear;
        QStringList recolour;
    };
    // Worked out once from the default tree, while ColorArchived still has its default value.
    // Archived nodes are left out because they keep their colour in the three cases that use this
    // list.
    const QStringList everyColoured = [&] {
        QStringList keys;
        for (const auto& n : base.Nodes())
            if (n.Spec.Color && n.Spec.Color != r.ColorArchived)
                keys << n.Spec.Key;
        return keys;
    }();
    // A hidden node takes its branch along: "undermeeting" is listed under not-completed items,
    // yet also goes when "meeting" is hidden as completed or as archived. "done" is missing from
    // the lists of both single switches and present where they are combined, so it stays as long
    // as one of the two is on.
    const Case cases[] = {
        {"completed items off", [&] { r.ShowCompletedItemsInTree = false; },
         {k("G", "tenk"), k("G", "stretch"), k("T", "tenktask"), k("T", "project"), k("T", "longtask"),
          k("A", "meeting"), k("T", "undermeeting"), k("q", "taskq")}, {}, {}},
        {"not-completed items off", [&] { r.ShowNotCompletedItemsInTree = false; },
         {k("G", "sleep"), k("T", "undermeeting"), k("q", "taskq")}, {}, {}},
        {"archived items off", [&] { r.ShowArchivedItemsInTree = false; },
         {k("G", "career"), k("A", "meeting"), k("T", "undermeeting"), k("C", "oldcreed"), k("S", "oldstim")}, {}, {}},
        {"archived and completed off", [&] { r.ShowArchivedItemsInTree = r.ShowCompletedItemsInTree = false; },
         {k("G", "career"), k("G", "done"), k("G", "tenk"), k("G", "stretch"), k("T", "tenktask"), k("T", "project"),
          k("T", "longtask"), k("A", "meeting"), k("T", "undermeeting"), k("q", "taskq"), k("C", "oldcreed"),
          k("S", "oldstim")}, {}, {}},
        {"tasks and appointments off", [&] { r.ShowAppTasksInTree = false; },
         {k("T", "pasttask"), k("A", "recurapp"), k("T", "tenktask"), k("T", "project"), k("T", "longtask"),
          k("A", "meeting"), k("T", "undermeeting"), k("q", "taskq"), k("A", "dentist")}, {}, {}},
        {"questions under their parents off", [&] { r.IncludeQuestionsUnderParent = false; },
         {k("q", "goalq"), k("q", "taskq")}, {}, {}},
        {"each item in its own colour", [&] { r.ColorStyle = 1; }, {}, {}, everyColoured},
        {"colours off for the success tree", [&] { r.ColorSuccessTree = false; }, {}, {}, everyColoured},
        {"the file shown as an import file", [&] { r.FileName = QStringLiteral("/elsewhere/Other.vtr"); }, {}, {},
         everyColoured},
        {"today before every due date: nothing past due",
         [&] { ProgramState::current().TodayDate = d(2008, 1, 1); }, {}, {},
         {k("G", "marathon"), k("T", "pasttask")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A change alters shared state that outlasts its round, so preferences and date are put
        // back first, then the one switch is set, then the tree is loaded. In another order the
        // cases would add up or the switch would be lost.
        DefaultPreferences(file);
        ProgramState::current().TodayDate = d(2008, 1, 31);
        c.change();
        TreeNodeList after;
        LoadSuccessTree(after, file);
        // Starts with all the former keys and strikes out each one met again; what is left has
        // vanished. Nodes in both trees are compared by colour alone, not by text or place.
        QSet<QString> vanished(before.keyBegin(), before.keyEnd()), appeared, recoloured;
        for (const auto& n : after.Nodes()) {
            vanished.remove(n.Spec.Key);
            if (!before.contains(n.Spec.Key))
                appeared.insert(n.Spec.Key);
            else if (before.value(n.Spec.Key).Color != n.Spec.Color)
                recoloured.insert(n.Spec.Key);
        }
        // The expected lists take the same way through a set, so the order within the table does
        // not matter.
        EXPECT_EQ(Sorted(vanished), Sorted(QSet<QString>(c.vanish.begin(), c.vanish.end())));
        EXPECT_EQ(Sorted(appeared), Sorted(QSet<QString>(c.appear.begin(), c.appear.end())));
        EXPECT_EQ(Sorted(recoloured), Sorted(QSet<QString>(c.recolour.begin(), c.recolour.end())));
    }
}

TEST_F(SuccessTree, PastDueNeedsAPresetAndNoRecurrence)
{
    TreeNodeList nodes;
    LoadSuccessTree(nodes, file);
    const auto colour = [&](const QString& key) { return nodes.Nodes().at(size_t(nodes.IndexOf(key) - 1)).Spec.Color; };
    const cRoutine& r = cRoutine::instance();
    struct Case { const char* name; QString key; qint32 expected; };
    // Past due takes a date gone by, a preset and no recurrence. The rows expecting ColorCurrent
    // each break one of these: "stretch" has no preset, "recurapp" recurs and "health" is due
    // later.
    const Case cases[] = {
        {"goal with a preset, due in the past", ids.key("G", "marathon"), r.ColorPastDue},
        {"goal without a preset, date in the past", ids.key("G", "stretch"), r.ColorCurrent},
        {"task with a preset, due in the past", ids.key("T", "pasttask"), r.ColorPastDue},
        {"recurring appointment with a preset, due in the past", ids.key("A", "recurapp"), r.ColorCurrent},
        {"objective due in the future", ids.key("G", "health"), r.ColorCurrent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compared as an optional, so a node without any colour fails here instead of being read
        // as a number.
        EXPECT_EQ(colour(c.key), std::optional<qint32>(c.expected));
    }
}

TEST_F(SuccessTree, GroupsAndEmptyRoutine)
{
    // Only archived creeds while archived items are hidden: the header
    // stands without children; no stimulant at all: no header.
    const QString other = copyTemplate(QStringLiteral("Groups.vtr"));
    AddEnhancementRow(other, 5, 0, 0, QStringLiteral("Gone"), 1, true, d(2008, 1, 1));
    // Comes before the switch below, which it would otherwise set back to its default.
    DefaultPreferences(other);
    cRoutine::instance().ShowArchivedItemsInTree = false;
    TreeNodeList nodes;
    LoadSuccessTree(nodes, other);
    // A line holds key, parent key, text and icon, then two marks, and is set in by two blanks a
    // level. The root's text is the file name without its ending, in brackets.
    EXPECT_EQ(nodes.Lines(), QStringList({QStringLiteral("z0 |  | [Groups] | root | - | +"),
                                          QStringLiteral("  HC0 | z0 | [My Success Creeds] | creed | - | +")}));
    // A routine that stored a blank word for the kind shows the word a new
    // routine starts with.
    for (const char* blank : {"", "  "}) {
        SCOPED_TRACE(blank);
        cRoutine::instance().CreedTerm = QString::fromLatin1(blank);
        LoadSuccessTree(nodes, other);
        // value(1) gives an empty string when there is no second line, so a missing header fails
        // the comparison without reading past the end.
        EXPECT_EQ(nodes.Lines().value(1), QStringLiteral("  HC0 | z0 | [My Success Creeds] | creed | - | +"));
    }
    cRoutine::instance().CreedTerm = QStringLiteral("Belief");
    LoadSuccessTree(nodes, other);
    // The stored word is a singular: the header puts "My" before it and an "s" after it.
    EXPECT_EQ(nodes.Lines().value(1), QStringLiteral("  HC0 | z0 | [My Beliefs] | creed | - | +"));

    const QString empty = copyTemplate(QStringLiteral("Empty.vtr"));
    LoadSuccessTree(nodes, empty);
    EXPECT_EQ(nodes.Lines(), QStringList({QStringLiteral("z0 |  | [Empty] | root | - | +")}));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(SuccessTree, AFileThatCannotBeOpenedKeepsThePreviousTree)
{
    TreeNodeList nodes;
    LoadSuccessTree(nodes, file);
    const int count = nodes.NodeCount();
    // The old nodes may be cleared only once the file is open; cleared earlier, the list would be
    // empty here.
    LoadSuccessTree(nodes, tmp.file(QStringLiteral("missing.vtr")));
    EXPECT_EQ(nodes.NodeCount(), count);
    // A failure of the file, told in plain words that name it.
    EXPECT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("missing.vtr"))) << messages.last().prompt.toStdString();
}

// The walk has no depth limit: a thousand goals each under the one before,
// a thousand tasks likewise, all drawn.
TEST_F(SuccessTree, DeepBranchesAreDrawnWhole)
{
    const QString deep = copyTemplate(QStringLiteral("Deep.vtr"));
    {
        db::Database db = db::Database::open(deep);
        // Both start at 0, which makes the first goal and the first task top-level; after that
        // each holds the id of the row just added.
        qint32 goal = 0, task = 0;
        for (int level = 0; level < 1000; ++level) {
            goal = qint32(db.append(QStringLiteral("Goals"), {"ParentId", "Title", "Status"}, {goal, "g", 1}));
            // The values are put together before the assignment, so "task" in the list is still
            // the row above. The first row has no parent and therefore parent type 0, the later
            // ones 3, the style the tasks themselves are stored with.
            task = qint32(db.append(QStringLiteral("Events"), {"EventStyle", "ParentId", "ParentType", "Event", "Status"},
                                    {3, task, task ? 3 : 0, "t", 1}));
        }
    }
    DefaultPreferences(deep);
    TreeNodeList nodes;
    LoadSuccessTree(nodes, deep);
    // The root, a thousand goals and a thousand tasks. The tasks come last and their ids run from
    // 1, so the final node is T1000 below T999.
    EXPECT_EQ(nodes.NodeCount(), 2001);
    EXPECT_EQ(nodes.Nodes().back().ParentKey, QStringLiteral("T999"));
    EXPECT_EQ(messages.count(), 0);
}

// A missing parent node is reported by the goal branches and the picker,
// passed over by the event branches and the success tree.
TEST_F(SuccessTree, MissingParentNode)
{
    TreeNodeList nodes;
    cTree tree;
    tree.TreeControl = &nodes;
    tree.FileName = file;
    // Nothing has been loaded into the list, so neither parent has a node. The silent call comes
    // first: the count of 0 after it shows that the one message counted later belongs to the goal
    // branch.
    tree.AddEventSupportItems(ids.value(QStringLiteral("project")), 3, 0, 0, true);
    EXPECT_EQ(nodes.NodeCount(), 0);
    EXPECT_EQ(messages.count(), 0);
    tree.AddSupportItems(ids.value(QStringLiteral("health")), 0, 0, true, true);
    EXPECT_EQ(nodes.NodeCount(), 0);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("cTree - AddSupportGoals")));
}

// --- Parent pickers

class Pickers : public TreeRoutine {
protected:
    // "type" and "id" name the item being edited, with id 0 for a new one; "events" adds tasks and
    // appointments, and "root" the H0 node. The cTree holds a pointer to the local list and is not
    // used again once the list is returned.
    TreeNodeList Load(qint16 type, qint32 id, bool events, bool root)
    {
        TreeNodeList nodes;
        cTree tree;
        tree.TreeControl = &nodes;
        tree.FileName = file;
        tree.LoadParentTree(type, id, events, root);
        return nodes;
    }
};

TEST_F(Pickers, EditedBranchIsLeftOutEverythingElseShownExpanded)
{
    const auto k = [&](const char* letter, const char* name) { return ids.key(letter, name); };
    struct Case {
        const char* name;
        qint16 type;
        const char* edited;
        bool events;
        QStringList missing;
    };
    // Leaving out an item leaves out what is below it: editing "marathon" also removes "tenk" and
    // "stretch", which could not become its parents without a circle. The question editor is given
    // a goal's id, and that goal must stay, so the id counts only together with the type.
    const Case cases[] = {
        {"goal editor, goal at depth 2", 2, "marathon", false,
         {k("G", "marathon"), k("G", "tenk"), k("G", "stretch")}},
        {"task editor, task at depth 2", 3, "longtask", true, {k("T", "longtask")}},
        {"appointment editor, appointment with a branch", 4, "meeting", true, {k("A", "meeting"), k("T", "undermeeting")}},
        {"question editor leaves nothing out", 6, "marathon", true, {}},
        {"a new goal leaves nothing out", 2, nullptr, false, {}},
    };
    // Every goal, task and appointment of the fixture but the odd style.
    QStringList goals, events;
    for (const char* g : {"health", "career", "done", "nostatus", "marathon", "tenk", "stretch", "eat", "untitled", "sleep"})
        goals << k("G", g);
    for (const auto& [letter, name] : {std::pair{"T", "pasttask"}, {"A", "recurapp"}, {"T", "tenktask"}, {"T", "project"},
                                       {"T", "longtask"}, {"A", "meeting"}, {"T", "undermeeting"}, {"A", "dentist"}})
        events << k(letter, name);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TreeNodeList nodes = Load(c.type, c.edited ? ids.value(QLatin1String(c.edited)) : 0, c.events, true);
        // Built up from the full fixture and then cut down, so each case lists just what it lacks.
        // Completed and archived items are in the full lists too.
        QStringList expected = QStringList{QStringLiteral("H0")} + goals + (c.events ? events : QStringList());
        for (const QString& m : c.missing)
            expected.removeAll(m);
        QStringList got;
        for (const auto& n : nodes.Nodes()) {
            got << n.Spec.Key;
            EXPECT_TRUE(n.Spec.Expanded) << n.Spec.Key.toStdString();
        }
        // The order is not checked here. As these are lists and not sets, a node added twice still
        // fails.
        expected.sort();
        got.sort();
        EXPECT_EQ(got, expected);
    }
}

TEST_F(Pickers, RootTextsAndSuffixes)
{
    const TreeNodeList nodes = Load(3, 0, true, true);
    const auto spec = [&](const QString& key) { return nodes.Nodes().at(size_t(nodes.IndexOf(key) - 1)); };
    EXPECT_EQ(spec(QStringLiteral("H0")).Spec.Text, QStringLiteral("[My Plan]"));
    EXPECT_EQ(spec(QStringLiteral("H0")).ParentKey, QString());
    // Objectives and top-level events carry no date; a goal below does.
    EXPECT_EQ(spec(ids.key("G", "health")).Spec.Text, QStringLiteral("Health"));
    EXPECT_EQ(spec(ids.key("G", "health")).ParentKey, QStringLiteral("H0"));
    EXPECT_EQ(spec(ids.key("G", "marathon")).Spec.Text, QStringLiteral("Run a marathon --> (Jan. 15, 2008)"));
    EXPECT_EQ(spec(ids.key("T", "pasttask")).Spec.Text, QStringLiteral("Book a check-up --> (Jan. 15, 2008)"));
    EXPECT_EQ(spec(ids.key("T", "project")).Spec.Text, QStringLiteral("Tidy the garage"));

    // Without the root the top-level nodes stand at the top.
    const TreeNodeList bare = Load(2, 0, false, false);
    // 0 means the key is not in the tree.
    EXPECT_EQ(bare.IndexOf(QStringLiteral("H0")), 0);
    EXPECT_EQ(bare.Nodes().front().ParentKey, QString());
}

// --- Selection and stored expansion

class Selection : public TreeRoutine {};

TEST_F(Selection, HighlightTable)
{
    TreeNodeList success;
    LoadSuccessTree(success, file);
    const auto k = [&](const char* letter, const char* name) { return ids.key(letter, name); };
    struct Case {
        const char* name;
        ItemSelection item;
        QString before;   // selected before the call
        QString expected;
    };
    // The item of another file carries the id of "marathon", which this tree does hold. The file
    // has to be compared as well as the id, or the wrong goal would be selected; the root is
    // chosen instead.
    const Case cases[] = {
        {"goal of the routine", {file, 1, ids.value("marathon"), 2}, QString(), k("G", "marathon")},
        {"objective of the routine", {file, 1, ids.value("health"), 1}, QString(), k("G", "health")},
        {"task", {file, 1, ids.value("longtask"), 3}, QString(), k("T", "longtask")},
        {"question under a goal: its node in the group", {file, 1, ids.value("goalq"), 6}, QString(), k("Q", "goalq")},
        {"item of another file", {QStringLiteral("/x/Other.vti"), 2, ids.value("marathon"), 2}, QString(),
         QStringLiteral("z0")},
        {"the routine itself", {file, 1, 0, 8}, QString(), QStringLiteral("z0")},
        {"nothing selected", {}, QString(), QStringLiteral("z0")},
        {"hidden item keeps the selection", {file, 1, ids.value("oddstyle"), 3}, k("G", "health"), k("G", "health")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cTree tree;
        tree.TreeControl = &success;
        tree.FileName = file;
        // All rows work on one list, so a selection carries over from row to row. The hidden
        // item's row selects "health" itself, which tells a kept selection apart from the root
        // left by the row before.
        if (!c.before.isEmpty())
            tree.HighlightParent(c.before);
        // HighlightCurrentItem takes no argument and reads the selection from this shared state,
        // so it has to be set first.
        ProgramState::current().SelectedItem = c.item;
        tree.HighlightCurrentItem();
        EXPECT_EQ(success.SelectedKey(), c.expected);
    }

    // Keys keep their case: "q" and "Q" select different nodes.
    cTree tree;
    tree.TreeControl = &success;
    tree.FileName = file;
    tree.HighlightParent(k("q", "goalq"));
    EXPECT_EQ(success.SelectedKey(), k("q", "goalq"));
    EXPECT_EQ(success.Nodes().at(size_t(success.IndexOf(success.SelectedKey()) - 1)).ParentKey, k("G", "health"));
    // Making a node visible opens its ancestors.
    tree.HighlightParent(k("G", "stretch"));
    EXPECT_TRUE(success.ExpandedAt(success.IndexOf(k("G", "tenk"))));

    // An empty tree: nothing happens.
    TreeNodeList empty;
    tree.TreeControl = &empty;
    tree.HighlightParent(QStringLiteral("z0"));
    EXPECT_EQ(empty.SelectedKey(), QString());

    // "H0" in a picker built without its root keeps the selection.
    TreeNodeList picker;
    tree.TreeControl = &picker;
    tree.LoadParentTree(2, 0, false, false);
    // Gives the picker a selection to lose; without it, the call for the absent H0 would have
    // nothing to keep.
    tree.HighlightParent(k("G", "health"));
    tree.HighlightParent(QStringLiteral("H0"));
    EXPECT_EQ(picker.SelectedKey(), k("G", "health"));
}

TEST_F(Selection, SaveTreeStateWritesEachRowAndBeepsTwiceForAGoneOne)
{
    TreeNodeList nodes;
    LoadSuccessTree(nodes, file);
    const auto k = [&](const char* letter, const char* name) { return ids.key(letter, name); };
    // These four calls change the list only; the file still holds the former state until
    // SaveTreeState runs.
    nodes.SetExpandedAt(nodes.IndexOf(k("G", "health")), false);
    nodes.SetExpandedAt(nodes.IndexOf(k("G", "tenk")), true);
    nodes.SetExpandedAt(nodes.IndexOf(k("T", "longtask")), true);
    nodes.SetExpandedAt(nodes.IndexOf(k("T", "project")), false);
    {
        db::Database db = db::Database::open(file);
        // The row goes while its node stays in the list, so the save meets a node with nothing
        // behind it. The block closes this connection before the tree opens the file.
        db.execute(QStringLiteral("DELETE FROM Goals WHERE Id = ?"), {ids.value("stretch")});
    }
    cTree tree;
    tree.TreeControl = &nodes;
    tree.FileName = file;
    tree.SaveTreeState();

    // Both beeps come from the one deleted goal; the rows that exist are saved without a sound,
    // and no message is shown.
    EXPECT_EQ(feedback.beeps, 2);
    EXPECT_EQ(messages.count(), 0);
    db::Database db = db::Database::open(file);
    const auto stored = [&](const char* table, const char* name) {
        // A table name cannot be bound as a parameter, so it is put into the text; the id is
        // bound.
        return db.scalar(QStringLiteral("SELECT ExpandInGoalTree FROM %1 WHERE Id = ?").arg(QLatin1String(table)),
                         {ids.value(QLatin1String(name))}).toInt();
    };
    EXPECT_EQ(stored("Goals", "health"), 0);
    // An open node is stored as -1 and a closed one as 0, so a reader should test for not zero
    // instead of for 1.
    EXPECT_EQ(stored("Goals", "tenk"), -1);
    // "marathon" was not touched above: its open state from the load is what the file holds after
    // the save.
    EXPECT_EQ(stored("Goals", "marathon"), -1);
    EXPECT_EQ(stored("Events", "longtask"), -1);
    EXPECT_EQ(stored("Events", "project"), 0);
    // Saving may only update: the deleted goal must not come back as a new row.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Goals WHERE Id = ?"), {ids.value("stretch")}).toInt(), 0);
}

} // namespace
