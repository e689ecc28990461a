// The main window's title over the child windows' opening and closing: it
// names the routine open now and, in brackets, only a child window that is
// shown maximised, never one that was hidden or closed, nor one of a
// routine closed before.

#include "ui/UiTestSupport.h"

#include "mainwindow/mdiMain.h"
#include "mainwindow/ui/ChildWindowArea.h"
#include "mainwindow/ui/MainWindowShell.h"
#include "routine/GettingStartedWizardPort.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "routine/frmRtnSetup.h"
#include "testsupport/MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The wizard a new routine shows, as the user meets it: the main window
// behind it, its title read once the wizard's own event loop has run.
class WizardSeesTitle : public GettingStartedWizardPort {
public:
    explicit WizardSeesTitle(QWidget& main)
        : m_main(main)
    {
    }
    void ShowGSWizard() override
    {
        QApplication::processEvents();
        titles << m_main.windowTitle();
    }
    QStringList titles;

private:
    QWidget& m_main;
};

class WindowTitle : public MainWindowFixture {};

} // namespace

TEST_F(WindowTitle, NamesOnlyTheChildWindowShownMaximisedAndTheRoutineOpenNow)
{
    const QString program = uitest::text("mdiMain.Caption");
    const QString calendar = uitest::text("frmCalendar.Caption");
    const QString second = tmp.file(QStringLiteral("Second Plan.vtr"));
    ASSERT_TRUE(QFile::copy(plan, second));
    cGlobalSettings::instance().FilesFolder = tmp.path() + QLatin1Char('/');

    mdiMain window;
    window.resize(1280, 800);
    WizardSeesTitle wizard(window);
    GettingStartedWizardPort::Override wizardPort(wizard);
    ASSERT_EQ(mdiMain::StartOutcome::Started, window.Load(QString()));
    SettleStartUp();
    QMdiArea& area = *window.Children().mdiArea;
    const auto settle = [] {
        QApplication::processEvents();
        QApplication::processEvents();
    };

    struct Step {
        const char* name;
        std::function<void()> act;
        QString title;
    };
    frmRtnSetup* setup = nullptr;
    const Step steps[] = {
        {"no routine: the routine manager", [] {}, program + QStringLiteral(" - [File Options]")},
        {"the new-routine window over it",
         [&] {
             window.Shell().mnuFileNew->trigger();
             setup = qobject_cast<frmRtnSetup*>(area.currentSubWindow()->widget());
         },
         program + QStringLiteral(" - [Create New Routine]")},
        {"the new routine made: its calendar, no set-up window",
         [&] {
             ASSERT_NE(setup, nullptr);
             setup->txtFirstName->setText(QStringLiteral("Ann"));
             setup->txtLastName->setText(QStringLiteral("Lee"));
             setup->txtRoutineName->setText(QStringLiteral("Next Weeks"));
             setup->btnOK->click();
             SettleStartUp();
         },
         program + QStringLiteral(" - Next Weeks - [%1]").arg(calendar)},
        {"the calendar restored: no window named",
         [&] { area.currentSubWindow()->showNormal(); },
         program + QStringLiteral(" - Next Weeks")},
        {"the calendar maximised again", [&] { area.currentSubWindow()->showMaximized(); },
         program + QStringLiteral(" - Next Weeks - [%1]").arg(calendar)},
        {"the calendar's window hidden", [&] { area.currentSubWindow()->widget()->hide(); },
         program + QStringLiteral(" - Next Weeks")},
        {"the routine closed", [] { cRoutine::instance().CloseRoutine(); }, program},
        {"a second routine opened",
         [&] {
             cRoutine::instance().OpenThisRoutine(second);
             SettleStartUp();
         },
         program + QStringLiteral(" - Second Plan - [%1]").arg(calendar)},
        {"every window closed", [&] { area.closeAllSubWindows(); }, program + QStringLiteral(" - Second Plan")},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        settle();
        EXPECT_EQ(window.windowTitle(), step.title);
    }
    // While the new routine's wizard shows, the set-up window is gone.
    ASSERT_EQ(wizard.titles.size(), 1);
    EXPECT_EQ(wizard.titles.front(), program + QStringLiteral(" - Next Weeks"));
    window.close();
}
