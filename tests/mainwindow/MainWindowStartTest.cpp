// The program's start: which routine the main window opens (the command
// line, else the start-up routine, else the routine manager), the refusal
// of a second running copy, the exit closing the open routine, a start
// that changes no setting leaving the settings file alone, and the large
// libraries a start leaves for the first window that needs them.

#include "ui/UiTestSupport.h"

#include "mainwindow/mdiMain.h"
#include "mainwindow/ui/MainWindowShell.h"
#include "mainwindow/ui/SidePanel.h"
#include "mainwindow/ui/ChildWindowArea.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/RandomSource.h"
#include "platform/SettingsStore.h"
#include "reports/frmReport.h"
#include "reports/ui/GraphChart.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "routine/frmPassword.h"
#include "routine/frmRtnManager.h"
#include "routine/frmRtnSetup.h"
#include "ui/frmAbout.h"
#include "ui/QtMessagePort.h"
#include "services/cWindow.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/FailingDisk.h"
#include "testsupport/MainWindowFixture.h"
#include "testsupport/ScriptedPorts.h"

#include <QAction>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFrame>
#include <QApplication>
#include <QGraphicsTextItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QListWidget>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <sys/stat.h>

namespace {

class MainWindowStart : public MainWindowFixture {
protected:
    static void setStartUpRoutine(const QString& path)
    {
        cGlobalSettings::instance().LoadOnStartUp = path;
        cGlobalSettings::instance().UpdateLoadOnStartUp();
    }

};

// The libraries mapped into this process now.
QByteArray MappedLibraries()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

} // namespace

TEST_F(MainWindowStart, OpensTheCommandLineRoutineElseTheStartUpRoutineElseShowsTheManager)
{
    const QString missing = tmp.file(QStringLiteral("Gone.vtr"));
    const QString foreign = tmp.file(QStringLiteral("Notes.vtr"));
    {
        QFile f(foreign);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a routine");
    }
    const char* const fileMissing = "mdiMain.CommandLineFileMissingTitle";
    struct Case {
        const char* name;
        QString commandLine;
        QString startUp;
        bool opened;
        const char* messageTitleKey;  // the one message the start shows, if any
    };
    const Case cases[] = {
        {"command line names the routine", plan, QString(), true, nullptr},
        {"command line names no file, a good start-up routine is not tried", missing, plan, false, fileMissing},
        {"command line in quotes is no path", QLatin1Char('"') + plan + QLatin1Char('"'), plan, false, fileMissing},
        {"command line with a blank added is no path", plan + QLatin1Char(' '), QString(), false, fileMissing},
        {"command line names a file that is not a routine", foreign, QString(), false,
         "cRoutine.OpenThisRoutine.NotFileTypeTitle"},
        {"no command line, the start-up routine", QString(), plan, true, nullptr},
        {"no command line, a stale start-up routine", QString(), missing, false, nullptr},
        {"no command line, no start-up routine", QString(), QString(), false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setStartUpRoutine(c.startUp);
        messages.clear();
        {
            mdiMain window;
            ASSERT_EQ(mdiMain::StartOutcome::Started, window.Load(c.commandLine));
            SettleStartUp();
            EXPECT_EQ(cRoutine::instance().FileName, c.opened ? plan : QString());
            const bool managerShown = cWindow::instance().IsWindowOpen(QStringLiteral("RtnManager")) > -1;
            EXPECT_EQ(managerShown, !c.opened);
            EXPECT_EQ(window.Shell().mnuFileClose->isEnabled(), c.opened);
            const QString caption = uitest::text("mdiMain.Caption");
            // The status bar names the routine's user; the title names the
            // routine, and the maximised window the routine starts with (the
            // calendar) or the manager adds its own caption to it.
            if (c.opened)
                EXPECT_EQ(window.windowTitle(), caption + QStringLiteral(" - %1 - [%2]")
                                                              .arg(QFileInfo(plan).completeBaseName(),
                                                                   uitest::text("frmCalendar.Caption")));
            else
                EXPECT_EQ(window.windowTitle(), caption + QStringLiteral(" - [File Options]"));
            EXPECT_EQ(window.Shell().sbrNameValue->text(), c.opened ? QStringLiteral("Ann Lee") : QString());
            // Once the routine is closed the title no longer names it.
            if (c.opened) {
                cRoutine::instance().CloseRoutine();
                EXPECT_FALSE(window.windowTitle().contains(QFileInfo(plan).completeBaseName()))
                    << window.windowTitle().toStdString();
            }
            // The exit closes the routine and lets the window go.
            EXPECT_TRUE(window.close());
            EXPECT_FALSE(cRoutine::instance().IsOpen());
        }
        if (!c.messageTitleKey) {
            EXPECT_EQ(messages.count(), 0);
            continue;
        }
        // A message that concerns a file names it.
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().title, uitest::text(c.messageTitleKey));
        EXPECT_TRUE(messages.last().prompt.endsWith(QLatin1Char('\n') + c.commandLine)) << messages.last().prompt.toStdString();
    }
    // The start sets the paths of the program's own databases.
    EXPECT_EQ(ProgramState::current().StringsDBPath, cTranslator::InstalledStringsDatabasePath());
    EXPECT_TRUE(ProgramState::current().SortDBPath.endsWith(QStringLiteral("/Vantrel2008.srt")));
}

