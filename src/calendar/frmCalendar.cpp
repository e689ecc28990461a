// The calendar window (frmCalendar.h).

#include "calendar/frmCalendar.h"

#include "calendar/BusyDays.h"
#include "calendar/CalendarCommands.h"
#include "calendar/CalendarLayout.h"
#include "calendar/CalendarViewHandlers.h"
#include "calendar/CalendarViewLoader.h"
#include "calendar/TaskListCollection.h"
#include "calendar/TaskListDisplay.h"
#include "calendar/frmObjShowInCalendar.h"
#include "calendar/ui/CalendarWindowViews.h"
#include "calendar/ui/DayView.h"
#include "ui/MonthCalendar.h"
#include "calendar/ui/MultiDayView.h"
#include "calendar/ui/TaskListView.h"
#include "engine/PredictionPatternKeep.h"
#include "engine/PredictionRefresh.h"
#include "ui/AmountValidator.h"
#include "services/CoachWindows.h"
#include "services/MainWindowParts.h"
#include "platform/db/Database.h"
#include "routine/OneOpening.h"
#include "routine/SortDatabase.h"
#include "routine/cRoutine.h"
#include "selection/cCurOcc.h"
#include "schema/RoutinePreferences.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"
#include "services/ToldOnce.h"
#include "services/TrappedSlot.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"
#include "ui/DialogSupport.h"
#include "ui/Background.h"
#include "ui/ChildWindow.h"
#include "ui/HelpKey.h"
#include "ui/IconService.h"
#include "ui/PlainText.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScopeGuard>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include <algorithm>

// In twips and shared by the windows of this class: MonthSplitterReleased writes it and ResizeXs
// lays the month block out from it. The constructor sets it back to 200 pixels, so a chosen height
// lasts as long as no new calendar is made.
double frmCalendar::CalendarPaneHeight = 200.0 * DialogSupport::TwipsPerPixel;

namespace {

constexpr int kMargin = CalendarLayout::MarginPixels;
// The icons of the bar across the top, in pixels.
constexpr int kBarIcon = 24;
// Twips per pixel: the margins and pane sizes are kept in twips.
constexpr int kTwips = DialogSupport::TwipsPerPixel;

QPointer<frmCalendar> s_open;

QToolButton* newButton(QWidget* parent, const char* name, const QString& icon, QStyle::StandardPixmap fallback)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    button->setIcon(IconService::instance().CommandIcon(icon, *parent->style(), fallback));
    return button;
}

QToolButton* newTextButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setAutoRaise(true);
    return button;
}

// The window's labels show the routine's own texts (the question of the
// performance strip, the goal amount), so none reads its text as markup.
QLabel* newLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A pane the splitters may make as small as the layout asks.
void letShrink(QWidget* pane)
{
    // With the Ignored policy the splitters disregard the pane's own size hints, so the limits
    // come from Minimums and the clamping in ResizeXs.
    pane->setMinimumSize(0, 0);
    pane->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

} // namespace

// The controls are built first because the later steps write to them: the texts go into labels and
// tabs, the date into ctCurDate and the starting values of m_strip into the performance strip.
frmCalendar::frmCalendar(QWidget* parent)
    : QWidget(parent)
    , m_patterns(std::make_unique<PredictionPatternKeep>())
{
    setObjectName(QStringLiteral("frmCalendar"));
    HelpKey::SetTopic(*this, QStringLiteral("Vantrel6/Using_the_Calendar.htm"));
    BuildControls();
    ConnectBusyDays();

    // 1. Registration with the window registry.
    m_registration.Register(QString::fromLatin1(ChildWindowKeys::Calendar), cWindow::DataWindow);
    // A later window takes this place over, which is why the closing steps clear it only when it
    // still names their own window.
    s_open = this;
    // A calendar on its way out is no longer the open one.
    m_registration.SetClosingSteps([this] {
        if (s_open == this)
            s_open = nullptr;
    });

    // 2. The panes' sizes and margins after load.
    intMarginH = short(kMargin * kTwips);
    intMarginV = short(kMargin * kTwips);
    // Starting values in twips. ResizeXs replaces the view and month sizes from the routine's
    // preference and CalendarPaneHeight, and works out the task size from the width left over.
    sngViewSize = 450.0 * kTwips;
    sngTaskSize = 250.0 * kTwips;
    sngCalendarSize = 200.0 * kTwips;
    CalendarPaneHeight = sngCalendarSize;
    // 3.
    pubTaskSortColumn = 6;
    pubSortDirection = 2;
    pubCurView = 1;
    pubMadeChange = false;
    // 4. and 5.
    Trap("frmCalendar - Form_Load", [this] { LoadTexts(); });
    pubEventExistsColor = 0x00FFC0C0;
    pubPastDueEventColor = 0x00C0C0FF;
    // 6. The month calendar on the calendar's date, without a reload.
    pubOnStartUp = true;
    ctCurDate->SetDay(ProgramState::current().CalendarCurrentDate);
    pubOnStartUp = false;
    ShowStrip();
    ConnectCommands();
}

frmCalendar::~frmCalendar() = default;

