#include "mainwindow/ui/MainWindowStartUp.h"

#include "calendar/frmCalendar.h"
#include "editors/frmEnhancement.h"
#include "editors/frmEvent.h"
#include "editors/frmGoal.h"
#include "editors/frmOccurrence.h"
#include "editors/frmRecurrence.h"
#include "export/ItemExports.h"
#include "export/frmExporter.h"
#include "import/frmVantrel5Import.h"
#include "items/cMonthly.h"
#include "items/ContributionDialogPort.h"
#include "items/cWeekly.h"
#include "items/EnhancementEditorPort.h"
#include "items/EventEditorPort.h"
#include "items/frmContribution.h"
#include "items/frmMonth.h"
#include "items/frmPriority.h"
#include "items/frmWeek.h"
#include "items/GoalEditorPort.h"
#include "items/ItemViewerPort.h"
#include "items/OccurrenceEditorPort.h"
#include "items/PerformanceGraphPort.h"
#include "items/RecurrenceEditorPort.h"
#include "journal/frmJournal.h"
#include "journal/frmJournalTopic.h"
#include "journal/frmScratchPad.h"
#include "journal/frmScratchPadTitle.h"
#include "journal/JournalTopicEditorPort.h"
#include "journal/ScratchPadTitlePort.h"
#include "listview/frmListView.h"
#include "services/CoachWindows.h"
#include "import/ImportSamples.h"
#include "import/ImportWindowPort.h"
#include "import/cImportFile.h"
#include "import/frmImport.h"
#include "services/ReadOnlyFilePort.h"
#include "mainwindow/MainCommands.h"
#include "mainwindow/ui/ChildWindowArea.h"
#include "mainwindow/ui/MainWindowShell.h"
#include "mainwindow/ui/OccurrencesPopup.h"
#include "mainwindow/ui/SidePanel.h"
#include "options/FontChoicePort.h"
#include "options/frmOptions.h"
#include "platform/AppError.h"
#include "platform/AutomationPort.h"
#include "platform/ColorPickerPort.h"
#include "platform/DiskSpacePort.h"
#include "platform/FeedbackPort.h"
#include "platform/FileDialogPort.h"
#include "platform/FolderPickerPort.h"
#include "platform/FontPort.h"
#include "platform/MediaTestPort.h"
#include "platform/MessagePort.h"
#include "platform/PicturePort.h"
#include "platform/PrivateCreation.h"
#include "platform/RandomSource.h"
#include "platform/ShellPort.h"
#include "platform/SpellPort.h"
#include "reports/frmPerformanceTracking.h"
#include "reports/frmReport.h"
#include "reports/frmViewer.h"
#include "review/DRManagerPort.h"
#include "review/frmDRManager.h"
#include "review/frmGettingStarted.h"
#include "review/frmSupportWizard.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "routine/frmGlobalSettings.h"
#include "routine/frmPassword.h"
#include "routine/GettingStartedWizardPort.h"
#include "routine/MotivationalImages.h"
#include "routine/OpenRoutine.h"
#include "routine/PasswordPromptPort.h"
#include "routine/RoutineFileChooserPort.h"
#include "routine/SettingsEditorPort.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/cWindow.h"
#include "services/Goal.h"
#include "services/LostCommitReport.h"
#include "services/MainWindowPort.h"
#include "services/modFuncs.h"
#include "services/OpenRoutinePort.h"
#include "services/PriorityDialogPort.h"
#include "ui/frmSpellCheck.h"
#include "ui/ModalDialogPort.h"
#include "ui/QtFileDialogPort.h"
#include "ui/QtMediaTestPort.h"
#include "ui/QtPicturePort.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>

#include <algorithm>

