// The calendar among the main window's children, headless, with the success
// tree showing: the tree follows a drag in the week view at once, a typed
// appointment is the view's selected item and stands in view in the tree
// under the item it was filed under, and the week header marks the
// calendar's date, then the selected item's day.

#include "calendar/frmCalendar.h"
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
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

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
        cWindow::instance().CloseAllWindows(cWindow::AllWindows);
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

TEST_F(CalendarFollowsData, ATypedAppointmentIsSelectedAndHighlightedInTheTreeUnderTheSelectedItem)
{
    // The objective is the selected item, its branch folded.
    QTreeWidgetItem* objective = Node(TreeNodeKey::Of(TreeNodeLetter::Goal, health));
    ASSERT_NE(objective, nullptr);
    Tree().SelectNode(objective);
    objective->setExpanded(false);
    ASSERT_EQ(cCurItem::instance().Id(), health);

    DragMouse(Week(), At(Week(), Thursday, 600), At(Week(), Thursday, 630));
    ASSERT_GE(Week().MarkedRange().Lane, 0);
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_G, Qt::NoModifier, QStringLiteral("G"));
    QApplication::sendEvent(&Week(), &typed);
    ASSERT_FALSE(Week().Editor()->isHidden());
    QTest::keyClicks(Week().Editor(), QStringLiteral("ym"));
    QTest::keyClick(Week().Editor(), Qt::Key_Return);
    QApplication::processEvents();

    db::Database d = db::Database::open(plan);
    db::Query q(d, QStringLiteral("SELECT Id, ParentId, ParentType, ADate FROM Events WHERE Event = 'Gym'"));
    ASSERT_TRUE(q.next());
    const int gym = q.toInt(0);
    EXPECT_EQ(q.toInt(1), health) << "filed under the selected item";
    EXPECT_EQ(q.toInt(2), ItemTypeCode::Goal);
    EXPECT_EQ(q.toInt(3), Thursday);

    // The view's selection and the selected calendar item are the new one.
    const QString key = TreeNodeKey::Of(TreeNodeLetter::Appointment, gym);
    EXPECT_EQ(Week().SelectedItem(), IndexOfKey(Week(), key));
    EXPECT_EQ(cCurOcc::instance().Key().remove(QLatin1Char(' ')), key);

    // The tree shows it where it went, in view, and highlights it: the new
    // appointment is the selected item.
    QTreeWidgetItem* node = Node(key);
    ASSERT_NE(node, nullptr);
    QTreeWidgetItem* parent = Node(TreeNodeKey::Of(TreeNodeLetter::Goal, health));
    EXPECT_EQ(node->parent(), parent);
    EXPECT_TRUE(parent->isExpanded());
    const QRect shown = Tree().tvwMain->visualItemRect(node);
    EXPECT_TRUE(shown.isValid() && Tree().tvwMain->viewport()->rect().contains(shown)) << "scrolled into view";
    EXPECT_EQ(Tree().tvwMain->currentItem(), node);
    EXPECT_EQ(cCurItem::instance().CurType(), ItemTypeCode::Appointment);
    EXPECT_EQ(cCurItem::instance().Id(), gym);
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