// Makes the widgets and nests them: the view pane, month block and task pane start without a
// parent and get one when they are added to a splitter. The signals are connected last, once the
// controls their handlers use exist. Translated texts are left to LoadTexts.
void frmCalendar::BuildControls()
{
    FillBackground(*this, WindowGrey());

    // The button bar: the strip, the print panel and the export button.
    picBtnBar = new QWidget(this);
    picBtnBar->setObjectName(QStringLiteral("picBtnBar"));
    FillBackground(*picBtnBar, Qt::white);
    auto* bar = new QHBoxLayout(picBtnBar);
    bar->setContentsMargins(kMargin, 2, kMargin, 2);

    picPerformanceTracking = new QWidget(picBtnBar);
    picPerformanceTracking->setObjectName(QStringLiteral("picPerformanceTracking"));
    // The question and the amounts on one row: the bar is one row of
    // controls high, never a band left empty while no item is tracked.
    auto* amounts = new QHBoxLayout(picPerformanceTracking);
    amounts->setContentsMargins(0, 0, 0, 0);
    lblPerformanceQuestion = newLabel(picPerformanceTracking, "lblPerformanceQuestion");
    QFont bold = lblPerformanceQuestion->font();
    bold.setBold(true);
    lblPerformanceQuestion->setFont(bold);
    lblGoal = newLabel(picPerformanceTracking, "lblGoal");
    lblGoalAmount = newLabel(picPerformanceTracking, "lblGoalAmount");
    lblGoalAmount->setMinimumWidth(60);
    lblActual = newLabel(picPerformanceTracking, "lblActual");
    txtActual = new QLineEdit(picPerformanceTracking);
    txtActual->setObjectName(QStringLiteral("txtActual"));
    txtActual->setMaximumWidth(100);
    // RefreshValidator casts the validator back to AmountValidator, so no other kind may be set on
    // this box.
    txtActual->setValidator(new AmountValidator(txtActual));
    lblActual->setBuddy(txtActual);
    btnContribute = newButton(picPerformanceTracking, "btnContribute", QStringLiteral("document-save"),
                              QStyle::SP_DialogApplyButton);
    amounts->addWidget(lblPerformanceQuestion);
    amounts->addSpacing(kMargin);
    amounts->addWidget(lblGoal);
    amounts->addWidget(lblGoalAmount);
    amounts->addSpacing(kMargin);
    amounts->addWidget(lblActual);
    amounts->addWidget(txtActual);
    amounts->addWidget(btnContribute);
    bar->addWidget(picPerformanceTracking);
    bar->addStretch(1);

    btnExport = newButton(picBtnBar, "btnExport", QStringLiteral("document-send"), QStyle::SP_ArrowRight);
    btnExport->setIconSize(QSize(kBarIcon, kBarIcon));
    bar->addWidget(btnExport);
    bar->addSpacing(6);
    picPrintBtn = new QWidget(picBtnBar);
    picPrintBtn->setObjectName(QStringLiteral("picPrintBtn"));
    FillBackground(*picPrintBtn, Qt::white);
    auto* print = new QHBoxLayout(picPrintBtn);
    print->setContentsMargins(0, 0, 0, 0);
    btnPrintApps = newButton(picPrintBtn, "btnPrintApps", QStringLiteral("document-print"), QStyle::SP_FileIcon);
    btnPrintTQ = newButton(picPrintBtn, "btnPrintTQ", QStringLiteral("document-print-preview"),
                           QStyle::SP_FileDialogDetailedView);
    for (QToolButton* button : {btnPrintApps, btnPrintTQ}) {
        button->setIconSize(QSize(kBarIcon, kBarIcon));
        print->addWidget(button);
    }
    bar->addWidget(picPrintBtn);
    // The tallest control plus the 2 pixels of margin above and below it. A fixed height is also
    // the minimum height, which ResizeXs reads to work out the room for the panes, even before the
    // bar itself has been laid out.
    picBtnBar->setFixedHeight(std::max({txtActual->sizeHint().height(), btnPrintApps->sizeHint().height(),
                                        lblPerformanceQuestion->sizeHint().height()})
                              + 4);

    // The view pane: the title, the three views, the tabs.
    m_viewPane = new QWidget;
    m_viewPane->setObjectName(QStringLiteral("viewPane"));
    auto* viewColumn = new QVBoxLayout(m_viewPane);
    viewColumn->setContentsMargins(0, 0, 0, 0);
    viewColumn->setSpacing(0);
    lblTitle = newLabel(m_viewPane, "lblTitle");
    QFont title = lblTitle->font();
    title.setBold(true);
    title.setPointSizeF(9.75);
    lblTitle->setFont(title);
    FillBackground(*lblTitle, QColor(0xAB, 0xAB, 0xAB));
    lblTitle->setFixedHeight(21);
    lblTitle->setContentsMargins(4, 0, 4, 0);
    viewColumn->addWidget(lblTitle);
    m_views = new QStackedWidget(m_viewPane);
    ctDayView = new DayView(m_views);
    ctDayView->setObjectName(QStringLiteral("ctDayView"));
    ctMDayView = new MultiDayView(MultiDayView::Mode::Columns, m_views);
    ctMDayView->setObjectName(QStringLiteral("ctMDayView"));
    ctWeekView = new MultiDayView(MultiDayView::Mode::Days, m_views);
    ctWeekView->setObjectName(QStringLiteral("ctWeekView"));
    for (TimeGridView* view : {static_cast<TimeGridView*>(ctDayView), static_cast<TimeGridView*>(ctMDayView),
                               static_cast<TimeGridView*>(ctWeekView)}) {
        letShrink(view);
        m_views->addWidget(view);
    }
    letShrink(m_views);
    viewColumn->addWidget(m_views, 1);
    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(1);
    tstrpCalendar = new QTabBar(m_viewPane);
    tstrpCalendar->setObjectName(QStringLiteral("tstrpCalendar"));
    tstrpCalendar->setShape(QTabBar::RoundedSouth);
    tstrpCalendar->setExpanding(false);
    tstrpCalendar->setDrawBase(false);
    // Tab indexes 0 to 2 stand for pubCurView 1 to 3. The tabs are made without text, and
    // LoadTexts labels them by index.
    for (int i = 0; i < 3; ++i)
        tstrpCalendar->addTab(QString());
    btnAppOptions = newButton(m_viewPane, "btnAppOptions", QStringLiteral("preferences-system"),
                              QStyle::SP_FileDialogListView);
    tabs->addWidget(tstrpCalendar, 1, Qt::AlignLeft);
    tabs->addWidget(btnAppOptions);
    viewColumn->addLayout(tabs);

    // The month block: the date header with its five buttons, the month
    // calendar.
    m_monthBlock = new QWidget;
    m_monthBlock->setObjectName(QStringLiteral("monthBlock"));
    auto* month = new QVBoxLayout(m_monthBlock);
    month->setContentsMargins(0, 0, 0, 0);
    month->setSpacing(0);
    picCurDateHeader = new QWidget(m_monthBlock);
    picCurDateHeader->setObjectName(QStringLiteral("picCurDateHeader"));
    FillBackground(*picCurDateHeader, QColor(0xAB, 0xAB, 0xAB));
    picCurDateHeader->setFixedHeight(21);
    auto* header = new QHBoxLayout(picCurDateHeader);
    header->setContentsMargins(1, 1, 1, 1);
    header->setSpacing(1);
    btnYearBack = newTextButton(picCurDateHeader, "btnYearBack", QStringLiteral("<"));
    btn5YearBack = newTextButton(picCurDateHeader, "btn5YearBack", QStringLiteral("<<"));
    btnToday = newTextButton(picCurDateHeader, "btnToday", QString());
    btnToday->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    btn5YearNext = newTextButton(picCurDateHeader, "btn5YearNext", QStringLiteral(">>"));
    btnYearNext = newTextButton(picCurDateHeader, "btnYearNext", QStringLiteral(">"));
    for (QToolButton* button : {btnYearBack, btn5YearBack, btnToday, btn5YearNext, btnYearNext})
        header->addWidget(button);
    month->addWidget(picCurDateHeader);
    ctCurDate = new MonthCalendar(m_monthBlock);
    ctCurDate->setObjectName(QStringLiteral("ctCurDate"));
    letShrink(ctCurDate);
    // Hidden while the window opens, it keeps its room.
    QSizePolicy grid = ctCurDate->sizePolicy();
    grid.setRetainSizeWhenHidden(true);
    ctCurDate->setSizePolicy(grid);
    month->addWidget(ctCurDate, 1);
    letShrink(m_monthBlock);

    // The task pane: the task list, the new-task box, the bottom row.
    m_taskPane = new QWidget;
    m_taskPane->setObjectName(QStringLiteral("taskPane"));
    auto* tasks = new QVBoxLayout(m_taskPane);
    tasks->setContentsMargins(0, 0, 0, 0);
    tasks->setSpacing(0);
    ctTaskView = new TaskListView(m_taskPane);
    ctTaskView->setObjectName(QStringLiteral("ctTaskView"));
    letShrink(ctTaskView);
    tasks->addWidget(ctTaskView, 1);
    picTaskEntry = new QWidget(m_taskPane);
    picTaskEntry->setObjectName(QStringLiteral("picTaskEntry"));
    FillBackground(*picTaskEntry, Qt::white);
    auto* entry = new QHBoxLayout(picTaskEntry);
    entry->setContentsMargins(2, 1, 2, 1);
    txtTask = new QLineEdit(picTaskEntry);
    txtTask->setObjectName(QStringLiteral("txtTask"));
    txtTask->setMinimumWidth(7);
    btnAddTask = newButton(picTaskEntry, "btnAddTask", QStringLiteral("list-add"), QStyle::SP_FileDialogNewFolder);
    entry->addWidget(txtTask, 1);
    entry->addSpacing(2);
    entry->addWidget(btnAddTask);
    tasks->addWidget(picTaskEntry);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 1, 0, 0);
    btnShowInCalendar = newButton(m_taskPane, "btnShowInCalendar", QStringLiteral("view-filter"),
                                  QStyle::SP_FileDialogContentsView);
    chkFilter = new QCheckBox(m_taskPane);
    chkFilter->setObjectName(QStringLiteral("chkFilter"));
    btnOptions = newButton(m_taskPane, "btnOptions", QStringLiteral("preferences-system"),
                           QStyle::SP_FileDialogListView);
    bottom->addWidget(btnShowInCalendar);
    bottom->addSpacing(5);
    bottom->addWidget(chkFilter, 1);
    bottom->addWidget(btnOptions);
    tasks->addLayout(bottom);
    letShrink(m_taskPane);

    // The splitters.
    imgHSplitter = new QSplitter(Qt::Vertical);
    imgHSplitter->setObjectName(QStringLiteral("imgHSplitter"));
    imgHSplitter->setHandleWidth(kMargin);
    imgHSplitter->setChildrenCollapsible(false);
    // Only the bar moves during a drag; the panes follow at the release.
    imgHSplitter->setOpaqueResize(false);
    imgHSplitter->addWidget(m_monthBlock);
    imgHSplitter->addWidget(m_taskPane);
    m_rightColumn = imgHSplitter;
    letShrink(m_viewPane);
    letShrink(imgHSplitter);
    imgVSplitter = new QSplitter(Qt::Horizontal);
    imgVSplitter->setObjectName(QStringLiteral("imgVSplitter"));
    imgVSplitter->setHandleWidth(kMargin);
    imgVSplitter->setChildrenCollapsible(false);
    imgVSplitter->setOpaqueResize(false);
    imgVSplitter->addWidget(m_viewPane);
    imgVSplitter->addWidget(imgHSplitter);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(picBtnBar);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    body->addWidget(imgVSplitter, 1);
    page->addLayout(body, 1);

    // tabBarClicked comes from the user's clicks, so the setCurrentIndex in LoadDayViewEvents does
    // not lead back into TabClick. It reports -1 for a click beside the tabs, which becomes tab 0
    // and is turned away there.
    connect(tstrpCalendar, &QTabBar::tabBarClicked, this,
            TrappedSlot("frmCalendar - tstrpCalendar_Click", [this](int index) { TabClick(index + 1); }));
    // With opaque resizing off the signal comes at the release, and position is then the width of
    // the first pane. setSizes does not send it, so the ResizeXs that follows cannot call itself
    // through here.
    connect(imgVSplitter, &QSplitter::splitterMoved, this,
            TrappedSlot("frmCalendar - imgVSplitter_MouseUp", [this](int position, int) {
                ViewSplitterReleased(position);
            }));
    connect(imgHSplitter, &QSplitter::splitterMoved, this,
            TrappedSlot("frmCalendar - imgHSplitter_MouseUp", [this](int position, int) {
                MonthSplitterReleased(position);
            }));
    connect(ctCurDate, &MonthCalendar::dayChanged, this,
            TrappedSlot("frmCalendar - ctCurDate_Change", [this](DayNumber day) { CurrentDateChanged(day); }));
    ConnectViewHandlers();
    ConnectTaskListHandlers();
    connect(btnShowInCalendar, &QToolButton::clicked, this,
            TrappedSlot("frmCalendar - btnShowInCalendar_Click", [this] { ShowFilterList(); }));
    setFocusProxy(m_views);
}

