#include "mainwindow/mdiMain.h"

#include "items/ContributionDialogPort.h"
#include "items/frmContribution.h"
#include "items/frmMonth.h"
#include "items/frmPriority.h"
#include "items/frmWeek.h"
#include "platform/AppError.h"
#include "platform/ColorPickerPort.h"
#include "platform/DiskSpacePort.h"
#include "platform/FeedbackPort.h"
#include "platform/FolderPickerPort.h"
#include "platform/FontPort.h"
#include "platform/MessagePort.h"
#include "platform/RandomSource.h"
#include "platform/ui/ModalDialogPort.h"
#include "platform/ShellPort.h"
#include "items/cMonthly.h"
#include "items/cWeekly.h"
#include "routine/OpenRoutine.h"
#include "routine/PasswordPromptPort.h"
#include "routine/SettingsEditorPort.h"
#include "services/OpenRoutinePort.h"
#include "services/PriorityDialogPort.h"
#include "routine/MotivationalImages.h"
#include "routine/cGlobalSettings.h"
#include "routine/cLogin.h"
#include "routine/cRoutine.h"
#include "routine/frmGlobalSettings.h"
#include "routine/frmPassword.h"
#include "routine/frmRtnManager.h"
#include "routine/frmRtnSetup.h"
#include "services/Goal.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/frmAbout.h"
#include "services/frmStringEditor.h"
#include "services/TrappedSlot.h"
#include "services/modFuncs.h"

#include <QApplication>
#include <QCloseEvent>
#include <algorithm>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLockFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>

// The program's pictures are compiled into the window library; a static
// library's resources are linked only when something names them.
static void initProgramResources()
{
    Q_INIT_RESOURCE(resources);
}

void mdiMain::LoadProgramPictures()
{
    static const bool loaded = (initProgramResources(), true);
    Q_UNUSED(loaded);
}

namespace {

mdiMain* g_mainWindow = nullptr;

// The progress bar of the status bar runs while the fonts are read.
class FontProgress : public Goal::FontLoadProgress {
public:
    explicit FontProgress(QProgressBar& progress)
        : m_progress(progress)
    {
    }
    void begin(int maximum) override
    {
        m_progress.setRange(0, std::max(0, maximum));
        m_progress.setValue(0);
        m_progress.show();
    }
    void step(int value) override { m_progress.setValue(value); }
    void end() override { m_progress.hide(); }

private:
    QProgressBar& m_progress;
};

} // namespace

