#include "mainwindow/mdiMain.h"

#include "editors/frmEnhancement.h"
#include "editors/frmEvent.h"
#include "editors/frmGoal.h"
#include "editors/frmOccurrence.h"
#include "editors/frmRecurrence.h"
#include "items/cMonthly.h"
#include "items/ContributionDialogPort.h"
#include "items/EnhancementEditorPort.h"
#include "items/cWeekly.h"
#include "items/frmContribution.h"
#include "calendar/frmCalendar.h"
#include "listview/frmListView.h"
#include "reports/frmReport.h"
#include "items/frmMonth.h"
#include "items/frmPriority.h"
#include "items/frmWeek.h"
#include "items/GoalEditorPort.h"
#include "items/ItemViewerPort.h"
#include "items/PerformanceGraphPort.h"
#include "items/EventEditorPort.h"
#include "items/OccurrenceEditorPort.h"
#include "items/RecurrenceEditorPort.h"
#include "ui/HelpKey.h"
#include "mainwindow/ui/OccurrencesPopup.h"
#include "platform/AppError.h"
#include "platform/ColorPickerPort.h"
#include "platform/DiskSpacePort.h"
#include "platform/FeedbackPort.h"
#include "platform/FolderPickerPort.h"
#include "platform/FileDialogPort.h"
#include "platform/FontPort.h"
#include "platform/MediaTestPort.h"
#include "platform/PicturePort.h"
#include "platform/MessagePort.h"
#include "platform/RandomSource.h"
#include "platform/ShellPort.h"
#include "platform/SpellPort.h"
#include "reports/frmPerformanceTracking.h"
#include "reports/frmViewer.h"
#include "review/DRManagerPort.h"
#include "review/frmDRManager.h"
#include "review/frmSupportWizard.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "routine/frmGlobalSettings.h"
#include "routine/frmPassword.h"
#include "routine/frmRtnManager.h"
#include "routine/frmRtnSetup.h"
#include "routine/MotivationalImages.h"
#include "routine/OpenRoutine.h"
#include "routine/PasswordPromptPort.h"
#include "routine/SettingsEditorPort.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/cWindow.h"
#include "services/frmAbout.h"
#include "services/Goal.h"
#include "services/modFuncs.h"
#include "services/LostCommitReport.h"
#include "services/OpenRoutinePort.h"
#include "services/PriorityDialogPort.h"
#include "services/ui/DialogSupport.h"
#include "ui/IconService.h"
#include "ui/ModalDialogPort.h"
#include "ui/QtFileDialogPort.h"
#include "ui/QtMediaTestPort.h"
#include "ui/QtPicturePort.h"
#include "ui/frmSpellCheck.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLockFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

mdiMain* g_mainWindow = nullptr;

// The font progress bar runs in the status bar's place while the fonts are
// read; the status bar comes back when they are.
class FontProgress : public Goal::FontLoadProgress {
public:
    FontProgress(QProgressBar& progress, QStatusBar& status)
        : m_progress(progress)
        , m_status(status)
    {
    }
    void begin(int maximum) override
    {
        m_status.hide();
        m_progress.setRange(0, std::max(0, maximum));
        m_progress.setValue(0);
        m_progress.show();
    }
    void step(int value) override { m_progress.setValue(value); }
    void end() override
    {
        m_progress.hide();
        m_status.show();
    }

private:
    QProgressBar& m_progress;
    QStatusBar& m_status;
};

} // namespace

