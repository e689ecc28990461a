// What the user does in the calendar's task list, stored in the routine:
// a row picked becomes the selected calendar item on its own date, a ticked
// or cleared mark completes or activates it, the headers sort the list, a
// right click shows the occurrences menu of the row, and an appointment
// dropped from a view becomes a task. Most cases run the calendar window
// itself with the test routine's recurring, performance-tracked task "swim"
// (daily from today, Wednesday, its pending occurrence on today).

#include "calendar/OccurrenceMenuEntries.h"
#include "items/CalendarItemFixture.h"

#include "calendar/TaskListHandlers.h"
#include "calendar/frmCalendar.h"
#include "calendar/ui/MultiDayView.h"
#include "calendar/ui/TaskListView.h"
#include "mainwindow/MainCommands.h"
#include "selection/OccurrenceMenu.h"
#include "services/cWindow.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace calendartest;

// The week on screen: Sunday 9 March 2025 to Saturday 15 March; today is
// Wednesday.
const DayNumber Mon = t - 2;
const DayNumber Tue = t - 1;
const DayNumber Thu = t + 1;

// --- The header clicks, on the handlers alone ---

TEST(TaskListHeaderClicks, OnlyThePriorityTaskAndDateHeadersSortAndTheSameOneReverses)
{
    short column = 6;
    short direction = 2;
    qint32 dragType = 0;
    int loads = 0;
    TaskListHandlers::WindowActions actions;
    actions.LoadTasksFromSortList = [&loads] { ++loads; };
    TaskListHandlers handlers({&column, &direction, &dragType}, actions);
    struct Step {
        int clicked;
        short column;
        short direction;
        int loads;
    };
    // From the window's state after load.
    const Step steps[] = {
        {6, 6, 1, 1},  // the date header on a fresh window: descending
        {6, 6, 2, 2},  // again: ascending
        {5, 5, 2, 3},  // the task header: by task, in the direction last used
        {1, 5, 2, 3}, {2, 5, 2, 3}, {3, 5, 2, 3}, {7, 5, 2, 3}, {0, 5, 2, 3},  // nothing
        {4, 4, 2, 4},
        {4, 4, 1, 5},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.clicked);
        handlers.HeaderClicked(s.clicked);
        EXPECT_EQ(column, s.column);
        EXPECT_EQ(direction, s.direction);
        EXPECT_EQ(loads, s.loads);
    }
    // A direction that is neither becomes descending.
    direction = 0;
    handlers.HeaderClicked(4);
    EXPECT_EQ(direction, 1);
}

// --- The occurrences menu's column of the task list ---

using MenuView = OccurrenceMenu::View;