// Playing media and drawing graphs bring large libraries (Qt Multimedia; Qt
// Charts with Qt OpenGL and its widgets, both matched by "libQt6OpenGL"; Qt
// Data Visualization with Qt Quick and QML) that the program opens when
// first needed: a start with a routine loads none of them.
TEST_F(MainWindowStart, AStartLoadsNoneOfTheLibrariesOpenedWhenNeeded)
{
    setStartUpRoutine(plan);
    mdiMain window;
    ASSERT_EQ(mdiMain::StartOutcome::Started, window.Load(QString()));
    QApplication::processEvents();
    ASSERT_EQ(cRoutine::instance().FileName, plan);
    const QByteArray loaded = MappedLibraries();
    ASSERT_FALSE(loaded.isEmpty());
    for (const char* library : {"libQt6Multimedia", "libQt6DataVisualization", "libQt6Quick", "libQt6Qml",
                                "libQt6Charts", "libQt6OpenGL", "libvantrel_media", "libvantrel_graph3d",
                                "libvantrel_charts"})
        EXPECT_FALSE(loaded.contains(library)) << library;
    EXPECT_TRUE(window.close());
}

// The reports window opens without the chart module; its first graph
// opens it, and Qt Charts with it, and the chart shows the graph: the
// plot's scene holds the graph's title.
TEST_F(MainWindowStart, TheFirstGraphOpensTheChartModuleAndDrawsTheChart)
{
    setStartUpRoutine(plan);
    mdiMain window;
    ASSERT_EQ(mdiMain::StartOutcome::Started, window.Load(QString()));
    QApplication::processEvents();
    frmReport report;
    report.pubReportType = 1; // the objective report, a grid
    report.resize(900, 600);
    report.Load();
    report.show();
    QApplication::processEvents();
    for (const char* library : {"libvantrel_charts", "libQt6Charts"})
        EXPECT_FALSE(MappedLibraries().contains(library)) << library;

    report.pubReportType = 13; // the success indicators graph
    report.BuildReport();
    QApplication::processEvents();
    const QByteArray loaded = MappedLibraries();
    for (const char* library : {"libvantrel_charts", "libQt6Charts"})
        EXPECT_TRUE(loaded.contains(library)) << library;
    const GraphChart& graph = *report.chtGraph;
    ASSERT_TRUE(graph.isVisible());
    EXPECT_EQ(graph.missing(), nullptr);
    ASSERT_NE(graph.chart(), nullptr);
    auto* plot = graph.findChild<QGraphicsView*>();
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(plot->isVisible());
    ASSERT_FALSE(graph.Shown().Title.isEmpty());
    QStringList texts;
    for (QGraphicsItem* item : plot->scene()->items())
        if (auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item))
            texts << text->toPlainText();
    EXPECT_TRUE(texts.contains(graph.Shown().Title)) << texts.join(u'|').toStdString();
    report.close();
    EXPECT_TRUE(window.close());
}