// Fills the controls BuildControls made, so it runs after it. The tooltip table below points to
// the pubTips strings, which therefore have to be read before its loop, and the title is copied
// from the first tab, which has to have its text by then.
void frmCalendar::LoadTexts()
{
    cTranslator t;
    setWindowTitle(t.GetContents(QStringLiteral("frmCalendar.Caption")));
    // The date controls take whole month names and cut them where they are
    // short of room.
    const QString monthNames = t.GetContents(QStringLiteral("DateControl.MonthNames"));
    ctCurDate->setCalDayHeader(t.GetContents(QStringLiteral("DateControl.CalDayHeader")));
    ctCurDate->setMonthNames(monthNames);
    ctCurDate->setCalTodayText(t.GetContents(QStringLiteral("DateControl.CalTodayText")));
    const QString dayNames = t.GetContents(QStringLiteral("DateControl.DayNames"));
    for (TranslatableDateControl* view : {static_cast<TranslatableDateControl*>(ctDayView),
                                          static_cast<TranslatableDateControl*>(ctMDayView),
                                          static_cast<TranslatableDateControl*>(ctWeekView)}) {
        view->setDayNames(dayNames);
        view->setMonthNames(monthNames);
    }
    lblGoal->setText(t.GetContents(QStringLiteral("frmCalendar.lblGoal")));
    lblActual->setText(t.GetContents(QStringLiteral("frmCalendar.lblActual")));
    lblGoalAmount->setToolTip(t.GetContents(QStringLiteral("frmCalendar.lblGoalAmount.ToolTipText")));
    txtActual->setToolTip(t.GetContents(QStringLiteral("frmCalendar.txtActual.ToolTipText")));
    pubTipsContribute = t.GetContents(QStringLiteral("frmCalendar.btnContribute.ToolTipText"));
    pubTipsExport = t.GetContents(QStringLiteral("frmCalendar.btnExport.ToolTipText"));
    pubTipsPrintApps = t.GetTranslatedContents(QStringLiteral("frmCalendar.btnPrintApps.ToolTipText"));
    pubTipsPrintTQ = t.GetTranslatedContents(QStringLiteral("frmCalendar.btnPrintTQ.ToolTipText"));
    pubTipsAddTask = t.GetTranslatedContents(QStringLiteral("frmCalendar.btnAddTask.ToolTipText"));
    pubTipsYearNext = t.GetContents(QStringLiteral("frmCalendar.btnYearNext.ToolTipText"));
    pubTips5YearNext = t.GetContents(QStringLiteral("frmCalendar.btn5YearNext.ToolTipText"));
    pubTipsYearBack = t.GetTranslatedContents(QStringLiteral("frmCalendar.btnYearBack.ToolTipText"));
    pubTips5YearBack = t.GetTranslatedContents(QStringLiteral("frmCalendar.btn5YearBack.ToolTipText"));
    pubTipsToday = t.GetTranslatedContents(QStringLiteral("frmCalendar.btnToday.ToolTipText"));
    pubTipsAppOptions = t.GetTranslatedContents(QStringLiteral("frmCalendar.btnAppOptions.ToolTipText"));
    pubTipsOptions = t.GetTranslatedContents(QStringLiteral("frmCalendar.btnOptions.ToolTipText"));
    pubTipsShowFilterList = t.GetTranslatedContents(QStringLiteral("frmCalendar.btnShowInCalendar.ToolTipText"));
    pubTipsFilterCalendar = t.GetTranslatedContents(QStringLiteral("frmCalendar.chkFilter.ToolTipText"));
    // Qt shows each control's own tip; the texts stay in the window's
    // variables for the callers that read them.
    const std::pair<QWidget*, const QString*> tips[] = {
        {btnContribute, &pubTipsContribute}, {btnExport, &pubTipsExport},
        {btnPrintApps, &pubTipsPrintApps},   {btnPrintTQ, &pubTipsPrintTQ},
        {btnAddTask, &pubTipsAddTask},       {btnYearNext, &pubTipsYearNext},
        {btn5YearNext, &pubTips5YearNext},   {btnYearBack, &pubTipsYearBack},
        {btn5YearBack, &pubTips5YearBack},   {btnToday, &pubTipsToday},
        {btnAppOptions, &pubTipsAppOptions}, {btnOptions, &pubTipsOptions},
        {btnShowInCalendar, &pubTipsShowFilterList}, {chkFilter, &pubTipsFilterCalendar},
    };
    for (const auto& [control, text] : tips)
        PlainText::SetTip(*control, *text);
    // The view tabs, the filter box, the Today button and the title.
    tstrpCalendar->setTabText(0, t.GetContents(QStringLiteral("frmCal.DayView")));
    tstrpCalendar->setTabText(1, t.GetContents(QStringLiteral("frmCal.ColumnView")));
    tstrpCalendar->setTabText(2, t.GetContents(QStringLiteral("frmCal.WeekView")));
    chkFilter->setText(t.GetContents(QStringLiteral("frmCalendar.chkFilter")));
    btnToday->setText(t.GetContents(QStringLiteral("DateControl.CalTodayText")));
    lblTitle->setText(tstrpCalendar->tabText(0));
}

