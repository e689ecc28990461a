// Pictures of the calendar in the running main window at a screen's size,
// for a person to look at:
//   CalendarLayoutShots <folder> <width> <height> [<side pane width>]
// A routine made by the program holds a week of coloured items: an
// appointment every evening, a 24-hour one, long titles and tasks of every
// priority; its side pane has a new routine's width, or the width given
// (420, say, for a pane widened on a large screen). The main window takes
// the whole screen, View > Calendar opens the calendar, and each of its tabs
// is pictured (calendar-<width>x<height>-day.png, -column.png, -week.png,
// and -week-evening.png scrolled to the evening).
// The sizes of the panes and the texts of the week's headers are printed.
// Run it under Xvfb with a screen of that size.

#include "calendar/frmCalendar.h"
#include "ui/MonthCalendar.h"
#include "calendar/ui/MultiDayView.h"
#include "calendar/ui/TaskListView.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/ui/MainWindowShell.h"
#include "platform/db/Database.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "schema/ItemTypes.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "services/cWindow.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/IsolatedProfile.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/StandInPorts.h"
#include "ui/ModalDialogPort.h"
#include "ui/UiTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLocale>
#include <QTabBar>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using uitest::SaveShot;

// No dialog is expected; one that shows is named and cancelled.
class NoModal : public ModalDialogPort {
public:
    int Run(QDialog& dialog) override
    {
        std::printf("a dialog showed: %s\n", qPrintable(dialog.windowTitle()));
        dialog.reject();
        return dialog.result();
    }
};

void MakeWeek(const QString& file, DayNumber today)
{
    const auto objective = [&](const char* title, int colour) {
        return RoutineBuilder::AddObjective(file, {.title = QString::fromLatin1(title), .status = ItemStatus::Active,
                                                   .archived = false, .priority = 1, .colour = colour,
                                                   .showInCalendar = true});
    };
    const int health = objective("Health", 0x0000A000);
    const int career = objective("Career", 0x00C06000);
    const int family = objective("Family", 0x000000C0);
    // sTime counts quarter hours, the duration minutes.
    const auto appointment = [&](const char* text, DayNumber date, int parent, int sTime, int duration, int colour) {
        RoutineBuilder::AddAppointment(file, {.text = QString::fromLatin1(text), .parentId = parent,
                                              .parentType = ItemTypeCode::Goal, .due = date,
                                              .preset = DatePreset::None, .status = ItemStatus::Active,
                                              .archived = false, .recurring = false, .priority = 2,
                                              .colour = colour, .sTime = sTime, .duration = duration});
    };
    appointment("Dentist check-up", today, health, 40, 60, 0x00FFC0C0);
    appointment("Team review of the quarter", today, career, 44, 90, 0x00C08000);
    appointment("Conference day", today + 1, career, 0, 1440, 0x00808080);
    appointment("Gym", today + 2, health, 28, 60, 0);
    appointment("Parents' evening at school", today + 3, family, 70, 90, 0x000080FF);
    for (int day = 0; day < 7; ++day)
        appointment("Dinner with Sam", today + day, family, 78, 120, 0x00C000C0);
    const auto task = [&](const char* text, int parent, int priority, int colour) {
        RoutineBuilder::AddTask(file, {.text = QString::fromLatin1(text), .parentId = parent,
                                       .parentType = ItemTypeCode::Goal, .due = today, .preset = DatePreset::Custom,
                                       .status = ItemStatus::Active, .archived = false, .recurring = false,
                                       .priority = priority, .colour = colour, .startPreset = DatePreset::None});
    };
    task("Book the flights for the conference in Lisbon", career, 1, 0x00C06000);
    task("Buy running shoes", health, 2, 0);
    task("Call the plumber", family, 3, 0x000000C0);
    task("Renew the passport", family, 4, 0);
}

} // namespace