TEST_F(MainWindowStart, AStartThatChangesNoSettingLeavesTheSettingsFileAlone)
{
    const QString settings = SettingsStore::filePath();
    const auto contents = [&] {
        QFile file(settings);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // A start, and the file as it was before it: a rewrite replaces the
    // file, so its inode and time tell of any write.
    const auto startLeavesItAlone = [&](const QString& commandLine, bool opens) {
        SCOPED_TRACE(commandLine.toStdString());
        const QByteArray before = contents();
        ASSERT_FALSE(before.isEmpty());
        struct stat was {};
        ASSERT_EQ(::stat(QFile::encodeName(settings).constData(), &was), 0);
        {
            mdiMain window;
            ASSERT_EQ(window.Load(commandLine), mdiMain::StartOutcome::Started);
            ASSERT_EQ(cRoutine::instance().IsOpen(), opens);
            cRoutine::instance().CloseRoutine();
        }
        struct stat now {};
        ASSERT_EQ(::stat(QFile::encodeName(settings).constData(), &now), 0);
        EXPECT_EQ(now.st_ino, was.st_ino) << "the start wrote the settings file";
        EXPECT_EQ(now.st_mtim.tv_sec, was.st_mtim.tv_sec);
        EXPECT_EQ(now.st_mtim.tv_nsec, was.st_mtim.tv_nsec);
        EXPECT_EQ(contents(), before);
    };

    // The first start writes the settings it lacks; the next ones, to the
    // routine manager, with the start-up routine and with the command line
    // naming it, write nothing.
    {
        mdiMain window;
        ASSERT_EQ(window.Load(QString()), mdiMain::StartOutcome::Started);
    }
    startLeavesItAlone(QString(), false);
    setStartUpRoutine(plan);
    startLeavesItAlone(QString(), true);
    startLeavesItAlone(plan, true);
}

TEST_F(MainWindowStart, ASecondRunningCopyIsToldAndOpensNothing)
{
    setStartUpRoutine(plan);
    QDir().mkpath(QFileInfo(mdiMain::InstanceLockPath()).absolutePath());
    QLockFile running(mdiMain::InstanceLockPath());
    ASSERT_TRUE(running.tryLock(0));

    // A settings file it cannot read is none of a second copy's business:
    // the copy reads nothing of the user's before it knows it is one.
    mdiMain window;
    {
        const UnreadableFile unreadable(SettingsStore::filePath());
        EXPECT_EQ(window.Load(QString()), mdiMain::StartOutcome::AlreadyRunning);
    }
    EXPECT_EQ(feedback.beeps, 1);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
    EXPECT_EQ(messages.last().prompt, QStringLiteral("Kestova Vantrel is already running!"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Already Running"));
    EXPECT_FALSE(cRoutine::instance().IsOpen());
    EXPECT_EQ(cWindow::instance().IsWindowOpen(QStringLiteral("RtnManager")), -1);

    // Once the first copy has gone, a new start runs; the lock it holds is
    // the user's alone, also under a umask that lets everyone read.
    running.unlock();
    const mode_t kept = ::umask(022);
    mdiMain next;
    EXPECT_EQ(next.Load(QString()), mdiMain::StartOutcome::Started);
    ::umask(kept);
    EXPECT_EQ(cRoutine::instance().FileName, plan);
    struct stat lock {};
    ASSERT_EQ(::stat(QFile::encodeName(mdiMain::InstanceLockPath()).constData(), &lock), 0);
    EXPECT_EQ(lock.st_mode & 0777, mode_t(0600));
}

namespace {

// The message boxes a run shows, each answered by one key as the user types
// it once the box is the active window (as a window manager makes a new
// window): to the control with the keyboard focus, else to the box itself.
struct BoxesAnswered {
    QStringList shown;     // each box, by its title
    QStringList leftOpen;  // the boxes the key did not close
    // The boxes whose keyboard focus was not on their default button as
    // they came up: where a window manager puts it on the first control
    // that takes it, Enter may go elsewhere.
    QStringList defaultUnfocused;
};

BoxesAnswered AnswerEachBox(Qt::Key key, Qt::KeyboardModifiers modifiers, const std::function<void()>& run)
{
    BoxesAnswered boxes;
    QPointer<QMessageBox> current;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == current)
            return;
        current = box;
        boxes.shown << box->windowTitle();
        if (QApplication::activeWindow() != box) {
            box->activateWindow();
            (void)QTest::qWaitForWindowActive(box);
        }
        QWidget* focused = QApplication::focusWidget();
        if (!box->defaultButton() || focused != box->defaultButton())
            boxes.defaultUnfocused << box->windowTitle();
        QTest::keyClick(focused && box->isAncestorOf(focused) ? focused : static_cast<QWidget*>(box), key, modifiers);
        // A button's access key clicks it a moment later, as it shows itself pressed.
        if (!QTest::qWaitFor([&] { return !current || !current->isVisible(); }, 2000)) {
            boxes.leftOpen << box->windowTitle();
            box->reject();
        }
    });
    poll.start();
    run();
    return boxes;
}

} // namespace

