#pragma once
// The calendar: a maximised child window with the routine's appointments in
// a day, column or week view on the left, and on the right the month
// calendar over the task list, the new-task box and the filter row. A bar
// across the top holds the performance-tracking strip of the selected
// item, the print buttons and the export button. Registered with cWindow as
// "Calendar" of type 3; the registry's refresh redraws it.
//
// Two splitters part the panes. The view pane's share of the window is the
// routine's PreferredCalendarSize (twips of a reference window), written
// when the vertical splitter is released; the month block's height is
// CalendarPaneHeight (twips), set to 200 pixels at each load and by the
// horizontal splitter, never stored. Each layout (ResizeXs) clamps copies
// of them to the window and to the panes' least sizes (CalendarLayout), so
// a window made small and large again shows the sizes chosen.
//
// Three flags keep the window's own changes from acting as the user's:
// pubOnStartUp while code sets the month calendar's day, pubResizing while
// ResizeXs runs, pubLoadingCalendar while LoadDayViewEvents fills the views.

#include "calendar/PerformanceStrip.h"
#include "calendar/TaskListPrintSetup.h"
#include "calendar/TimeGridPrintSetup.h"
#include "platform/db/ChangeStamp.h"
#include "services/DayNumber.h"
#include "services/ToldOnce.h"
#include "services/UnsureAction.h"
#include "services/cWindow.h"
#include "ui/WindowRegistration.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>

class CalendarViewHandlers;
class DayView;
class MonthCalendar;
class MultiDayView;
class PredictionPatternKeep;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSplitter;
class QStackedWidget;
class QTabBar;
class QToolButton;
class TaskListView;
class TimeGridView;

class frmCalendar : public QWidget, public cWindowClient {
    Q_OBJECT
public:
    explicit frmCalendar(QWidget* parent = nullptr);
    ~frmCalendar() override;

    // The month block's height the user chose, in twips, for the whole
    // program; each load sets it to 200 pixels.
    static double CalendarPaneHeight;

    // Window variables, with their values after load.
    QString pubTips;
    QString pubTipsPrintApps, pubTipsPrintTQ, pubTipsExport, pubTipsAddTask, pubTipsContribute, pubTipsYearBack,
        pubTips5YearBack, pubTipsYearNext, pubTips5YearNext, pubTipsToday, pubTipsOptions, pubTipsAppOptions,
        pubTipsShowFilterList, pubTipsFilterCalendar;
    short pubCurView = 1;  // 1 day view, 2 column view, 3 week view
    bool pubLoadingCalendar = false;
    // Set by the View menu's opener before the window shows: every resize
    // then reloads the views.
    bool pubLoadEventsOnStartUp = false;
    bool pubResizing = false;
    qint32 pubIndex = 0;
    bool pubMadeChange = false;
    bool pubOnStartUp = false;
    // Margins in twips: 10 pixels.
    short intMarginH = 0;
    short intMarginV = 0;
    // The panes' working sizes in twips, as the last layout left them.
    double sngViewSize = 0;
    double sngTaskSize = 0;
    double sngCalendarSize = 0;
    qint32 pubDragType = 0;
    qint32 pubPastDueEventColor = 0;
    qint32 pubEventExistsColor = 0;
    short pubTaskSortColumn = 6;  // 4 priority, 5 task, 6 date
    short pubSortDirection = 2;   // 1 descending, 2 ascending

    // Lays out every pane for the window's size and shows the view of
    // pubCurView; a minimized window is left as it is.
    void ResizeXs();
    // Reloads the current view and the task list and gives the amount box
    // the routine's number characters.
    void Redraw() override;
    // Gives the amount box the routine's number characters.
    void RefreshValidator();
    void Unload() override { m_registration.Unload(); }
    // The refresh: fills the view of pubCurView and selects its tab, then
    // collects the task list and shows the export button when the routine
    // exports. It holds the routine open throughout, so every load of the
    // views, the predictions and the task list shares one connection.
    void LoadDayViewEvents();
    // The view loaders (CalendarViewLoader); each empties all three views.
    void LoadDayViewAppointments();
    void LoadColumnViewAppointments();
    void LoadWeekViewAppointments();
    // Set when the user types a new appointment into a view; every item a
    // loader or prediction considers clears it.
    bool pubAppAdded = false;

