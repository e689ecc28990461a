// The calendar window, headless: its load and registration, the openers of
// the View menu, the start-up and the coach, the layout of its panes and
// what the splitters store, the view tabs, the amount box read alike with
// the contribution dialog's, and the dialog of objectives the filtered
// calendar shows.

#include "listview/ListViewFixture.h"

#include "calendar/CalendarViewLoader.h"
#include "calendar/frmCalendar.h"
#include "calendar/frmObjShowInCalendar.h"
#include "calendar/ui/DayView.h"
#include "ui/MonthCalendar.h"
#include "calendar/ui/MultiDayView.h"
#include "calendar/ui/TaskListModel.h"
#include "calendar/ui/TaskListView.h"
#include "engine/PredictionPatterns.h"
#include "items/cOccurrence.h"
#include "items/frmContribution.h"
#include "services/CoachWindows.h"
#include "mainwindow/MainCommands.h"
#include "services/OpenRoutinePort.h"
#include "services/cWindow.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/ScriptedPorts.h"
#include "ui/UiTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QValidator>

#include <memory>

namespace {

using namespace listviewtest;

class frmCalendarTest : public ListViewRoutine {
protected:
    void SetUp() override
    {
        ListViewRoutine::SetUp();
        cWindow::instance().reset();
        ProgramState::current().CalendarCurrentDate = kToday;
        m_pane = frmCalendar::CalendarPaneHeight;
    }
    void TearDown() override
    {
        windows.clear();
        cWindow::instance().reset();
        frmCalendar::CalendarPaneHeight = m_pane;
        ListViewRoutine::TearDown();
    }

    frmCalendar& NewWindow(QSize size = QSize(1000, 700))
    {
        windows.push_back(std::make_unique<frmCalendar>());
        frmCalendar& w = *windows.back();
        w.resize(size);
        w.show();
        QApplication::processEvents();
        return w;
    }

    QVariant Preference(const char* field) const
    {
        db::Database d = db::Database::open(file);
        return d.scalar(QStringLiteral("SELECT %1 FROM Preferences").arg(QLatin1String(field)));
    }
    QVariant ShownInCalendar(int goal) const
    {
        db::Database d = db::Database::open(file);
        return d.scalar(QStringLiteral("SELECT ShowInCalendar FROM Goals WHERE Id = ?"), {goal});
    }
    void SetShownInCalendar(int goal, const QVariant& value)
    {
        db::Database d = db::Database::open(file);
        d.execute(QStringLiteral("UPDATE Goals SET ShowInCalendar = ? WHERE Id = ?"), {value, goal});
    }

    static QStringList VisibleTexts(const QWidget& window)
    {
        QStringList texts{window.windowTitle()};
        for (const QWidget* child : window.findChildren<QWidget*>()) {
            if (!child->isVisibleTo(&window))
                continue;
            if (auto* label = qobject_cast<const QLabel*>(child))
                texts << label->text();
            if (auto* button = qobject_cast<const QAbstractButton*>(child))
                texts << button->text();
            texts << child->toolTip();
        }
        return texts;
    }

    std::vector<std::unique_ptr<frmCalendar>> windows;

private:
    double m_pane = 0;
};

TEST_F(frmCalendarTest, TheLoadRegistersOnceShowsItsTextsAndPutsTheMonthOnTheCalendarDate)
{
    const DayNumber date = kToday + 40;
    ProgramState::current().CalendarCurrentDate = date;
    frmCalendar w;

    cWindow& registry = cWindow::instance();
    EXPECT_EQ(registry.CountWindows(), 1);
    EXPECT_EQ(registry.IsWindowOpen(QStringLiteral("Calendar")), w.pubId);
    EXPECT_EQ(registry.CurrentKey(), QStringLiteral("Calendar"));
    EXPECT_EQ(w.pubType, cWindow::DataWindow);

    // The window's variables after load.
    EXPECT_EQ(w.pubCurView, 1);
    EXPECT_EQ(w.pubTaskSortColumn, 6);
    EXPECT_EQ(w.pubSortDirection, 2);
    EXPECT_FALSE(w.pubMadeChange || w.pubOnStartUp || w.pubResizing || w.pubLoadingCalendar);
    EXPECT_EQ(w.intMarginH, 150);
    EXPECT_EQ(w.intMarginV, 150);
    EXPECT_EQ(w.sngCalendarSize, 3000);
    EXPECT_EQ(frmCalendar::CalendarPaneHeight, 3000);
    EXPECT_EQ(w.pubEventExistsColor, 0x00FFC0C0);
    EXPECT_EQ(w.pubPastDueEventColor, 0x00C0C0FF);
    EXPECT_EQ(w.pubTipsAddTask, uitest::text("frmCalendar.btnAddTask.ToolTipText").replace(
                                    QStringLiteral("[*_TASK_*]"), OpenRoutinePort::current().Terms().Task));

    // The month calendar stands on the calendar's date; setting it loaded
    // nothing.
    EXPECT_EQ(w.ctCurDate->Day(), date);
    EXPECT_EQ(ProgramState::current().CalendarCurrentDate, date);
    EXPECT_EQ(w.ctDayView->Grid().FirstDate(), 0);

    w.resize(1000, 700);
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.CurrentView(), w.ctDayView);
    EXPECT_TRUE(w.ctDayView->isVisible());
    EXPECT_FALSE(w.ctMDayView->isVisible());
    EXPECT_EQ(w.tstrpCalendar->currentIndex(), 0);
    EXPECT_EQ(w.tstrpCalendar->tabText(0), uitest::text("frmCal.DayView"));
    EXPECT_EQ(w.lblTitle->text(), uitest::text("frmCal.DayView"));
    for (const QString& text : VisibleTexts(w))
        EXPECT_NE(text, QStringLiteral("n/a"));
    EXPECT_FALSE(w.picPerformanceTracking->isVisible());

