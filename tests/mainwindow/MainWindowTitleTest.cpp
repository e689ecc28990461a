// The main window's title over the child windows' opening and closing: it
// names the routine open now and, in brackets, only a child window that is
// shown maximised, never one that was hidden or closed, nor one of a
// routine closed before.

#include "ui/UiTestSupport.h"

#include "import/ImportWindowPort.h"
#include "import/cImportFile.h"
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
    ASSERT_EQ(mdiMain::StartOutcome::Started, window.Load(QString()));
    // After the start, which installs the program's own wizard.
    WizardSeesTitle wizard(window);
    GettingStartedWizardPort::Override wizardPort(wizard);
    SettleStartUp();
    QMdiArea& area = *window.Children().mdiArea;
    // What the event loop does between the user's actions, windows
    // closed with deleteLater gone too.
    const auto settle = [] {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    };

    struct Step {
        const char* name;
        std::function<void()> act;
        QString title;
    };
    frmRtnSetup* setup = nullptr;
    // Acts on the current child window, a failure when there is none.
    const auto onCurrent = [&area](const std::function<void(QMdiSubWindow&)>& act) {
        QMdiSubWindow* sub = area.currentSubWindow();
        ASSERT_NE(sub, nullptr);
        act(*sub);
    };
    const QString importFile = tmp.file(QStringLiteral("Shared.vti"));
    const QString next = program + QStringLiteral(" - Next Weeks");
    const Step steps[] = {
        {"no routine: the routine manager", [] {}, program + QStringLiteral(" - [File Options]")},
        {"the new-routine window over it",
         [&] {
             window.Shell().mnuFileNew->trigger();
             onCurrent([&](QMdiSubWindow& sub) { setup = qobject_cast<frmRtnSetup*>(sub.widget()); });
         },
         program + QStringLiteral(" - [Create New Routine]")},
        // A new routine opens no start-up window: the wizard takes its place.
        {"the new routine made: neither the set-up window nor the manager",
         [&] {
             ASSERT_NE(setup, nullptr);
             setup->txtFirstName->setText(QStringLiteral("Ann"));
             setup->txtLastName->setText(QStringLiteral("Lee"));
             setup->txtRoutineName->setText(QStringLiteral("Next Weeks"));
             setup->btnOK->click();
             SettleStartUp();
         },
         next},
        {"the calendar opened", [&] { window.Shell().Action(QStringLiteral("mnuViewCalendar"))->trigger(); },
         next + QStringLiteral(" - [%1]").arg(calendar)},
        {"the calendar restored: no window named",
         [&] { onCurrent([](QMdiSubWindow& sub) { sub.showNormal(); }); }, next},
        {"the calendar maximised again", [&] { onCurrent([](QMdiSubWindow& sub) { sub.showMaximized(); }); },
         next + QStringLiteral(" - [%1]").arg(calendar)},
        {"the calendar's window hidden",
         [&] { onCurrent([](QMdiSubWindow& sub) { sub.widget()->hide(); }); }, next},
        {"the calendar's window shown again",
         [&] { onCurrent([](QMdiSubWindow& sub) { sub.widget()->show(); }); },
         next + QStringLiteral(" - [%1]").arg(calendar)},
        {"an import file made: its window",
         [&] {
             ASSERT_TRUE(cImportFile::instance().CreateNew(importFile, QStringLiteral("Ann"), QStringLiteral("Lee"),
                                                           QString(), QString(), QString(), QString()));
         },
         next + QStringLiteral(" - [Import File]")},
        // The import file stays open when the routine closes, and so does its window.
        {"the routine closed", [] { cRoutine::instance().CloseRoutine(); },
         program + QStringLiteral(" - [Import File]")},
        {"the import window closed", [] { ImportWindowPort::current().Close(); }, program},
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
        EXPECT_EQ(window.windowTitle().toStdString(), step.title.toStdString());
    }
    // While the new routine's wizard shows, the set-up window is gone.
    ASSERT_EQ(wizard.titles.size(), 1);
    EXPECT_EQ(wizard.titles.front().toStdString(), next.toStdString());
    window.close();
}
