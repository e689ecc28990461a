// The login history and the performance report of a small routine, for a
// person to look at:
//   RoutineReportShots <folder>
// writes login-history.png and performance.png (each report on the report
// view) and login-history.pdf and performance.pdf (each printed), in a new
// routine's styles. Run it under Xvfb to see them as shown.

#include "ReportSampleRows.h"
#include "ShotPolicy.h"

#include "platform/db/Database.h"
#include "reports/ReportBodies.h"
#include "reports/ReportDrivers.h"
#include "ui/ReportPrint.h"
#include "ui/ReportView.h"
#include "schema/RoutinePreferences.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/StandInPorts.h"
#include "testsupport/TemplateRoutine.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>

using reporttest::ShotPolicy;

// One ReportDocument serves the whole run: the drivers fill it, the view shows it and the printer
// reads it, one report after the other. The result is 2 without a folder, 1 when a picture or a
// PDF could not be written, and 0 otherwise.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const StandInPorts ports;
    if (argc < 2) {
        std::fprintf(stderr, "usage: RoutineReportShots <folder>\n");
        return 2;
    }
    QDir folder(QString::fromLocal8Bit(argv[1]));
    // Makes the folder itself when it is missing, since saving a picture does not create folders.
    folder.mkpath(QStringLiteral("."));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QTemporaryDir tmp;
    ProgramState::current().StringsDBPath = BuiltStringsPath();
    cTranslator::SetUserCopyPath(tmp.filePath(QStringLiteral("no-user-copy.vtt")));
    // 5 January 2009 is a Monday, so offsets 5, 6, 12 and 13 fall on weekends, and today, offset
    // 13, is Sunday the 18th.
    const DayNumber monday = Days::Make(2009, 1, 5);
    const DayNumber today = monday + 13;

    ShotPolicy policy;
    policy.file = tmp.filePath(QStringLiteral("Shots.vtr"));
    CreateTemplateRoutine(policy.file);
    ProgramState::current().TodayDate = today;   // the routine's creation sets it to the clock's day
    // The whole structure is replaced here, so the names and the time frame have to be set after
    // it.
    policy.prefs = reporttest::NewRoutineStyles();
    policy.prefs.First = QStringLiteral("Ann");
    policy.prefs.Last = QStringLiteral("Lee");
    policy.prefs.ReportSDate = monday;
    policy.prefs.ReportEDate = today;
    {
        db::Database d = db::Database::open(policy.file);
        // Removes any login already in the new file, so that the history has just the twelve added
        // below.
        d.execute(QStringLiteral("DELETE FROM LogInfo"));
        for (int day = 0; day <= 13; ++day) {
            // Leaves Thursday the 8th and Tuesday the 13th without a login, so the history has
            // gaps to show.
            if (day == 3 || day == 8)
                continue;
            d.execute(QStringLiteral("INSERT INTO LogInfo (LoginDate) VALUES (?)"), {monday + day});
            const bool weekend = Days::IsWeekend(monday + day);
            for (int session : {1, 2, 3}) {
                // Sessions 1 and 2 belong to weekdays and session 3 to weekends, less those where
                // day + session divides by 3. Monday, day 0, gets both 1 and 2; Tuesday gets only
                // 1, as 1 + 2 is 3; the first Saturday, day 5, gets session 3, and Sunday, day 6,
                // gets none.
                if ((session == 3) == weekend && (day + session) % 3 != 0)
                    d.execute(QStringLiteral("INSERT INTO DRResults (SessionId, PerformDate, TimesPerformed) "
                                             "VALUES (?, ?, 1)"),
                              {session, monday + day});
            }
        }
        // Has to go in first: the two rows after it name their parent as 1, counting on this one
        // getting that id.
        d.execute(QStringLiteral("INSERT INTO Goals (Title, Goal, ParentId, Status, ADatePreset, ADate, IsArchived, "
                                 "GoalSupport, EventSupport) VALUES ('Run', 'Run a marathon', 0, 1, 17, ?, 0, 0, 0)"),
                  {today + 100});
        d.execute(QStringLiteral("INSERT INTO Goals (Title, Goal, ParentId, Status, ADatePreset, ADate, IsArchived, "
                                 "GoalSupport, EventSupport) VALUES ('Shoes', 'Buy shoes', 1, 3, 17, ?, 0, 0, 0)"),
                  {today - 5});
        d.execute(QStringLiteral("INSERT INTO Events (Event, EventStyle, ParentId, ParentType, Status, ADatePreset, "
                                 "ADate, IsArchived, IsRecurrence) VALUES ('Long run', 3, 1, 2, 4, 17, ?, 0, 0)"),
                  {today - 2});
    }

    // Each object is built on the ones before it, so the order of these declarations matters.
    ReportDocument document;
    ReportComposer composer(document, policy.prefs);
    ReportSections sections(composer, policy);
    ReportBodies bodies(composer, sections, policy);
    ReportDrivers drivers(composer, bodies, policy);
    ReportView view;
    view.resize(900, 900);
    view.SetDocument(&document);
    view.show();

    bool ok = true;
    for (const auto& [type, name] : {std::pair{12, "login-history"}, std::pair{11, "performance"}}) {
        drivers.Build(type);
        // The pointer is the same each time; setting it again after Build has the view take up the
        // new content, and the events are run before the grab.
        view.SetDocument(&document);
        app.processEvents();
        const QString shot = folder.filePath(QStringLiteral("%1.png").arg(QLatin1String(name)));
        const bool saved = view.grab().save(shot);
        std::printf("%s %s\n", saved ? "saved" : "FAILED", qPrintable(shot));

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        const QString pdf = folder.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(name)));
        printer.setOutputFileName(pdf);
        const bool printed = ReportPrint(document, printer, drivers.Caption()).Print(true, 0, 0, true);
        std::printf("%s %s\n", printed ? "printed" : "FAILED", qPrintable(pdf));
        // A failure is kept but does not end the loop, so the other report is still written.
        ok = ok && saved && printed;
    }
    return ok ? 0 : 1;
}
