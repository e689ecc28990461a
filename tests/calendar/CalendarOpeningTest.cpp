// The main window with the calendar the program has: View > Calendar and
// toolbar button 17 are on once the start-up has installed the calendar's
// opener, and both open the calendar maximised among the main window's
// children; the routine's start-up opens it on the view it names.

#include "calendar/frmCalendar.h"
#include "calendar/ui/MultiDayView.h"
#include "mainwindow/MainCommands.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/ui/MainWindowShell.h"
#include "mainwindow/ui/ChildWindowArea.h"
#include "platform/db/Database.h"
#include "routine/cRoutine.h"
#include "services/cWindow.h"
#include "testsupport/MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

namespace {

class CalendarOpeningTest : public MainWindowFixture {
protected:
    // The program's own parts, as the start-up fills them.
    MainWindowParts parts;
    MainWindowParts::Override partsInstalled{parts};

    static frmCalendar* OpenCalendar(const mdiMain& window)
    {
        frmCalendar* found = nullptr;
        for (QMdiSubWindow* sub : window.Children().mdiArea->subWindowList()) {
            if (auto* calendar = qobject_cast<frmCalendar*>(sub->widget())) {
                EXPECT_TRUE(sub->isMaximized());
                found = calendar;
            }
        }
        return found;
    }
};

TEST_F(CalendarOpeningTest, ViewCalendarAndButton17AreOnAfterTheStartUpAndOpenTheCalendar)
{
    {
        db::Database d = db::Database::open(plan);
        d.execute(QStringLiteral("UPDATE Preferences SET StartUpWindow = 0"));
    }
    mdiMain window;
    ASSERT_EQ(window.Load(plan), mdiMain::StartOutcome::Started);
    ASSERT_TRUE(cRoutine::instance().IsOpen());
    ASSERT_TRUE(parts.ChildWindows[QStringLiteral("Calendar")]);
    EXPECT_TRUE(window.Shell().Action(QStringLiteral("mnuViewCalendar"))->isEnabled());
    EXPECT_TRUE(window.Shell().ToolbarButton(17)->isEnabled());

    struct Case { const char* how; QAction* command; };
    const Case cases[] = {
        {"View > Calendar", window.Shell().Action(QStringLiteral("mnuViewCalendar"))},
        {"toolbar button 17", window.Shell().ToolbarButton(17)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        EXPECT_TRUE(cWindow::instance().CloseAllWindows(cWindow::AllWindows));
        QApplication::processEvents();
        c.command->trigger();
        QApplication::processEvents();
        frmCalendar* calendar = OpenCalendar(window);
        ASSERT_NE(calendar, nullptr);
        EXPECT_TRUE(calendar->pubLoadEventsOnStartUp);
        EXPECT_EQ(cWindow::instance().CurrentKey(), QStringLiteral("Calendar"));
        EXPECT_TRUE(window.Shell().ToolbarButton(17)->isEnabled());
    }
    EXPECT_TRUE(cWindow::instance().CloseAllWindows(cWindow::AllWindows));
    QApplication::processEvents();
}

TEST_F(CalendarOpeningTest, TheRoutinesStartUpOpensTheCalendarOnItsViewWithoutReloadingAtEachResize)
{
    {
        db::Database d = db::Database::open(plan);
        d.execute(QStringLiteral("UPDATE Preferences SET StartUpWindow = 1, StartUpWindowContents = 2"));
    }
    mdiMain window;
    ASSERT_EQ(window.Load(plan), mdiMain::StartOutcome::Started);
    SettleStartUp();
    frmCalendar* calendar = OpenCalendar(window);
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->pubCurView, 2);
    EXPECT_FALSE(calendar->pubLoadEventsOnStartUp);
    EXPECT_TRUE(calendar->ctMDayView->isVisible());
    EXPECT_TRUE(window.Shell().ToolbarButton(17)->isEnabled());
    EXPECT_TRUE(cWindow::instance().CloseAllWindows(cWindow::AllWindows));
    QApplication::processEvents();
}

// A window the start-up made is one of the main window's children; none
// stands on its own beside it (the views, the month calendar and the
// pop-ups of the date fields included).
TEST_F(CalendarOpeningTest, TheStartUpLeavesNoWindowBesideTheMainWindow)
{
    {
        db::Database d = db::Database::open(plan);
        d.execute(QStringLiteral("UPDATE Preferences SET StartUpWindow = 1, StartUpWindowContents = 1"));
    }
    mdiMain window;
    window.show();
    ASSERT_EQ(window.Load(plan), mdiMain::StartOutcome::Started);
    SettleStartUp();
    ASSERT_NE(OpenCalendar(window), nullptr);
    QApplication::processEvents();
    for (QWidget* shown : QApplication::topLevelWidgets())
        if (shown != &window && shown->isVisible())
            ADD_FAILURE() << "a window beside the main window: " << shown->metaObject()->className() << " \""
                          << shown->objectName().toStdString() << "\" " << shown->width() << "x" << shown->height()
                          << " under " << (shown->parent() ? shown->parent()->metaObject()->className() : "nothing");
    EXPECT_TRUE(cWindow::instance().CloseAllWindows(cWindow::AllWindows));
    QApplication::processEvents();
}

// The start-up window comes once the main window shows; a calendar the
// user opens before then takes its place, as it would have closed a
// start-up window that had opened at once. No second calendar stands
// behind it at its own small size.
TEST_F(CalendarOpeningTest, ACalendarOpenedBeforeTheStartUpWindowCameIsTheOnlyOne)
{
    {
        db::Database d = db::Database::open(plan);
        d.execute(QStringLiteral("UPDATE Preferences SET StartUpWindow = 1, StartUpWindowContents = 1"));
    }
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "the main window shown first" : "the main window shown after");
        mdiMain window;
        if (shown)
            window.show();
        ASSERT_EQ(window.Load(plan), mdiMain::StartOutcome::Started);
        window.Shell().Action(QStringLiteral("mnuViewCalendar"))->trigger();
        window.show();
        SettleStartUp();
        QApplication::processEvents();
        int calendars = 0;
        for (QMdiSubWindow* sub : window.Children().mdiArea->subWindowList()) {
            if (qobject_cast<frmCalendar*>(sub->widget()) && sub->isVisible()) {
                ++calendars;
                EXPECT_TRUE(sub->isMaximized());
            }
        }
        EXPECT_EQ(calendars, 1);
        EXPECT_TRUE(cWindow::instance().CloseAllWindows(cWindow::AllWindows));
        cRoutine::instance().CloseRoutine();
        QApplication::processEvents();
    }
}

} // namespace
