// Pictures of the recurrence editor for a person to look at: both tabs for
// a task and for an appointment. RecurrenceShot <folder> writes
// task-pattern.png, task-tracking.png, appointment-pattern.png and
// appointment-tracking.png there. Run it under Xvfb to see the dialog as
// shown; it makes its routine in a temporary folder.

#include "editors/frmRecurrence.h"
#include "items/cRecurrence.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "services/Goal.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/StandInPorts.h"
#include "testsupport/TemplateRoutine.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

// Builds a recurrence in memory with the tracking fields filled in for either kind. Style 3 gets a
// weekly pattern ended by a count; every other style falls to the monthly one ended by a preset.
// CreateDate is taken from TodayDate, so the caller must set that first.
cRecurrence sample(const QString& routine, short eventStyle)
{
    cRecurrence r;
    r.SetDefaults();
    r.FileName = routine;
    r.EventStyle = eventStyle;
    r.CreateDate = ProgramState::current().TodayDate;
    r.PerformanceTrack = true;
    r.ContributionQuestion = QStringLiteral("How many pages did you read today?");
    r.NumberStyle = 1;
    r.ContributionStyle = 2;
    r.DestinationGoal = 1200;
    r.ContributionGoal = 20;
    r.IncreaseStyle = 1;
    r.IncreaseRate = 1;
    r.IncreaseFrom = 1;
    r.MaxContribution = 60;
    r.MinContribution = 10;
    if (eventStyle == 3) {
        r.Pattern.RecStyle = 2;
        r.Pattern.Every = 1;
        r.Pattern.Weekdays.DoMon = r.Pattern.Weekdays.DoWed = r.Pattern.Weekdays.DoFri = true;
        // End rule 2 goes by the count, here 24, while the other branch's rule 4 goes by
        // ADatePreset.
        r.Pattern.ADateStyle = 2;
        r.Pattern.NumOccurrences = 24;
    } else {
        r.Pattern.RecStyle = 3;
        r.Pattern.RecSubStyle = 5;
        r.Pattern.Every = 1;
        r.Pattern.MonthWOM = 2;
        r.Pattern.MonthDOW = 3;
        r.STime = 41;
        r.Duration = 90;
        r.Pattern.ADateStyle = 4;
        r.Pattern.ADatePreset = 10;
        // Overrides the true set above; the goal and contribution values stay filled in.
        r.PerformanceTrack = false;
    }
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    StandInPorts ports;
    // Checked after QApplication has taken its own options out of argc, so "-platform offscreen"
    // without a folder still ends here with 2.
    if (argc < 2) {
        std::fprintf(stderr, "usage: RecurrenceShot <folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir folder;
    const QString routine = OpenNewUsersRoutine(folder.path());
    // A fixed day keeps the dates in the pictures the same on every run.
    ProgramState::current().TodayDate = Days::Make(2008, 1, 14);

    bool saved = true;
    for (short style : {short(3), short(4)}) {
        // Declared before the window, which works on it by reference, so it is destroyed after it.
        cRecurrence r = sample(routine, style);
        frmRecurrence window(r, EditorMode::Edit);
        window.show();
        const QString kind = style == 3 ? QStringLiteral("task") : QStringLiteral("appointment");
        for (int tab : {0, 1}) {
            window.tabRecurrence->setCurrentIndex(tab);
            // Runs the event loop for 400 ms so the newly chosen tab is laid out and painted
            // before the grab.
            QTimer::singleShot(400, &app, [&app] { app.quit(); });
            app.exec();
            const QString file = out.filePath(QStringLiteral("%1-%2.png").arg(kind, tab ? QStringLiteral("tracking")
                                                                                        : QStringLiteral("pattern")));
            const bool ok = window.grab().save(file);
            std::printf("%s %s\n", ok ? "saved" : "FAILED", qPrintable(file));
            // One failed save makes the exit code 1, but the remaining pictures are still tried.
            saved = saved && ok;
        }
    }
    // Done while the temporary folder still exists; its destructor removes it on return.
    cRoutine::instance().FileName.clear();
    return saved ? 0 : 1;
}
