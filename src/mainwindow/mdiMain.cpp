/*
 * Builds the main window's frame and then acts as a switchboard: calls arriving through the
 * installed port are passed on to the side panel, the client area, the shell or a service. The
 * constructor makes the parts in order of need, since the shell takes the panel and the client
 * area, and the start-up takes all three. Run loads a window before entering the event loop.
 * Closing and resizing both consult the start-up part, and the destructor closes the child windows
 * before it hands the ports back.
 */
#include "mainwindow/mdiMain.h"

#include "import/cImportFile.h"
#include "import/frmImport.h"
#include "mainwindow/ui/ChildWindowArea.h"
#include "mainwindow/ui/MainWindowShell.h"
#include "mainwindow/ui/SidePanel.h"
#include "routine/cRoutine.h"
#include "services/cTranslator.h"
#include "services/cWindow.h"
#include "ui/DialogSupport.h"
#include "ui/FocusReturn.h"
#include "ui/HelpKey.h"
#include "ui/IconService.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QIcon>
#include <QMdiArea>
#include <QProgressBar>
#include <QSplitter>
#include <QVBoxLayout>

mdiMain::mdiMain(QWidget* parent)
    : QMainWindow(parent)
{
    // install answers the port that was in place before, kept so that the destructor can put it
    // back; the file chooser works the same way.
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
    auto* splitter = new QSplitter(Qt::Horizontal, central);
    splitter->setObjectName(QStringLiteral("imgTVSplitter"));
    m_children = std::make_unique<ChildWindowArea>(*splitter);
    // The lambda reads m_shell when it runs, not here. The shell is made further down because it
    // needs the panel, so the panel must not call this before then.
    m_panel = std::make_unique<SidePanel>(*this, *this, *splitter, [this] { m_shell->mnuHelpAbout->trigger(); });
    // The order of adding fixes the indexes used below: 0 is the panel, 1 the client area, which
    // takes up the extra width when the window grows.
    splitter->addWidget(m_panel->picMain);
    splitter->addWidget(m_children->mdiArea);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setCollapsible(0, false);
    splitter->setCollapsible(1, false);
    column->addWidget(splitter, 1);
    m_fontProgress = new QProgressBar(central);
    m_fontProgress->setObjectName(QStringLiteral("pbrFonts"));
    m_fontProgress->hide();
    column->addWidget(m_fontProgress);
    setCentralWidget(central);

    m_shell = std::make_unique<MainWindowShell>(*this, *m_panel, *m_children);
    m_startUp = std::make_unique<MainWindowStartUp>(*this, *this, *m_panel, *m_shell, *m_children, *m_fontProgress);

    setWindowTitle(QStringLiteral("Kestova Vantrel"));
    resize(1024, 720);
    // 7000 by 4000 twips at the least.
    setMinimumSize(7000 / TwipsPerPixel(), 4000 / TwipsPerPixel());
}

mdiMain::~mdiMain()
{
    m_panel->StopSettling();
    // Child windows go first, each leaving the window registry.
    m_children->CloseAll();
    // The ports stay installed until the child windows have closed, so that code run by their
    // closing still reaches this window.
    MainWindowPort::install(m_previousPort);
    RoutineFileChooserPort::install(m_previousFileChooser);
    // A registry already present when the constructor ran is left in place. Only this window's own
    // is taken out, so that no installed pointer to m_parts outlives the window.
    if (MainWindowParts::installed() == &m_parts)
        MainWindowParts::install(nullptr);
    if (CoachWindows::installed() == &m_coachWindows)
        CoachWindows::install(nullptr);
    // The start-up's players and pop-up leave before the parts they use.
    m_startUp.reset();
}

mdiMain::StartOutcome mdiMain::Load(const QString& theCommandLine)
{
    return m_startUp->Load(theCommandLine);
}

int mdiMain::Run(const QString& theCommandLine)
{
    // A local object: it lives through the event loop and is destroyed before Run returns, so the
    // QApplication must exist before the call and outlast it.
    mdiMain window;
    switch (window.Load(theCommandLine)) {
    case StartOutcome::Started:
        window.m_startUp->SetRunning();
        return QApplication::exec();
    case StartOutcome::AlreadyRunning:
        return 0;
    case StartOutcome::PortsMissing:
    case StartOutcome::StringsMissing:
        break;
    }
    return 1;
}

int mdiMain::TwipsPerPixel() const
{
    return DialogSupport::TwipsPerPixel;
}

void mdiMain::UpdateStatusBar()
{
    cRoutine::instance().UpdateStatusBar();
}

void mdiMain::ShowStatusBar(const QString& name, const QString& loginDays)
{
    m_shell->ShowStatusBar(name, loginDays);
}

void mdiMain::UpdateTerminology()
{
    m_shell->UpdateTerminology();
}

void mdiMain::UpdateInterface()
{
    m_shell->UpdateInterface();
}

void mdiMain::ShowItemPopup(short kind, const QPoint& globalPos)
{
    m_shell->ShowItemPopup(kind, globalPos);
}

