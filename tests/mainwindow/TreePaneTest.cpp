// The success tree pane on the tree fixture's routine: the drop decision
// over both tables (moves inside the routine, copies from an import file)
// and the drops carried out, the expansion written to the rows, the
// selection by click, right click and keyboard with the pop-up menus and
// "Display When Selected", the calendar's appointment node and its
// renaming, and the print button into a PDF file.

#include "PrintToPdf.h"
#include "RoutineWindowFixture.h"
#include "ui/UiTestSupport.h"

#include "items/TreeNodeKey.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/ui/MainWindowShell.h"
#include "mainwindow/ui/SidePanel.h"
#include "mainwindow/ui/SearchPane.h"
#include "platform/db/Query.h"
#include "routine/cGlobalSettings.h"
#include "schema/ItemTypes.h"
#include "selection/cCurItem.h"
#include "ui/frmPrint.h"
#include "services/modFuncs.h"
#include "tree/TreeDrop.h"
#include "ui/PaneTreeView.h"
#include "tree/ui/TreePane.h"
#include "ui/TreeWidgetSink.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

using TreeDrop::Action;
using TreeDrop::Decision;

Decision Beeps()
{
    Decision d;
    d.What = Action::Beep;
    return d;
}
Decision Moves(Action what, const char* key, bool ancestorTest = false)
{
    Decision d;
    d.What = what;
    d.TargetKey = QString::fromLatin1(key);
    d.AncestorTest = ancestorTest;
    return d;
}
Decision Copies(Action what, qint32 parentId, qint16 parentType, bool typeFromTarget = false)
{
    Decision d;
    d.What = what;
    d.ParentId = parentId;
    d.ParentType = parentType;
    d.ParentTypeFromTarget = typeFromTarget;
    return d;
}

