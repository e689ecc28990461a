/*
 * Tests how a window's registration ties its life to the shared window registry, with real widgets
 * and the real registry. ChildWindow logs when its closing callbacks run and whether its key still
 * has an entry at that moment, so one string comparison checks both order and registry state. The
 * tests go through activation, the ways of closing, closing without ever registering, and a
 * closing check that refuses and then agrees. The registry is one instance for the whole process,
 * so it is emptied around each test and again for each table case.
 */
#include "services/cWindow.h"
#include "ui/WindowRegistration.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QString kKey = QStringLiteral("Journal");

// A child window as the program's windows hold their registration.
class ChildWindow : public QWidget, public cWindowClient {
public:
    ChildWindow()
    {
        // IsWindowOpen answers the window's id, or -1 when the key has no entry. Comparing with 0
        // gives a bool that arg writes as 1 or 0, so an entry with id 0 still logs "open 1".
        registration.SetClosingSteps([this] {
            // The entry is still there while the window saves.
            log << QStringLiteral("steps, open %1").arg(cWindow::instance().IsWindowOpen(kKey) >= 0);
        });
        registration.SetAfterClose([this] {
            log << QStringLiteral("after close, open %1").arg(cWindow::instance().IsWindowOpen(kKey) >= 0);
        });
    }
    // The interface returns nothing, so the answer of registration.Unload() is dropped here; the
    // refusal test calls the registration directly to read it.
    void Unload() override { registration.Unload(); }

    QStringList log;
    // Declared after log on purpose to be kept: members are destroyed in reverse order, so the
    // list still exists while the registration goes and its callbacks can write to it.
    WindowRegistration registration{*this, *this};
};

// Stands in for the user switching windows, without depending on the platform's focus. sendEvent
// delivers before it returns, so the registry can be checked on the next line, and it leaves the
// event on the stack to its caller.
void Activate(QWidget& window)
{
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&window, &activate);
}

class WindowRegistrationTest : public ::testing::Test {
protected:
    void SetUp() override { cWindow::instance().reset(); }
    void TearDown() override { cWindow::instance().reset(); }

    cWindow& registry = cWindow::instance();
};

} // namespace

TEST_F(WindowRegistrationTest, ActivationMakesARegisteredWindowCurrent)
{
    ChildWindow journal;
    ChildWindow calendar;
    ChildWindow unregistered;
    journal.registration.Register(kKey, cWindow::DataWindow);
    calendar.registration.Register(QStringLiteral("Calendar"), cWindow::DataWindow);
    // A second registration of the same window adds no second entry.
    calendar.registration.Register(QStringLiteral("Calendar"), cWindow::DataWindow);
    EXPECT_EQ(registry.CountWindows(), 2);
    // Registering makes a window current, so the last one registered holds the key before any
    // activation.
    EXPECT_EQ(registry.CurrentKey(), QStringLiteral("Calendar"));

    Activate(journal);
    EXPECT_EQ(registry.CurrentKey(), kKey);
    EXPECT_EQ(registry.CurrentWindow(), &journal);

    // With no entry to switch to, the activation must leave the previous current window in place
    // rather than empty the key.
    Activate(unregistered);
    EXPECT_EQ(registry.CurrentKey(), kKey);

    // A closed entry is not made current again (closing empties the key).
    calendar.registration.Close();
    Activate(calendar);
    // Journal is still registered here, so the empty key also shows that closing Calendar does not
    // promote a remaining window.
    EXPECT_TRUE(registry.CurrentKey().isEmpty());
}

