/*
 * Checks how the window registry numbers, finds, refreshes and closes windows. Fake windows
 * register themselves through load, and their redraws and unloads go into one shared log together
 * with the main window's drawing calls, so a test compares both which calls were made and in what
 * order. The registry and the routine's file name are process-wide, so the fixture empties them
 * before and after a test. Tests clear the log again between steps, because an expected list
 * covers only what came since the last clear.
 */
#include "routine/cRoutine.h"
#include "services/cWindow.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/StandInMainWindow.h"

#include <QObject>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Everything drawn or unloaded, in order.
QStringList g_log;

// Logs its calls under its key. It has no destructor that calls CloseWindow, so destroying one
// without Unload leaves its entry behind; the tests on vanished windows depend on that.
class FakeWindow : public QObject, public cWindowClient {
public:
    // hasRedraw is false for a window that refreshes must pass over but closes must still unload,
    // such as ImpSetup.
    FakeWindow(QString key, short type, bool hasRedraw = true)
        : key(std::move(key)), type(type), m_hasRedraw(hasRedraw) {}

    bool HasRedraw() const override { return m_hasRedraw; }
    void Redraw() override
    {
        // Logged before the hook runs, so whatever the hook causes appears after it: "Redraw
        // Calendar", then "Unload Journal".
        g_log << QStringLiteral("Redraw ") + key;
        if (onRedraw)
            onRedraw();
    }
    void Unload() override
    {
        g_log << QStringLiteral("Unload ") + key;
        // Only the registry entry goes; the object lives on until its owner destroys it. pubId is
        // filled in by registration, so load must have run before.
        cWindow::instance().CloseWindow(pubId);
    }

    // The window's side of the registration protocol.
    void load()
    {
        cWindow& r = cWindow::instance();
        // AddWindow takes no arguments and registers what these three setters left as current, so
        // they must come first.
        r.SetCurrentWindow(this);
        r.SetCurrentKey(key);
        r.SetWindowType(type);
        r.AddWindow();
    }

    QString key;
    short type;
    // Optional hook that lets a test change the registry in the middle of a refresh walk.
    std::function<void()> onRedraw;

private:
    bool m_hasRedraw;
};

class RecordingMainWindow : public StandInMainWindow {
public:
    // install returns the port it replaces. The destructor puts that one back, so nested recorders
    // must be destroyed in the reverse order of their creation.
    RecordingMainWindow() { m_previous = install(this); }
    ~RecordingMainWindow() override { install(m_previous); }
    void DrawTrees() override { g_log << QStringLiteral("DrawTrees"); }
    void DrawCoach() override { g_log << QStringLiteral("DrawCoach"); }
    void UpdateInterface() override { g_log << QStringLiteral("UpdateInterface"); }
    bool IsImportViewerOpen() const override { return importViewerOpen; }
    void RedrawImportTree(bool reload) override { g_log << QStringLiteral("RedrawImportTree %1").arg(reload); }

    bool importViewerOpen = false;

private:
    MainWindowPort* m_previous;
};

class WindowRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A test may expect an empty registry and a first id of 0, whatever ran before it.
        cWindow::instance().reset();
        cRoutine::instance().FileName.clear();
        g_log.clear();
    }
    // Windows local to a test body are destroyed before this runs, so the reset can meet entries
    // whose windows are already gone.
    void TearDown() override
    {
        cWindow::instance().reset();
        cRoutine::instance().FileName.clear();
    }

    cWindow& registry = cWindow::instance();
};

} // namespace

TEST_F(WindowRegistry, IdsGrowPerRegistrationAndAreNeverReused)
{
    EXPECT_EQ(registry.CountWindows(), 0);
    // -1 means that no window has the key. 0 is a valid id, so the result cannot be used as a
    // truth value.
    EXPECT_EQ(registry.IsWindowOpen(QStringLiteral("Calendar")), -1);

    FakeWindow calendar(QStringLiteral("Calendar"), 3);
    calendar.load();
    EXPECT_EQ(calendar.pubId, 0);
    EXPECT_EQ(calendar.pubType, 3);
    EXPECT_EQ(registry.IsWindowOpen(QStringLiteral("Calendar")), 0);

    // Ids count registrations, not open windows: Calendar has 0, the first Journal gets 1 and the
    // second gets 2 although 1 is free again. WindowId is then 3, the id that the next
    // registration receives.
    auto journal = std::make_unique<FakeWindow>(QStringLiteral("Journal"), 3);
    journal->load();
    journal->Unload();
    journal.reset();
    journal = std::make_unique<FakeWindow>(QStringLiteral("Journal"), 3);
    journal->load();
    EXPECT_EQ(journal->pubId, 2);
    EXPECT_EQ(registry.WindowId(), 3);

    // Two entries of one key: the later one answers; keys are exact.
    FakeWindow calendar2(QStringLiteral("Calendar"), 3);
    calendar2.load();
    EXPECT_EQ(registry.IsWindowOpen(QStringLiteral("Calendar")), 3);
    EXPECT_EQ(registry.IsWindowOpen(QStringLiteral("calendar")), -1);
    // Calendar 0, Journal 2 and Calendar 3 are left; the closed Journal 1 no longer counts.
    EXPECT_EQ(registry.CountWindows(), 3);
}

