// Pictures of the reports window in the running main window, for a person
// to look at:
//   ReportWindowShots <folder>
// A routine made by the program with a few items is opened in the main
// window; View > Reports opens the window, and it is pictured on the
// objective support report (report-support.png, with an appointment's
// weekly recurrence wrapped in its cell), the success indicators
// graph (report-indicators.png) and a motivating image (report-image.png);
// then the coach's first checklist step runs a daily-review session
// (report-session-1.png, and report-session-2.png after Next), and
// Display When Selected shows an item's report (report-item.png). The
// states of the commands that open the window are printed. Run it under
// Xvfb to see them as shown.

#include "services/CoachWindows.h"
#include "items/RecurrenceDescription.h"
#include "items/cEvent.h"
#include "mainwindow/MainCommands.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/ui/MainWindowShell.h"
#include "platform/db/Database.h"
#include "reports/frmReport.h"
#include "review/cDRManager.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "selection/cCurItem.h"
#include "services/HelpTopics.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "services/cWindow.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/IsolatedProfile.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/ScriptedDRManager.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/StandInPorts.h"
#include "ui/ModalDialogPort.h"
#include "ui/UiTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QUrl>
#include <QLocale>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdio>

namespace {

using uitest::SaveShot;

// A dialog that shows is named, pictured when a name is waiting for it,
// and closed; only the print dialog is expected.
class NoModal : public ModalDialogPort {
public:
    int Run(QDialog& dialog) override
    {
        std::printf("a dialog showed: %s\n", qPrintable(dialog.windowTitle()));
        if (folder && !shotName.isEmpty()) {
            dialog.show();
            SaveShot(dialog, *folder, shotName);
            shotName.clear();
        }
        dialog.reject();
        return dialog.result();
    }
    const QDir* folder = nullptr;
    QString shotName;
};

void State(const char* what, bool on)
{
    std::printf("%s is %s\n", what, on ? "enabled" : "DISABLED");
}

} // namespace