TEST(TaskListMenuTable, EntriesFollowTheRowsKindStatusTrackingAndException)
{
    struct Case {
        const char* name;
        char kind;
        short status;
        bool tracked;
        bool exception;
        const char* entries;
    };
    const Case cases[] = {
        {"task active", 'T', 1, true, false, "101001100"},
        {"task completed", 'T', 3, false, false, "101010100"},
        {"task not completed", 'T', 4, false, false, "101011000"},
        {"appointment completed", 'A', 3, false, false, "101010100"},
        {"occurrence active tracked", 'O', 1, true, false, "111101110"},
        {"occurrence completed exception", 'O', 3, false, true, "101110111"},
        {"occurrence not completed", 'O', 4, false, false, "101111010"},
        {"predicted tracked", 'R', 0, true, false, "111101110"},
        {"predicted untracked", 'R', 0, false, false, "101101110"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OccurrenceMenu::Facts f;
        f.Kind = c.kind;
        f.Status = c.status;
        f.PerformanceTrack = c.tracked;
        f.IsException = c.exception;
        f.ViewerBuilt = true;
        f.GraphBuilt = true;
        EXPECT_EQ(MenuEntries(OccurrenceMenu::StatesFor(MenuView::TaskList, f)), c.entries);
    }
    // A task's key shows no menu anywhere else.
    OccurrenceMenu::Facts task;
    task.Kind = 'T';
    task.Status = 1;
    for (MenuView view : {MenuView::Day, MenuView::Column, MenuView::Week, MenuView::ListClick,
                          MenuView::ListRightClick})
        EXPECT_TRUE(OccurrenceMenu::StatesFor(view, task).empty());
}

// --- The calendar window's task list ---

class TaskListWindow : public CalendarItemRoutine, public OccurrenceMenuPort {
protected:
    void SetUp() override
    {
        CalendarItemRoutine::SetUp();
        // The task list sorts its rows in the sort database.
        ProgramState::current().SortDBPath = tmp.file(QStringLiteral("cache/Vantrel2008.srt"));
        ProgramState::current().CalendarCurrentDate = t;
        parts.ItemViewer = [](qint32, short) {};
        parts.PerformanceGraph = [](qint32) {};
        cWindow::instance().reset();
        window = std::make_unique<frmCalendar>();
        window->resize(1000, 700);
        window->show();
        QApplication::processEvents();
        list = window->ctTaskView;
    }
    void TearDown() override
    {
        window.reset();
        cWindow::instance().reset();
        cCurItem::instance().Clear();
        CalendarItemRoutine::TearDown();
    }

    using calendartest::CalendarItemRoutine::Show;
    void Show(const OccurrenceMenu::Popup& popup, const QPoint&) override
    {
        log << QStringLiteral("menu for %1 on %2: %3")
                   .arg(cCurOcc::instance().Key(), Rel(popup.RollOverDate),
                        QString::fromStdString(MenuEntries(popup.Enabled)));
    }

    // The view of the tab on the calendar's date, the list filled with it.
    void ShowOn(short tab, DayNumber date)
    {
        ProgramState::current().CalendarCurrentDate = date;
        window->pubCurView = tab;
        window->ResizeXs();
        window->Redraw();
        QApplication::processEvents();
    }

    static QString Key(char letter, int id) { return QStringLiteral("%1%2").arg(QLatin1Char(letter)).arg(id); }

    // The row of the key standing on the date, -1 for none.
    int RowOf(const QString& key, DayNumber date) const
    {
        for (int row = 0; row < list->RowCount(); ++row) {
            if (list->RowKey(row) == key && list->RowDate(row) == date)
                return row;
        }
        return -1;
    }

    // The rows as "key date mark", in the list's order.
    QStringList Shown() const
    {
        QStringList rows;
        for (int row = 0; row < list->RowCount(); ++row)
            rows << QStringLiteral("%1 %2 %3").arg(list->RowKey(row), Rel(list->RowDate(row))).arg(list->CheckMark(row));
        return rows;
    }

    QPoint CellCentre(int row, int column) const
    {
        return list->visualRect(list->model()->index(row, column - 1)).center();
    }
    // A click on the row's mark, as the user gives it.
    void ClickMark(int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, CellCentre(row, 1));
        QApplication::processEvents();
    }

    void MoveOccurrence(int id, DayNumber aDate)
    {
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("UPDATE Occurrences SET ADate = ? WHERE Id = ?"), {aDate, id});
    }
    int OccurrenceOn(int eventId, DayNumber orig)
    {
        db::Database db = db::Database::open(file);
        return db.scalar(QStringLiteral("SELECT Id FROM Occurrences WHERE EventId = ? AND OrigADate = ?"),
                         {eventId, orig})
            .toInt();
    }
    void SetOccurrenceStatus(int id, short status)
    {
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("UPDATE Occurrences SET Status = ? WHERE Id = ?"), {int(status), id});
    }

    std::unique_ptr<frmCalendar> window;
    TaskListView* list = nullptr;
    MainWindowParts parts;
    MainWindowParts::Override m_parts{parts};
    OccurrenceMenuPort::Override m_menu{*this};
};

TEST_F(TaskListWindow, TheListGetsItsColumnsFromItsSetUpAndSortsByTheHeaders)
{
    EXPECT_EQ(list->ColumnCount(), 6);
    ShowOn(3, Mon);
    const QStringList ascending = Shown();
    ASSERT_GE(ascending.size(), 3);
    QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {},
                      QPoint(list->header()->sectionViewportPosition(5) + 5, list->header()->height() / 2));
    EXPECT_EQ(window->pubTaskSortColumn, 6);
    EXPECT_EQ(window->pubSortDirection, 1);
    // The predicted rows by date, the other way round.
    const auto predicted = [this] { return Shown().filter(QRegularExpression(QStringLiteral("^R"))); };
    EXPECT_EQ(predicted(),
              (QStringList{Key('R', swim) + " t+3 0", Key('R', swim) + " t+2 0", Key('R', swim) + " t+1 0"}));
    EXPECT_NE(Shown(), ascending);
    emit list->columnHeaderClicked(6);
    EXPECT_EQ(Shown(), ascending);
}