TEST_F(WindowRegistry, CurrentWindowFollowsActivationAndCloseEmptiesTheKey)
{
    FakeWindow manager(QStringLiteral("RtnManager"), 1);
    FakeWindow report(QStringLiteral("Report"), 3);
    manager.load();
    report.load();

    // The report was loaded last, so activation has to bring back the manager's window, key and
    // type together.
    registry.MakeWindowCurrent(manager.pubId);
    EXPECT_EQ(registry.CurrentWindow(), &manager);
    EXPECT_EQ(registry.CurrentKey(), QStringLiteral("RtnManager"));
    EXPECT_EQ(registry.WindowType(), 1);

    registry.MakeWindowCurrent(99);  // no such window: nothing changes
    EXPECT_EQ(registry.CurrentWindow(), &manager);

    // Closing the current window clears the key but keeps the window and its type. That is why
    // RefreshCurrentWindow below still redraws the manager, which is no longer registered.
    registry.CloseWindow(manager.pubId);
    EXPECT_EQ(registry.CurrentKey(), QString());
    EXPECT_EQ(registry.CurrentWindow(), &manager);
    EXPECT_EQ(registry.WindowType(), 1);
    EXPECT_EQ(registry.CountWindows(), 1);
    EXPECT_EQ(registry.IsWindowOpen(QStringLiteral("Report")), report.pubId);

    g_log.clear();
    registry.RefreshCurrentWindow();
    registry.RefreshThisWindowByKey(QStringLiteral("Report"));
    EXPECT_EQ(g_log, QStringList({QStringLiteral("Redraw RtnManager"), QStringLiteral("Redraw Report")}));
}

TEST_F(WindowRegistry, RefreshRulesByWindowTypeRoutineAndImportTree)
{
    // A row holds the type to refresh, the program's state and the complete log expected. With a
    // routine open, 1 or 3 picks the windows registered under that type and 0 takes all types;
    // without one, no window is redrawn. UpdateInterface belongs to type 0 and comes even without
    // a routine.
    struct Case {
        const char* name;
        int type;
        bool routineOpen;
        bool importViewerOpen;
        QStringList expected;
    };
    const Case cases[] = {
        {"type 3, no routine: only the import tree", 3, false, true, {"RedrawImportTree 1"}},
        {"type 3, no routine, no import tree: nothing", 3, false, false, {}},
        {"type 0, no routine: commands and import tree", 0, false, true,
         {"UpdateInterface", "RedrawImportTree 1"}},
        {"type 3, routine: type-3 windows and the coach", 3, true, false,
         {"Redraw Calendar", "Redraw Journal", "DrawCoach"}},
        {"type 1, routine: the manager and the coach", 1, true, false, {"Redraw RtnManager", "DrawCoach"}},
        {"type 0, routine: every window with a redraw, tree, coach, commands", 0, true, true,
         {"Redraw RtnManager", "Redraw Calendar", "Redraw Journal", "DrawTrees", "DrawCoach", "UpdateInterface",
          "RedrawImportTree 1"}},
    };

    FakeWindow manager(QStringLiteral("RtnManager"), 1);
    FakeWindow calendar(QStringLiteral("Calendar"), 3);
    // Registered as type 1 but without a redraw, so it is missing from the type 1 and type 0 rows
    // alike.
    FakeWindow impSetup(QStringLiteral("ImpSetup"), 1, false);
    FakeWindow journal(QStringLiteral("Journal"), 3);
    for (FakeWindow* w : {&manager, &calendar, &impSetup, &journal})
        w->load();

    RecordingMainWindow mainWindow;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Blanks count as a routine's name.
        cRoutine::instance().FileName = c.routineOpen ? QStringLiteral(" ") : QString();
        mainWindow.importViewerOpen = c.importViewerOpen;
        RecordingFeedbackPort feedback;
        g_log.clear();
        registry.RefreshAllWindows(c.type);
        EXPECT_EQ(g_log, c.expected);
        // The busy state is entered and left once, even in the row where nothing is drawn.
        EXPECT_EQ(feedback.busyCalls, 2);
        EXPECT_EQ(feedback.busyDepth, 0);
    }
}