// A settings file that cannot be read is told at start-up in one box, before
// the main window is there, and the box answers Enter and the OK button's
// access key as every box does.
TEST_F(MainWindowStart, ASettingsFileThatCannotBeReadIsToldInOneBoxThatEnterCloses)
{
    QtMessagePort qtBoxes;
    const MessagePort::Override realBoxes(qtBoxes);
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier},
        {"Enter", Qt::Key_Enter, Qt::KeypadModifier},
        {"Alt+O", Qt::Key_O, Qt::AltModifier},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        // A start of its own: nothing told before it counts as told.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const UnreadableFile unreadable(SettingsStore::filePath());
        mdiMain window;
        const BoxesAnswered boxes = AnswerEachBox(k.key, k.modifiers, [&] {
            EXPECT_EQ(window.Load(QString()), mdiMain::StartOutcome::Started);
        });
        EXPECT_EQ(boxes.shown.join(u'|').toStdString(), "File Cannot Be Opened");
        EXPECT_EQ(boxes.leftOpen.join(u'|').toStdString(), "");
        EXPECT_EQ(boxes.defaultUnfocused.join(u'|').toStdString(), "");
    }
}

TEST_F(MainWindowStart, AMissingPortStopsTheStartWithAMessageAndExitCodeOne)
{
    setStartUpRoutine(plan);
    RandomSource* const random = RandomSource::install(nullptr);
    EXPECT_EQ(mdiMain::Run(QString()), 1);
    RandomSource::install(random);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
    EXPECT_EQ(messages.last().prompt, QStringLiteral("Kestova Vantrel cannot start: RandomSource missing."));
    EXPECT_FALSE(cRoutine::instance().IsOpen());

    // Nothing was left behind that keeps the next start from running.
    mdiMain window;
    EXPECT_EQ(window.Load(QString()), mdiMain::StartOutcome::Started);
    EXPECT_EQ(cRoutine::instance().FileName, plan);
}

TEST_F(MainWindowStart, WithoutItsStringsDatabaseTheStartSaysSoAndEndsWithExitCodeOne)
{
    setStartUpRoutine(plan);
    // Neither a per-user copy nor the installed file beside the program.
    const QString copy = cTranslator::UserCopyPath();
    cTranslator::SetUserCopyPath(tmp.file(QStringLiteral("none.vtt")));
    cTranslator::ReleaseLookupConnection();
    ASSERT_FALSE(QFile::exists(cTranslator::InstalledStringsDatabasePath()));

    EXPECT_EQ(mdiMain::Run(QString()), 1);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
    EXPECT_EQ(messages.last().title, QStringLiteral("Kestova Vantrel"));
    EXPECT_TRUE(messages.last().prompt.startsWith(
        QStringLiteral("Kestova Vantrel cannot start: its strings database cannot be read.\n")))
        << messages.last().prompt.toStdString();
    EXPECT_TRUE(messages.last().prompt.contains(cTranslator::InstalledStringsDatabasePath()))
        << messages.last().prompt.toStdString();
    EXPECT_FALSE(cRoutine::instance().IsOpen());

    // With the strings back, the next start runs.
    cTranslator::SetUserCopyPath(copy);
    mdiMain window;
    EXPECT_EQ(window.Load(QString()), mdiMain::StartOutcome::Started);
    EXPECT_EQ(cRoutine::instance().FileName, plan);
}

namespace {

// The main window's child windows of a kind.
template <typename Window>
std::vector<Window*> childWindows(mdiMain& main)
{
    std::vector<Window*> found;
    for (QMdiSubWindow* sub : main.Children().mdiArea->subWindowList()) {
        if (auto* w = qobject_cast<Window*>(sub->widget()))
            found.push_back(w);
    }
    return found;
}

} // namespace