mdiMain::mdiMain(QWidget* parent)
    : QMainWindow(parent)
    , bShowTree(ProgramState::current().Panels.ShowTree)
    , intListBarSize(ProgramState::current().Panels.ListBarSize)
    , intTreeViewSize(ProgramState::current().Panels.TreeViewSize)
{
    g_mainWindow = this;
    m_previousPort = MainWindowPort::install(this);
    m_previousFileChooser = RoutineFileChooserPort::install(this);
    // The registries the windows add themselves to at start-up, which the
    // commands and the coach pane read from here on.
    if (!MainWindowParts::installed())
        MainWindowParts::install(&m_parts);
    if (!CoachWindows::installed())
        CoachWindows::install(&m_coachWindows);

    // The program's own icon, which every window without one of its own
    // (all of them) shows.
    IconService::LoadProgramPictures();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/vantrel.svg")));
    setObjectName(QStringLiteral("mdiMain"));
    // F1 opens the topic of the window the user works in; the main
    // window's own is the main screen's.
    HelpKey::Install(*this);
    HelpKey::SetTopic(*this, QStringLiteral("Vantrel6/Vantrel_Main_Screen.htm"));

    // The side panel and the client area share a splitter; the font
    // progress bar stands below them while the status bar is hidden.
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    imgTVSplitter = new QSplitter(Qt::Horizontal, central);
    imgTVSplitter->setObjectName(QStringLiteral("imgTVSplitter"));
    mdiArea = new QMdiArea(imgTVSplitter);
    mdiArea->setBackground(QColor(0xc8, 0xc8, 0xc8));
    // The panel's bounds decide how much of the window the client area
    // keeps, down to a sliver in a narrow window.
    mdiArea->setMinimumWidth(1);
    buildSidePanel();
    imgTVSplitter->addWidget(picMain);
    imgTVSplitter->addWidget(mdiArea);
    imgTVSplitter->setStretchFactor(0, 0);
    imgTVSplitter->setStretchFactor(1, 1);
    imgTVSplitter->setCollapsible(0, false);
    imgTVSplitter->setCollapsible(1, false);
    column->addWidget(imgTVSplitter, 1);
    pbrFonts = new QProgressBar(central);
    pbrFonts->setObjectName(QStringLiteral("pbrFonts"));
    pbrFonts->hide();
    column->addWidget(pbrFonts);
    setCentralWidget(central);
    connect(mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) { activeChildChanged(sub); });

    buildMenus();
    buildToolbar();

    // Four panels: the two labels (keyed "name" and "logindays") and the
    // two values the routine fills; the pairs stand apart.
    sbrName = new QLabel(this);
    sbrName->setObjectName(QStringLiteral("name"));
    sbrNameValue = new QLabel(this);
    sbrLoginDays = new QLabel(this);
    sbrLoginDays->setObjectName(QStringLiteral("logindays"));
    sbrLoginDaysValue = new QLabel(this);
    sbrNameValue->setContentsMargins(0, 0, 12, 0);
    sbrLoginDays->setContentsMargins(12, 0, 0, 0);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    statusBar()->setObjectName(QStringLiteral("sbrMain"));
    for (QWidget* panel : std::initializer_list<QWidget*>{sbrName, sbrNameValue, divider, sbrLoginDays, sbrLoginDaysValue})
        statusBar()->addWidget(panel);

    // The widths reach the routine once the layout has settled, not at
    // every step of a resize.
    m_settle = new QTimer(this);
    m_settle->setSingleShot(true);
    m_settle->setInterval(400);
    connect(m_settle, &QTimer::timeout, this, [this] { Trap("mdiMain - ResizeXs", [this] { SettleLayout(); }); });

    setWindowTitle(QStringLiteral("Kestova Vantrel"));
    resize(1024, 720);
    // 7000 by 4000 twips at the least.
    setMinimumSize(7000 / twipsPerPixel(), 4000 / twipsPerPixel());
}

mdiMain::~mdiMain()
{
    m_settle->stop();
    // Child windows go first, each leaving the window registry.
    mdiArea->closeAllSubWindows();
    if (g_mainWindow == this)
        g_mainWindow = nullptr;
    MainWindowPort::install(m_previousPort);
    RoutineFileChooserPort::install(m_previousFileChooser);
    if (MainWindowParts::installed() == &m_parts)
        MainWindowParts::install(nullptr);
    if (CoachWindows::installed() == &m_coachWindows)
        CoachWindows::install(nullptr);
    if (m_mediaTest) {
        m_mediaTest->close();
        if (MediaTestPort::installed() == m_mediaTest.get())
            MediaTestPort::install(m_previousMediaTest);
    }
}