void mdiMain::SetCommandEnabled(const QString& command, bool enabled)
{
    // A command name for which the shell has no action is passed over silently.
    if (QAction* action = m_shell->Action(command))
        action->setEnabled(enabled);
}

void mdiMain::ShowPopupMenu(const QString& menu, const QPoint& globalPos)
{
    m_shell->ShowPopupMenu(menu, globalPos);
}

bool mdiMain::AdoptChildWindow(QWidget& window, bool maximised)
{
    m_children->Adopt(window, maximised);
    return true;
}

void mdiMain::ResizeXs()
{
    m_panel->ResizeXs();
}

void mdiMain::DrawTrees()
{
    m_panel->DrawTrees();
}

void mdiMain::AddAppointmentToTree(qint32 theEventId)
{
    m_panel->AddAppointmentToTree(theEventId);
}

void mdiMain::UpdateEventTitleInTree(const QString& theEventKey, const QString& theNewTitle)
{
    m_panel->UpdateEventTitleInTree(theEventKey, theNewTitle);
}

void mdiMain::ShowInTree(const QString& treeKey)
{
    m_panel->ShowInTree(treeKey);
}

bool mdiMain::IsImportViewerOpen() const
{
    // The answer is a flag kept by cImportFile, whereas RedrawImportTree asks frmImport for the
    // window itself and does nothing when there is none.
    return cImportFile::instance().ViewerOpen;
}

void mdiMain::RedrawImportTree(bool reload)
{
    if (frmImport* window = frmImport::Open())
        window->Redraw(reload);
}

void mdiMain::SetSettingCoachOption(bool on)
{
    m_panel->pubSettingCoachOption = on;
}

void mdiMain::SetShowCoachChecked(bool checked)
{
    m_panel->SetShowCoachChecked(checked);
}

void mdiMain::SetCurTab(short tab)
{
    // Sets the tab and forgets the previous one, but asks for no layout or redraw here.
    // SetCoachSections likewise only stores its choices; DrawCoach is a separate call.
    m_panel->pubCurTab = tab;
    m_panel->pubPrevTab = 0;
}

bool mdiMain::IsCoachVisible() const
{
    return m_panel->IsCoachVisible();
}

void mdiMain::SetCoachSections(bool gettingStarted, bool dailyChecklist, bool samples, bool resources)
{
    m_panel->pubCoachShowGS = gettingStarted;
    m_panel->pubCoachShowDC = dailyChecklist;
    m_panel->pubCoachShowSam = samples;
    m_panel->pubCoachShowRes = resources;
}

void mdiMain::DrawCoach()
{
    m_panel->DrawCoach();
}

bool mdiMain::CloseAllWindows(short windowType)
{
    return cWindow::instance().CloseAllWindows(windowType);
}

void mdiMain::ShowRtnSetup()
{
    m_children->ShowRtnSetup();
}

void mdiMain::ShowRtnManager(int tab)
{
    m_children->ShowRtnManager(tab);
}

void mdiMain::ShowCalendar()
{
    m_children->OpenStartUpWindow(MainMenuTable::CalendarKey);
}

void mdiMain::ShowReports()
{
    m_children->OpenStartUpWindow(MainMenuTable::ReportKey);
}

void mdiMain::ShowJournal()
{
    m_children->OpenStartUpWindow(MainMenuTable::JournalKey);
}

void mdiMain::ShowListView()
{
    m_children->OpenStartUpWindow(MainMenuTable::ListViewKey);
}

void mdiMain::ShowScratchPad()
{
    m_children->OpenStartUpWindow(MainMenuTable::ScratchPadKey);
}

QString mdiMain::ChooseRoutineFile(const QString& theFolder)
{
    cTranslator t;
    // Held as a named local so that it lives until the chooser has closed; an unnamed temporary
    // would be gone before the dialog opened.
    const FocusReturn back;
    // Qt splits the filter list at ";;", so the two looked-up texts become two choices. Cancelling
    // gives an empty string.
    return QFileDialog::getOpenFileName(this, QStringLiteral("Open Routine"), theFolder,
                                        t.GetContents(QStringLiteral("mdiMain.OpenRoutineFilter")) + QStringLiteral(";;")
                                            + t.GetContents(QStringLiteral("mdiMain.AllFilesFilter")));
}

void mdiMain::closeEvent(QCloseEvent* event)
{
    // Close decides whether the program may end; ignoring the event on a refusal keeps the window
    // open.
    if (m_startUp->Close())
        event->accept();
    else
        event->ignore();
}

void mdiMain::resizeEvent(QResizeEvent* event)
{
    // The base class handles the event first, then the panel is fitted to the new width. A
    // minimised window has no useful width to fit to, and during the ending the layout is left
    // alone. The constructor makes the panel and the start-up before it calls resize, as this
    // handler needs both.
    QMainWindow::resizeEvent(event);
    // The minimum size is the window's own (set in the constructor).
    if (!isMinimized() && !m_startUp->IsEnding())
        ResizeXs();
}