// Clears the list and sets up its six columns again: four of 20 pixels, the task, and the date at
// 80. The task column starts at the list's width less 240 but at least 80, so a list of 500 gives
// 260 and one of 200 gives 80. The indexes AddColumn returns are used at the end to name the tick
// column and the one that fills the width.
void frmCalendar::PrepareTasksList()
{
    Trap("frmCalendar - PrepareTasksList", [this] {
        cTranslator t;
        ctTaskView->RemoveAllRows();
        ctTaskView->RemoveAllColumns();
        const int tick = ctTaskView->AddColumn(QString(), 20, true, CalendarPicture::StatusHeader);
        ctTaskView->AddColumn(QString(), 20, true, CalendarPicture::OccurrenceHeader);
        ctTaskView->AddColumn(QString(), 20, true, CalendarPicture::PerformanceHeader);
        ctTaskView->AddColumn(t.GetContents(QStringLiteral("frmCalendar.ctTaskView.Priority")), 20, true,
                              CalendarPicture::None);
        const int width = ctTaskView->ListWidth();
        const int task = ctTaskView->AddColumn(CalendarCommands::TaskTerm(),
                                               width < 240 ? 80 : width - 240, false, CalendarPicture::None);
        ctTaskView->AddColumn(t.GetContents(QStringLiteral("frmCalendar.ctTaskView.Date")), 80, false,
                              CalendarPicture::None);
        ctTaskView->SetTickColumn(tick);
        ctTaskView->SetFillColumn(task, CalendarLayout::NarrowTaskColumnPixels);
    });
}