TEST_F(WindowRegistry, WindowsThatHaveGoneAreNeverTouched)
{
    cRoutine::instance().FileName = QStringLiteral("/r.vtr");
    auto calendar = std::make_unique<FakeWindow>(QStringLiteral("Calendar"), 3);
    auto report = std::make_unique<FakeWindow>(QStringLiteral("Report"), 3);
    auto listView = std::make_unique<FakeWindow>(QStringLiteral("ListView"), 3);
    calendar->load();
    report->load();
    listView->load();

    // The calendar's redraw closes the list view for good, during the walk.
    calendar->onRedraw = [&] { listView.reset(); };
    // The report goes without unregistering.
    report.reset();

    // The list view dies while the calendar is being redrawn, so the walk has to check an entry
    // when it reaches it, not in advance. No recording main window is installed in this test, so
    // the log holds window calls only.
    registry.RefreshAllWindows(3);
    EXPECT_EQ(g_log, QStringList({QStringLiteral("Redraw Calendar")}));
    EXPECT_EQ(registry.CountWindows(), 1);

    // A window closed during the walk but not yet destroyed is not redrawn.
    auto journal = std::make_unique<FakeWindow>(QStringLiteral("Journal"), 3);
    journal->load();
    // Unload removes the journal's entry while the object is still alive, so checking for
    // destroyed windows alone would not keep it from being redrawn.
    calendar->onRedraw = [&] { journal->Unload(); };
    g_log.clear();
    registry.RefreshAllWindows(0);
    EXPECT_EQ(g_log, QStringList({QStringLiteral("Redraw Calendar"), QStringLiteral("Unload Journal")}));
    EXPECT_EQ(registry.CountWindows(), 1);
    journal.reset();
    g_log.clear();
    EXPECT_EQ(registry.IsWindowOpen(QStringLiteral("Report")), -1);

    // The current window has gone too: no redraw, no crash.
    calendar->onRedraw = nullptr;
    registry.MakeWindowCurrent(calendar->pubId);
    calendar.reset();
    g_log.clear();
    // A destroyed current window reads as null, not as a dangling pointer. Closing everything
    // still succeeds and clears the entry that the calendar left behind.
    EXPECT_EQ(registry.CurrentWindow(), nullptr);
    registry.RefreshCurrentWindow();
    EXPECT_TRUE(registry.CloseAllWindows(0));
    registry.RefreshThisWindowByKey(QStringLiteral("Calendar"));
    EXPECT_TRUE(g_log.isEmpty());
    EXPECT_EQ(registry.CountWindows(), 0);
}

TEST_F(WindowRegistry, CloseAllWindowsUnloadsByTypeInRegistrationOrder)
{
    FakeWindow manager(QStringLiteral("RtnManager"), 1);
    FakeWindow calendar(QStringLiteral("Calendar"), 3);
    FakeWindow impSetup(QStringLiteral("ImpSetup"), 1, false);
    FakeWindow scratch(QStringLiteral("ScratchPad"), 3);
    FakeWindow journal(QStringLiteral("Journal"), 3);
    for (FakeWindow* w : {&manager, &calendar, &impSetup, &scratch, &journal})
        w->load();

    // Each Unload removes its own entry while the loop is running; taking out RtnManager must not
    // make the loop miss ImpSetup. Calendar, ScratchPad and Journal remain.
    EXPECT_TRUE(registry.CloseAllWindows(1));
    EXPECT_EQ(g_log, QStringList({QStringLiteral("Unload RtnManager"), QStringLiteral("Unload ImpSetup")}));
    EXPECT_EQ(registry.CountWindows(), 3);

    g_log.clear();
    // Closing by key goes through the window's own Unload, which does the unregistering.
    registry.CloseWindowByKey(QStringLiteral("ScratchPad"));
    EXPECT_EQ(g_log, QStringList({QStringLiteral("Unload ScratchPad")}));

    g_log.clear();
    EXPECT_TRUE(registry.CloseAllWindows(0));
    EXPECT_EQ(g_log, QStringList({QStringLiteral("Unload Calendar"), QStringLiteral("Unload Journal")}));
    EXPECT_EQ(registry.CountWindows(), 0);
}