    w.close();
    EXPECT_EQ(registry.CountWindows(), 0);
}

TEST_F(frmCalendarTest, TheOpenersFillEmptySlotsAndOpenTheCalendarAsEachOpenerAsks)
{
    MainWindowParts parts;
    MainWindowParts::Override partsInstalled{parts};
    CoachWindows coach;
    CoachWindows::Override coachInstalled{coach};
    frmCalendar::InstallOpeners();
    ASSERT_TRUE(parts.ChildWindows[QStringLiteral("Calendar")]);
    ASSERT_TRUE(coach.ShowCalendar);
    ASSERT_TRUE(coach.CalendarShowDay);

    const auto opened = [&]() -> frmCalendar* {
        frmCalendar* w = frmCalendar::Current();
        EXPECT_EQ(dynamic_cast<frmCalendar*>(cWindow::instance().CurrentWindow()), w);
        if (w)
            windows.emplace_back(w);
        return w;
    };
    struct Case { const char* how; std::function<void()> open; short view; bool reloadsOnResize; };
    const std::vector<Case> cases = {
        {"View menu", [&] { parts.ChildWindows[QStringLiteral("Calendar")](std::nullopt); }, 1, true},
        {"start-up on the week", [&] { parts.ChildWindows[QStringLiteral("Calendar")](short(3)); }, 3, false},
        {"coach", [&] { coach.ShowCalendar(); }, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        c.open();
        frmCalendar* w = opened();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->pubCurView, c.view);
        EXPECT_EQ(w->pubLoadEventsOnStartUp, c.reloadsOnResize);
        // Every opening lays the view out and fills it for the calendar date.
        QApplication::processEvents();
        EXPECT_EQ(w->CurrentView()->isVisible(), true);
        windows.clear();
        cWindow::instance().reset();
    }

    // The coach's day: the open calendar moves to the calendar date,
    // redrawn.
    coach.ShowCalendar();
    frmCalendar* w = opened();
    ASSERT_NE(w, nullptr);
    ProgramState::current().CalendarCurrentDate = kToday + 3;
    coach.CalendarShowDay();
    EXPECT_EQ(w->ctCurDate->Day(), kToday + 3);
    EXPECT_EQ(w->ctDayView->Grid().FirstDate(), kToday + 3);
    EXPECT_FALSE(w->pubOnStartUp);

    // Slots already filled keep their openers.
    bool own = false;
    coach.ShowCalendar = [&] { own = true; };
    frmCalendar::InstallOpeners();
    coach.ShowCalendar();
    EXPECT_TRUE(own);
}

// What the calendar's first frame on the screen shows: taken as its view
// is first painted.
class FirstFrame : public QObject {
public:
    explicit FirstFrame(frmCalendar& w) : m_window(w) { w.CurrentView()->installEventFilter(this); }
    bool drawn = false;
    bool gridShown = false;
    bool dateHeaderShown = false;
    int tasksTop = -1;
    int dateHeaderTop = -1;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !drawn) {
            drawn = true;
            gridShown = m_window.ctCurDate->isVisible();
            dateHeaderShown = m_window.btnToday->isVisible();
            tasksTop = m_window.ctTaskView->mapTo(&m_window, QPoint()).y();
            dateHeaderTop = m_window.picCurDateHeader->mapTo(&m_window, QPoint()).y();
        }
        return false;
    }

private:
    frmCalendar& m_window;
};