mdiMain* mdiMain::instance()
{
    return g_mainWindow;
}

void mdiMain::ShowChildWindow(QWidget* window, bool maximised)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The field the window gave the focus while it was hidden; asking the
    // window itself for the focus would take it away from that field.
    QWidget* first = window->focusWidget();
    if (mdiMain* main = instance()) {
        // The window keeps the size it gave itself, with the frame around it.
        const QSize wanted = window->size();
        QMdiSubWindow* sub = main->mdiArea->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        if (maximised) {
            sub->showMaximized();
        } else {
            sub->show();
            if (!sub->isMaximized())
                sub->resize(wanted + (sub->size() - window->size()));
        }
        main->mdiArea->setActiveSubWindow(sub);
    } else if (maximised) {
        window->showMaximized();
    } else {
        window->show();
    }
    window->activateWindow();
    (first ? first : window)->setFocus();
}

namespace {

// The open window of a kind among the main window's child windows, or
// among the program's windows when no main window runs.
template <typename Window>
Window* openWindow()
{
    QList<QWidget*> windows;
    if (mdiMain* main = mdiMain::instance()) {
        for (QMdiSubWindow* sub : main->mdiArea->subWindowList())
            windows << sub->widget();
    } else {
        windows = QApplication::topLevelWidgets();
    }
    for (QWidget* w : windows) {
        if (auto* found = qobject_cast<Window*>(w); found && found->isVisible())
            return found;
    }
    return nullptr;
}

// Brings an open window to the front, with the cursor where it was.
void bringToFront(QWidget& window)
{
    if (mdiMain* main = mdiMain::instance())
        main->mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window.parentWidget()));
    window.raise();
    window.activateWindow();
    if (QWidget* field = window.focusWidget())
        field->setFocus();
}

} // namespace

int mdiMain::TwipsPerPixel() const
{
    return DialogSupport::TwipsPerPixel;
}

bool mdiMain::IsImportViewerOpen() const
{
    return false;
}

void mdiMain::RedrawImportTree(bool)
{
}

void mdiMain::ShowRtnSetup()
{
    if (frmRtnSetup* open = openWindow<frmRtnSetup>()) {
        bringToFront(*open);
        return;
    }
    ShowChildWindow(new frmRtnSetup, true);
}

void mdiMain::activeChildChanged(QMdiSubWindow* sub)
{
    // The registry's current window follows the active child window.
    if (!sub)
        return;
    if (auto* client = dynamic_cast<cWindowClient*>(sub->widget()))
        cWindow::instance().MakeWindowCurrent(client->pubId);
}

QString mdiMain::InstanceLockPath()
{
    return Goal::GetCachePath() + QStringLiteral("Vantrel2008.lock");
}

QString mdiMain::StringsDatabaseProblem()
{
    try {
        cTranslator t;
        t.GetContents(QStringLiteral("mdiMain.Caption"));
        return QString();
    } catch (const AppError& e) {
        return e.description();
    }
}

QStringList mdiMain::MissingStartPorts()
{
    return MissingPorts<MessagePort, FeedbackPort, ShellPort, FontPort, FolderPickerPort, DiskSpacePort,
                        ColorPickerPort, PasswordPromptPort, WeekPicker, MonthPicker, ContributionDialogPort,
                        PriorityDialogPort, ItemViewerPort, GoalEditorPort, EnhancementEditorPort, EventEditorPort, OccurrenceEditorPort, RecurrenceEditorPort, MainWindowPort, RoutineFileChooserPort, OpenRoutinePort, ModalDialogPort,
                        RandomSource, SettingsEditorPort, DRManagerPort, PerformanceGraphPort, FileDialogPort, MediaTestPort, SpellPort, PicturePort,
                        MainWindowParts, CoachWindows, db::CommitFailurePort>();
}