TEST_F(MainWindowStart, ARefusedOrCancelledOpeningLeavesTheRoutineManagerShown)
{
    // The password prompt is cancelled each time it shows.
    uitest::ScriptedModal modal;
    const QString guarded = tmp.file(QStringLiteral("Guarded.vtr"));
    cRoutine& r = cRoutine::instance();
    r.CreateNew(QStringLiteral("Ann"), QStringLiteral("Lee"), guarded, QStringLiteral("Secret"));
    r.CloseRoutine();
    // What the making of the routine showed is not the start's: the main
    // window of a test run before this one leaves the program's own
    // getting-started wizard installed, as a start does for the program's
    // life, and a new routine shows it.
    modal.shown.clear();
    const int beepsBefore = feedback.beeps;

    {
        // The start-up routine asks for its password, which is refused.
        setStartUpRoutine(guarded);
        mdiMain window;
        ASSERT_EQ(mdiMain::StartOutcome::Started, window.Load(QString()));
        EXPECT_FALSE(r.IsOpen());
        EXPECT_EQ(modal.shown, std::vector<QString>{uitest::text("frmPassword.Caption")});
        EXPECT_EQ(feedback.beeps - beepsBefore, 1);
        EXPECT_GT(cWindow::instance().IsWindowOpen(QStringLiteral("RtnManager")), -1);
        EXPECT_EQ(childWindows<frmRtnManager>(window).size(), 1u);
        window.close();
    }
    {
        // From the manager, with a routine open: the closing takes the
        // manager away, the refused opening brings it back.
        setStartUpRoutine(plan);
        mdiMain window;
        ASSERT_EQ(mdiMain::StartOutcome::Started, window.Load(QString()));
        ASSERT_TRUE(r.IsOpen());
        cGlobalSettings::instance().FilesFolder = QFileInfo(guarded).absolutePath() + QLatin1Char('/');
        window.ShowRtnManager(0);
        frmRtnManager* manager = childWindows<frmRtnManager>(window).at(0);
        for (int i = 0; i < manager->lvwRoutine->count(); ++i) {
            if (manager->lvwRoutine->item(i)->data(Qt::UserRole).toString() == guarded)
                manager->lvwRoutine->setCurrentItem(manager->lvwRoutine->item(i));
        }
        ASSERT_EQ(manager->pubRoutineItemKey, guarded);
        manager->btnRtnOpen->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(r.IsOpen());
        EXPECT_GT(cWindow::instance().IsWindowOpen(QStringLiteral("RtnManager")), -1);
        std::vector<frmRtnManager*> shown;
        for (frmRtnManager* m : childWindows<frmRtnManager>(window)) {
            if (!m->IsUnloaded())
                shown.push_back(m);
        }
        EXPECT_EQ(shown.size(), 1u);
        window.close();
    }
}

