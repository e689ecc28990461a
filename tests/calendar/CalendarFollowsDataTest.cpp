// The calendar among the main window's children, headless, with the success
// tree showing: the tree follows a drag in the week view at once, items
// typed one after another into the new-task box or the rows all go under
// the user's selection and stand in view in the tree, and the week header
// marks the calendar's date, then the selected item's day.

#include "calendar/frmCalendar.h"
#include "calendar/ui/TaskListView.h"
#include "calendar/ui/MultiDayView.h"
#include "items/ItemRef.h"
#include "items/TreeNodeKey.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/ui/SidePanel.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "routine/cRoutine.h"
#include "selection/cCurItem.h"
#include "selection/cCurOcc.h"
#include "services/cWindow.h"
#include "services/modFuncs.h"
#include "testsupport/MainWindowFixture.h"
#include "testsupport/PinnedToday.h"
#include "testsupport/RoutineBuilder.h"
#include "ui/PaneTreeView.h"
#include "tree/ui/TreePane.h"
#include "ui/TreeWidgetSink.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <array>

namespace {

// The week on screen: Sunday 13 to Saturday 19 December 2026; today and
// the calendar's date are the Thursday.
const DayNumber Sunday = Days::Make(2026, 12, 13);
const DayNumber Tuesday = Sunday + 2;
const DayNumber Thursday = Sunday + 4;

void Mouse(QWidget& view, QEvent::Type type, QPointF point)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, point, view.mapToGlobal(point), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held, Qt::NoModifier);
    QApplication::sendEvent(&view, &event);
}

void DragMouse(QWidget& view, QPointF from, QPointF to)
{
    Mouse(view, QEvent::MouseButtonPress, from);
    for (int step = 1; step <= 4; ++step)
        Mouse(view, QEvent::MouseMove, from + (to - from) * step / 4.0);
    Mouse(view, QEvent::MouseButtonRelease, to);
}

// A point on the rows of a day of the week at a time of day.
QPointF At(const TimeGridView& view, DayNumber day, int minute)
{
    const TimeGridLayout layout = view.Layout();
    return {layout.Lanes()[size_t(day - Sunday)].Column.center().x(), layout.YOfMinute(minute) + 3};
}

int IndexOfKey(const TimeGridView& view, const QString& key)
{
    for (int i = 1; i <= view.Grid().ItemCount(); ++i)
        if (view.Item(i).Key.remove(QLatin1Char(' ')) == key)
            return i;
    return 0;
}

class CalendarFollowsData : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        using RoutineBuilder::Through;
        health = RoutineBuilder::AddObjective(plan, {.title = QStringLiteral("Health"), .due = Days::Make(2027, 3, 31),
                                                     .preset = DatePreset::Custom, .showInCalendar = true,
                                                     .through = Through::ItemClass});
        dentist = RoutineBuilder::AddAppointment(
            plan, {.text = QStringLiteral("Dentist"), .parentId = health, .parentType = ItemTypeCode::Goal,
                   .due = Tuesday, .preset = DatePreset::Custom, .sTime = 37, .duration = 60,
                   .through = Through::ItemClass});
        {
            db::Database d = db::Database::open(plan);
            d.execute(QStringLiteral("UPDATE Preferences SET StartUpWindow = 1, StartUpWindowContents = 3, "
                                     "ShowAppTasksInTree = -1"));
        }
        window = std::make_unique<mdiMain>();
        ASSERT_EQ(window->Load(plan), mdiMain::StartOutcome::Started);
        window->resize(1600, 1000);
        window->show();
        window->Panel().btnViewTree->click();
        SettleStartUp();
        calendar = frmCalendar::Current();
        ASSERT_NE(calendar, nullptr);
        ASSERT_EQ(calendar->pubCurView, 3);
        ASSERT_TRUE(window->Panel().IsTreeBuilt());
    }
    void TearDown() override
    {
        EXPECT_TRUE(cWindow::instance().CloseAllWindows(cWindow::AllWindows));
        QApplication::processEvents();
        window.reset();
        cCurItem::instance().Clear();
        cCurOcc::instance().Clear();
        MainWindowFixture::TearDown();
    }

    TreePane& Tree() const { return window->Panel().Tree(); }
    QTreeWidgetItem* Node(const QString& key) const { return Tree().Sink().ItemByKey(key); }
    MultiDayView& Week() const { return *calendar->ctWeekView; }

    PinnedToday today{Thursday};
    int health = 0;
    int dentist = 0;
    std::unique_ptr<mdiMain> window;
    frmCalendar* calendar = nullptr;
};