// First half of a task refresh: it empties the shown rows and has TaskListCollection gather the
// tasks of the period given by the current view, the calendar's date and today. The rows come back
// with LoadTasksFromSortList, so the two are called as a pair, in this order.
void frmCalendar::LoadCalendarTasks()
{
    const ProgramState& state = ProgramState::current();
    ctTaskView->RemoveAllRows();
    TaskListSettings settings = ctTaskView->Settings();
    settings.Title = TaskListCollection::Title();
    ctTaskView->SetSettings(settings);
    TaskListCollection::LoadCalendarTasks(
        TaskListCollection::Period::Of(pubCurView, state.CalendarCurrentDate, state.TodayDate),
        chkFilter->isChecked());
}

// Shows the gathered tasks, sorted by pubTaskSortColumn and pubSortDirection. The loss of the sort
// file is checked twice: before drawing, to skip a draw from a lost file, and after, to catch a
// loss during it. The second attempt is not checked again, so there is at most one rebuild.
void frmCalendar::LoadTasksFromSortList()
{
    TaskListDisplay::Settings settings;
    settings.SortColumn = pubTaskSortColumn;
    settings.Direction = pubSortDirection;
    settings.NotesColour = OpenRoutinePreferences().TaskListNotesColor;
    settings.SecondLineFontPoints = lblPerformanceQuestion->font().pointSizeF();
    if (!SortDatabase::Lost(false))
        TaskListDisplay::LoadTasksFromSortList(*ctTaskView, settings);
    // The sort file failed under the list: it is built again, in memory,
    // from what the routine holds. Nothing is told; the user's items are
    // not in that file.
    if (SortDatabase::Lost(false)) {
        LoadCalendarTasks();
        TaskListDisplay::LoadTasksFromSortList(*ctTaskView, settings);
    }
    ctTaskView->SelectKeptRow();
}

void frmCalendar::keyPressEvent(QKeyEvent* event)
{
    QWidget::keyPressEvent(event);
}

// The widget whose size and state count for the window: the MDI sub-window when the calendar
// stands in one, else the calendar itself. The const_cast lets this const method answer a widget
// that resizeEvent may resize.
QWidget* frmCalendar::Frame() const
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        return sub;
    return const_cast<frmCalendar*>(this);
}

// A frame that is too small is enlarged and the method returns; the resize brings a new event,
// which then lays the panes out. While pubLoadEventsOnStartUp is set, the events are loaded from
// here too, so a window opened without start-up contents gets its data by being resized as it is
// shown.
void frmCalendar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Trap("frmCalendar - Form_Resize", [this] {
        QWidget* frame = Frame();
        const Qt::WindowStates state = frame->windowState();
        if (!(state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
            const QSize twips(frame->width() * kTwips, frame->height() * kTwips);
            const QSize normal = CalendarLayout::NormalWindowTwips(twips);
            // Compared in twips. If kTwips is 15, a wanted width of 4510 becomes (4510 + 14) / 15
            // = 301 pixels, or 4515 twips, where 300 pixels would fall short and ask for another
            // resize.
            if (normal != twips) {
                // Rounded up, so the raised side holds the whole minimum.
                frame->resize((normal.width() + kTwips - 1) / kTwips, (normal.height() + kTwips - 1) / kTwips);
                return;  // the new size comes back here
            }
        }
        ResizeXs();
        if (pubLoadEventsOnStartUp)
            LoadDayViewEvents();
    });
}

// Lays the panes out from two wishes, the routine's preferred view width and CalendarPaneHeight,
// each fitted to the window and to Minimums. The wishes themselves stay untouched, so a window
// made narrow and then wide again returns to the chosen sizes. pubResizing turns away tab clicks
// and keeps LoadDayViewEvents from calling back in meanwhile.
void frmCalendar::ResizeXs()
{
    pubResizing = true;
    const double preferred = cRoutine::instance().PreferredCalendarSize;
    sngViewSize = preferred;
    sngCalendarSize = CalendarPaneHeight;
    if (!(Frame()->windowState() & Qt::WindowMinimized)) {
        TimeGridView* shown = CurrentView();
        m_views->setCurrentWidget(shown);
        shown->setEnabled(true);

        const PaneMinimums least = Minimums();
        // Kept for LoadDayViewEvents, which lays out again when the view's least width no longer
        // equals it.
        m_laidOutViewMinimum = least.View;
        const int across = PanesAcross();
        const int view = CalendarLayout::ViewWidth(preferred, across, least.View, least.Side);
        // The splitters may not have their new size yet while a window
        // shows: their room comes from the window's.
        const int down = height() - picBtnBar->minimumHeight() - 2 * kMargin - imgHSplitter->handleWidth();
        const int block = CalendarLayout::MonthBlockHeight(CalendarPaneHeight, down, least.MonthBlock, least.Tasks);
        sngViewSize = double(view) * kTwips;
        sngCalendarSize = double(block) * kTwips;
        imgVSplitter->setSizes({view, std::max(across - view, 0)});
        sngTaskSize = double(std::max(across - view, 0)) * kTwips;
        imgHSplitter->setSizes({block, std::max(down - block, 0)});

        ctCurDate->SetWideDisplay(MonthCalendar::IsWideWidth(std::max(across - view, 0)));
    }
    pubResizing = false;
}