mdiMain::StartOutcome mdiMain::Load(const QString& theCommandLine)
{
    ProgramState& state = ProgramState::current();

    // 1. The first panel variables.
    bSearchObjectives = bSearchGoals = bSearchTasks = bSearchAppointments = 1;
    bSearchCreeds = bSearchQuestions = bSearchStimulants = bSearchJournal = 1;
    pubPrevTab = 0;

    // 2. The program's own files.
    // The help is a folder of pages beside the program (HelpTopics).
    state.HelpFilePath = Goal::GetAppPath() + QStringLiteral("help/");
    state.StringsDBPath = cTranslator::InstalledStringsDatabasePath();
    // The program's folder may be read-only; the sort database can be rebuilt
    // at any time, so it lives among the user's cached files.
    state.SortDBPath = Goal::GetCachePath() + QStringLiteral("Vantrel2008.srt");

    // 3. The per-user settings and the start-up routine.
    cGlobalSettings& settings = cGlobalSettings::instance();
    settings.LoadData();
    try {
        settings.SetDefaultFolders();
    } catch (...) {
        // The routine manager names a files folder it cannot read.
        ReportTrappedFailure("mdiMain - Form_Load");
    }
    settings.LoadLoadOnStartUp();
    state.UserLanguage = settings.UserLanguage;
    InstallOpenRoutine();

    // The report of a routine's changes that could not be written at the
    // end of an operation.
    static LostCommitReport lostCommits;
    db::CommitFailurePort::install(&lostCommits);

    // The dialogs that the program's services run.
    frmPassword::InstallAsPrompt();
    frmGlobalSettings::InstallAsEditor();
    InstallWeekPicker();
    InstallMonthPicker();
    InstallContributionDialog();
    InstallPriorityDialog();
    InstallGoalEditor();
    InstallEnhancementEditors();
    InstallEventEditor();
    InstallOccurrenceEditor();
    InstallRecurrenceEditor();
    InstallDRManagerDialog();
    InstallSupportWizard();
    // One performance graph window for the goals menu and the calendar's items.
    InstallPerformanceTracking();
    MainWindowParts::current().PerformanceGraph = [](qint32 id) { PerformanceGraphPort::current().Show(id); };
    // The occurrences pop-up of the calendar's views and the list view.
    InstallOccurrencesPopup();
    // The editors' shared services: the file dialog of the attachment
    // rows, the player of their tests and the spell-check dialog.
    InstallFileDialog();
    InstallSpellDialog();
    if (!m_mediaTest) {
        m_mediaTest = std::make_unique<QtMediaTestPort>();
        m_previousMediaTest = MediaTestPort::install(m_mediaTest.get());
    }
    // The reports' picture rows ask the reader whether a file is a picture.
    InstallPictureReader();
    // The child windows the View menu, the start-up and the coach open.
    frmListView::InstallOpeners();
    frmReport::InstallOpeners();
    frmCalendar::InstallOpeners();
    // The item viewer of the View commands, the calendar and the list view.
    InstallItemViewer();

    // Every port the program's code reaches must be in place: a missing one
    // is a fault of this start-up, never a silent stand-in.
    const QStringList missing = MissingStartPorts();
    if (!missing.isEmpty()) {
        const QString text = QStringLiteral("Kestova Vantrel cannot start: %1 missing.").arg(missing.join(QStringLiteral(", ")));
        if (MessagePort::installed())
            modFuncs::ShowErrorMessage(text, QStringLiteral("Kestova Vantrel"));
        else
            qCritical("%s", qPrintable(text));
        return StartOutcome::PortsMissing;
    }

    // Every text of the program comes from the strings database: without
    // it the first text (the routine's terms, reset next) would fail, so
    // the start says so in a fixed text and ends.
    if (const QString problem = StringsDatabaseProblem(); !problem.isEmpty()) {
        modFuncs::ShowErrorMessage(QStringLiteral("Kestova Vantrel cannot start: its strings database cannot be read.\n%1")
                                       .arg(problem),
                                   QStringLiteral("Kestova Vantrel"));
        return StartOutcome::StringsMissing;
    }

    // 4. No routine and no import file open.
    cRoutine::instance().Clear();
    state.ImportFileName.clear();

    // 5. The splitter's moving bar is the splitter's own (a rubber band),
    // so there is no separate bar window to load.

    // 6. The side panel shown, at its first widths.
    bShowTree = true;
    intListBarSize = short(85 * twipsPerPixel());
    intTreeViewSize = short(185 * twipsPerPixel());
    intMarginV = short(10 * twipsPerPixel());
    intMarginH = short(10 * twipsPerPixel());

    // 7. One copy of the program for each user.
    QDir().mkpath(QFileInfo(InstanceLockPath()).absolutePath());
    m_instanceLock = std::make_unique<QLockFile>(InstanceLockPath());
    m_instanceLock->setStaleLockTime(0);
    if (!m_instanceLock->tryLock(0)) {
        FeedbackPort::current().beep();
        modFuncs::ShowErrorMessage(QStringLiteral("Kestova Vantrel is already running!"),
                                   QStringLiteral("Already Running"));
        return StartOutcome::AlreadyRunning;
    }

    // 8. The tree pane, nothing selected.
    pubCurTab = 1;
    state.SelectedItem = {};
    state.SelectedOccurrence = {};

    // 9. The program-wide dates, from the program's clock.
    const DayNumber today = state.TakeTodayFromClock();
    state.JournalCurrentDate = today;
    state.CalendarCurrentDate = today;

    // 10. The coach's sections collapsed.
    pubCoachShowGS = pubCoachShowDC = pubCoachShowSam = pubCoachShowRes = false;

    // 11. The motivational images.
    MotivationalImages::SetProgramLists(MotivationalImages::Scan(settings.MotImagesFolder));

    // 12. Help topics are opened from HelpFilePath (step 2); nothing to set.

    // 13. The window's texts and commands.
    TranslateInterface();
    UpdateInterface();
    UpdateStatusBar();

    // 14 to 16. The window, laid out, then the font cache while the
    // progress bar stands in for the status bar.
    showMaximized();
    ResizeXs();
    FontProgress progress(*pbrFonts, *statusBar());
    Goal::LoadFontList(Goal::FontListFillCache, nullptr, &progress);

    // 17. The routine of the command line, else the start-up routine, else
    // the routine manager.
    if (!theCommandLine.isEmpty()) {
        // The argument is the path exactly as passed.
        if (modFuncs::FileExists(theCommandLine)) {
            cRoutine::instance().OpenThisRoutine(theCommandLine);
        } else {
            cTranslator t;
            modFuncs::ShowErrorMessage(t.GetContents(QStringLiteral("mdiMain.CommandLineFileMissingMsg"))
                                           + QLatin1Char('\n') + theCommandLine,
                                       t.GetContents(QStringLiteral("mdiMain.CommandLineFileMissingTitle")));
        }
    } else if (modFuncs::FileExists(settings.LoadOnStartUp)) {
        cRoutine::instance().OpenThisRoutine(settings.LoadOnStartUp);
    }
    // Whatever kept a routine from opening (none chosen, a missing or
    // foreign file, a refused password), the user goes on from the manager.
    if (!cRoutine::instance().IsOpen())
        ShowRtnManager(0);
    return StartOutcome::Started;
}