namespace {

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

MainWindowStartUp::MainWindowStartUp(QMainWindow& window, MainWindowPort& port, SidePanel& panel,
                                     MainWindowShell& shell, ChildWindowArea& children, QProgressBar& fontProgress)
    : m_window(window)
    , m_port(port)
    , m_panel(panel)
    , m_shell(shell)
    , m_children(children)
    , m_fontProgress(fontProgress)
{
}

MainWindowStartUp::~MainWindowStartUp()
{
    if (m_mediaTest) {
        m_mediaTest->close();
        if (MediaTestPort::installed() == m_mediaTest.get())
            MediaTestPort::install(m_previousMediaTest);
    }
    if (m_occurrencesPopup && OccurrenceMenuPort::installed() == m_occurrencesPopup.get())
        OccurrenceMenuPort::install(m_previousOccurrencesPopup);
}

QString MainWindowStartUp::InstanceLockPath()
{
    return Goal::GetCachePath() + QStringLiteral("Vantrel2008.lock");
}

QString MainWindowStartUp::StringsDatabaseProblem()
{
    try {
        cTranslator t;
        t.GetContents(QStringLiteral("mdiMain.Caption"));
        return QString();
    } catch (const AppError& e) {
        return e.description();
    }
}

QStringList MainWindowStartUp::MissingStartPorts()
{
    return MissingPorts<MessagePort, FeedbackPort, ShellPort, FontPort, FolderPickerPort, DiskSpacePort,
                        ColorPickerPort, PasswordPromptPort, WeekPicker, MonthPicker, ContributionDialogPort,
                        PriorityDialogPort, ItemViewerPort, GoalEditorPort, EnhancementEditorPort, EventEditorPort, OccurrenceEditorPort, RecurrenceEditorPort, JournalTopicEditorPort, ScratchPadTitlePort, MainWindowPort, RoutineFileChooserPort, OpenRoutinePort, ModalDialogPort,
                        RandomSource, SettingsEditorPort, DRManagerPort, PerformanceGraphPort, FileDialogPort, MediaTestPort, SpellPort, PicturePort,
                        MainWindowParts, CoachWindows, GettingStartedWizardPort, db::CommitFailurePort, AutomationPort, ItemExportPort,
                        ImportWindowPort, ReadOnlyFilePort, FontChoicePort>();
}

MainWindowStartUp::StartOutcome MainWindowStartUp::Load(const QString& theCommandLine)
{
    ProgramState& state = ProgramState::current();

    // 1. The first panel variables.
    SidePanel& panel = m_panel;
    panel.bSearchObjectives = panel.bSearchGoals = panel.bSearchTasks = panel.bSearchAppointments = 1;
    panel.bSearchCreeds = panel.bSearchQuestions = panel.bSearchStimulants = panel.bSearchJournal = 1;
    panel.pubPrevTab = 0;

    // 2. The program's own files.
    // The help is a folder of pages beside the program (HelpTopics).
    state.HelpFilePath = Goal::GetAppPath() + QStringLiteral("help/");
    state.StringsDBPath = cTranslator::InstalledStringsDatabasePath();
    // The program's folder may be read-only; the sort database can be rebuilt
    // at any time, so it lives among the user's cached files.
    state.SortDBPath = Goal::GetCachePath() + QStringLiteral("Vantrel2008.srt");

    // 7. One copy of the program for each user, before anything of the
    // user's is read: a second copy says that it is one, and nothing else.
    PrivateCreation::MakeFolder(QFileInfo(InstanceLockPath()).absolutePath());
    m_instanceLock = std::make_unique<QLockFile>(InstanceLockPath());
    m_instanceLock->setStaleLockTime(0);
    const bool locked = [this] {
        const PrivateCreation privately;
        return m_instanceLock->tryLock(0);
    }();
    if (!locked) {
        const QString text = QStringLiteral("Kestova Vantrel is already running!");
        if (FeedbackPort::installed())
            FeedbackPort::current().beep();
        if (MessagePort::installed())
            modFuncs::ShowErrorMessage(text, QStringLiteral("Already Running"));
        else
            qCritical("%s", qPrintable(text));
        return StartOutcome::AlreadyRunning;
    }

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
    // The sample import files the user lacks, never over a file of theirs.
    ImportSamples::CopyMissing(ImportSamples::InstalledFolder(), settings.ImportFilesFolder);
    InstallOpenRoutine();

    // The report of a routine's changes that could not be written at the
    // end of an operation.
    static LostCommitReport lostCommits;
    db::CommitFailurePort::install(&lostCommits);

    // The automation servers the exports reach; none exists on Linux, so
    // each export runs its own failure path. A test's recording server stays.
    static ProgramAutomation automation;
    if (!AutomationPort::installed())
        AutomationPort::install(&automation);
    // The exports of the tasks, appointments and occurrences to the target.
    static ItemExports itemExports;
    if (!ItemExportPort::installed())
        ItemExportPort::install(&itemExports);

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
    InstallGettingStartedWizard();
    InstallJournalTopicDialog();
    InstallScratchPadTitleDialog();
    // One performance graph window for the goals menu and the calendar's items.
    InstallPerformanceTracking();
    MainWindowParts::current().PerformanceGraph = [](qint32 id) { PerformanceGraphPort::current().Show(id); };
    // The occurrences pop-up of the calendar's views and the list view.
    if (!m_occurrencesPopup) {
        m_occurrencesPopup = std::make_unique<OccurrencesPopup>(m_shell);
        m_previousOccurrencesPopup = OccurrenceMenuPort::install(m_occurrencesPopup.get());
    }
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
    // The preferences dialog of Edit > Preferences and the panes' options buttons.
    frmOptions::InstallOpeners();
    frmCalendar::InstallOpeners();
    frmJournal::InstallOpeners();
    frmScratchPad::InstallOpeners();
    frmExporter::InstallOpener();
    // File > Import Vantrel 5.0 Data.
    frmVantrel5Import::InstallOpener();
    // The item viewer of the View commands, the calendar and the list view.
    InstallItemViewer();
    // The import window, its commands and the coach's samples.
    frmImport::InstallOpeners();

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
    cImportFile::instance().Clear();

    // 5. The splitter's moving bar is the splitter's own (a rubber band),
    // so there is no separate bar window to load.

    // 6. The side panel shown, at its first widths.
    const int tpp = m_port.TwipsPerPixel();
    panel.bShowTree = true;
    panel.intListBarSize = short(85 * tpp);
    panel.intTreeViewSize = short(185 * tpp);
    panel.intMarginV = short(10 * tpp);
    panel.intMarginH = short(10 * tpp);

    // 7. The one-copy check ran first, before step 3.

    // 8. The tree pane, nothing selected.
    panel.pubCurTab = 1;
    state.SelectedItem = {};
    state.SelectedOccurrence = {};

    // 9. The program-wide dates, from the program's clock.
    const DayNumber today = state.TakeTodayFromClock();
    state.JournalCurrentDate = today;
    state.CalendarCurrentDate = today;

    // 10. The coach's sections collapsed.
    panel.pubCoachShowGS = panel.pubCoachShowDC = panel.pubCoachShowSam = panel.pubCoachShowRes = false;

    // 11. The motivational images.
    MotivationalImages::SetProgramLists(MotivationalImages::Scan(settings.MotImagesFolder));

    // 12. Help topics are opened from HelpFilePath (step 2); nothing to set.

    // 13. The window's texts and commands.
    m_shell.TranslateInterface();
    m_port.UpdateInterface();
    m_port.UpdateStatusBar();

    // 14 to 16. The window, laid out, then the font cache while the
    // progress bar stands in for the status bar.
    m_window.showMaximized();
    m_panel.ResizeXs();
    FontProgress progress(m_fontProgress, *m_window.statusBar());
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
        m_children.ShowRtnManager(0);
    return StartOutcome::Started;
}

bool MainWindowStartUp::Close()
{
    if (m_ending)
        return true;
    // The child windows go first, then the open routine is closed; a child
    // window that refuses to close (a page it cannot store yet) or a
    // routine that stays open keeps the program running. The registered
    // windows are asked all together, as every other closing asks them,
    // so a refusal leaves each where it was; the frames left (the import
    // window, the dialogs shown in the area) follow.
    if (!cWindow::instance().CloseAllWindows(cWindow::AllWindows) || !m_children.CloseAll())
        return false;
    cRoutine& routine = cRoutine::instance();
    if (!routine.FileName.trimmed().isEmpty()) {
        routine.CloseRoutine();
        if (!routine.FileName.isEmpty())
            return false;
    }
    // The program ends here: nothing of the window runs after this.
    m_ending = true;
    m_panel.StopSettling();
    if (m_running)
        QCoreApplication::quit();
    return true;
}