TEST_F(TaskListWindow, APickedRowIsTheSelectedItemOnItsOwnDateAndATaskAlsoTheMainWindowsItem)
{
    ShowOn(3, Mon);
    // A predicted occurrence of Thursday: the strip shows its recurrence.
    list->SetSelectedIndex(RowOf(Key('R', swim), Thu));
    EXPECT_EQ(cCurOcc::instance().Key(), Key('R', swim));
    EXPECT_EQ(cCurOcc::instance().ADate(), Thu);
    EXPECT_TRUE(window->picPerformanceTracking->isVisibleTo(window.get()));
    EXPECT_EQ(window->lblPerformanceQuestion->text(), QStringLiteral("Laps?"));
    EXPECT_EQ(cCurItem::instance().CurType(), 0) << "an occurrence leaves the selected item";

    // The stored task: the selected item of the main window, the strip away.
    list->SetSelectedIndex(RowOf(Key('T', task), t));
    EXPECT_EQ(cCurOcc::instance().Key(), Key('T', task));
    EXPECT_EQ(cCurOcc::instance().ADate(), t);
    EXPECT_EQ(cCurItem::instance().CurType(), ItemTypeCode::Task);
    EXPECT_EQ(cCurItem::instance().Id(), task);
    EXPECT_EQ(cCurItem::instance().FileName(), file);
    EXPECT_EQ(cCurItem::instance().Title, QStringLiteral("Report"));
    EXPECT_FALSE(window->picPerformanceTracking->isVisibleTo(window.get()));

    // A new fill selects the same row again, wherever it now stands, and
    // tells no one: the selected items stay.
    cCurItem::instance().Clear();
    window->Redraw();
    EXPECT_EQ(list->SelectedIndex(), RowOf(Key('T', task), t));
    EXPECT_EQ(cCurOcc::instance().Key(), Key('T', task));
    EXPECT_EQ(cCurItem::instance().CurType(), 0);
}

TEST_F(TaskListWindow, TickingThursdaysPredictedTaskInTheWeekListCompletesThursday)
{
    ShowOn(3, Mon);
    const int row = RowOf(Key('R', swim), Thu);
    ASSERT_GE(row, 0) << Shown().join(QStringLiteral(", ")).toStdString();
    cCurOcc::instance().SetKey(Key('T', task));
    ClickMark(row);
    EXPECT_EQ(Rows(swim), (std::vector<Occ>{pending(t), completed(Thu)}));
    EXPECT_EQ(ProgramState::current().CalendarCurrentDate, Mon);
    // The list is filled again; the selections are the user's as before.
    EXPECT_EQ(list->SelectedIndex(), -1);
    EXPECT_EQ(cCurOcc::instance().Key(), Key('T', task));
}

TEST_F(TaskListWindow, TickingAnOccurrenceMovedBeforeItsPatternDateStoresTheNextAfterThePatternDate)
{
    // The pending occurrence of Wednesday moved to Tuesday: overdue, it is
    // listed on today, standing on its own day.
    MoveOccurrence(pend, Tue);
    ShowOn(1, t);
    const int row = RowOf(Key('O', pend), Tue);
    ASSERT_GE(row, 0) << Shown().join(QStringLiteral(", ")).toStdString();
    ClickMark(row);
    // Not Wednesday again: the next one after its pattern date.
    EXPECT_EQ(Rows(swim), (std::vector<Occ>{{t, Tue, ItemStatus::Completed, false, false, true}, pending(Thu)}));
}

TEST_F(TaskListWindow, UntickingACompletedRowActivatesItBesideTheNextOccurrence)
{
    for (const short tab : {short(1), short(3)}) {
        SCOPED_TRACE(tab);
        Rebuild();
        ShowOn(tab, t);
        ASSERT_GE(RowOf(Key('O', pend), t), 0);
        ClickMark(RowOf(Key('O', pend), t));
        // The completed row keeps its mark of the task's chain.
        ASSERT_EQ(Rows(swim), (std::vector<Occ>{{t, t, ItemStatus::Completed, false, false, true}, pending(Thu)}));
        const int row = RowOf(Key('O', pend), t);
        ASSERT_EQ(list->CheckMark(row), TaskListMark::Ticked);
        ClickMark(row);
        // Active again, never not completed; the next occurrence stays, so
        // the task has two active rows.
        EXPECT_EQ(Rows(swim), (std::vector<Occ>{pending(t), pending(Thu)}));
        const int unticked = RowOf(Key('O', pend), t);
        ASSERT_GE(unticked, 0);
        EXPECT_EQ(list->CheckMark(unticked), TaskListMark::Clear);
        // The week's list shows both; the day's only its own.
        EXPECT_EQ(RowOf(Key('O', OccurrenceOn(swim, Thu)), Thu) >= 0, tab == 3)
            << Shown().join(QStringLiteral(", ")).toStdString();
    }
}