// The opening draws the view first: while the window opens, the day's
// appointment stands in its view, and the task list, the month's grid (in
// the room kept for it) and its busy days come once that frame is on the
// screen. A redraw before it brings the task list at once.
TEST_F(frmCalendarTest, TheOpeningDrawsTheViewFirstAndTheTaskListAndBusyDaysAfterIt)
{
    cRoutine::instance().ShowBusyDays = true;
    Event({.style = ItemTypeCode::Appointment, .text = QStringLiteral("Lunch"), .adate = kToday});
    for (const DayNumber due : {kToday, kToday + 6}) {
        // Started yesterday, both in today's list.
        const int task = Event({.preset = DatePreset::Custom, .adate = due});
        db::Database d = db::Database::open(file);
        d.execute(QStringLiteral("UPDATE Events SET SDate = ?, SDatePreset = ? WHERE Id = ?"),
                  {kToday - 1, DatePreset::Custom, task});
    }
    const auto busy = [](const frmCalendar& w, DayNumber day) {
        return w.ctCurDate->DayColor(Days::DayOfMonth(day)) == w.pubEventExistsColor;
    };
    const auto settle = [](const frmCalendar& w) {
        for (int turn = 0; turn < 100 && (w.ctTaskView->RowCount() == 0 || !w.ctCurDate->isVisible()); ++turn)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    for (const bool redrawFirst : {false, true}) {
        SCOPED_TRACE(redrawFirst ? "redrawn before its first frame" : "left to draw");
        frmCalendar* w = frmCalendar::Open(short(1));
        windows.emplace_back(w);
        EXPECT_EQ(w->ctDayView->Grid().ItemCount(), 1) << "the view comes with the window";
        EXPECT_EQ(w->ctTaskView->RowCount(), 0);
        EXPECT_FALSE(busy(*w, kToday + 6));
        // The first frame: the view drawn, the month's grid not yet.
        FirstFrame first(*w);
        if (redrawFirst) {
            w->Redraw();
            EXPECT_EQ(w->ctTaskView->RowCount(), 2);
        }
        settle(*w);
        EXPECT_EQ(w->ctTaskView->RowCount(), 2);
        ASSERT_TRUE(first.drawn);
        EXPECT_FALSE(first.gridShown);
        EXPECT_TRUE(first.dateHeaderShown);
        EXPECT_TRUE(w->ctCurDate->isVisible());
        EXPECT_EQ(w->ctTaskView->mapTo(w, QPoint()).y(), first.tasksTop) << "the grid's room was kept";
        EXPECT_EQ(w->picCurDateHeader->mapTo(w, QPoint()).y(), first.dateHeaderTop);
        EXPECT_GE(first.tasksTop, w->ctCurDate->mapTo(w, QPoint()).y() + w->ctCurDate->minimumSizeHint().height());
        EXPECT_TRUE(busy(*w, kToday + 6));
        EXPECT_EQ(w->ctDayView->Grid().ItemCount(), 1);
        windows.clear();
        cWindow::instance().reset();
    }
    EXPECT_EQ(messages.count(), 0);
}

// Every pane keeps the width at which its texts read whole: the view's
// lanes a 12-character title, the month calendar its title and buttons,
// the task list its columns and the new-task box its button.
void ExpectReadable(frmCalendar& w)
{
    SCOPED_TRACE(QStringLiteral("a calendar of %1 x %2, view %3").arg(w.width()).arg(w.height()).arg(w.pubCurView)
                     .toStdString());
    // The view's lanes where the window holds both panes' least widths; in a
    // smaller one the view gives first, its titles wrapping.
    const TimeGridView& view = *w.CurrentView();
    if (w.ViewPaneWidth() >= view.ReadableWidth()) {
        for (const PlacedLane& lane : view.Layout().Lanes())
            EXPECT_GE(lane.Column.width(), view.ReadableLaneWidth() - 1);
    }
    EXPECT_GE(w.ctCurDate->width(), w.ctCurDate->minimumSizeHint().width());
    EXPECT_GE(w.ctCurDate->height(), w.ctCurDate->minimumSizeHint().height());
    EXPECT_GE(w.ctTaskView->width(), w.ctTaskView->ReadableWidth());
    EXPECT_GE(w.picTaskEntry->width(), w.picTaskEntry->minimumSizeHint().width());
    EXPECT_GE(w.btnToday->width(), w.btnToday->sizeHint().width());
    if (view.Grid().Mode() == TimeGridMode::Days) {
        for (const QString& header : view.LaneHeaders())
            EXPECT_LE(view.fontMetrics().horizontalAdvance(header), view.Layout().Lanes().front().Header.width())
                << header.toStdString();
    }
    const QHeaderView& header = *w.ctTaskView->header();
    for (int column = 0; column < header.count(); ++column) {
        const QString title = w.ctTaskView->Model().Columns()[size_t(column)].Title;
        if (!title.isEmpty())
            EXPECT_GE(header.sectionSize(column), header.fontMetrics().horizontalAdvance(title)) << title.toStdString();
    }
}

TEST_F(frmCalendarTest, ThePanesReadWholeAtTheScreenSizesAUserHasAndTheStoredSplitIsAShareOfTheWindow)
{
    // A split chosen on a large screen, stored by an older routine as an
    // absolute width: 1300 pixels.
    cRoutine::instance().PreferredCalendarSize = 1300 * 15;
    // The calendar in the main window of a 1280 x 800 screen with its tree
    // pane, and of a 1920 x 1080 one.
    const QSize sizes[] = {{880, 600}, {1000, 640}, {1500, 900}};
    for (const QSize& size : sizes) {
        frmCalendar& w = NewWindow(size);
        for (short tab : {3, 1, 2}) {
            w.TabClick(tab);
            QApplication::processEvents();
            ExpectReadable(w);
            if (size.width() >= 1500)
                EXPECT_GE(w.ViewPaneWidth(), w.CurrentView()->ReadableWidth()) << "view " << tab;
        }
        windows.clear();
    }

    // Half the reference calendar is half of any window, the chosen month
    // block's height is kept, and neither is changed by the window's sizes.
    cRoutine::instance().PreferredCalendarSize = 640 * 15;
    frmCalendar& w = NewWindow(QSize(1500, 900));
    frmCalendar::CalendarPaneHeight = 230 * 15;
    w.ResizeXs();
    const auto across = [&] { return w.imgVSplitter->width() - w.imgVSplitter->handleWidth(); };
    EXPECT_NEAR(w.ViewPaneWidth(), across() / 2, 1);
    EXPECT_EQ(w.MonthBlockHeight(), 230);
    w.resize(880, 600);
    QApplication::processEvents();
    ExpectReadable(w);
    w.resize(1500, 900);
    QApplication::processEvents();
    EXPECT_NEAR(w.ViewPaneWidth(), across() / 2, 1);
    EXPECT_EQ(w.MonthBlockHeight(), 230);
    EXPECT_EQ(frmCalendar::CalendarPaneHeight, 230 * 15);
    EXPECT_FLOAT_EQ(cRoutine::instance().PreferredCalendarSize, 640 * 15);

    // A normal window is raised to 4000 twips a side.
    w.resize(200, 333);
    QApplication::processEvents();
    EXPECT_EQ(w.size(), QSize(267, 333));

    // A minimized window is neither raised nor laid out.
    w.resize(1500, 900);
    QApplication::processEvents();
    const int laidOut = w.ViewPaneWidth();
    w.setWindowState(Qt::WindowMinimized);
    cRoutine::instance().PreferredCalendarSize = 1000 * 15;
    w.ResizeXs();
    EXPECT_EQ(w.ViewPaneWidth(), laidOut);
    EXPECT_FALSE(w.pubResizing);
}

TEST_F(frmCalendarTest, TheVerticalSplittersReleaseStoresItsShareInTheRoutineAndTheHorizontalOneNothing)
{
    frmCalendar& w = NewWindow();
    const QVariant before = Preference("PreferredCalendarSize");

    // The month block's splitter keeps its height for the program's run
    // only.
    emit w.imgHSplitter->splitterMoved(250, 1);
    EXPECT_EQ(frmCalendar::CalendarPaneHeight, 250 * 15);
    EXPECT_EQ(w.MonthBlockHeight(), 250);
    EXPECT_EQ(Preference("PreferredCalendarSize"), before);
    // A height beyond the window is kept as chosen and laid out within it,
    // leaving the task list its rows.
    w.MonthSplitterReleased(900);
    EXPECT_EQ(frmCalendar::CalendarPaneHeight, 900 * 15);
    EXPECT_LT(w.MonthBlockHeight(), 600);
    EXPECT_GE(w.ctTaskView->height(), 3 * w.ctTaskView->fontMetrics().height());

    // The view's splitter writes its share of the window into the routine at
    // once, as a width of the 1280-pixel reference calendar.
    const int across = w.imgVSplitter->width() - w.imgVSplitter->handleWidth();
    const int half = across / 2;
    emit w.imgVSplitter->splitterMoved(half, 1);
    EXPECT_EQ(w.ViewPaneWidth(), half);
    EXPECT_NEAR(Preference("PreferredCalendarSize").toDouble(), 640 * 15, 15);
    // Dragged far to either side, the pane it leaves still reads whole.
    w.ViewSplitterReleased(10);
    ExpectReadable(w);
    w.ViewSplitterReleased(across);
    ExpectReadable(w);
    w.ViewSplitterReleased(half);
    windows.clear();

    // A new window of another size shows the same share, and starts the
    // month block again at 200 pixels.
    frmCalendar& again = NewWindow(QSize(1400, 800));
    const int wider = again.imgVSplitter->width() - again.imgVSplitter->handleWidth();
    EXPECT_NEAR(again.ViewPaneWidth(), wider / 2, 1);
    EXPECT_EQ(again.MonthBlockHeight(), 200);
}

TEST_F(frmCalendarTest, ATabShowsItsViewAndIsIgnoredWhileTheWindowLoadsOrLaysOut)
{
    frmCalendar& w = NewWindow();
    const DayNumber date = kToday + 9;
    ProgramState::current().CalendarCurrentDate = date;

    emit w.tstrpCalendar->tabBarClicked(1);
    EXPECT_EQ(w.pubCurView, 2);
    EXPECT_EQ(w.CurrentView(), w.ctMDayView);
    EXPECT_TRUE(w.ctMDayView->isVisible());
    EXPECT_FALSE(w.ctDayView->isVisible());
    EXPECT_EQ(w.tstrpCalendar->currentIndex(), 1);
    EXPECT_EQ(w.lblTitle->text(), CalendarViewLoader::Title(CalendarViewKind::Column, date));
    EXPECT_EQ(w.ctMDayView->Grid().FirstDate(), date);

    // The week view starts on the Sunday of the calendar date.
    w.TabClick(3);
    EXPECT_TRUE(w.ctWeekView->isVisible());
    EXPECT_EQ(Days::Weekday(w.ctWeekView->Grid().FirstDate()), 1);

    struct Case { const char* name; bool loading; bool resizing; int tab; };
    const Case ignored[] = {
        {"while the views load", true, false, 1},
        {"while the window lays out", false, true, 1},
        {"a tab that is not there", false, false, 4},
        {"no tab", false, false, 0},
    };
    for (const Case& c : ignored) {
        SCOPED_TRACE(c.name);
        w.pubLoadingCalendar = c.loading;
        w.pubResizing = c.resizing;
        w.TabClick(c.tab);
        EXPECT_EQ(w.pubCurView, 3);
        EXPECT_TRUE(w.ctWeekView->isVisible());
        w.pubLoadingCalendar = w.pubResizing = false;
    }
    // The tab already shown loads it again.
    ProgramState::current().CalendarCurrentDate = date + 7;
    w.TabClick(3);
    EXPECT_EQ(w.ctWeekView->Grid().FirstDate(), date + 7 - (Days::Weekday(date + 7) - 1));
}

TEST_F(frmCalendarTest, TheRefreshFillsTheCurrentViewSelectsItsTabAndShowsExportOnlyWhenTheRoutineExports)
{
    const int health = Goal({.title = QStringLiteral("Health")});
    SetShownInCalendar(health, -1);
    const int lunch = Event({.style = ItemTypeCode::Appointment, .text = QStringLiteral("Lunch"), .parentId = health,
                             .parentType = ItemTypeCode::Goal, .adate = kToday});
    cRoutine& routine = cRoutine::instance();
    routine.CalendarPrimeTimeStart = 360;
    frmCalendar& w = NewWindow();
    w.pubAppAdded = true;

    struct Case { const char* name; short view; int exportOptions; TimeGridView* shown; int tab; };
    const Case cases[] = {
        {"view 0 loads the day view", 0, 0, w.ctDayView, 0},
        {"the week view", 3, 2, w.ctWeekView, 2},
        {"the column view", 2, 1, w.ctMDayView, 1},
        {"view 1, exports off again", 1, 0, w.ctDayView, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        routine.ExportOptions = short(c.exportOptions);
        w.pubCurView = c.view;
        w.chkFilter->setChecked(c.view != 1);
        w.ResizeXs();
        // One opening of the routine for the whole refresh: the loads of
        // the items, the filter's objectives and the predictions share it.
        const int openings = db::Database::openingsOf(file);
        w.LoadDayViewEvents();
        EXPECT_EQ(db::Database::openingsOf(file), openings + 1);
        QApplication::processEvents();
        EXPECT_FALSE(w.pubLoadingCalendar);
        EXPECT_FALSE(w.pubAppAdded);
        EXPECT_EQ(w.tstrpCalendar->currentIndex(), c.tab);
        EXPECT_EQ(w.btnExport->isVisibleTo(&w), c.exportOptions != 0);
        // Only the current view holds the day's appointment.
        for (TimeGridView* view : {static_cast<TimeGridView*>(w.ctDayView), static_cast<TimeGridView*>(w.ctMDayView),
                                   static_cast<TimeGridView*>(w.ctWeekView)}) {
            EXPECT_EQ(view->Grid().ItemCount(), view == c.shown ? 1 : 0);
            EXPECT_EQ(view->Settings().PrimeTimeStart, 360);
        }
        EXPECT_EQ(c.shown->Item(1).Key, QStringLiteral("A %1").arg(lunch));
        EXPECT_EQ(c.shown->Item(1).Date, kToday);
        EXPECT_EQ(c.shown->TopTime(), 345);
    }
    EXPECT_EQ(w.lblTitle->text(), CalendarViewLoader::Title(CalendarViewKind::Day, kToday));
}

// Another program holds the routine open in write-ahead mode, which locks
// this program out: the calendar says so once, in a plain message naming
// the file, and keeps what it shows through every refresh meanwhile; once
// the file is free the next refresh reads it again, and a later hold is
// told again.
TEST_F(frmCalendarTest, ARoutineAnotherProgramHoldsIsToldOnceNotAtEveryRefresh)
{
    const int lunch = Event({.style = ItemTypeCode::Appointment, .text = QStringLiteral("Lunch"), .adate = kToday});
    frmCalendar& w = NewWindow();
    w.pubCurView = 1;
    w.ResizeXs();
    w.Redraw();
    ASSERT_EQ(w.ctDayView->Grid().ItemCount(), 1);
    messages.clear();

    const auto hold = [this] {
        auto other = std::make_unique<QProcess>();
        other->start(QStringLiteral("sqlite3"), {file});
        EXPECT_TRUE(other->waitForStarted());
        other->write("PRAGMA journal_mode = WAL;\nBEGIN;\nSELECT COUNT(*) FROM Events;\n");
        EXPECT_TRUE(other->waitForBytesWritten(5000));
        // The other program's output waits in its buffer: its mark in the
        // file's header says when it holds the file.
        QDeadlineTimer deadline(5000);
        bool wal = false;
        while (!wal && !deadline.hasExpired()) {
            QFile header(file);
            wal = header.open(QIODevice::ReadOnly) && header.read(20).at(18) == 2;
            if (!wal)
                QThread::msleep(20);
        }
        EXPECT_TRUE(wal);
        return other;
    };
    const auto release = [](std::unique_ptr<QProcess> other) {
        other->write("COMMIT;\nPRAGMA journal_mode = DELETE;\n.quit\n");
        other->closeWriteChannel();
        EXPECT_TRUE(other->waitForFinished(5000));
    };

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        std::unique_ptr<QProcess> other = hold();
        for (int refresh = 0; refresh < 3; ++refresh) {
            w.Redraw();
            w.LoadDayViewEvents();
            QApplication::processEvents();
        }
        ASSERT_EQ(messages.count(), 1) << "told once";
        EXPECT_EQ(messages.last().title, uitest::text("frmCalendar.RoutineInUseTitle"));
        EXPECT_TRUE(messages.last().prompt.contains(file)) << messages.last().prompt.toStdString();
        EXPECT_EQ(w.ctDayView->Grid().ItemCount(), 1) << "the view keeps what it showed";
        release(std::move(other));

        messages.clear();
        db::Database d = db::Database::open(file);
        d.execute(QStringLiteral("UPDATE Events SET Event = ? WHERE Id = ?"),
                  {QStringLiteral("Lunch %1").arg(round), lunch});
        d.close();
        w.Redraw();
        EXPECT_EQ(messages.count(), 0);
        ASSERT_EQ(w.ctDayView->Grid().ItemCount(), 1);
        EXPECT_TRUE(w.ctDayView->Item(1).Text.contains(QStringLiteral("Lunch %1").arg(round)))
            << "read again once the file is free";
    }
}

// The window reads the recurring patterns once and walks them again at each
// view switch and date step; a change of the routine after it opened is
// seen at the next refresh, which reads again only the changed event's.
TEST_F(frmCalendarTest, ThePatternsAreReadOnceAndAChangedOneAgain)
{
    const int yoga = Event({.style = ItemTypeCode::Appointment, .text = QStringLiteral("Yoga"), .recurring = true});
    // Every two days from today.
    RoutineBuilder::AddRecurrence(file, {.eventId = yoga, .recStyle = short(1), .recSubStyle = short(1),
                                         .every = short(2), .endStyle = short(4), .start = kToday,
                                         .endPreset = short(0)});
    const DayNumber date = kToday + 2;
    ProgramState::current().CalendarCurrentDate = date;
    const int reads = PredictionPatterns::ReadCount();
    // Shown, the month calendar asks for its busy days; the refresh follows.
    frmCalendar& w = NewWindow();
    w.Redraw();
    EXPECT_EQ(w.ctDayView->Grid().ItemCount(), 1);
    EXPECT_EQ(PredictionPatterns::ReadCount(), reads + 1) << "the opening reads the patterns once";

    // View switches and date steps, the month calendar's busy days with them.
    emit w.tstrpCalendar->tabBarClicked(2);
    emit w.tstrpCalendar->tabBarClicked(1);
    w.ctCurDate->SetDay(date + 1);
    w.ctCurDate->SetDay(date + 40);
    emit w.tstrpCalendar->tabBarClicked(0);
    w.ctCurDate->SetDay(date);
    EXPECT_EQ(w.ctDayView->Grid().ItemCount(), 1);
    EXPECT_EQ(PredictionPatterns::ReadCount(), reads + 1);

    // Every three days from today: the date shows none now.
    {
        db::Database d = db::Database::open(file);
        d.execute(QStringLiteral("UPDATE Recurrences SET Every = 3 WHERE EventId = ?"), {yoga});
    }
    emit w.tstrpCalendar->tabBarClicked(0);
    EXPECT_EQ(w.ctDayView->Grid().ItemCount(), 0);
    w.ctCurDate->SetDay(kToday + 3);
    EXPECT_EQ(w.ctDayView->Grid().ItemCount(), 1);
    EXPECT_EQ(PredictionPatterns::ReadCount(), reads + 1);
}

TEST_F(frmCalendarTest, TheCalendarsAmountBoxAndTheContributionDialogReadAmountsAlike)
{
    cRoutine& routine = cRoutine::instance();
    routine.CurrencyChar = QStringLiteral("€");
    routine.DecimalChar = QStringLiteral(",");
    routine.SepChar = QStringLiteral(".");
    frmCalendar& w = NewWindow();
    w.Redraw();
    cOccurrence occurrence;
    occurrence.SetDefaults();
    frmContribution contribution(occurrence, EditorMode::Add, kToday);

    struct Case { const char* text; std::optional<float> amount; };
    const Case cases[] = {
        {"12,5", 12.5f},
        {"1.234,50", 1234.5f},
        {"€3", 3.0f},
        {"-2,25", -2.25f},
        {"12.5", std::nullopt},
        {"12,5,0", std::nullopt},
        {"ten", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString text = QString::fromUtf8(c.text);
        int at = 0;
        const bool calendarTakes = w.txtActual->validator()->validate(text, at) == QValidator::Acceptable;
        const bool contributionTakes =
            contribution.txtActual->validator()->validate(text, at) == QValidator::Acceptable;
        EXPECT_EQ(calendarTakes, c.amount.has_value());
        EXPECT_EQ(contributionTakes, c.amount.has_value());
        contribution.txtActual->setText(text);
        EXPECT_EQ(contribution.amount(), c.amount.value_or(0));
    }
    // The dialog shows a recorded amount in the routine's way.
    occurrence.ActualContribution = 7.5f;
    frmContribution edit(occurrence, EditorMode::Edit, kToday);
    EXPECT_EQ(edit.txtActual->text(), QStringLiteral("7,5"));
}

class frmObjShowInCalendarTest : public frmCalendarTest {
protected:
    void SetUp() override
    {
        frmCalendarTest::SetUp();
        ProgramState::current().HelpFilePath = QStringLiteral(VANTREL_BUILD_DIR "/help/");
        b = Goal({.title = QStringLiteral("b"), .priority = 2});
        a = Goal({.title = QStringLiteral("A"), .priority = 2});
        c = Goal({.title = QStringLiteral("c"), .priority = 1});
        untitled = Goal({.title = QStringLiteral("x"), .priority = 1});
        child = Goal({.title = QStringLiteral("Child"), .parentId = c});
        db::Database d = db::Database::open(file);
        d.execute(QStringLiteral("UPDATE Goals SET Title = NULL WHERE Id = ?"), {untitled});
        SetShownInCalendar(b, -1);
        SetShownInCalendar(a, 0);
        SetShownInCalendar(c, QVariant());
        SetShownInCalendar(untitled, 0);
    }
    static void Mark(frmObjShowInCalendar& dialog, int row, bool on)
    {
        dialog.ctObjectives->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }

    int a = 0, b = 0, c = 0, untitled = 0, child = 0;
};

TEST_F(frmObjShowInCalendarTest, ListsTheRoutineThenTheObjectivesByPriorityThenTitleWithTheirMarks)
{
    frmObjShowInCalendar dialog;
    EXPECT_EQ(dialog.windowTitle(), uitest::text("frmObjShowInCalendar.Caption"));
    // Each button reads as its caption and has an access key of its own.
    QSet<QChar> keys;
    for (const auto& [button, key] : {std::pair(dialog.btnOK, "btnOK"), std::pair(dialog.btnCancel, "btnCancel"),
                                      std::pair(dialog.btnHelp, "btnHelp")}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(uitest::shown(button->text()), uitest::text(key));
        const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
        ASSERT_FALSE(mnemonic.isEmpty());
        keys.insert(button->text().at(button->text().indexOf(u'&') + 1).toLower());
    }
    EXPECT_EQ(keys.size(), 3);
    const std::vector<ObjectiveShowRow> expected = {
        {0, uitest::text("frmObjShowInCalendar.ShowMainRoutineOption"), true},
        {c, QStringLiteral("c"), false},
        {a, QStringLiteral("A"), false},
        {b, QStringLiteral("b"), true},
    };
    EXPECT_EQ(dialog.Rows(), expected);
    EXPECT_FALSE(dialog.pubWasCancelled);
    EXPECT_TRUE(dialog.btnOK->isDefault());
}

TEST_F(frmObjShowInCalendarTest, OkWritesEveryListedMarkAndRedrawsCancelAndEscapeWriteNothing)
{
    frmCalendar& w = NewWindow();
    uitest::ScriptedModal modal;
    RecordingShellPort shell;
    const auto stored = [&] {
        return std::vector<QVariant>{ShownInCalendar(a), ShownInCalendar(b), ShownInCalendar(c),
                                     ShownInCalendar(untitled), Preference("CalendarShowRoutineCol")};
    };
    const std::vector<QVariant> before = stored();

    // Cancel, Escape and the close box: nothing written, nothing redrawn.
    const std::vector<std::pair<const char*, uitest::ScriptedModal::Step>> leaving = {
        {"Cancel", [](QDialog& d) {
             auto& dialog = static_cast<frmObjShowInCalendar&>(d);
             Mark(dialog, 0, false);
             Mark(dialog, 2, true);
             dialog.btnCancel->click();
         }},
        {"Escape", [](QDialog& d) {
             auto& dialog = static_cast<frmObjShowInCalendar&>(d);
             Mark(dialog, 2, true);
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&dialog, &escape);
             EXPECT_TRUE(dialog.pubWasCancelled);
         }},
        {"close box", [](QDialog& d) {
             Mark(static_cast<frmObjShowInCalendar&>(d), 2, true);
             d.close();
         }},
    };
    for (const auto& [name, step] : leaving) {
        SCOPED_TRACE(name);
        ProgramState::current().CalendarCurrentDate = kToday + 5;
        modal.then(step);
        w.btnShowInCalendar->click();
        EXPECT_EQ(stored(), before);
        EXPECT_NE(w.ctDayView->Grid().FirstDate(), kToday + 5);
    }

    // F1 shows the help topic and leaves the dialog open.
    modal.then([](QDialog& d) {
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(&d, &f1);
        EXPECT_TRUE(d.isVisible());
        static_cast<frmObjShowInCalendar&>(d).btnHelp->click();
        EXPECT_TRUE(d.isVisible());
    });
    w.btnShowInCalendar->click();
    EXPECT_EQ(shell.fileNames(), (QStringList{QStringLiteral("Filter_Calendar_Options.htm"),
                                              QStringLiteral("Filter_Calendar_Options.htm")}));

    // OK: the routine's mark into the preference, every listed objective's
    // into its row; the untitled objective is not touched; the calendar is
    // redrawn.
    modal.then([](QDialog& d) {
        auto& dialog = static_cast<frmObjShowInCalendar&>(d);
        Mark(dialog, 0, false);
        Mark(dialog, 1, true);   // c
        Mark(dialog, 3, false);  // b
        dialog.btnOK->click();
    });
    ProgramState::current().CalendarCurrentDate = kToday + 6;
    w.btnShowInCalendar->click();
    EXPECT_EQ(ShownInCalendar(c).toInt(), -1);
    EXPECT_EQ(ShownInCalendar(a).toInt(), 0);
    EXPECT_FALSE(ShownInCalendar(a).isNull());
    EXPECT_EQ(ShownInCalendar(b).toInt(), 0);
    EXPECT_EQ(ShownInCalendar(untitled), before[3]);
    EXPECT_EQ(Preference("CalendarShowRoutineCol").toInt(), 0);
    EXPECT_FALSE(cRoutine::instance().CalendarShowRoutineCol);
    EXPECT_EQ(w.ctDayView->Grid().FirstDate(), kToday + 6);
}

} // namespace