mdiMain::mdiMain(QWidget* parent)
    : QMainWindow(parent)
{
    g_mainWindow = this;
    m_previousPort = MainWindowPort::install(this);
    m_previousFileChooser = RoutineFileChooserPort::install(this);

    // The program's own icon, which every window without one of its own
    // (all of them) shows.
    LoadProgramPictures();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/vantrel.svg")));

    mdiArea = new QMdiArea(this);
    mdiArea->setBackground(QColor(0xc8, 0xc8, 0xc8));
    setCentralWidget(mdiArea);

    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFileNew = mnuFile->addAction(QStringLiteral("&New Routine"));
    mnuFileOpen = mnuFile->addAction(QStringLiteral("&Open Routine"));
    mnuFileClose = mnuFile->addAction(QStringLiteral("&Close Routine"));
    mnuFile->addSeparator();
    mnuFileOpenImport = mnuFile->addAction(QStringLiteral("Open Import File"));
    mnuFile->addSeparator();
    mnuFileSettings = mnuFile->addAction(QStringLiteral("Settings"));
    mnuFile->addSeparator();
    mnuFileExit = mnuFile->addAction(QStringLiteral("E&xit Vantrel"));
    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelpAbout = mnuHelp->addAction(QStringLiteral("&About Vantrel..."));
    mnuString = StringOptions::AddMenu(*mnuHelp, mnuHelpAbout, this);

    connect(mnuFileNew, &QAction::triggered, this,
            TrappedSlot("mdiMain - mnuFileNew_Click", [] { ShowRtnSetup(); }));
    connect(mnuFileOpen, &QAction::triggered, this,
            TrappedSlot("mdiMain - mnuFileOpen_Click", [this] { ShowRtnManager(0); }));
    connect(mnuFileClose, &QAction::triggered, this,
            TrappedSlot("mdiMain - mnuFileClose_Click", [] { cRoutine::instance().CloseRoutine(); }));
    connect(mnuFileOpenImport, &QAction::triggered, this,
            TrappedSlot("mdiMain - mnuFileOpenImport_Click", [this] { ShowRtnManager(1); }));
    connect(mnuFileSettings, &QAction::triggered, this,
            TrappedSlot("mdiMain - mnuFileSettings_Click", [] { cGlobalSettings::instance().EditSettings(); }));
    connect(mnuFileExit, &QAction::triggered, this, &QWidget::close);
    connect(mnuHelpAbout, &QAction::triggered, this,
            TrappedSlot("mdiMain - mnuHelpAbout_Click", [this] { showAbout(); }));

    sbrName = new QLabel(this);
    sbrNameValue = new QLabel(this);
    sbrLoginDays = new QLabel(this);
    sbrLoginDaysValue = new QLabel(this);
    pbrFonts = new QProgressBar(this);
    pbrFonts->hide();
    // The two pairs of panels stand apart: a gap and a line between them.
    sbrNameValue->setContentsMargins(0, 0, 12, 0);
    sbrLoginDays->setContentsMargins(12, 0, 0, 0);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    for (QWidget* panel : std::initializer_list<QWidget*>{sbrName, sbrNameValue, divider, sbrLoginDays, sbrLoginDaysValue})
        statusBar()->addWidget(panel);
    statusBar()->addPermanentWidget(pbrFonts, 1);

    setWindowTitle(QStringLiteral("Kestova Vantrel"));
    resize(1024, 720);
    setMinimumSize(7000 / 15, 4000 / 15);
}

mdiMain::~mdiMain()
{
    // Child windows go first, each leaving the window registry.
    mdiArea->closeAllSubWindows();
    if (g_mainWindow == this)
        g_mainWindow = nullptr;
    MainWindowPort::install(m_previousPort);
    RoutineFileChooserPort::install(m_previousFileChooser);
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

void mdiMain::ShowRtnSetup()
{
    if (frmRtnSetup* open = openWindow<frmRtnSetup>()) {
        bringToFront(*open);
        return;
    }
    ShowChildWindow(new frmRtnSetup, true);
}

QString mdiMain::InstanceLockPath()
{
    return Goal::GetCachePath() + QStringLiteral("Vantrel2008.lock");
}

mdiMain::StartOutcome mdiMain::Load(const QString& theCommandLine)
{
    Goal::HelpFilePath = Goal::GetAppPath() + QStringLiteral("Vantrel2008.chm");
    Goal::StringsDBPath = cTranslator::InstalledStringsDatabasePath();
    // The program's folder may be read-only; the sort database can be rebuilt
    // at any time, so it lives among the user's cached files.
    Goal::SortDBPath = Goal::GetCachePath() + QStringLiteral("Vantrel2008.srt");

    cGlobalSettings& settings = cGlobalSettings::instance();
    settings.LoadData();
    try {
        settings.SetDefaultFolders();
    } catch (...) {
        // The routine manager names a files folder it cannot read.
        ReportTrappedFailure("mdiMain - Form_Load");
    }
    settings.LoadLoadOnStartUp();
    ProgramState::current().UserLanguage = settings.UserLanguage;
    InstallOpenRoutine();

    // The dialogs that the program's services run.
    frmPassword::InstallAsPrompt();
    frmGlobalSettings::InstallAsEditor();
    InstallWeekPicker();
    InstallMonthPicker();
    InstallContributionDialog();
    InstallPriorityDialog();

    // Every port the program's code reaches must be in place: a missing one
    // is a fault of this start-up, never a silent stand-in.
    const QStringList missing = MissingPorts<MessagePort, FeedbackPort, ShellPort, FontPort, FolderPickerPort,
                                             DiskSpacePort, ColorPickerPort, PasswordPromptPort, WeekPicker, MonthPicker,
                                             ContributionDialogPort, PriorityDialogPort, MainWindowPort, RoutineFileChooserPort,
                                             OpenRoutinePort, ModalDialogPort, RandomSource,
                                             SettingsEditorPort>();
    if (!missing.isEmpty()) {
        const QString text = QStringLiteral("Kestova Vantrel cannot start: %1 missing.").arg(missing.join(QStringLiteral(", ")));
        if (MessagePort::installed())
            modFuncs::ShowErrorMessage(text, QStringLiteral("Kestova Vantrel"));
        else
            qCritical("%s", qPrintable(text));
        return StartOutcome::PortsMissing;
    }

    cRoutine::instance().Clear();

    // One copy of the program for each user.
    QDir().mkpath(QFileInfo(InstanceLockPath()).absolutePath());
    m_instanceLock = std::make_unique<QLockFile>(InstanceLockPath());
    m_instanceLock->setStaleLockTime(0);
    if (!m_instanceLock->tryLock(0)) {
        FeedbackPort::current().beep();
        modFuncs::ShowErrorMessage(QStringLiteral("Kestova Vantrel is already running!"),
                                   QStringLiteral("Already Running"));
        return StartOutcome::AlreadyRunning;
    }

    ProgramState::current().SelectedItem = {};
    Goal::TodayDate = Days::Today();
    Goal::JournalCurrentDate = Goal::TodayDate;
    Goal::CalendarCurrentDate = Goal::TodayDate;
    MotivationalImages::SetProgramLists(MotivationalImages::Scan(settings.MotImagesFolder));

    TranslateInterface();
    UpdateInterface();
    UpdateStatusBar();

    showMaximized();
    FontProgress progress(*pbrFonts);
    Goal::LoadFontList(Goal::FontListFillCache, nullptr, &progress);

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
        return QApplication::exec();
    case StartOutcome::AlreadyRunning:
        return 0;
    case StartOutcome::PortsMissing:
        break;
    }
    return 1;
}

