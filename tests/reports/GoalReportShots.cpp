// The objective support report of a small routine printed, for a person to
// look at:
//   GoalReportShots <folder> [objectives]
// writes objective-support.pdf (the report with its title block, two
// objectives and their support trees of goals, tasks, an appointment and
// questions, one branch five levels deep ending in a goal with a picture
// wider than the page, in a new routine's styles) and
// objective-support.png (the same report on the report view). Run it under
// Xvfb to see it as shown. With "objectives" the objective report of the
// same routine is written instead, as objectives.pdf and objectives.png.

#include "ReportSampleRows.h"
#include "ShotPolicy.h"

#include "items/cEnhancement.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "reports/ReportBodies.h"
#include "reports/ReportDrivers.h"
#include "ui/ReportPrint.h"
#include "ui/ReportView.h"
#include "schema/RoutinePreferences.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/StandInPorts.h"
#include "testsupport/TemplateRoutine.h"
#include "ui/QtPicturePort.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QLocale>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using reporttest::ShotPolicy;

// Fills a temporary routine with goals, events and questions, builds one of two reports from it
// into a single document, and puts that document out twice, as a picture of the view and as a PDF.
// The helpers store through RoutineBuilder, and AddGoal and AddEvent return the new id, which
// later calls take as parent, so a tree is made from the top down. The routine has to be complete
// before a driver builds the report, and the document is finished before the view and the printer
// read it.
int AddGoal(const QString& file, const QString& title, const QString& text, int parent, DayNumber due)
{
    return RoutineBuilder::AddGoal(file, {.title = title, .text = text, .parentId = parent,
                                          .status = ItemStatus::Active, .due = due, .preset = DatePreset::Custom,
                                          .colour = 0x00006400, .showInReports = true,
                                          .through = RoutineBuilder::Through::ItemClass});
}

// Style 3 makes a task and 4 an appointment. parentType tells what kind of item the parent id
// belongs to, 2 for a goal and 3 for a task, so the two arguments have to agree.
int AddEvent(const QString& file, const QString& text, short style, int parent, short parentType, DayNumber due)
{
    return RoutineBuilder::AddEvent(file, {.style = style, .text = text, .parentId = parent, .parentType = parentType,
                                           .due = due, .preset = DatePreset::Custom, .status = ItemStatus::Active,
                                           .colour = 0x00800000, .through = RoutineBuilder::Through::ItemClass});
}