TEST_F(CalendarFollowsData, TheTreeShowsTheDateADragInTheWeekViewGaveAnAppointment)
{
    const QString key = TreeNodeKey::Of(TreeNodeLetter::Appointment, dentist);
    ASSERT_NE(Node(key), nullptr);
    EXPECT_TRUE(Node(key)->text(0).contains(modFuncs::FormatShortDate(Tuesday))) << Node(key)->text(0).toStdString();

    const int index = IndexOfKey(Week(), key);
    ASSERT_NE(index, 0);
    DragMouse(Week(), At(Week(), Tuesday, 555), At(Week(), Thursday, 555));
    QApplication::processEvents();

    const cEvent moved = LoadItem<cEvent>(plan, dentist);
    ASSERT_EQ(moved.ADate, Thursday) << "the drag was stored";
    // No other command ran: the tree follows the stored date by itself.
    ASSERT_NE(Node(key), nullptr);
    EXPECT_TRUE(Node(key)->text(0).contains(modFuncs::FormatShortDate(Thursday))) << Node(key)->text(0).toStdString();
}

// Three items typed one after another, into the new-task box or into the
// week's rows, whether the tree shows tasks and appointments or not, with
// nothing or the objective selected: each goes under what the user
// selected, never under the item typed before it. The tree shows each new
// item in view under its parent and keeps the user's highlight; the view
// selects the appointment it made.
TEST_F(CalendarFollowsData, ItemsTypedOneAfterAnotherAllGoUnderTheUsersSelection)
{
    enum class Into { TaskBox, Rows };
    struct Case {
        const char* name;
        Into into;
        bool treeShowsThem;
        bool objectiveSelected;
    };
    const Case cases[] = {
        {"task box, tree shows tasks, objective selected", Into::TaskBox, true, true},
        {"task box, tree shows tasks, nothing selected", Into::TaskBox, true, false},
        {"task box, tree hides tasks, objective selected", Into::TaskBox, false, true},
        {"task box, tree hides tasks, nothing selected", Into::TaskBox, false, false},
        {"rows, tree shows appointments, objective selected", Into::Rows, true, true},
        {"rows, tree shows appointments, nothing selected", Into::Rows, true, false},
        {"rows, tree hides appointments, objective selected", Into::Rows, false, true},
        {"rows, tree hides appointments, nothing selected", Into::Rows, false, false},
    };
    const QString healthKey = TreeNodeKey::Of(TreeNodeLetter::Goal, health);
    int caseNumber = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++caseNumber;
        cRoutine::instance().ShowAppTasksInTree = c.treeShowsThem;
        cWindow::instance().RefreshAllWindows(cWindow::AllWindows);
        QApplication::processEvents();
        if (c.objectiveSelected) {
            QTreeWidgetItem* objective = Node(healthKey);
            ASSERT_NE(objective, nullptr);
            Tree().SelectNode(objective);
            ASSERT_EQ(cCurItem::instance().Id(), health);
        } else {
            Tree().tvwMain->setCurrentItem(nullptr);
            cCurItem::instance().Clear();
        }

        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE(n);
            const QString title = QStringLiteral("Typed %1.%2").arg(caseNumber).arg(n);
            if (c.into == Into::TaskBox) {
                QLineEdit* box = calendar->txtTask;
                box->setFocus();
                QTest::keyClicks(box, title);
                QTest::keyClick(box, Qt::Key_Return);
            } else {
                // Free rows of their own: a day of the week per case, past
                // Tuesday's dentist.
                const DayNumber day = Sunday + std::array{0, 1, 3, 5}[size_t(caseNumber - 5)];
                const int minute = 480 + 45 * (n - 1);
                DragMouse(Week(), At(Week(), day, minute), At(Week(), day, minute + 15));
                ASSERT_GE(Week().MarkedRange().Lane, 0);
                QKeyEvent first(QEvent::KeyPress, Qt::Key_T, Qt::NoModifier, title.left(1));
                QApplication::sendEvent(&Week(), &first);
                ASSERT_FALSE(Week().Editor()->isHidden());
                QTest::keyClicks(Week().Editor(), title.mid(1));
                QTest::keyClick(Week().Editor(), Qt::Key_Return);
            }
            QApplication::processEvents();

            db::Database d = db::Database::open(plan);
            db::Query q(d, QStringLiteral("SELECT Id, ParentId, ParentType, EventStyle FROM Events WHERE Event = ?"),
                        {title});
            ASSERT_TRUE(q.next()) << "stored";
            const int id = q.toInt(0);
            EXPECT_EQ(q.toInt(1), c.objectiveSelected ? health : 0) << "filed under the user's selection";
            EXPECT_EQ(q.toInt(2), c.objectiveSelected ? ItemTypeCode::Goal : 0);
            const bool task = c.into == Into::TaskBox;
            EXPECT_EQ(q.toInt(3), task ? ItemTypeCode::Task : ItemTypeCode::Appointment);

            // The selection is still the user's, highlighted in the tree.
            EXPECT_EQ(cCurItem::instance().Id(), c.objectiveSelected ? health : 0);
            if (c.objectiveSelected)
                EXPECT_EQ(Tree().tvwMain->currentItem(), Node(healthKey));
            const QString key = TreeNodeKey::Of(task ? TreeNodeLetter::Task : TreeNodeLetter::Appointment, id);
            if (!task) {
                EXPECT_EQ(Week().SelectedItem(), IndexOfKey(Week(), key)) << "the view selects the new appointment";
                EXPECT_EQ(cCurOcc::instance().Key().remove(QLatin1Char(' ')), key);
            }
            QTreeWidgetItem* node = Node(key);
            if (!c.treeShowsThem) {
                EXPECT_EQ(node, nullptr);
                continue;
            }
            ASSERT_NE(node, nullptr);
            if (c.objectiveSelected)
                EXPECT_EQ(node->parent(), Node(healthKey));
            const QRect shown = Tree().tvwMain->visualItemRect(node);
            EXPECT_TRUE(shown.isValid() && Tree().tvwMain->viewport()->rect().contains(shown)) << "in view";
        }
    }
}