    // A click on view tab 1 to 3; ignored while the window lays out or
    // loads, other numbers change nothing.
    void TabClick(int tab);
    // The releases of the splitters, with the view pane's width and the
    // month block's height they leave, in pixels.
    void ViewSplitterReleased(int viewWidth);
    void MonthSplitterReleased(int monthBlockHeight);
    // What every selection handler does with the selected item's key: it
    // becomes the selected calendar item, and the strip shows it.
    void SelectCalendarItem(const QString& key);
    const PerformanceStrip& Strip() const { return m_strip; }
    // The filter-list button: the objectives dialog, and a redraw unless it
    // was cancelled.
    void ShowFilterList();

    // The task list. LoadCalendarTasks empties it and collects the tasks of
    // the calendar date (the week in the week view) into the sort list;
    // LoadTasksFromSortList shows them in the order of pubTaskSortColumn
    // and pubSortDirection, and a header click sorts them again.
    void LoadCalendarTasks();
    void LoadTasksFromSortList();

    // The calendar among the main window's children. Without start-up
    // contents (the View menu) every resize reloads it; with them (the
    // routine's start-up) it shows that view and is redrawn once.
    static frmCalendar* Open(std::optional<short> startUpContents);
    // The open calendar, if any.
    static frmCalendar* Current();
    // Fills the main window's View menu and start-up entry and the coach's
    // calendar steps where they are empty.
    static void InstallOpeners();

    // The window's controls, named as the program names them.
    QWidget* picBtnBar = nullptr;
    QWidget* picPerformanceTracking = nullptr;
    QLabel* lblPerformanceQuestion = nullptr;
    QLabel* lblGoal = nullptr;
    QLabel* lblGoalAmount = nullptr;
    QLabel* lblActual = nullptr;
    QLineEdit* txtActual = nullptr;
    QToolButton* btnContribute = nullptr;
    QWidget* picPrintBtn = nullptr;
    QToolButton* btnPrintApps = nullptr;
    QToolButton* btnPrintTQ = nullptr;
    QToolButton* btnExport = nullptr;
    QLabel* lblTitle = nullptr;
    DayView* ctDayView = nullptr;
    MultiDayView* ctMDayView = nullptr;
    MultiDayView* ctWeekView = nullptr;
    QTabBar* tstrpCalendar = nullptr;
    QToolButton* btnAppOptions = nullptr;
    QSplitter* imgVSplitter = nullptr;  // the view pane | the right column
    QWidget* picCurDateHeader = nullptr;
    QToolButton* btnYearBack = nullptr;
    QToolButton* btn5YearBack = nullptr;
    QToolButton* btnToday = nullptr;
    QToolButton* btn5YearNext = nullptr;
    QToolButton* btnYearNext = nullptr;
    MonthCalendar* ctCurDate = nullptr;
    QSplitter* imgHSplitter = nullptr;  // the month block | the task pane
    TaskListView* ctTaskView = nullptr;
    QWidget* picTaskEntry = nullptr;
    QLineEdit* txtTask = nullptr;
    QToolButton* btnAddTask = nullptr;
    QToolButton* btnShowInCalendar = nullptr;
    QCheckBox* chkFilter = nullptr;
    QToolButton* btnOptions = nullptr;

    // The view pane's and the month block's sizes as laid out, in pixels.
    int ViewPaneWidth() const;
    int MonthBlockHeight() const;
    // The view of pubCurView (the day view for any number but 2 and 3).
    TimeGridView* CurrentView() const;

    // --- The command buttons and the new-task box (frmCalendarCommands.cpp) ---
    // Each button's click runs the command of its name; the month calendar
    // takes the day a year button or Today sets, and its change reloads.
    void StepYears(int years);
    void GoToToday();
    // The month calendar's day changed: reloads unless pubOnStartUp.
    void CurrentDateChanged(DayNumber day);
    // The task typed into txtTask (Enter there, or btnAddTask).
    void AddTask();
    void Contribute();
    // The export window on the view, the filter and the date; the options
    // dialog on a page, every window refreshed unless it was cancelled.
    // Until their windows are part of the program the buttons are off.
    void Export();
    void Options(short page);
    // The set-up of the shown view's print; none for another pubCurView.
    std::optional<TimeGridPrintSetup> AppointmentsPrintSetup() const;
    TaskListPrintSetup TasksPrintSetup() const;
    void PrintAppointments();
    void PrintTasks();
    void ConnectCommands();