// Taken from the window's width, not from the splitter, which may not have been resized yet when
// this is called.
int frmCalendar::PanesAcross() const
{
    return width() - 2 * kMargin - imgVSplitter->handleWidth();
}

// The least sizes in pixels that the panes need. View depends on the view shown, so a change of
// tab can change it; Side is the widest need of the four parts that stand one above the other in
// the right column.
frmCalendar::PaneMinimums frmCalendar::Minimums() const
{
    PaneMinimums least;
    least.View = CurrentView()->ReadableWidth();
    // The month calendar with its title and buttons, the task list's columns
    // and the new-task box with its button.
    const QSize month = ctCurDate->minimumSizeHint();
    least.Side = std::max({month.width(), picCurDateHeader->minimumSizeHint().width(), ctTaskView->ReadableWidth(),
                           picTaskEntry->minimumSizeHint().width()});
    least.MonthBlock = picCurDateHeader->height() + month.height();
    // The column headers and three rows of tasks over the new-task box and
    // the bottom row.
    const int rows = ctTaskView->header()->sizeHint().height() + 3 * (ctTaskView->fontMetrics().height() + 6);
    least.Tasks = rows + picTaskEntry->minimumSizeHint().height() + chkFilter->sizeHint().height() + 1;
    return least;
}

int frmCalendar::ViewPaneWidth() const
{
    return imgVSplitter->sizes().value(0);
}

int frmCalendar::MonthBlockHeight() const
{
    return imgHSplitter->sizes().value(0);
}

// Any value other than 2 and 3 means the day view, here as in LoadDayViewEvents, so the view shown
// and the view loaded agree; keep the two switches alike.
TimeGridView* frmCalendar::CurrentView() const
{
    switch (pubCurView) {
    case 2: return ctMDayView;
    case 3: return ctWeekView;
    default: return ctDayView;
    }
}

// The width has to reach PreferredCalendarSize before ResizeXs, because that is where ResizeXs
// takes it from; otherwise the bar would jump back to its old place. StoredViewWidth gets the room
// and the minimums as well, and its answer, in twips, is what the routine keeps.
void frmCalendar::ViewSplitterReleased(int viewWidth)
{
    const PaneMinimums least = Minimums();
    const int across = PanesAcross();
    const double stored = CalendarLayout::StoredViewWidth(viewWidth, across, least.View, least.Side);
    sngViewSize = stored;
    cRoutine& routine = cRoutine::instance();
    routine.PreferredCalendarSize = float(stored);
    // Reports its own failure; the layout follows in any case.
    routine.SavePreferredSizes();
    ResizeXs();
}

void frmCalendar::MonthSplitterReleased(int monthBlockHeight)
{
    // Kept as chosen; only the layout's copy is clamped to the window.
    sngCalendarSize = double(monthBlockHeight) * kTwips;
    // ResizeXs reads this value, so it is set first. Unlike the view's width, it is not saved with
    // the routine here.
    CalendarPaneHeight = sngCalendarSize;
    ResizeXs();
}

// Turned away while panes are being laid out or a view is being loaded. The layout comes before
// the data: ResizeXs brings the chosen view to the front of the stack, then Redraw fills it.
void frmCalendar::TabClick(int tab)
{
    if (pubResizing || pubLoadingCalendar)
        return;
    if (tab < 1 || tab > 3)
        return;
    pubCurView = short(tab);
    ResizeXs();
    Redraw();
}

// Reloads what the window shows. The opening is taken before the lock test, which shares it, and
// held to the end, so that the nested LoadDayViewEvents works within it. If the file is locked
// elsewhere, the window keeps what it showed.
void frmCalendar::Redraw()
{
    // The view, the task list and the busy days share one opening of the
    // routine and walk one read of the patterns.
    const OneOpening routine(OpenRoutinePort::current().FileName());
    if (RoutineInUseElsewhere())
        return;
    const PredictionRefresh refresh(*m_patterns);
    LoadDayViewEvents();
    // The busy days follow the data and the filter.
    if (m_busyDaysAnswered != BusyDaysNow())
        ctCurDate->RequestDayInfo();
    RefreshValidator();
}

void frmCalendar::RefreshValidator()
{
    // validator() answers a pointer to const, hence the const_cast; the static_cast relies on
    // BuildControls having set an AmountValidator. The validator object stays in place and just
    // its characters are replaced.
    auto* validator = static_cast<AmountValidator*>(const_cast<QValidator*>(txtActual->validator()));
    validator->SetChars(AmountChars::OfOpenRoutine());
}

// Loads the shown view, then the task list, then adapts what depends on them. It is called alone
// as well as from Redraw, which is why it takes the opening, the lock test and the pattern refresh
// itself. While the window opens, the task list is left to FinishOpening.
void frmCalendar::LoadDayViewEvents()
{
    // Closed last, after the task list: one transaction for the refresh.
    const OneOpening routine(OpenRoutinePort::current().FileName());
    if (RoutineInUseElsewhere())
        return;
    const PredictionRefresh refresh(*m_patterns);
    // TabClick does nothing as long as this stands, so a click cannot change the view in the
    // middle of its load.
    pubLoadingCalendar = true;
    {
        // A failure past the loaders' own handlers still lets the views
        // take the user's items again.
        const auto loaded = qScopeGuard([this] { pubLoadingCalendar = false; });
        switch (pubCurView) {
        case 2: LoadColumnViewAppointments(); break;
        case 3: LoadWeekViewAppointments(); break;
        default: LoadDayViewAppointments(); break;
        }
        tstrpCalendar->setCurrentIndex(std::clamp(int(pubCurView), 1, 3) - 1);
    }
    // The task list empties the sort list itself.
    m_tasksWaiting = m_opening;
    // During Open the mark stays up and FinishOpening loads the tasks after the first frame; at
    // other times they are loaded here at once.
    if (!m_tasksWaiting) {
        LoadCalendarTasks();
        LoadTasksFromSortList();
    }
    btnExport->setVisible(OpenRoutinePreferences().ExportOptions != 0);
    // The column view's lanes follow the objectives shown: its least width
    // may have changed with them.
    if (!pubResizing && CurrentView()->ReadableWidth() != m_laidOutViewMinimum)
        ResizeXs();
}