// Returns no id since nothing is placed under a question here. Every question gets the same
// answer.
void AddQuestion(const QString& file, const QString& text, int parent, short parentType)
{
    RoutineBuilder::AddQuestion(file, {.text = text, .parentId = parent, .parentType = parentType,
                                       .status = ItemStatus::Active, .answers = QStringLiteral("Yes, every morning."),
                                       .through = RoutineBuilder::Through::ItemClass});
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const StandInPorts ports;
    QtPicturePort pictures;   // the deepest goal's picture is read as the program reads it
    // Declared after pictures, which it refers to, so it is destroyed before it when main returns.
    const PicturePort::Override readPictures(pictures);
    // Checked after QApplication is made, which removes the options Qt itself knows, such as
    // -platform, from argc and argv. What is left is the folder and the report's name.
    if (argc < 2) {
        std::fprintf(stderr, "usage: GoalReportShots <folder>\n");
        return 2;
    }
    QDir folder(QString::fromLocal8Bit(argv[1]));
    // Creates the folder itself along with missing parents, and does no harm if it exists.
    folder.mkpath(QStringLiteral("."));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Holds the routine and the photograph, and is deleted with them at the end; only the two
    // output files stay.
    QTemporaryDir tmp;
    ProgramState::current().StringsDBPath = BuiltStringsPath();
    // Names a file that is not created in this new folder, so a user's own copy of the texts on
    // the machine does not change the shots.
    cTranslator::SetUserCopyPath(tmp.filePath(QStringLiteral("no-user-copy.vtt")));
    // A fixed day keeps the dates the same from run to run. Due dates are counted from it: today +
    // 200 is 21 September 2008.
    const DayNumber today = Days::Make(2008, 3, 5);
    ProgramState::current().TodayDate = today;

    ShotPolicy policy;
    policy.file = tmp.filePath(QStringLiteral("Shots.vtr"));
    CreateTemplateRoutine(policy.file);
    ProgramState::current().TodayDate = today;   // the routine's creation sets it to the clock's day
    policy.prefs = reporttest::NewRoutineStyles();
    policy.prefs.First = QStringLiteral("Ann");
    policy.prefs.Last = QStringLiteral("Lee");
    policy.prefs.ShowImagesInReports = true;
    policy.prefs.ShowItemSettingsInReports = true;

    const QString& f = policy.file;
    // Parent 0 makes this an objective, the top of a support tree; base and race below are goals
    // under it.
    const int marathon = AddGoal(f, QStringLiteral("Run a marathon"),
                                 QStringLiteral("Finish the city marathon in under four hours."), 0, today + 200);
    const int base = AddGoal(f, QStringLiteral("Build a base"), QStringLiteral("Run 40 km a week for two months."),
                             marathon, today + 60);
    const int runs = AddEvent(f, QStringLiteral("Run three times a week"), 3, base, 2, today + 60);
    AddEvent(f, QStringLiteral("Club run on Saturday"), 4, runs, 3, today + 4);
    // Placed under the task and not the goal, hence type 3; the question about why to run goes
    // straight under the objective with type 2.
    AddQuestion(f, QStringLiteral("Did I stretch after the run?"), runs, 3);
    const int race = AddGoal(f, QStringLiteral("Pick a race"), QStringLiteral("Choose an autumn race and enter."),
                             marathon, today + 20);
    AddEvent(f, QStringLiteral("Send the entry form"), 3, race, 2, today + 10);
    AddQuestion(f, QStringLiteral("Why do I run?"), marathon, 2);
    const int italian = AddGoal(f, QStringLiteral("Learn Italian"),
                                QStringLiteral("Hold a conversation in Italian by next summer."), 0, today + 400);
    // Moves down one level with each step, as every new goal becomes the parent of the next. With
    // the objective above the three and the ticket goal below them, the branch is five deep.
    int parent = italian;
    for (const char* step : {"Finish the first course", "Read a short novel", "Spend a week in Florence"})
        parent = AddGoal(f, QString::fromUtf8(step), QString::fromUtf8(step), parent, today + 300);
    // The deepest goal shows a photograph far wider than the page.
    QImage photo(2400, 900, QImage::Format_RGB32);
    QPainter paint(&photo);
    QLinearGradient sky(0, 0, 2400, 900);
    sky.setColorAt(0, QColor(0x2e, 0x6f, 0xb5));
    sky.setColorAt(1, QColor(0xe8, 0xa0, 0x40));
    // Covers the whole image, because a QImage made from a size starts with undefined pixels.
    paint.fillRect(photo.rect(), sky);
    // The painter would otherwise stay active on the image until main returns, so it is ended
    // before the image is saved.
    paint.end();
    const QString photoFile = tmp.filePath(QStringLiteral("florence.png"));
    photo.save(photoFile);
    // Calls the builder directly because the AddGoal above takes no function for further fields,
    // and the picture's path has to be set on the item.
    const int deepest = RoutineBuilder::AddGoal(
        f, {.title = QStringLiteral("Book the Uffizi tickets"),
            .text = QStringLiteral("Book the gallery tickets for the Tuesday morning, with a guide who speaks slowly "
                                   "enough for a learner, and print the confirmation."),
            .parentId = parent, .status = ItemStatus::Active, .due = today + 280, .preset = DatePreset::Custom,
            .colour = 0x00006400, .showInReports = true, .through = RoutineBuilder::Through::ItemClass},
        [&](cGoal& g) { g.Image = photoFile; });
    // Its task's recurrence is one line longer than the row.
    RoutineBuilder::AddEvent(
        f, {.style = 3, .text = QStringLiteral("Practise ordering a coffee and asking for directions in Italian"),
            .parentId = deepest, .parentType = 2, .due = today + 30, .preset = DatePreset::Custom,
            .status = ItemStatus::Active, .colour = 0x00800000, .through = RoutineBuilder::Through::ItemClass},
        [](cEvent& e) {
            e.IsRecurrence = true;
            // Written out by hand and not worked out from the dates. Its start is today, and its
            // end, 10 December 2008, is today + 280, the due day of the goal above the task.
            e.RecurrenceString = QStringLiteral("Every Monday, Wednesday and Friday from 7:00 AM to 7:30 AM, "
                                                "Start: Mar. 05, 2008, End by due date: Dec. 10, 2008");
        });

    ReportDocument document;
    ReportComposer composer(document, policy.prefs);
    ReportSections sections(composer, policy);
    ReportBodies bodies(composer, sections, policy);
    ReportDrivers drivers(composer, bodies, policy);
    // Any other second argument, or none, gives the support report.
    const bool objectives = argc > 2 && QLatin1String(argv[2]) == QLatin1String("objectives");
    if (objectives)
        drivers.BuildObjectiveReport();
    else
        drivers.BuildObjectiveSupportReport();
    const QString name = objectives ? QStringLiteral("objectives") : QStringLiteral("objective-support");

    ReportView view;
    view.resize(900, 1400);
    view.SetDocument(&document);
    view.show();
    // Lets the pending show, resize and paint events run, so the grab finds the view laid out at
    // its new size.
    app.processEvents();
    const QString shot = folder.filePath(name + QStringLiteral(".png"));
    // A picture that cannot be saved is told only by this line; it does not change the exit code.
    std::printf("%s %s\n", view.grab().save(shot) ? "saved" : "FAILED", qPrintable(shot));

    QPrinter printer(QPrinter::HighResolution);
    // Sends the pages to the file named below and not to a printer of the machine.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QString pdf = folder.filePath(name + QStringLiteral(".pdf"));
    printer.setOutputFileName(pdf);
    const bool printed = ReportPrint(document, printer, drivers.Caption()).Print(true, 0, 0, true);
    std::printf("%s %s\n", printed ? "printed" : "FAILED", qPrintable(pdf));
    // 0 means the PDF was printed and 1 that it was not; 2 is kept for a missing folder argument.
    return printed ? 0 : 1;
}