TEST_F(WindowRegistrationTest, EveryWayOfClosingSavesOnceThenClosesTheEntryOnce)
{
    struct Case {
        const char* name;
        // Takes the owning pointer by reference so that a case can destroy the window as well as
        // close it.
        std::function<void(std::unique_ptr<ChildWindow>&)> close;
        QStringList expected;
    };
    // Whole lists are compared, so a callback that ran twice, or in the wrong order, fails the
    // case: "Unload twice" must still give exactly these two lines.
    const QStringList unloaded{QStringLiteral("steps, open 1"), QStringLiteral("after close, open 0")};
    const Case cases[] = {
        {"Unload", [](auto& w) { w->Unload(); }, unloaded},
        {"Unload twice", [](auto& w) { w->Unload(); w->Unload(); }, unloaded},
        {"the close box", [](auto& w) { w->close(); }, unloaded},
        {"the close box, then Unload", [](auto& w) { w->close(); w->Unload(); }, unloaded},
        {"the registry closes it", [](auto&) { cWindow::instance().CloseWindowByKey(kKey); }, unloaded},
        {"the registry closes every window", [](auto&) { EXPECT_TRUE(cWindow::instance().CloseAllWindows(cWindow::AllWindows)); },
         unloaded},
        // A window that goes without closing has nothing to save; its entry
        // goes with it.
        {"destroyed while open", [](auto& w) { w.reset(); }, {QStringLiteral("after close, open 0")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        registry.reset();
        auto window = std::make_unique<ChildWindow>();
        // Kept outside the window, whose own log would be gone in the case that destroys it.
        QStringList log;
        window->registration.SetAfterClose([&log] {
            log << QStringLiteral("after close, open %1").arg(cWindow::instance().IsWindowOpen(kKey) >= 0);
        });
        window->registration.SetClosingSteps(
            [&log] { log << QStringLiteral("steps, open %1").arg(cWindow::instance().IsWindowOpen(kKey) >= 0); });
        window->registration.Register(kKey, cWindow::DataWindow);
        window->show();

        c.close(window);

        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(registry.IsWindowOpen(kKey), -1);
        EXPECT_EQ(registry.CountWindows(), 0);
        // Null only after the case that destroyed the window; the registry checks above hold for
        // that case too.
        if (window) {
            EXPECT_TRUE(window->registration.IsUnloaded());
            EXPECT_FALSE(window->isVisible());
            // Closing again answers false because nothing is left to close.
            EXPECT_FALSE(window->registration.Close());
        }
    }
}

TEST_F(WindowRegistrationTest, AWindowNeverRegisteredClosesWithoutTouchingTheRegistry)
{
    ChildWindow other;
    other.registration.Register(QStringLiteral("Calendar"), cWindow::DataWindow);
    {
        ChildWindow window;
        window.Unload();
        // The steps run even without a registration, and log 0 because the key has no entry. No
        // "after close" line follows, since no entry was closed.
        EXPECT_EQ(window.log, QStringList{QStringLiteral("steps, open 0")});
        EXPECT_TRUE(window.registration.IsUnloaded());
    }
    // Checked after the inner window is destroyed, so neither its unloading nor its destruction
    // may disturb Calendar's entry.
    EXPECT_EQ(registry.IsWindowOpen(QStringLiteral("Calendar")), other.pubId);
    EXPECT_EQ(registry.CountWindows(), 1);
}

// The one closing check is asked by every way a window closes; while it
// refuses, the window stays open and registered, the closing steps never
// run, and the registry's closings answer false with every other window
// left open too. Once it agrees the window goes, the check standing in
// for the closing steps.
TEST_F(WindowRegistrationTest, EveryWayOfClosingAsksTheClosingCheckAndARefusalKeepsEveryWindow)
{
    struct Case {
        const char* name;
        std::function<bool(ChildWindow&)> close;  // answers whether the closing said it closed
        // Whether the agreed closing takes the calendar along: true for the two cases that close
        // windows in bulk, false for those aimed at the journal alone.
        bool closesCalendar;
    };
    const Case cases[] = {
        {"Unload", [](ChildWindow& w) { return w.registration.Unload(); }, false},
        {"the close box", [](ChildWindow& w) { return w.close(); }, false},
        {"the registry closes it", [](ChildWindow&) { return cWindow::instance().CloseWindowByKey(kKey); }, false},
        {"the registry closes every window",
         [](ChildWindow&) { return cWindow::instance().CloseAllWindows(cWindow::AllWindows); }, true},
        {"the registry closes the data windows",
         [](ChildWindow&) { return cWindow::instance().CloseAllWindows(cWindow::DataWindow); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        registry.reset();
        // The calendar comes first: a refusal after it must not leave it
        // closed.
        ChildWindow calendar;
        calendar.registration.Register(QStringLiteral("Calendar"), cWindow::DataWindow);
        calendar.show();
        ChildWindow journal;
        bool agrees = false;
        int asked = 0;
        // Captures by reference, so the same installed check refuses the first attempt and agrees
        // to the second once the flag is flipped.
        journal.registration.SetClosingCheck([&] {
            ++asked;
            return agrees;
        });
        journal.registration.Register(kKey, cWindow::DataWindow);
        journal.show();

        EXPECT_FALSE(c.close(journal));
        // A refusal must be final for the attempt: asking again could put the same question to the
        // user twice.
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(journal.isVisible());
        EXPECT_FALSE(journal.registration.IsUnloaded());
        EXPECT_EQ(registry.IsWindowOpen(kKey), journal.pubId);
        // Neither callback may have run, as both write to this log.
        EXPECT_TRUE(journal.log.isEmpty());
        EXPECT_TRUE(calendar.isVisible());
        EXPECT_EQ(registry.IsWindowOpen(QStringLiteral("Calendar")), calendar.pubId);

        agrees = true;
        asked = 0;
        EXPECT_TRUE(c.close(journal));
        // Only a lower bound, unlike the refusal, so a closing that agrees may ask more than once.
        EXPECT_GE(asked, 1);
        EXPECT_FALSE(journal.isVisible());
        EXPECT_TRUE(journal.registration.IsUnloaded());
        EXPECT_EQ(registry.IsWindowOpen(kKey), -1);
        // The constructor installed closing steps too, so the missing "steps" line proves that
        // they were skipped in favour of the check.
        EXPECT_EQ(journal.log, QStringList{QStringLiteral("after close, open 0")});
        // Compares two bools: for the close box the calendar keeps its id, giving false == false;
        // for a bulk closing its entry is gone, giving true == true.
        EXPECT_EQ(registry.IsWindowOpen(QStringLiteral("Calendar")) == -1, c.closesCalendar);
    }
}