int main(int argc, char** argv)
{
    IsolatedProfile profile;
    QApplication app(argc, argv);
    StandInPorts ports;
    if (argc < 4) {
        std::fprintf(stderr, "usage: CalendarLayoutShots <folder> <width> <height> [<side pane width>]\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QSize screen(QString::fromLocal8Bit(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]).toInt());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QTemporaryDir tmp;
    const QString strings = CopyBuiltStrings(tmp.filePath(QStringLiteral("strings.vtt")));
    ProgramState::current().StringsDBPath = strings;
    cTranslator::SetUserCopyPath(strings);
    cGlobalSettings::instance().LoadData();
    const QString file = tmp.filePath(QStringLiteral("Plans.vtr"));
    cRoutine::instance().CreateNew(QStringLiteral("Ann"), QStringLiteral("Lee"), file, QString());
    cRoutine::instance().CloseRoutine();
    ProgramState::current().TakeTodayFromClock();
    MakeWeek(file, ProgramState::current().TodayDate);
    {
        // The items' own colours and the evening in the calendar's hours.
        db::Database d = db::Database::open(file);
        d.execute(QStringLiteral("UPDATE Preferences SET ColorStyle = 1, CalendarTimeStart = 420, "
                                 "CalendarTimeEnd = 1380"));
        if (argc > 4)
            d.execute(QStringLiteral("UPDATE Preferences SET TreePanelWidth = ?"),
                      {QString::fromLocal8Bit(argv[4]).toInt()});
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
        main.setGeometry(QRect(QPoint(0, 0), screen));
        main.show();
        main.UpdateInterface();
        // The routine's start-up window is the calendar; View > Calendar
        // opens it where it is not.
        if (!frmCalendar::Current())
            main.Shell().Action(QStringLiteral("mnuViewCalendar"))->trigger();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        for (frmCalendar* shown : main.findChildren<frmCalendar*>())
            std::printf("a calendar of %dx%d%s\n", shown->width(), shown->height(),
                        shown == frmCalendar::Current() ? " (current)" : "");
        frmCalendar* calendar = frmCalendar::Current();
        if (!calendar) {
            std::fprintf(stderr, "View > Calendar opened no window\n");
            return 1;
        }
        const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
        for (const auto& [tab, name] : {std::pair{1, "day"}, std::pair{2, "column"}, std::pair{3, "week"}}) {
            calendar->TabClick(tab);
            QApplication::processEvents();
            ok &= SaveShot(main, folder, QStringLiteral("calendar-%1-%2.png").arg(size, QLatin1String(name)));
            std::printf("%s: calendar %dx%d, view pane %d, right column %d, month block %d, task list %d "
                        "(priority column %d, date column %d), month title \"%s\"\n",
                        name, calendar->width(), calendar->height(), calendar->ViewPaneWidth(),
                        calendar->ctCurDate->width(), calendar->MonthBlockHeight(), calendar->ctTaskView->width(),
                        calendar->ctTaskView->ColumnWidth(4), calendar->ctTaskView->ColumnWidth(6),
                        qPrintable(calendar->ctCurDate->MonthTitle()));
            const TimeGridLayout lanes = calendar->CurrentView()->Layout();
            std::printf("  lane %.0f, calendar from x %d; least widths: view %d (lane %.0f), task list %d, month calendar "
                        "%d\n",
                        lanes.Lanes().empty() ? 0.0 : lanes.Lanes().front().Column.width(),
                        calendar->mapTo(&main, QPoint(0, 0)).x(), calendar->CurrentView()->ReadableWidth(),
                        calendar->CurrentView()->ReadableLaneWidth(), calendar->ctTaskView->ReadableWidth(),
                        calendar->ctCurDate->minimumSizeHint().width());
        }
        // The evening, with the dinner of every day and the end of the
        // 24-hour day.
        {
            TimeGridSettings settings = calendar->CurrentView()->Settings();
            settings.TopTime = 17 * 60;
            calendar->CurrentView()->SetSettings(settings);
        }
        ok &= SaveShot(main, folder, QStringLiteral("calendar-%1-week-evening.png").arg(size));
        QStringList headers;
        for (const QString& header : calendar->ctWeekView->LaneHeaders())
            headers << header;
        std::printf("week headers: %s\n", qPrintable(headers.join(QStringLiteral(" | "))));
        static_cast<void>(cWindow::instance().CloseAllWindows(0));
        cRoutine::instance().CloseRoutine();
    }
    return ok ? 0 : 1;
}