    // --- Busy days of the month calendar ---
    // The answer to the month calendar's request for the day colours of a
    // month (BusyDays), with the "Filter Calendar" box as it stands.
    void LoadDayInfo(int month, int year);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The least sizes, in pixels, at which each pane's texts read whole:
    // the shown view's and the right column's widths, the month block's and
    // the task pane's heights.
    struct PaneMinimums {
        int View = 0;
        int Side = 0;
        int MonthBlock = 0;
        int Tasks = 0;
    };
    PaneMinimums Minimums() const;
    // The width the view pane and the right column share, in pixels.
    int PanesAcross() const;
    void BuildControls();
    void LoadTexts();
    void ShowStrip();
    // The performance strip by its rule for the item of the key.
    void ShowStripFor(const QString& key);
    void PrepareTasksList();
    // Connects the reports of the three views to their handlers.
    void ConnectViewHandlers();
    void ConnectViewHandlers(TimeGridView* view, int kind);
    // The frame the window's state and size belong to: its sub-window in
    // the main window, or the window itself.
    QWidget* Frame() const;
    // Answers the month calendar's requests (the busy-days block).
    void ConnectBusyDays();
    // What the busy days were last answered for: the routine as it stood,
    // its busy-days preference, the filter box, the month and today. A redraw asks for them again
    // only when one of these has moved since, so a switch of view or a
    // step within the month does not colour the month again.
    struct BusyDaysAnswer {
        db::ChangeStamp Routine;
        bool Shown = false;
        bool Filter = false;
        int Month = 0;
        int Year = 0;
        DayNumber Today = 0;
        bool operator==(const BusyDaysAnswer&) const = default;
    };
    BusyDaysAnswer BusyDaysNow() const;
    // Whether another program holds the routine so that it cannot be read
    // now. Told once, in a plain message, until a refresh reads it again:
    // every refresh meanwhile keeps what the views show, without a box.
    bool RoutineInUseElsewhere();
    bool m_inUseTold = false;
    std::optional<BusyDaysAnswer> m_busyDaysAnswered;

    // The opening draws the view first. While Open runs, the task list and
    // the busy days the month calendar asks for wait, and the month's grid
    // stays hidden in the room it keeps; they come once the view has been
    // drawn (or at once where it is not on the screen), unless a redraw or
    // the month calendar's next request brings them first.
    bool m_opening = false;
    bool m_tasksWaiting = false;
    bool m_monthWaiting = false;
    std::optional<std::pair<int, int>> m_dayInfoWaiting;   // the month, the year
    QPointer<QWidget> m_firstFrameView;
    void FinishOpeningAfterFirstFrame();
    void FinishOpening();
    // The failures of files the opening's view told.
    ToldFailures m_openingTold;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // --- The task list's handlers (frmCalendarTasks.cpp) ---
    // Connects the task list's reports: set-up, selection, marks, sorting,
    // the occurrences menu and the drags.
    void ConnectTaskListHandlers();

    QStackedWidget* m_views = nullptr;
    QWidget* m_viewPane = nullptr;
    QWidget* m_rightColumn = nullptr;
    QWidget* m_monthBlock = nullptr;
    QWidget* m_taskPane = nullptr;
    PerformanceStrip m_strip;
    std::unique_ptr<CalendarViewHandlers> m_handlers;
    // The task box's stores told "perhaps", found out before the next.
    UnsureAction m_taskBoxTicket;
    // The recurring patterns the window's refreshes walk, kept while the
    // routine is not changed.
    std::unique_ptr<PredictionPatternKeep> m_patterns;
    // The shown view's least width at the last layout.
    int m_laidOutViewMinimum = 0;
    WindowRegistration m_registration{*this, *this};
};