// Ticking a task re-sorts the list: the ticked row drops to the bottom and
// the row after it slides under the pointer. The tick changes the mark
// only: the list keeps the row the user had selected, by its item,
// wherever it now stands; the tree highlights the same item; and the task
// typed next goes under the item the user selected before the tick, never
// under the row that slid into the ticked one's place.
TEST_F(CalendarFollowsData, ATickLeavesTheSelectionAndTheNextTypedTaskGoesUnderIt)
{
    enum class Before { Objective, FirstRow, TickedRow };
    enum class Tick { Click, Space };
    struct Case {
        const char* name;
        Before selected;
        Tick tick;
    };
    const Case cases[] = {
        {"the objective in the tree, a click on the second row's mark", Before::Objective, Tick::Click},
        {"the first row in the list, a click on the second row's mark", Before::FirstRow, Tick::Click},
        {"the second row in the list, Space ticks it", Before::TickedRow, Tick::Space},
    };
    const QString healthKey = TreeNodeKey::Of(TreeNodeLetter::Goal, health);
    TaskListView& list = *calendar->ctTaskView;
    const auto rowOf = [&list](int id) {
        for (int row = 0; row < list.RowCount(); ++row)
            if (list.RowKey(row) == QStringLiteral("T%1").arg(id))
                return row;
        return -1;
    };
    const auto typedParent = [this](const QString& title) {
        db::Database d = db::Database::open(plan);
        db::Query q(d, QStringLiteral("SELECT ParentId, ParentType FROM Events WHERE Event = ?"), {title});
        return q.next() ? std::pair(q.toInt(0), int(q.toInt(1))) : std::pair(-1, -1);
    };
    int caseNumber = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++caseNumber;
        using RoutineBuilder::Through;
        std::array<int, 3> tasks{};
        for (int n = 0; n < 3; ++n)
            tasks[size_t(n)] = RoutineBuilder::AddTask(
                plan, {.text = std::array{"Buy rollers", "Call landlord", "Fix tap"}[size_t(n)] + QString::number(caseNumber),
                       .parentId = health, .parentType = ItemTypeCode::Goal, .due = Thursday,
                       .preset = DatePreset::Custom, .through = Through::ItemClass});
        cWindow::instance().RefreshAllWindows(cWindow::AllWindows);
        QApplication::processEvents();
        const int ticked = tasks[1];
        ASSERT_EQ(rowOf(ticked), rowOf(tasks[0]) + 1);
        ASSERT_EQ(rowOf(tasks[2]), rowOf(ticked) + 1);
        const int tickedRow = rowOf(ticked);
        const auto cellCentre = [&list](int row, int column) {
            list.scrollTo(list.model()->index(row, column - 1));
            return list.visualRect(list.model()->index(row, column - 1)).center();
        };
        // The key of the tree's highlighted node among those the case uses:
        // a redraw of the tree makes its nodes anew.
        const auto treeHighlight = [&] {
            for (const QString& key : {healthKey, TreeNodeKey::Of(TreeNodeLetter::Task, tasks[0]),
                                       TreeNodeKey::Of(TreeNodeLetter::Task, ticked)})
                if (Node(key) && Tree().tvwMain->currentItem() == Node(key))
                    return key;
            return QString();
        };

        int chosen = health;
        if (c.selected == Before::Objective) {
            list.clearSelection();
            Tree().SelectNode(Node(healthKey));
        } else {
            chosen = c.selected == Before::FirstRow ? tasks[0] : ticked;
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cellCentre(rowOf(chosen), 5));
        }
        ASSERT_EQ(cCurItem::instance().Id(), chosen);

        if (c.tick == Tick::Click) {
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cellCentre(tickedRow, 1));
        } else {
            list.setFocus();
            QTest::keyClick(&list, Qt::Key_Space);
        }
        QApplication::processEvents();

        EXPECT_EQ(LoadItem<cEvent>(plan, ticked).Status, ItemStatus::Completed) << "the tick was stored";
        ASSERT_EQ(rowOf(tasks[2]), tickedRow) << "the next row slid under the pointer";
        EXPECT_EQ(cCurItem::instance().Id(), chosen);
        EXPECT_EQ(treeHighlight(), chosen == health ? healthKey : TreeNodeKey::Of(TreeNodeLetter::Task, chosen));
        EXPECT_EQ(list.SelectedIndex(), c.selected == Before::Objective ? -1 : rowOf(chosen));

        // A sort by another column and a refresh keep the row selected too.
        if (c.selected != Before::Objective) {
            QTest::mouseClick(list.header()->viewport(), Qt::LeftButton, {},
                              QPoint(list.header()->sectionViewportPosition(4) + 5, list.header()->height() / 2));
            cWindow::instance().RefreshAllWindows(cWindow::AllWindows);
            QApplication::processEvents();
            EXPECT_EQ(list.SelectedIndex(), rowOf(chosen));
            EXPECT_EQ(cCurItem::instance().Id(), chosen);
            QTest::mouseClick(list.header()->viewport(), Qt::LeftButton, {},
                              QPoint(list.header()->sectionViewportPosition(5) + 5, list.header()->height() / 2));
        }

        // A completed task takes no new task under it (the parent rules).
        if (chosen == ticked)
            continue;
        const QString title = QStringLiteral("Sand walls %1").arg(caseNumber);
        QLineEdit* box = calendar->txtTask;
        box->setFocus();
        QTest::keyClicks(box, title);
        QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(typedParent(title),
                  std::pair(chosen, int(chosen == health ? ItemTypeCode::Goal : ItemTypeCode::Task)))
            << "filed under the item selected before the tick";
    }
}

TEST_F(CalendarFollowsData, TheWeekHeaderMarksTheCalendarsDateThenTheSelectedItemsDay)
{
    EXPECT_EQ(Week().CurrentDay(), Thursday - Sunday + 1) << "the calendar's date";

    const int index = IndexOfKey(Week(), TreeNodeKey::Of(TreeNodeLetter::Appointment, dentist));
    ASSERT_NE(index, 0);
    const QPointF onDentist = At(Week(), Tuesday, 555);
    Mouse(Week(), QEvent::MouseButtonPress, onDentist);
    Mouse(Week(), QEvent::MouseButtonRelease, onDentist);
    ASSERT_EQ(Week().SelectedItem(), index);
    EXPECT_EQ(Week().CurrentDay(), Tuesday - Sunday + 1) << "the selected item's day";

    // Another date in the month calendar: its week, with that day marked.
    const DayNumber nextMonday = Sunday + 8;
    calendar->CurrentDateChanged(nextMonday);
    QApplication::processEvents();
    EXPECT_EQ(Week().Grid().FirstDate(), Sunday + 7);
    EXPECT_EQ(Week().CurrentDay(), 2);
}

} // namespace