// The three methods from here on differ in the CalendarViewLoader function they call. Each hands
// over the title and all three views together, with the state of the filter box and pubAppAdded.
void frmCalendar::LoadDayViewAppointments()
{
    CalendarWindowViews views(*lblTitle, *ctDayView, *ctMDayView, *ctWeekView);
    CalendarViewLoader::LoadDayViewAppointments(views, chkFilter->isChecked(), pubAppAdded);
}

void frmCalendar::LoadColumnViewAppointments()
{
    CalendarWindowViews views(*lblTitle, *ctDayView, *ctMDayView, *ctWeekView);
    CalendarViewLoader::LoadColumnViewAppointments(views, chkFilter->isChecked(), pubAppAdded);
}

void frmCalendar::LoadWeekViewAppointments()
{
    CalendarWindowViews views(*lblTitle, *ctDayView, *ctMDayView, *ctWeekView);
    CalendarViewLoader::LoadWeekViewAppointments(views, chkFilter->isChecked(), pubAppAdded);
}

void frmCalendar::SelectCalendarItem(const QString& key)
{
    cCurOcc::instance().SetKey(key);
    ShowStripFor(key);
}

// PerformanceStripRule decides and writes into m_strip; ShowStrip then copies m_strip to the
// controls. The split lets the constructor show the strip before any item is selected.
void frmCalendar::ShowStripFor(const QString& key)
{
    PerformanceStripRule::Apply(key, OpenRoutinePort::current().FileName(), AmountChars::OfOpenRoutine(), m_strip);
    ShowStrip();
}

// Overwrites the entry box with m_strip.Actual, so an amount typed but not yet in m_strip is
// replaced by this call. The label, the box and the button of the entry are shown or hidden
// together.
void frmCalendar::ShowStrip()
{
    picPerformanceTracking->setVisible(m_strip.Visible);
    picPerformanceTracking->setEnabled(m_strip.Enabled);
    lblPerformanceQuestion->setText(m_strip.Question);
    lblGoalAmount->setText(m_strip.GoalAmount);
    lblActual->setVisible(m_strip.EntryShown);
    txtActual->setVisible(m_strip.EntryShown);
    btnContribute->setVisible(m_strip.EntryShown);
    txtActual->setText(m_strip.Actual);
}

void frmCalendar::ShowFilterList()
{
    frmObjShowInCalendar dialog(this);
    DialogSupport::RunModal(dialog);
    if (!dialog.pubWasCancelled)
        Redraw();
    btnShowInCalendar->update();
}

frmCalendar* frmCalendar::Current()
{
    return s_open.data();
}

// Opens in stages so that the view appears first. While m_opening is set, LoadDayViewEvents leaves
// the task list out and LoadDayInfo puts its request aside; FinishOpeningAfterFirstFrame then sees
// to what waits. Without start-up contents the view loads from the resize events of the first
// showing; with them the number given becomes pubCurView and the view is loaded here.
frmCalendar* frmCalendar::Open(std::optional<short> startUpContents)
{
    auto* window = new frmCalendar;
    // Set before the window is shown, because showing it brings the resize event that reads it.
    window->pubLoadEventsOnStartUp = !startUpContents.has_value();
    {
        // The view first; the task list and the month's grid after it is
        // drawn, the grid asking for its busy days as it is shown.
        window->m_opening = true;
        const auto opened = qScopeGuard([window] { window->m_opening = false; });
        const PredictionRefresh refresh(*window->m_patterns);
        window->m_monthWaiting = true;
        window->ctCurDate->hide();
        ChildWindow::Show(*window, true);
        if (startUpContents) {
            window->pubCurView = *startUpContents;
            window->ResizeXs();
            window->LoadDayViewEvents();
            window->RefreshValidator();
        }
    }
    window->setFocus();
    // Has to come after the block above: with m_opening still set, LoadDayInfo would just put the
    // busy days aside again.
    window->FinishOpeningAfterFirstFrame();
    return window;
}

// Runs FinishOpening once the view has been painted, or at once when the view is hidden or the
// window minimized. Two triggers are set, the paint filter and a timer of 500 milliseconds;
// whichever comes second finds nothing waiting.
void frmCalendar::FinishOpeningAfterFirstFrame()
{
    if (!m_tasksWaiting && !m_dayInfoWaiting && !m_monthWaiting)
        return;
    // The rest is the opening's own: a failure of the routine's file that
    // the view met is not told again by what follows it.
    m_openingTold = ToldThisTurn();
    QWidget* view = CurrentView();
    if (!view->isVisible() || (Frame()->windowState() & Qt::WindowMinimized)) {
        FinishOpening();
        return;
    }
    m_firstFrameView = view;
    view->installEventFilter(this);
    // Should the view not be drawn (covered, or its screen gone), the rest
    // comes all the same.
    QTimer::singleShot(500, this, TrappedSlot("frmCalendar - FinishOpening", [this] { FinishOpening(); }));
}

// The filter sees the paint event before the view does, so the rest is put off by a timer of 0,
// which fires after the paint has been handled. The filter is removed at the first paint, so later
// ones do not start another timer. The event itself goes on to the view.
bool frmCalendar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched == m_firstFrameView) {
        // Once this frame is on the screen.
        m_firstFrameView->removeEventFilter(this);
        m_firstFrameView.clear();
        QTimer::singleShot(0, this, TrappedSlot("frmCalendar - FinishOpening", [this] { FinishOpening(); }));
    }
    return QWidget::eventFilter(watched, event);
}