namespace {

QByteArray sha256(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

// Runs the event loop for a while, long enough for the side panel's settle
// timer to fire.
void runEventsFor(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

TEST_F(MainWindowStart, NothingIsWrittenToARoutineBeforeItsPasswordIsGiven)
{
    // A routine with a password that keeps a wide tree pane and no coach.
    const QString guarded = tmp.file(QStringLiteral("Guarded.vtr"));
    cRoutine& r = cRoutine::instance();
    r.CreateNew(QStringLiteral("Ann"), QStringLiteral("Lee"), guarded, QStringLiteral("Secret"));
    r.CloseRoutine();
    {
        db::Database d = db::Database::open(guarded);
        d.execute(QStringLiteral("UPDATE Preferences SET TreePanelWidth = 300, ShowCoach = 0"));
    }
    const QByteArray before = sha256(guarded);
    ASSERT_FALSE(before.isEmpty());

    struct Case {
        const char* name;
        bool fromCommandLine;
        bool cancelled;  // else three wrong passwords
    };
    const Case cases[] = {
        {"command line, cancelled", true, true},
        {"command line, refused", true, false},
        {"start-up routine, cancelled", false, true},
        {"start-up routine, refused", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setStartUpRoutine(c.fromCommandLine ? QString() : guarded);
        uitest::ScriptedModal modal;
        mdiMain window;
        modal.then([&](QDialog& prompt) {
            // While the prompt waits, the window is resized and the layout
            // settles, as a maximised window at start-up does.
            window.resize(900, 640);
            runEventsFor(200);
            window.resize(1000, 700);
            runEventsFor(600);
            auto* dialog = qobject_cast<frmPassword*>(&prompt);
            ASSERT_NE(dialog, nullptr);
            if (c.cancelled) {
                dialog->btnCancel->click();
                return;
            }
            for (int i = 0; i < 8 && dialog->isVisible(); ++i) {
                if (dialog->txtPassword->isVisible())
                    dialog->txtPassword->setText(QStringLiteral("wrong"));
                dialog->btnOK->click();
            }
        });
        ASSERT_EQ(mdiMain::StartOutcome::Started, window.Load(c.fromCommandLine ? guarded : QString()));
        ASSERT_EQ(modal.shown.size(), 1u);
        EXPECT_FALSE(r.IsOpen());
        runEventsFor(600);
        window.close();
        EXPECT_EQ(sha256(guarded), before);
    }

    // The next real opening shows the settings the file held.
    setStartUpRoutine(guarded);
    uitest::ScriptedModal modal;
    modal.then([](QDialog& prompt) {
        auto* dialog = qobject_cast<frmPassword*>(&prompt);
        ASSERT_NE(dialog, nullptr);
        dialog->txtPassword->setText(QStringLiteral("Secret"));
        dialog->btnOK->click();
    });
    mdiMain window;
    window.resize(1280, 800);
    ASSERT_EQ(mdiMain::StartOutcome::Started, window.Load(QString()));
    ASSERT_TRUE(r.IsOpen());
    EXPECT_EQ(r.TreePanelWidth, 300);
    EXPECT_FALSE(r.ShowCoach);
    EXPECT_EQ(window.Panel().intTreeViewSize / window.TwipsPerPixel(), 300);
    EXPECT_EQ(window.Panel().pubCurTab, 1);
    EXPECT_TRUE(window.Panel().picTree->isVisibleTo(&window));
    EXPECT_FALSE(window.Panel().picCoach->isVisibleTo(&window));

    // A settled layout keeps the list bar's width, not its buttons'.
    window.resize(1100, 760);
    runEventsFor(600);
    {
        db::Database d = db::Database::open(guarded);
        db::Query q(d, QStringLiteral("SELECT ListBarWidth, TreePanelWidth FROM Preferences"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.toInt(0), window.Panel().intListBarSize / window.TwipsPerPixel());
        EXPECT_EQ(q.toInt(1), window.Panel().intTreeViewSize / window.TwipsPerPixel());
    }
    window.close();
}

TEST_F(MainWindowStart, NewRoutineAndAboutOpenMaximisedOnceWithTheCursorInTheFirstField)
{
    setStartUpRoutine(plan);
    mdiMain window;
    ASSERT_EQ(mdiMain::StartOutcome::Started, window.Load(QString()));

    window.activateWindow();
    QApplication::processEvents();
    window.Shell().mnuFileNew->trigger();
    window.Shell().mnuFileNew->trigger();
    const auto setups = childWindows<frmRtnSetup>(window);
    ASSERT_EQ(setups.size(), 1u);
    frmRtnSetup* setup = setups.front();
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(setup->parentWidget())->isMaximized());
    EXPECT_EQ(setup->focusWidget(), setup->txtFirstName);
    // The program's own icon, on the main window and its child windows.
    EXPECT_FALSE(window.windowIcon().pixmap(32, 32).isNull());
    EXPECT_EQ(setup->windowIcon().cacheKey(), window.windowIcon().cacheKey());
    // Typed text goes to the first name at once.
    EXPECT_EQ(QApplication::focusWidget(), setup->txtFirstName);

    window.Shell().mnuHelpAbout->trigger();
    window.Shell().mnuHelpAbout->trigger();
    const auto abouts = childWindows<frmAbout>(window);
    ASSERT_EQ(abouts.size(), 1u);
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(abouts.front()->parentWidget())->isMaximized());
    EXPECT_EQ(window.Children().mdiArea->activeSubWindow()->widget(), abouts.front());

    // New Routine again brings the open window to the front.
    window.Shell().mnuFileNew->trigger();
    EXPECT_EQ(childWindows<frmRtnSetup>(window).size(), 1u);
    EXPECT_EQ(window.Children().mdiArea->activeSubWindow()->widget(), setup);
    window.close();
}