void mdiMain::TranslateInterface()
{
    cTranslator t;
    m_caption = t.GetContents(QStringLiteral("mdiMain.Caption"));
    mnuFile->setTitle(t.GetContents(QStringLiteral("mdiMain.mnuFile.Caption")));
    mnuFileNew->setText(t.GetContents(QStringLiteral("mdiMain.mnuFileNew.Caption")));
    mnuFileOpen->setText(t.GetContents(QStringLiteral("mdiMain.mnuFileOpen.Caption")));
    mnuFileClose->setText(t.GetContents(QStringLiteral("mdiMain.mnuFileClose.Caption")));
    mnuFileOpenImport->setText(t.GetContents(QStringLiteral("mdiMain.mnuFileOpenImport.Caption")));
    mnuFileSettings->setText(t.GetContents(QStringLiteral("mdiMain.mnuFileSettings.Caption")));
    mnuFileExit->setText(t.GetContents(QStringLiteral("mdiMain.mnuFileExit.Caption")));
    mnuHelp->setTitle(t.GetContents(QStringLiteral("mdiMain.mnuHelp.Caption")));
    mnuHelpAbout->setText(t.GetContents(QStringLiteral("mdiMain.mnuHelpAbout.Caption")));
    sbrName->setText(t.GetContents(QStringLiteral("mdiMain.sbrMain.Name")));
    sbrLoginDays->setText(t.GetContents(QStringLiteral("mdiMain.sbrMain.LoginDays")));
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
}

void mdiMain::UpdateInterface()
{
    const cRoutine& routine = cRoutine::instance();
    const bool open = !routine.FileName.trimmed().isEmpty();
    mnuFileClose->setEnabled(open);
    // Until the side panel shows the routine, the title names it.
    setWindowTitle(open ? m_caption + QStringLiteral(" - ") + QFileInfo(routine.FileName).fileName() : m_caption);
}

void mdiMain::CloseAllWindows(short windowType)
{
    cWindow::instance().CloseAllWindows(windowType);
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
    event->accept();
}