// May be called more than once, by the paint, by the timer or directly. Each waiting mark is taken
// with std::exchange before its work begins, so the work is done once, and a failure in one part
// does not make a later call repeat it.
void frmCalendar::FinishOpening()
{
    if (m_firstFrameView) {
        m_firstFrameView->removeEventFilter(this);
        m_firstFrameView.clear();
    }
    if (!m_tasksWaiting && !m_dayInfoWaiting && !m_monthWaiting)
        return;
    CountAsToldThisTurn(std::exchange(m_openingTold, {}));
    const OneOpening routine(OpenRoutinePort::current().FileName());
    const PredictionRefresh refresh(*m_patterns);
    if (std::exchange(m_tasksWaiting, false)) {
        LoadCalendarTasks();
        LoadTasksFromSortList();
    }
    // Shown, the grid asks for its busy days unless it has asked already.
    if (std::exchange(m_monthWaiting, false))
        ctCurDate->show();
    // Read after the month calendar is shown: if showing it led to LoadDayInfo, that call has
    // cleared the waiting request and the month is not loaded twice.
    if (const auto waiting = std::exchange(m_dayInfoWaiting, std::nullopt))
        LoadDayInfo(waiting->first, waiting->second);
}

// Fills three slots through which other parts open the calendar or move it to a day without
// knowing this class. A slot that is already filled is left alone, so a second call changes
// nothing.
void frmCalendar::InstallOpeners()
{
    auto& opener = MainWindowParts::current().ChildWindows[QString::fromLatin1(ChildWindowKeys::Calendar)];
    if (!opener)
        opener = [](std::optional<short> startUpContents) {
            Trap("frmCalendar - Form_Load", [&] { Open(startUpContents); });
        };
    CoachWindows& coach = CoachWindows::current();
    if (!coach.ShowCalendar)
        coach.ShowCalendar = [] {
            Trap("frmCalendar - Form_Load", [] {
                frmCalendar* window = new frmCalendar;
                ChildWindow::Show(*window, true);
            });
        };
    if (!coach.CalendarShowDay)
        coach.CalendarShowDay = [] {
            frmCalendar* window = Current();
            if (!window)
                return;
            Trap("frmCalendar - ctCurDate_Change", [window] {
                // The flag covers the date change, as in the constructor, and a single Redraw
                // follows for the new date. With no calendar open there is nothing to do.
                window->pubOnStartUp = true;
                window->ctCurDate->SetDay(ProgramState::current().CalendarCurrentDate);
                window->pubOnStartUp = false;
                window->Redraw();
            });
        };
}

// --- Busy days of the month calendar ---

void frmCalendar::ConnectBusyDays()
{
    connect(ctCurDate, &MonthCalendar::dayInfoRequested, this,
            TrappedSlot(BusyDays::kTraceLabel, [this](int month, int year) { LoadDayInfo(month, year); }));
}

// Answers the month calendar's request. While the window opens, the request is put aside and a
// later one replaces it, so FinishOpening answers the last month asked for.
void frmCalendar::LoadDayInfo(int month, int year)
{
    if (m_opening) {
        m_dayInfoWaiting = {month, year};
        return;
    }
    m_dayInfoWaiting.reset();
    if (RoutineInUseElsewhere())
        return;
    const PredictionRefresh refresh(*m_patterns);
    // Cleared first, so that a failure leaves no answer on record and the next Redraw asks again.
    m_busyDaysAnswered.reset();
    // Taken before the answer: a change made meanwhile asks again.
    const BusyDaysAnswer now = BusyDaysNow();
    // The answer goes on record only when BusyDays reports true and the month is the one on show;
    // a request for another month leaves the record empty.
    if (BusyDays::LoadDayInfo(*ctCurDate, month, year, chkFilter->isChecked(),
                              {pubEventExistsColor, pubPastDueEventColor})
        && month == now.Month && year == now.Year)
        m_busyDaysAnswered = now;
}

// Gathers what the busy days depend on: the change stamp of the routine's file, the preference,
// the filter, the month on show and today's date. Redraw compares it with the record of the last
// answer and asks again if the two differ.
frmCalendar::BusyDaysAnswer frmCalendar::BusyDaysNow() const
{
    BusyDaysAnswer now;
    try {
        db::Database routine = db::Database::open(OpenRoutinePort::current().FileName());
        now.Routine = db::ChangeStampOf(routine);
    } catch (...) {
        // Left unknown, so the month is asked for again: that answer reads
        // the routine too, and reports the failure under its own label.
    }
    now.Shown = OpenRoutinePreferences().ShowBusyDays;
    now.Filter = chkFilter->isChecked();
    now.Month = ctCurDate->Month();
    now.Year = ctCurDate->Year();
    now.Today = ProgramState::current().TodayDate;
    return now;
}

// Tests by opening the file and letting it go again. Only a lock counts as in use; other database
// errors answer false, so that the loaders go on and report them. An empty file name also answers
// false.
bool frmCalendar::RoutineInUseElsewhere()
{
    const QString file = OpenRoutinePort::current().FileName();
    if (file.isEmpty())
        return false;
    try {
        // Shares the refresh's own opening when it is held.
        const db::Database routine = db::Database::open(file);
    } catch (const db::DbError& e) {
        // Any other failure is the loaders' to report, under their labels.
        if (e.number() != db::ErrLocked)
            return false;
        // The message comes once for a run of locked attempts, since each refresh tests again; the
        // mark is taken down after a successful opening, so a later lock is told anew.
        if (!std::exchange(m_inUseTold, true)) {
            cTranslator t;
            modFuncs::ShowErrorMessage(t.GetContents(QStringLiteral("frmCalendar.RoutineInUseMsg")).arg(file),
                                       t.GetContents(QStringLiteral("frmCalendar.RoutineInUseTitle")));
        }
        return true;
    }
    m_inUseTold = false;
    return false;
}