int main(int argc, char** argv)
{
    IsolatedProfile profile;
    QApplication app(argc, argv);
    StandInPorts ports;
    if (argc < 2) {
        std::fprintf(stderr, "usage: ReportWindowShots <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QTemporaryDir tmp;
    const QString strings = CopyBuiltStrings(tmp.filePath(QStringLiteral("strings.vtt")));
    ProgramState::current().StringsDBPath = strings;
    cTranslator::SetUserCopyPath(strings);
    // A new user's routine, made by the program with the user's default terms.
    cGlobalSettings::instance().LoadData();
    const QString file = tmp.filePath(QStringLiteral("Plans.vtr"));
    cRoutine::instance().CreateNew(QStringLiteral("Ann"), QStringLiteral("Lee"), file, QString());
    cRoutine::instance().CloseRoutine();

    int objective = 0;
    {
        const auto goal = [&](const QString& title, int parent, const QString& text) {
            return RoutineBuilder::AddGoal(file, {.title = title, .text = text, .parentId = parent,
                                                  .status = ItemStatus::Active, .preset = DatePreset::None,
                                                  .priority = 1, .colour = 0x00804000, .showInReports = true});
        };
        objective = goal(QStringLiteral("Run a marathon"), 0, QStringLiteral("Finish the city marathon next autumn."));
        const int base = goal(QStringLiteral("Build a base"), objective, QStringLiteral("Run 30 km a week."));
        goal(QStringLiteral("Race a half"), objective, QStringLiteral("Run a half marathon in spring."));
        RoutineBuilder::AddTask(file, {.text = QStringLiteral("Buy running shoes"), .parentId = base,
                                       .parentType = ItemTypeCode::Goal, .status = ItemStatus::Active, .priority = 2});
        // A weekly appointment whose recurrence, as the program words it,
        // is longer than its cell is wide.
        const DayNumber today = Days::Today();
        RecurrencePattern weekly;
        weekly.RecStyle = 2;
        weekly.Every = 1;
        weekly.Weekdays = {false, true, false, true, true, false, true};
        weekly.SDate = today;
        weekly.ADateStyle = 3;
        weekly.ADate = today + 180;
        const AppointmentTime sixThirty{27, 45};  // 6:30 AM, 45 minutes
        RoutineBuilder::AddEvent(
            file, {.style = 4, .text = QStringLiteral("Run with the club"), .parentId = base,
                   .parentType = ItemTypeCode::Goal, .due = today + 180, .preset = DatePreset::Custom,
                   .status = ItemStatus::Active, .priority = 2, .sTime = sixThirty.STime,
                   .duration = sixThirty.Duration, .through = RoutineBuilder::Through::ItemClass},
            [&](cEvent& e) {
                e.IsRecurrence = true;
                e.RecurrenceString = DescribeRecurrence(weekly, sixThirty);
                std::printf("the club run's recurrence: %s\n", qPrintable(e.RecurrenceString));
            });
        RoutineBuilder::AddCreed(file,
                                 {.text = QStringLiteral("I finish what I start."), .status = ItemStatus::Active});
    }

    cWindow::instance().reset();
    cGlobalSettings::instance().LoadOnStartUp.clear();
    NoModal modal;
    ModalDialogPort::Override modalInstalled(modal);
    bool ok = true;
    {
        mdiMain main;
        if (main.Load(file) != mdiMain::StartOutcome::Started) {
            std::fprintf(stderr, "the main window did not start\n");
            return 1;
        }
        // The manager confirms the session as it is stored.
        ScriptedDRManager manager;
        ProgramState::current().HelpFilePath = QStringLiteral(VANTREL_HELP_FOLDER);
        main.resize(1280, 800);
        main.show();
        main.UpdateInterface();
        // The routine's start-up window opens once the main window shows.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        QAction* viewReports = main.Shell().Action(QStringLiteral("mnuViewReports"));
        State("View > Reports", viewReports->isEnabled());
        State("Toolbar 18", main.Shell().ToolbarButton(18)->isEnabled());
        State("Display When Selected's item report", bool(MainWindowParts::current().ItemReport));
        State("The coach's daily-review steps", bool(CoachWindows::current().DailyReviewSession));
        State("The start-up window", bool(MainWindowParts::current().ChildWindows[QStringLiteral("Report")]));

        viewReports->trigger();
        frmReport* window = frmReport::OpenWindow();
        if (!window) {
            std::fprintf(stderr, "View > Reports opened no window\n");
            return 1;
        }
        window->ChooseReport(1);
        ok &= SaveShot(main, folder, QStringLiteral("report-support.png"));
        window->ChooseReport(12);
        ok &= SaveShot(main, folder, QStringLiteral("report-indicators.png"));
        window->ChooseReport(15);
        ok &= SaveShot(main, folder, QStringLiteral("report-image.png"));

        static_cast<void>(cWindow::instance().CloseAllWindows(0));
        main.Shell().ToolbarClick(18);
        std::printf("Toolbar 18 %s the window\n", frmReport::OpenWindow() ? "opened" : "did NOT open");

        static_cast<void>(cWindow::instance().CloseAllWindows(0));
        CoachWindows::current().DailyReviewSession(1);
        window = frmReport::OpenWindow();
        if (!window) {
            std::fprintf(stderr, "the coach opened no window\n");
            return 1;
        }
        ok &= SaveShot(main, folder, QStringLiteral("report-session-1.png"));
        window->DRNext();
        ok &= SaveShot(main, folder, QStringLiteral("report-session-2.png"));
        window->CancelDR();

        MainWindowParts::current().ItemReport(objective, 1);
        ok &= SaveShot(main, folder, QStringLiteral("report-item.png"));
        // The print button opens the print dialog.
        State("The reports window's Print", frmReport::OpenWindow()->btnPrint->isEnabled());
        modal.folder = &folder;
        modal.shotName = QStringLiteral("report-print-dialog.png");
        frmReport::OpenWindow()->btnPrint->click();
        RecordingShellPort shell;
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(frmReport::OpenWindow(), &f1);
        const bool page = !shell.opened.isEmpty() && QFileInfo::exists(shell.opened.first().toLocalFile());
        std::printf("F1 opens %s (%s)\n", shell.opened.isEmpty() ? "nothing" : qPrintable(shell.opened.first().toString()),
                    page ? "page installed" : "page MISSING");
        static_cast<void>(cWindow::instance().CloseAllWindows(0));
        cRoutine::instance().CloseRoutine();
    }
    return ok ? 0 : 1;
}