// Both tables of the drop, one row a case: where the drag began, the
// dragged node's key, the key of the node dropped on.
TEST(TreeDropDecision, BothTablesByOriginSourceAndTargetLetter)
{
    const short M = TreeDrop::SuccessTree, I = TreeDrop::ImportTree;
    const struct {
        short origin;
        const char* source;
        const char* target;
        Decision expected;
    } cases[] = {
        // Moves inside the routine.
        {M, "z0", "G1", Beeps()},
        {M, "HC0", "z0", Beeps()},
        {M, "C4", "G1", Beeps()},
        {M, "S4", "z0", Beeps()},
        {M, "G5", "z0", Moves(Action::MoveGoal, "z0")},
        {M, "G5", "G9", Moves(Action::MoveGoal, "G9", true)},  // its own descendant: refused when run
        {M, "G5", "T2", Beeps()},
        {M, "G5", "HQ0", Beeps()},
        {M, "T3", "z0", Moves(Action::MoveEvent, "z0")},
        {M, "A3", "G1", Moves(Action::MoveEvent, "G1")},       // no ancestor test onto a goal
        {M, "T3", "A8", Moves(Action::MoveEvent, "A8", true)},
        {M, "A3", "q2", Beeps()},
        {M, "Q7", "T2", Moves(Action::MoveQuestion, "T2")},
        {M, "q7", "z0", Moves(Action::MoveQuestion, "z0")},
        {M, "q7", "HC0", Moves(Action::MoveQuestion, "z0")},   // a group header: top level
        {M, "Q7", "C4", Beeps()},
        {M, "J1", "z0", Decision{}},                           // no known kind: ignored
        {M, "G5", "", Beeps()},                                // dropped beside every node
        // Copies from the import file.
        {I, "z0", "T2", Copies(Action::CopyFile, 0, 0)},
        {I, "z0", "HS0", Copies(Action::CopyFile, 0, 0)},
        {I, "z0", "z0", Copies(Action::CopyFile, 0, 0)},
        {I, "G5", "z0", Copies(Action::CopyGoal, 0, 0)},
        {I, "G5", "G9", Copies(Action::CopyGoal, 9, 0)},
        {I, "G5", "T2", Beeps()},                              // a goal onto a task
        {I, "T3", "z0", Copies(Action::CopyEvent, 0, 0)},
        {I, "A3", "G9", Copies(Action::CopyEvent, 9, 2)},
        {I, "T3", "A8", Copies(Action::CopyEvent, 8, 0, true)},
        {I, "T3", "C1", Beeps()},
        {I, "q7", "G9", Copies(Action::CopyEnhancement, 9, 2)},
        {I, "Q7", "T2", Copies(Action::CopyEnhancement, 2, 3)},
        {I, "Q7", "A8", Copies(Action::CopyEnhancement, 8, 4)},
        {I, "Q7", "z0", Copies(Action::CopyEnhancement, 0, 0)},
        {I, "Q7", "HQ0", Copies(Action::CopyEnhancement, 0, 8)},
        {I, "Q7", "S1", Beeps()},
        {I, "C4", "T2", Copies(Action::CopyEnhancement, 0, 0)},  // a creed onto a task: top level
        {I, "S4", "HC0", Copies(Action::CopyEnhancement, 0, 0)},
        {I, "HC0", "z0", Beeps()},
        {I, "x0", "z0", Decision{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 onto %3").arg(c.origin).arg(QLatin1String(c.source), QLatin1String(c.target)).toStdString());
        EXPECT_EQ(TreeDrop::Decide(c.origin, QString::fromLatin1(c.source), QString::fromLatin1(c.target)), c.expected);
    }
}

class TreePaneTest : public RoutineWindow {
protected:
    void SetUp() override
    {
        RoutineWindow::SetUp();
        pane = &window->Panel().Tree();
    }

    QTreeWidgetItem* node(const QString& key) const { return pane->Sink().ItemByKey(key); }
    QTreeWidgetItem* node(const char* letter, const char* name) const { return node(ids.key(letter, name)); }

    qint32 value(const char* table, const char* column, qint32 id) const
    {
        db::Database d = db::Database::open(file);
        return d.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Id = ?").arg(QLatin1String(column), QLatin1String(table)),
                        {id}).toInt();
    }
    // Every goal's and event's ExpandInGoalTree, in Id order.
    QString expansions() const
    {
        db::Database d = db::Database::open(file);
        QString all;
        for (const char* table : {"Goals", "Events"}) {
            db::Query q(d, QStringLiteral("SELECT Id, ExpandInGoalTree FROM %1 ORDER BY Id").arg(QLatin1String(table)));
            while (q.next())
                all += QStringLiteral("%1%2=%3 ").arg(QLatin1String(table).left(1)).arg(q.value(0).toInt()).arg(q.value(1).toInt() != 0);
        }
        return all;
    }
    // The fixture's routine as an import file.
    QString importFile()
    {
        const QString path = tmp.file(QStringLiteral("Shared.vti"));
        EXPECT_TRUE(QFile::copy(file, path));
        db::Database d = db::Database::open(path);
        d.execute(QStringLiteral("DROP TABLE Occurrences"));
        return path;
    }
    qint32 count(const char* table) const
    {
        db::Database d = db::Database::open(file);
        return d.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }

    TreePane* pane = nullptr;
};

TEST_F(TreePaneTest, TheRoutinesWholeTreeIsDrawnWhenItOpens)
{
    ASSERT_NE(node("z0"), nullptr);
    EXPECT_EQ(node("z0")->text(0), QStringLiteral("[My Plan]"));
    EXPECT_EQ(node("G", "stretch")->parent(), node("G", "tenk"));
    EXPECT_NE(node("HC0"), nullptr);
    // The preferences dialog and the reports window are part of the
    // program: the options button and Display When Selected are on.
    EXPECT_TRUE(pane->btnOptions->isEnabled());
    EXPECT_TRUE(pane->chkDisplayItem->isEnabled());
    EXPECT_TRUE(pane->btnPrintTree->isEnabled());
    EXPECT_FALSE(pane->btnPrintTree->toolTip().isEmpty());
}

// The opening shows the coach, so the tree is built only when its pane is
// first shown; a redraw while the pane shows follows the work at hand, and
// anything that reads the tree meanwhile builds it first.
TEST_F(TreePaneTest, TheTreeIsBuiltWhenItsPaneIsFirstShown)
{
    ASSERT_TRUE(window->IsCoachVisible());
    QApplication::processEvents();
    EXPECT_EQ(pane->tvwMain->topLevelItemCount(), 0);
    window->Panel().ChoosePane(1);
    ASSERT_EQ(pane->tvwMain->topLevelItemCount(), 1);
    EXPECT_EQ(PaneTreeView::KeyOf(pane->tvwMain->topLevelItem(0)), QStringLiteral("z0"));

    const qint32 added = treetest::AddGoalRow(file, 0, QStringLiteral("Added"), 1, false, 0, 0, true);
    window->DrawTrees();
    EXPECT_EQ(pane->Sink().ItemByKey(ids.key("G", "health")), node("G", "health"));
    EXPECT_NE(pane->Sink().ItemByKey(TreeNodeKey::Of(u'G', added)), nullptr);
    window->DrawTrees();
    const int before = pane->tvwMain->topLevelItem(0)->childCount();
    db::Database d = db::Database::open(file);
    d.execute(QStringLiteral("DELETE FROM Goals WHERE Id = ?"), {added});
    d.close();
    QApplication::processEvents();
    EXPECT_EQ(pane->tvwMain->topLevelItem(0)->childCount(), before - 1);
    EXPECT_EQ(messages.count(), 0);
}

// The start-up to the routine manager builds neither the tree nor the
// search pane: each is built when its pane is first shown, the tree drawn
// with what the routine holds by then, the search pane with its texts.
class PanesBuiltWhenShownTest : public RoutineWindow {
protected:
    void SetUp() override
    {
        startsOnTheManager = true;
        RoutineWindow::SetUp();
    }
};

TEST_F(PanesBuiltWhenShownTest, TheTreeAndTheSearchPaneAreBuiltWhenFirstShown)
{
    EXPECT_FALSE(window->Panel().IsTreeBuilt());
    EXPECT_FALSE(window->Panel().IsSearchBuilt());
    EXPECT_EQ(window->findChild<TreePane*>(), nullptr);
    EXPECT_EQ(window->findChild<SearchPane*>(), nullptr);

    cRoutine::instance().OpenThisRoutine(file);
    ASSERT_EQ(cRoutine::instance().FileName, file);
    ASSERT_TRUE(window->IsCoachVisible());
    QApplication::processEvents();
    // The calendar's appointment, before the tree is drawn.
    const qint32 added = treetest::AddEventRow(file, 4, ids["health"], 2, QStringLiteral("Added"), 3, false, 0,
                                               treetest::d(2008, 2, 1), false, true);
    window->AddAppointmentToTree(added);

    window->Panel().btnViewTree->click();
    ASSERT_TRUE(window->Panel().IsTreeBuilt());
    TreePane& tree = window->Panel().Tree();
    EXPECT_TRUE(window->Panel().picTree->isVisible());
    ASSERT_EQ(tree.tvwMain->topLevelItemCount(), 1);
    EXPECT_EQ(PaneTreeView::KeyOf(tree.tvwMain->topLevelItem(0)), QStringLiteral("z0"));
    QTreeWidgetItem* appointment = tree.Sink().ItemByKey(TreeNodeKey::Of(u'A', added));
    ASSERT_NE(appointment, nullptr);
    EXPECT_EQ(appointment->parent(), tree.Sink().ItemByKey(ids.key("G", "health")));
    EXPECT_EQ(tree.btnPrintTree->toolTip(), uitest::text("mdiMain.btnPrintTree.Tips"));
    EXPECT_FALSE(window->Panel().IsSearchBuilt());

    window->Panel().btnViewSearch->click();
    ASSERT_TRUE(window->Panel().IsSearchBuilt());
    SearchPane& search = window->Panel().Search();
    EXPECT_TRUE(window->Panel().picSearch->isVisible());
    EXPECT_EQ(search.lblSearch->text(), uitest::text("mdiMain.lblSearch"));
    EXPECT_EQ(search.btnClear->text(), uitest::text("mdiMain.btnClear"));
    EXPECT_EQ(search.btnSearchProps->toolTip(), uitest::text("mdiMain.btnSearchProps.Tips"));
    cCurItem::instance().SetFileName(file);
    cCurItem::instance().SetFiletype(1);
    search.txtSearch->setText(QStringLiteral("Added"));
    search.btnSearch->click();
    bool found = false;
    for (int i = 1; i <= search.Sink().NodeCount(); ++i)
        found = found || search.Sink().KeyAt(i) == TreeNodeKey::Of(u'A', added);
    EXPECT_TRUE(found);

    // Shown again, each is the pane built before.
    window->Panel().btnViewTree->click();
    window->Panel().btnViewSearch->click();
    EXPECT_EQ(&window->Panel().Tree(), &tree);
    EXPECT_EQ(window->findChildren<SearchPane*>().size(), 1);
    EXPECT_EQ(window->findChildren<TreePane*>().size(), 1);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(TreePaneTest, DropsMoveInsideTheRoutineOrBeep)
{
    // A goal onto its own descendant: a beep, nothing moved.
    pane->Drop(TreeDrop::SuccessTree, ids.key("G", "health"), node("G", "stretch"));
    EXPECT_EQ(feedback.beeps, 1);
    EXPECT_EQ(value("Goals", "ParentId", ids["health"]), 0);
    // Onto the root: an objective, the tree redrawn.
    pane->Drop(TreeDrop::SuccessTree, ids.key("G", "tenk"), node("z0"));
    EXPECT_EQ(value("Goals", "ParentId", ids["tenk"]), 0);
    EXPECT_EQ(node("G", "tenk")->parent(), node("z0"));
    // A task onto its own sub-task beeps.
    pane->Drop(TreeDrop::SuccessTree, ids.key("T", "project"), node("A", "meeting"));
    EXPECT_EQ(feedback.beeps, 2);
    // A question onto the creeds' header: a top-level question.
    pane->Drop(TreeDrop::SuccessTree, ids.key("q", "goalq"), node("HC0"));
    EXPECT_EQ(value("Enhancements", "ParentId", ids["goalq"]), 0);
    EXPECT_EQ(node("Q", "goalq")->parent(), node("HQ0"));
    EXPECT_EQ(node("q", "goalq"), nullptr);
    // Beside every node.
    pane->Drop(TreeDrop::SuccessTree, ids.key("G", "eat"), nullptr);
    EXPECT_EQ(feedback.beeps, 3);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(TreePaneTest, ADraggedNodeDroppedOnTheTreeIsHighlightedOnlyWhileTheDropIsHandled)
{
    QTreeWidget* tree = pane->tvwMain;
    window->show();
    tree->expandAll();
    QApplication::processEvents();
    // A goal onto its own descendant: refused, so the tree is not redrawn
    // and the highlight is still there when the listeners after the pane
    // hear of the drop.
    QTreeWidgetItem* target = node("G", "tenk");
    tree->scrollToItem(target);
    const QPoint at = tree->visualItemRect(target).center();
    ASSERT_EQ(tree->itemAt(at), target);
    std::unique_ptr<QMimeData> data(PaneTreeView::EncodeDrag(TreeDrop::SuccessTree, ids.key("G", "health")));
    QTreeWidgetItem* highlighted = nullptr;
    QObject::connect(static_cast<PaneTreeView*>(tree), &PaneTreeView::nodeDropped, tree,
                     [&] { highlighted = pane->tvwMain->DropHighlight(); });
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &drop);
    EXPECT_EQ(highlighted, target);
    EXPECT_EQ(feedback.beeps, 1);
    EXPECT_EQ(value("Goals", "ParentId", ids["health"]), 0);
    EXPECT_EQ(pane->tvwMain->DropHighlight(), nullptr);
}

TEST_F(TreePaneTest, ADragOverARefusedTargetIsIgnoredBeforeAnyDrop)
{
    QTreeWidget* tree = pane->tvwMain;
    window->show();
    tree->expandAll();
    QApplication::processEvents();
    const struct {
        const char* name;
        QString source;
        QTreeWidgetItem* target;
        bool taken;
    } cases[] = {
        {"a creed onto a goal", ids.key("C", "creed"), node("G", "marathon"), false},
        {"the root onto a goal", QStringLiteral("z0"), node("G", "marathon"), false},
        {"a goal onto another goal", ids.key("G", "sleep"), node("G", "marathon"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tree->scrollToItem(c.target);
        const QPoint at = tree->visualItemRect(c.target).center();
        ASSERT_EQ(tree->itemAt(at), c.target);
        std::unique_ptr<QMimeData> data(PaneTreeView::EncodeDrag(TreeDrop::SuccessTree, c.source));
        QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &move);
        EXPECT_EQ(move.isAccepted(), c.taken);
        EXPECT_EQ(pane->tvwMain->DropHighlight(), c.taken ? c.target : nullptr);
        QDragLeaveEvent leave;
        QApplication::sendEvent(tree->viewport(), &leave);
    }
    EXPECT_EQ(feedback.beeps, 0);
}

TEST_F(TreePaneTest, DropsFromTheImportFileCopyIntoTheRoutine)
{
    ProgramState::current().ImportFileName = importFile();
    const qint32 creeds = count("Enhancements");
    // A goal of the import file onto a task: a beep.
    pane->Drop(TreeDrop::ImportTree, ids.key("G", "health"), node("T", "project"));
    EXPECT_EQ(feedback.beeps, 1);
    // A creed onto a task: a top-level creed.
    pane->Drop(TreeDrop::ImportTree, ids.key("C", "creed"), node("T", "project"));
    ASSERT_EQ(count("Enhancements"), creeds + 1);
    {
        db::Database d = db::Database::open(file);
        EXPECT_EQ(d.scalar(QStringLiteral("SELECT ParentId FROM Enhancements ORDER BY Id DESC LIMIT 1")).toInt(), 0);
        EXPECT_EQ(d.scalar(QStringLiteral("SELECT Enhancement FROM Enhancements ORDER BY Id DESC LIMIT 1")).toString(),
                  QStringLiteral("I keep my word"));
    }
    // A goal onto the root: a new objective with its whole branch.
    const qint32 goals = count("Goals");
    pane->Drop(TreeDrop::ImportTree, ids.key("G", "marathon"), node("z0"));
    EXPECT_GT(count("Goals"), goals + 1);
    {
        db::Database d = db::Database::open(file);
        EXPECT_EQ(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Goals WHERE Title = 'Run a marathon' AND ParentId = 0")).toInt(), 1);
    }
    // The import file's root onto any node: everything at its top.
    const qint32 objectives = [&] {
        db::Database d = db::Database::open(file);
        return d.scalar(QStringLiteral("SELECT COUNT(*) FROM Goals WHERE ParentId = 0")).toInt();
    }();
    pane->Drop(TreeDrop::ImportTree, QStringLiteral("z0"), node("HS0"));
    db::Database d = db::Database::open(file);
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Goals WHERE ParentId = 0")).toInt(), objectives + 4);
}

TEST_F(TreePaneTest, TheUsersExpandAndCollapseAreWrittenAndARedrawWritesNothing)
{
    QTreeWidgetItem* health = node("G", "health");
    ASSERT_TRUE(health->isExpanded());
    health->setExpanded(false);
    EXPECT_EQ(value("Goals", "ExpandInGoalTree", ids["health"]), 0);
    window->DrawTrees();
    EXPECT_FALSE(node("G", "health")->isExpanded());

    // A creed's and a header's state is nobody's row.
    const QString before = expansions();
    emit pane->tvwMain->itemCollapsed(node("C", "creed"));
    node("HC0")->setExpanded(!node("HC0")->isExpanded());
    EXPECT_EQ(expansions(), before);

    // A redraw that opens a collapsed branch to show the selection writes
    // nothing.
    cCurItem::instance().SetFileName(file);
    cCurItem::instance().SetFiletype(1);
    cCurItem::instance().SetCurType(ItemTypeCode::Goal);
    cCurItem::instance().SetId(ids["stretch"]);
    window->DrawTrees();
    EXPECT_TRUE(node("G", "health")->isExpanded());
    EXPECT_EQ(expansions(), before);
}

TEST_F(TreePaneTest, ExpandAllAndCollapseAllWriteEveryChangedGoalAndEventAndLeaveTheRoot)
{
    QTreeWidgetItem* root = node("z0");
    root->setExpanded(true);
    const auto shownState = [&](bool expanded) {
        QStringList wrong;
        for (int i = 2; i <= pane->Sink().NodeCount(); ++i) {
            const QString key = pane->Sink().KeyAt(i);
            if (pane->Sink().ExpandedAt(i) != expanded)
                wrong << key + QStringLiteral(" shown");
            const QChar letter = key.front();
            if (letter == u'G' && (value("Goals", "ExpandInGoalTree", key.mid(1).toInt()) != 0) != expanded)
                wrong << key;
            if ((letter == u'T' || letter == u'A')
                && (value("Events", "ExpandInGoalTree", key.mid(1).toInt()) != 0) != expanded)
                wrong << key;
        }
        return wrong;
    };
    window->Shell().Action(QStringLiteral("mnuRoutineCollapseAll"))->trigger();
    EXPECT_EQ(shownState(false), QStringList());
    EXPECT_TRUE(node("z0")->isExpanded());
    window->Shell().Action(QStringLiteral("mnuRoutineExpandAll"))->trigger();
    EXPECT_EQ(shownState(true), QStringList());
    // The goal the tree never shows keeps its row.
    EXPECT_EQ(value("Goals", "ExpandInGoalTree", ids["nostatus"]), 0);
}

// Right click by kind: the menu shown, and its Paste as the Edit menu's.
TEST_F(TreePaneTest, RightClicksOpenTheMenuOfTheKindAndKeyboardMovesSelectLikeClicks)
{
    const struct {
        QString key;
        const char* menu;
        qint32 type;
    } cases[] = {
        {ids.key("G", "health"), "mnuGoals", ItemTypeCode::Goal},
        {ids.key("T", "project"), "mnuGoals", ItemTypeCode::Task},
        {ids.key("C", "creed"), "mnuEnhancements", ItemTypeCode::Creed},
        {QStringLiteral("z0"), "mnuRoutine", ItemTypeCode::Routine},
        {QStringLiteral("HC0"), "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        QString shown;
        bool pasteAsEdit = false;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            shown = menu->objectName();
            const QAction* paste = window->Shell().Action(shown.mid(0) + QStringLiteral("Paste"));
            pasteAsEdit = paste && paste->isEnabled() == window->Shell().Action(QStringLiteral("mnuEditPaste"))->isEnabled();
            menu->close();
        });
        pane->MousePressed(Qt::RightButton, node(c.key));
        pane->NodeClick(node(c.key));
        QApplication::processEvents();
        EXPECT_EQ(shown, QLatin1String(c.menu));
        if (*c.menu) {
            EXPECT_TRUE(pasteAsEdit);
        }
        EXPECT_EQ(cCurItem::instance().CurType(), c.type);
        EXPECT_EQ(window->Panel().intTreeMouseButton, 1);
        EXPECT_EQ(cCurItem::instance().StartDragFrom, 1);
    }

    // The keyboard: each node reached is selected, and shown in the
    // reports window while "Display When Selected" is ticked (an objective
    // as type 1, a goal under another as 2; the root shows nothing).
    std::vector<std::pair<qint32, short>> reported;
    MainWindowParts::current().ItemReport = [&](qint32 id, short type) { reported.emplace_back(id, type); };
    window->DrawTrees();
    ASSERT_TRUE(pane->chkDisplayItem->isEnabled());
    pane->chkDisplayItem->setChecked(true);
    QTreeWidget* tree = pane->tvwMain;
    tree->setCurrentItem(node("z0"));
    const auto press = [&](Qt::Key key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(tree, &event);
    };
    press(Qt::Key_Down);
    const QString first = PaneTreeView::KeyOf(tree->currentItem());
    ASSERT_TRUE(first.startsWith(u'G'));
    EXPECT_EQ(cCurItem::instance().CurType(), ItemTypeCode::Goal);
    EXPECT_EQ(cCurItem::instance().Id(), first.mid(1).toInt());
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported.back(), std::make_pair(first.mid(1).toInt(), short(1)));
    tree->setCurrentItem(node("G", "marathon"));
    press(Qt::Key_Down);
    EXPECT_EQ(tree->currentItem(), node("G", "tenk"));
    EXPECT_EQ(reported.back(), std::make_pair(ids["tenk"], short(2)));
    press(Qt::Key_Home);
    EXPECT_EQ(cCurItem::instance().CurType(), ItemTypeCode::Routine);
    EXPECT_EQ(reported.size(), 2u);
}

TEST_F(TreePaneTest, TheCalendarsAppointmentsAreAddedAndRenamedInPlace)
{
    const auto appointment = [&](qint32 parent, short parentType, const QString& text) {
        return treetest::AddEventRow(file, 4, parent, parentType, text, 3, false, 0, treetest::d(2008, 2, 1), false,
                                     true);
    };
    QString longText = QStringLiteral("First\r\nsecond ");
    while (longText.size() < 300)
        longText += QStringLiteral("0123456789");
    // The tree is built once its pane is shown.
    window->Panel().ChoosePane(1);
    const qint32 underGoal = appointment(ids["health"], 2, longText);
    window->AddAppointmentToTree(underGoal);
    QTreeWidgetItem* added = node(TreeNodeKey::Of(u'A', underGoal));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->parent(), node("G", "health"));
    EXPECT_EQ(added->parent()->indexOfChild(added), added->parent()->childCount() - 1);
    EXPECT_EQ(added->text(0), modFuncs::MakeSingleLine(longText.left(255)));
    EXPECT_EQ(added->data(0, TreeWidgetSink::ImageKeyRole).toString(), QStringLiteral("app_comp"));

    const qint32 atRoot = appointment(0, 0, QStringLiteral("At the top"));
    window->AddAppointmentToTree(atRoot);
    ASSERT_NE(node(TreeNodeKey::Of(u'A', atRoot)), nullptr);
    EXPECT_EQ(node(TreeNodeKey::Of(u'A', atRoot))->parent(), node("z0"));

    // The parent is not in the tree (a goal without a status): no node.
    const int nodes = pane->Sink().NodeCount();
    window->AddAppointmentToTree(appointment(ids["nostatus"], 2, QStringLiteral("Hidden")));
    EXPECT_EQ(pane->Sink().NodeCount(), nodes);

    window->UpdateEventTitleInTree(TreeNodeKey::Of(u'A', underGoal), longText);
    EXPECT_EQ(added->text(0), modFuncs::MakeSingleLine(longText));
    EXPECT_EQ(added->text(0).size(), longText.size());
    window->UpdateEventTitleInTree(QStringLiteral("A999999"), QStringLiteral("nobody"));

    // A tree whose build still waits shows a new appointment once, where
    // the build puts it.
    window->DrawTrees();
    const qint32 whileWaiting = appointment(ids["health"], 2, QStringLiteral("While waiting"));
    window->AddAppointmentToTree(whileWaiting);
    int shown = 0;
    for (int i = 1; i <= pane->Sink().NodeCount(); ++i)
        shown += pane->Sink().KeyAt(i) == TreeNodeKey::Of(u'A', whileWaiting) ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(TreePaneTest, ThePrintButtonPrintsTheTreeUnderItsCaption)
{
    ExpectPrintedToPdf(*pane->btnPrintTree, tmp.file(QStringLiteral("success-tree.pdf")),
                       QStringLiteral("success-tree.pdf"), [](frmPrint& print) {
                           EXPECT_FALSE(print.rdoPages->isEnabled());
                           EXPECT_FALSE(print.chkColor->isEnabled());
                       });
}

} // namespace

TEST_F(TreePaneTest, AtTheMinimumWidthTheHeaderStaysClearAndCutNodesShowTheirText)
{
    window->resize(1024, 768);
    window->show();
    window->Panel().intTreeViewSize = short(185 * window->TwipsPerPixel());
    window->ResizeXs();
    QApplication::processEvents();
    PaneTreeView* tree = pane->tvwMain;
    tree->expandAll();
    QApplication::processEvents();

    // The caption ends where the header's buttons begin.
    EXPECT_LE(pane->lblTreeHeader->geometry().right(), pane->btnOptions->geometry().left());

    QTreeWidgetItem* longTask = node("T", "longtask");
    QTreeWidgetItem* health = node("G", "health");
    tree->scrollToItem(longTask);
    EXPECT_TRUE(tree->IsTextCutOff(longTask));
    EXPECT_FALSE(tree->IsTextCutOff(health));
}