int mdiMain::Run(const QString& theCommandLine)
{
    mdiMain window;
    switch (window.Load(theCommandLine)) {
    case StartOutcome::Started:
        window.m_running = true;
        return QApplication::exec();
    case StartOutcome::AlreadyRunning:
        return 0;
    case StartOutcome::PortsMissing:
    case StartOutcome::StringsMissing:
        break;
    }
    return 1;
}

void mdiMain::ShowRtnManager(int tab)
{
    frmRtnManager* manager = nullptr;
    // One manager at a time: an open one is brought forward.
    for (QMdiSubWindow* sub : mdiArea->subWindowList()) {
        if (auto* open = qobject_cast<frmRtnManager*>(sub->widget()); open && !open->IsUnloaded())
            manager = open;
    }
    if (!manager) {
        manager = new frmRtnManager;
        manager->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow* sub = mdiArea->addSubWindow(manager);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->showMaximized();
    }
    manager->tabMain->setCurrentIndex(tab);
    mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(manager->parentWidget()));
    manager->setFocus();
}

void mdiMain::showAbout()
{
    // The command again brings the open About box to the front.
    if (frmAbout* open = openWindow<frmAbout>()) {
        bringToFront(*open);
        return;
    }
    auto* about = new frmAbout;
    about->SetStringOptionsMenu(mnuString);
    ShowChildWindow(about, true);
}