TEST_F(TaskListWindow, AClickOnTheMarkOfARowNotCompletedCompletesIt)
{
    SetOccurrenceStatus(pend, ItemStatus::NotCompleted);
    ShowOn(1, t);
    const int row = RowOf(Key('O', pend), t);
    ASSERT_GE(row, 0);
    ASSERT_EQ(list->CheckMark(row), TaskListMark::Third);
    ClickMark(row);
    EXPECT_EQ(Rows(swim).front().status, ItemStatus::Completed);
}

TEST_F(TaskListWindow, ARightClickShowsTheRowsMenuCaptionedFromItsOwnDate)
{
    ShowOn(3, Mon);
    struct Case {
        QString key;
        DayNumber date;
        const char* menu;
    };
    const Case cases[] = {
        // The completed stored task: Activate and Mark As Not Completed on,
        // Mark As Completed off; captioned from its own date.
        {Key('T', task), t, "on t: 101010100"},
        {Key('O', pend), t, "on t: 111101110"},
        // The predicted rows of Thursday and Saturday, each from its day.
        {Key('R', swim), Thu, "on t+1: 111101110"},
        {Key('R', swim), t + 3, "on t+3: 111101110"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        const int row = RowOf(c.key, c.date);
        ASSERT_GE(row, 0);
        log.clear();
        QContextMenuEvent press(QContextMenuEvent::Mouse, CellCentre(row, 5), list->viewport()->mapToGlobal(CellCentre(row, 5)));
        QApplication::sendEvent(list->viewport(), &press);
        EXPECT_EQ(log, QStringList{QStringLiteral("menu for %1 %2").arg(c.key, QLatin1String(c.menu))});
        EXPECT_EQ(cCurOcc::instance().ADate(), c.date);
    }
    // Beside the rows: no menu, the selected item kept.
    log.clear();
    emit list->rightClick(-1, QPoint());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(cCurOcc::instance().Key(), Key('R', swim));
}

TEST_F(TaskListWindow, OnlyAnAppointmentFromAViewDroppedOnTheListBecomesATaskOnTheCalendarsDate)
{
    ShowOn(3, Mon);
    // A task dragged out of the list itself gets no feedback and no drop.
    list->SetSelectedIndex(RowOf(Key('T', task), t));
    emit list->dragStarted();
    EXPECT_EQ(window->pubDragType, 3);
    emit list->dragOver(3, CellCentre(0, 5), TaskListView::DragState::Over);
    EXPECT_EQ(list->DropRow(), -1);
    log.clear();
    const std::string untouched = Run([&](cCurOcc&) { emit list->dropped(3, Key('T', task), Mon); });
    EXPECT_EQ(untouched, "");

    // The appointment dragged out of the week view.
    Select(QStringLiteral("A %1").arg(app), Mon);
    emit window->ctWeekView->dragOut(1);
    EXPECT_EQ(window->pubDragType, 4);
    emit list->dragOver(4, CellCentre(0, 5), TaskListView::DragState::Over);
    EXPECT_EQ(list->DropRow(), 0);
    const std::string added = Run([&](cCurOcc&) { emit list->dropped(4, QStringLiteral("A %1").arg(app), Mon); });
    EXPECT_EQ(added, QStringLiteral("+event 'Dentist' k3 under app/4 on t-2 slot 25 notes 'Bring the card' | "
                                    "event editor new 1, refresh 0")
                         .toStdString());
}

TEST_F(TaskListWindow, ADoubleClickEditsTheSelectedRowsItem)
{
    ShowOn(1, t);
    const int row = RowOf(Key('O', pend), t);
    ASSERT_GE(row, 0);
    log.clear();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, CellCentre(row, 5));
    EXPECT_EQ(log.value(0), QStringLiteral("event editor swim 2"));

    // The row still highlighted after another calendar item was picked
    // elsewhere: the double click edits the row's item.
    cCurOcc::instance().SetKey(Key('T', task));
    log.clear();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, CellCentre(row, 5));
    EXPECT_EQ(log.value(0), QStringLiteral("event editor swim 2"));
}

} // namespace
