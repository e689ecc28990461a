// Pictures of a sample report for a person to look at:
//   ReportShots <folder>
// writes report-view.png (the report view with every kind of row, in a new
// routine's styles), report.pdf (the same report printed) and
// report-item-rows.png (an item's texts, attachment markers and picture as
// the composer writes them) and report-objective.png (an objective's
// individual report: its section with markers, picture, settings, memos
// and lists, and its statistics) and report-tracked-task.png (a tracked
// recurring task's individual report with its statistics and its
// performance tracking table). Run it under Xvfb to see it as shown.

#include "ReportSampleRows.h"
#include "ShotPolicy.h"

#include "items/cGoal.h"
#include "platform/PicturePort.h"
#include "platform/db/Database.h"
#include "reports/ReportSections.h"
#include "routine/OpenRoutine.h"
#include "schema/RoutinePreferences.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/StandInPorts.h"
#include "testsupport/TemplateRoutine.h"
#include "ui/ReportPrint.h"
#include "ui/ReportView.h"
#include "ui/QtPicturePort.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLinearGradient>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using reporttest::ShotPolicy;

} // namespace

// Builds four report documents one after another and shows each in the same view, which is grabbed
// to a PNG after every switch; the first document is also printed to PDF. The first two are
// composed from literal texts, while the last two are produced by ReportSections from a routine
// file built on the spot in a temporary folder. A failed save or print doesn't stop the run: its
// flag is kept, FAILED is printed with the path, and the remaining shots are still attempted.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    StandInPorts standIns;   // the pictures reader is installed over them below
    if (argc < 2) {
        std::fprintf(stderr, "usage: ReportShots <folder>\n");
        return 2;
    }
    // The folder isn't created here, so one that doesn't exist shows up as failed saves rather
    // than as a usage error.
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Pinned so that text formatted through the default locale doesn't change with the machine's
    // regional settings.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Holds every input the reports point at, and is removed with its contents when main returns.
    // Only the finished shots go to the caller's folder.
    QTemporaryDir tmp;
    const QString sound = reporttest::WriteMarker(tmp.filePath(QStringLiteral("sound.png")), QColor(0, 128, 0));
    QImage picture(600, 160, QImage::Format_RGB32);
    {
        // The braces end the painter before the image is saved. The fill has to cover the whole
        // rectangle, because a QImage made from a size starts with uninitialised pixels.
        QPainter p(&picture);
        QLinearGradient g(0, 0, 600, 160);
        g.setColorAt(0, QColor(30, 90, 200));
        g.setColorAt(1, QColor(250, 200, 40));
        p.fillRect(picture.rect(), g);
    }
    const QString picturePath = tmp.filePath(QStringLiteral("picture.png"));
    picture.save(picturePath);

    ReportDocument document;
    reporttest::WriteSampleReport(document, reporttest::NewRoutineStyles(), sound, picturePath);

    ReportView view;
    view.setWindowTitle(QStringLiteral("Goals Report"));
    view.resize(760, 720);
    view.SetDocument(&document);
    view.show();
    // Showing and resizing queue events; running them here lets the view settle before it is
    // grabbed. The same call comes before each later grab, after the document or size has changed.
    QApplication::processEvents();
    const QString shot = folder.filePath(QStringLiteral("report-view.png"));
    // grab() renders the widget alone, without the window frame, so the window title never appears
    // in the PNG.
    const bool saved = view.grab().save(shot);
    std::printf("%s %s\n", saved ? "saved" : "FAILED", qPrintable(shot));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
    printer.setOutputFileName(pdf);
    // Prints from the document itself, not from the view, so the window's size has no bearing on
    // the PDF.
    const bool printed = ReportPrint(document, printer, QStringLiteral("Goals Report")).Print(true, 0, 0, true);
    std::printf("%s %s\n", printed ? "printed" : "FAILED", qPrintable(pdf));

    // An objective's and a creed's rows with every attachment, a memo and a picture.
    QtPicturePort reader;
    // Both objects last until main returns, so the item rows and the two individual reports are
    // all composed with this reader in place. The reader is declared first so that it outlives the
    // override referring to it.
    PicturePort::Override readerInstalled(reader);
    // Opening for writing creates each file and the QFile destructor closes it, leaving zero-byte
    // attachments that exist under the right names.
    for (const char* name : {"cheer.wav", "finish.mp4", "plan.pdf"}) {
        QFile f(tmp.filePath(QString::fromLatin1(name)));
        f.open(QIODevice::WriteOnly);
    }
    const RoutinePreferences styles = reporttest::NewRoutineStyles();
    ReportDocument items;
    ReportComposer c(items, styles);
    c.ClearReport();
    c.AddTitle(QStringLiteral("Individual Item Report"));
    c.AddSpace(0, 0, 10);
    // Rows of one item repeat its type and number (Goal with 3, Creed with 5, Task with 8), while
    // the gaps between items pass 0 for both. These numbers belong to no stored item: the routine
    // file is created further down.
    c.AddTitleHeader(QStringLiteral("Objective:"), QStringLiteral("Health"), ItemTypeCode::Goal, 3, 0, 0x00008000);
    c.AddSpace(ItemTypeCode::Goal, 3, 2);
    c.AddGoalMemo(reporttest::Words(180), tmp.filePath(QStringLiteral("cheer.wav")),
                  tmp.filePath(QStringLiteral("finish.mp4")), QStringLiteral("https://example.com/plan"),
                  ItemTypeCode::Goal, 3, 0, 0x00008000);
    c.AddGoalImage(picturePath, ItemTypeCode::Goal, 3, 0);
    c.AddSpace(ItemTypeCode::Goal, 3, 2);
    c.AddMemo(QStringLiteral("Notes:"), reporttest::Words(260), ItemTypeCode::Goal, 3, 0);
    c.AddSpace(0, 0, 10);
    c.AddTitleHeader(QStringLiteral("Creed:"), QStringLiteral("Every day"), ItemTypeCode::Creed, 5, 2, 0x00800000);
    c.AddSpace(ItemTypeCode::Creed, 5, 2);
    // The two empty strings leave this creed with a single attachment, plan.pdf, in contrast to
    // the objective above, which passes three.
    c.AddEnhancementMemo(QStringLiteral("Creed:"), QStringLiteral("I keep my promises to myself."), QString(), QString(),
                         tmp.filePath(QStringLiteral("plan.pdf")), ItemTypeCode::Creed, 5, 2, 0x00800000);
    c.AddSpace(ItemTypeCode::Creed, 5, 2);
    c.AddEventMemo(QStringLiteral("Task:"), QStringLiteral("Walk to work."), ItemTypeCode::Task, 8, 2, 0x000000FF);
    view.SetDocument(&items);
    view.setWindowTitle(QStringLiteral("Individual Item Report"));
    QApplication::processEvents();
    const QString itemShot = folder.filePath(QStringLiteral("report-item-rows.png"));
    const bool itemSaved = view.grab().save(itemShot);
    std::printf("%s %s\n", itemSaved ? "saved" : "FAILED", qPrintable(itemShot));

    // An objective's individual report over a small routine.
    InstallOpenRoutine();
    ProgramState::current().StringsDBPath = BuiltStringsPath();
    // Nothing here creates this file, so the path leads to no user copy of the texts.
    cTranslator::SetUserCopyPath(tmp.filePath(QStringLiteral("no-user-copy.vtt")));
    ShotPolicy policy;
    policy.file = tmp.filePath(QStringLiteral("My Plan.vtr"));
    CreateTemplateRoutine(policy.file);
    // The policy gets its own copy of the styles. The switches below have to be set before the
    // composers are built, since those are given policy.prefs too.
    policy.prefs = styles;
    policy.prefs.ShowImagesInReports = policy.prefs.ShowItemSettingsInReports = policy.prefs.ShowNotesInReports =
        policy.prefs.ShowBenefitsInReports = policy.prefs.ShowReasonsInReports = policy.prefs.ShowRORsInReports = true;
    policy.prefs.ColorStyle = 2;
    policy.prefs.ColorReports = true;
    // Every date below is an offset from this day, so past items stay past and coming ones stay
    // ahead whenever the program is run.
    const DayNumber today = ProgramState::current().TodayDate;
    cGoal health;
    // Comes before the assignments, which would otherwise be overwritten by the defaults.
    health.SetDefaults();
    health.FileName = policy.file;
    health.Title = QStringLiteral("Health");
    health.Goal = reporttest::Words(60);
    health.Sound = tmp.filePath(QStringLiteral("cheer.wav"));
    health.Video = tmp.filePath(QStringLiteral("finish.mp4"));
    health.Link = QStringLiteral("https://example.com/plan");
    health.Image = picturePath;
    health.Status = 1;
    health.ADatePreset = 1;
    health.ADate = today + 90;
    health.GoalSupport = 2;
    health.EventSupport = 1;
    health.Notice = 7;
    health.PriorityId = 1;
    // Has to run before anything that uses health.Id: the SQL updates, the steps' parent link, the
    // report call and the task's ParentId.
    health.AddToDatabase();
    const QString notes = QStringLiteral("Sleep eight hours; see the doctor in spring.");
    const QString benefits = QStringLiteral("More energy for the family.");
    {
        // The scope closes this connection before the steps are added to the same file by path.
        db::Database d = db::Database::open(policy.file);
        d.execute(QStringLiteral("UPDATE Goals SET Notes = ?, Benefits = ? WHERE Id = ?"),
                  {notes, benefits, health.Id});
        // One statement inserts two rows, hence the id bound twice.
        d.execute(QStringLiteral("INSERT INTO Resources (GoalId, Contents) VALUES (?, 'Running shoes'), "
                                 "(?, 'A coach')"),
                  {health.Id, health.Id});
    }
    struct Step {
        const char* title;
        short status;
        DayNumber due;
    };
    // The steps cover three cases: status 3 dated three days ago, status 1 already a day past, and
    // status 1 still sixty days ahead.
    for (const Step& step : {Step{"Run 5 km", 3, today - 3}, Step{"Run 10 km", 1, today - 1},
                             Step{"Run a marathon", 1, today + 60}}) {
        const QString title = QString::fromUtf8(step.title);
        RoutineBuilder::AddGoal(policy.file, {.title = title, .text = title, .parentId = health.Id,
                                              .status = step.status, .due = step.due, .preset = DatePreset::Today,
                                              .through = RoutineBuilder::Through::ItemClass});
    }
    ReportDocument objective;
    ReportComposer oc(objective, policy.prefs);
    oc.ClearReport();
    oc.AddTitle(QStringLiteral("Individual Item Report"));
    oc.AddSpace(0, 0, 10);
    // Only the id is handed over, so the section can't draw on the in-memory health object; what
    // it shows has to have been written to the file first.
    ReportSections(oc, policy).AddThisObjective(health.Id, 0, true, false, false);
    view.SetDocument(&objective);
    view.resize(760, 1100);
    QApplication::processEvents();
    const QString objectiveShot = folder.filePath(QStringLiteral("report-objective.png"));
    const bool objectiveSaved = view.grab().save(objectiveShot);
    std::printf("%s %s\n", objectiveSaved ? "saved" : "FAILED", qPrintable(objectiveShot));

    // A performance-tracked recurring task: every day, 5 km a time, added up.
    int task = 0;
    {
        db::Database d = db::Database::open(policy.file);
        // Names and values are matched by position, so the two lists must stay in step. The
        // returned id links the recurrence and occurrence rows to this event, and is declared
        // outside the block because the report needs it after the database is closed.
        task = int(d.append(QStringLiteral("Events"),
                            {QStringLiteral("EventStyle"), QStringLiteral("Event"), QStringLiteral("Status"),
                             QStringLiteral("IsRecurrence"), QStringLiteral("RecurrenceString"),
                             QStringLiteral("Notes"), QStringLiteral("PriorityId"), QStringLiteral("ParentId"),
                             QStringLiteral("ParentType")},
                            {3, QStringLiteral("Run before breakfast"), 1, -1,
                             QStringLiteral("Every 2 days, starting ") + modFuncs::FormatShortDate(today - 8),
                             QStringLiteral("Log the distance in the evening."), 1, health.Id, 2}));
        d.append(QStringLiteral("Recurrences"),
                 {QStringLiteral("EventId"), QStringLiteral("PerformanceTrack"), QStringLiteral("ContributionStyle"),
                  QStringLiteral("NumberStyle"), QStringLiteral("ContributionQuestion")},
                 {task, -1, 2, 1, QStringLiteral("Kilometres run?")});
        // Days are offsets from today and follow the recurrence text: starting at today - 8, every
        // 2 days gives -8, -6, -4, -2, 0 and 2. Three entries were made, 5.5 + 4 + 6.25 = 15.75,
        // against a goal of 5.0 each, so the table has amounts both above and below the goal, one
        // past day without an entry, and days still open.
        const struct {
            int day;
            short status;
            bool made;
            double actual;
        } occurrences[] = {{-8, 3, true, 5.5}, {-6, 3, true, 4}, {-4, 4, false, 0}, {-2, 3, true, 6.25},
                           {0, 1, false, 0}, {2, 1, false, 0}};
        // Both date columns get the same day, so no occurrence counts as moved. Yes/no columns
        // store -1 for yes and 0 for no.
        for (const auto& o : occurrences)
            d.append(QStringLiteral("Occurrences"),
                     {QStringLiteral("EventId"), QStringLiteral("OccStyle"), QStringLiteral("OrigADate"),
                      QStringLiteral("ADate"), QStringLiteral("Status"), QStringLiteral("IsDeleted"),
                      QStringLiteral("PerformanceTrack"), QStringLiteral("ContributionMade"),
                      QStringLiteral("ContributionGoal"), QStringLiteral("ActualContribution")},
                     {task, 3, today + o.day, today + o.day, int(o.status), 0, -1, o.made ? -1 : 0, 5.0, o.actual});
    }
    ReportDocument tracked;
    ReportComposer tc(tracked, policy.prefs);
    tc.ClearReport();
    tc.AddTitle(QStringLiteral("Individual Item Report"));
    tc.AddSpace(0, 0, 10);
    ReportSections(tc, policy).AddThisEvent(task, 0, true);
    view.SetDocument(&tracked);
    view.resize(760, 900);
    QApplication::processEvents();
    const QString trackedShot = folder.filePath(QStringLiteral("report-tracked-task.png"));
    const bool trackedSaved = view.grab().save(trackedShot);
    std::printf("%s %s\n", trackedSaved ? "saved" : "FAILED", qPrintable(trackedShot));
    // The conditional applies to the whole && chain: 0 only if all five outputs were written,
    // otherwise 1. A missing folder argument has already returned 2.
    return saved && printed && itemSaved && objectiveSaved && trackedSaved ? 0 : 1;
}