void mdiMain::UpdateStatusBar()
{
    cRoutine::instance().UpdateStatusBar();
}

void mdiMain::ShowStatusBar(const QString& name, const QString& loginDays)
{
    sbrNameValue->setText(name);
    sbrLoginDaysValue->setText(loginDays);
    // Without a routine there are no login days to count.
    const bool routineOpen = !OpenRoutinePort::current().FileName().isEmpty();
    sbrLoginDays->setVisible(routineOpen);
    sbrLoginDaysValue->setVisible(routineOpen);
}

void mdiMain::SetSettingCoachOption(bool on)
{
    pubSettingCoachOption = on;
}

void mdiMain::SetCurTab(short tab)
{
    pubCurTab = tab;
    pubPrevTab = 0;
}

bool mdiMain::IsCoachVisible() const
{
    return picCoach && picCoach->isVisible();
}

void mdiMain::SetCoachSections(bool gettingStarted, bool dailyChecklist, bool samples, bool resources)
{
    pubCoachShowGS = gettingStarted;
    pubCoachShowDC = dailyChecklist;
    pubCoachShowSam = samples;
    pubCoachShowRes = resources;
}

void mdiMain::CloseAllWindows(short windowType)
{
    cWindow::instance().CloseAllWindows(windowType);
}

void mdiMain::openStartUpWindow(const char* key)
{
    // The routine's start-up window opens beside the windows already open.
    const MainWindowParts& parts = MainWindowParts::current();
    const auto opener = parts.ChildWindows.find(QString::fromLatin1(key));
    if (opener == parts.ChildWindows.end() || !opener->second)
        return;
    opener->second(cRoutine::instance().StartUpWindowContents);
}

void mdiMain::ShowCalendar()
{
    openStartUpWindow(MainMenuTable::CalendarKey);
}

void mdiMain::ShowReports()
{
    openStartUpWindow(MainMenuTable::ReportKey);
}

void mdiMain::ShowJournal()
{
    openStartUpWindow(MainMenuTable::JournalKey);
}

void mdiMain::ShowListView()
{
    openStartUpWindow(MainMenuTable::ListViewKey);
}

void mdiMain::ShowScratchPad()
{
    openStartUpWindow(MainMenuTable::ScratchPadKey);
}

QString mdiMain::ChooseRoutineFile(const QString& theFolder)
{
    cTranslator t;
    return QFileDialog::getOpenFileName(this, QStringLiteral("Open Routine"), theFolder,
                                        t.GetContents(QStringLiteral("mdiMain.OpenRoutineFilter")) + QStringLiteral(";;")
                                            + t.GetContents(QStringLiteral("mdiMain.AllFilesFilter")));
}

void mdiMain::closeEvent(QCloseEvent* event)
{
    if (m_ending) {
        event->accept();
        return;
    }
    // The child windows go first, then the open routine is closed; a
    // routine that stays open keeps the program running.
    mdiArea->closeAllSubWindows();
    cRoutine& routine = cRoutine::instance();
    if (!routine.FileName.trimmed().isEmpty()) {
        routine.CloseRoutine();
        if (!routine.FileName.isEmpty()) {
            event->ignore();
            return;
        }
    }
    // The program ends here: nothing of the window runs after this.
    m_ending = true;
    m_settle->stop();
    event->accept();
    if (m_running)
        QCoreApplication::quit();
}

void mdiMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The minimum size is the window's own (set in the constructor).
    if (!isMinimized() && !m_ending)
        ResizeXs();
}
