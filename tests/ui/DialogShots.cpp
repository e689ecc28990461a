// Saves a picture of each dialog into a folder, for a person to look at:
//   QT_QPA_PLATFORM=offscreen DialogShots <folder>
// It uses the strings database of the build and creates nothing.

#include "items/cOccurrence.h"
#include "items/frmContribution.h"
#include "items/frmPriority.h"
#include "platform/db/Database.h"
#include "platform/db/TableDef.h"
#include "routine/cGlobalSettings.h"
#include "routine/frmGlobalSettings.h"
#include "routine/frmPassword.h"
#include "routine/frmRestore.h"
#include "routine/frmRtnManager.h"
#include "routine/frmRtnSetup.h"
#include "services/cTranslator.h"
#include "ui/frmAbout.h"
#include "ui/frmPreview.h"
#include "ui/frmPrint.h"
#include "ui/frmStringEditor.h"
#include "services/Goal.h"
#include "services/PasswordHash.h"
#include "services/ProgramState.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/StandInPorts.h"
#include "ui/IconService.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Renders the program's dialogs one after another and writes each as a PNG into the folder named
// on the command line. The main function prepares the shared state a dialog reads, such as
// settings, strings and today's date, then builds the dialog and passes it to the saving helper.
// The sample files and databases live in a temporary folder that goes away at the end. The helper
// shows, grabs and hides the widget, so one dialog can be saved again in a later state. Each
// result is printed and folded into the exit code.
bool save(QWidget& widget, const QString& folder, const char* name)
{
    widget.show();
    QApplication::processEvents();
    const QString path = QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    const bool saved = widget.grab().save(path);
    std::printf("%s %s\n", saved ? "saved" : "FAILED", qPrintable(path));
    widget.hide();
    return saved;
}

} // namespace

// Returns 2 when no folder is given, 1 when at least one picture could not be saved, and 0
// otherwise.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    StandInPorts ports;
    // Checked after the application object exists, because QApplication removes the options it
    // recognises from argc and argv.
    if (argc < 2) {
        std::fprintf(stderr, "usage: DialogShots <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    ProgramState::current().StringsDBPath = BuiltStringsPath();
    QTemporaryDir scratch;
    // Names a file that is not created in the fresh scratch folder, so a user's own edited texts
    // do not get into the pictures.
    cTranslator::SetUserCopyPath(scratch.filePath(QStringLiteral("none.vtt")));

    bool ok = true;
    frmRtnSetup setup;
    setup.txtFirstName->setText(QStringLiteral("Ann"));
    setup.txtLastName->setText(QStringLiteral("Lee"));
    setup.txtRoutineName->setText(QStringLiteral("Year Plan"));
    // The save stands on the left of &&, so it runs even after an earlier failure. With the
    // operands swapped, one failed picture would skip all the later ones.
    ok = save(setup, folder, "frmRtnSetup") && ok;

    frmAbout about;
    ok = save(about, folder, "frmAbout") && ok;

    // The routine windows, over a files folder with two routines and a
    // backup folder beside one of them.
    IconService::LoadProgramPictures();
    // The closing slash matters, since file names are appended directly to this string.
    const QString files = scratch.filePath(QStringLiteral("files")) + QLatin1Char('/');
    // Creates the files folder and the backup folder in one call, which the loop below needs
    // before it can open files in them.
    QDir().mkpath(files + QStringLiteral("Plan"));
    // Opening for writing is enough to create these files, and they stay empty.
    for (const char* name : {"Beta.vtr", "Plan.vtr", "Plan/Plan.001", "Plan/Plan.002"}) {
        QFile f(files + QString::fromLatin1(name));
        f.open(QIODevice::WriteOnly);
    }
    // This is the shared instance, so the values set here also reach windows that are not handed
    // the settings. They must be set before those windows are built.
    cGlobalSettings& settings = cGlobalSettings::instance();
    settings.FilesFolder = files;
    settings.ImportFilesFolder = scratch.filePath(QStringLiteral("imports")) + QLatin1Char('/');
    QDir().mkpath(settings.ImportFilesFolder);
    // This path and the next are only sample text for the picture; unlike the import folder, they
    // are not created here.
    settings.AttachmentsFolder = QStringLiteral("/home/ann/.local/share/Kestova/Attachments/");
    settings.MotImagesFolder = QStringLiteral("/home/ann/.local/share/Kestova/Glimmora Images/");
    settings.ObjectiveTerm = QStringLiteral("Major Goal");
    settings.GoalTerm = QStringLiteral("Goal");
    settings.TaskTerm = QStringLiteral("Task");
    settings.AppointmentTerm = QStringLiteral("Appointment");
    settings.CreedTerm = QStringLiteral("Success Creed");
    settings.QuestionTerm = QStringLiteral("Success Question");
    settings.StimulantTerm = QStringLiteral("Success Stimulant");

    frmRtnManager manager;
    manager.resize(900, 560);
    manager.lvwRoutine->setCurrentRow(2);
    ok = save(manager, folder, "frmRtnManager") && ok;

    frmPassword password(PasswordHash::Store(QStringLiteral("Moon")), files + QStringLiteral("Plan.vtr"));
    ok = save(password, folder, "frmPassword") && ok;
    // Differs from the stored password "Moon", so the click on OK is refused and the dialog can be
    // pictured in that state.
    password.txtPassword->setText(QStringLiteral("sun"));
    password.btnOK->click();
    ok = save(password, folder, "frmPassword-incorrect") && ok;
    // A second click without new typing gives the picture of a repeated attempt.
    password.btnOK->click();
    ok = save(password, folder, "frmPassword-again") && ok;

    frmGlobalSettings globalSettings(settings);
    ok = save(globalSettings, folder, "frmGlobalSettings") && ok;

    frmRestore restore;
    // LoadBackups takes no argument, so the routine's file name must be set before it is called.
    restore.pubFilename = files + QStringLiteral("Plan.vtr");
    restore.LoadBackups();
    ok = save(restore, folder, "frmRestore") && ok;
    // Relies on the backup files made above: with an empty list there would be no first item to
    // select.
    restore.lsvBackup->setCurrentItem(restore.lsvBackup->topLevelItem(0));
    ok = save(restore, folder, "frmRestore-selected") && ok;

    frmPrint print;
    print.PrepareRangePrint();
    ok = save(print, folder, "frmPrint") && ok;

    cTranslator translator;
    // The entry is fetched before the editor is built, because the editor receives the translator
    // and not a key.
    translator.GetContents(QStringLiteral("frmPrint.chkColor"));
    frmStringEditor editor(frmStringEditor::EditString, translator);
    ok = save(editor, folder, "frmStringEditor") && ok;

    // A plain image is drawn and saved first so that the preview has a real file to open.
    QImage image(320, 200, QImage::Format_RGB32);
    image.fill(QColor(0x5b, 0x9b, 0xd5));
    const QString picture = scratch.filePath(QStringLiteral("picture.png"));
    image.save(picture);
    frmPreview preview(picture);
    ok = save(preview, folder, "frmPreview") && ok;

    // A fixed day keeps the contribution picture the same whenever the program runs. The dates
    // below fall in the same month, before this day.
    ProgramState::current().TodayDate = Days::Make(2008, 1, 31);
    cOccurrence contribution;
    contribution.SetDefaults();
    contribution.ADate = Days::Make(2008, 1, 20);
    contribution.ActualContribution = 2.5f;
    frmContribution recorded(contribution, EditorMode::Edit, Days::Make(2008, 1, 3));
    ok = save(recorded, folder, "frmContribution") && ok;

    const QString priorities = scratch.filePath(QStringLiteral("priorities.vtr"));
    {
        // The block ends the life of this database object before the priority dialog is given the
        // file.
        db::Database d = db::Database::create(priorities);
        d.appendTable(db::TableDef(QStringLiteral("Priorities"))
                          .field(QStringLiteral("Id"), db::FieldType::Long)
                          .text(QStringLiteral("Name"), 1));
        // The id comes from the letter: 'A' - 'A' + 1 is 1 and 'E' gives 5. The dialog below is
        // opened with id 2, which is B.
        for (const char* name : {"A", "B", "C", "D", "E"})
            d.execute(QStringLiteral("INSERT INTO Priorities (Id, Name) VALUES (?, ?)"),
                      {int(name[0] - 'A' + 1), QString::fromLatin1(name)});
    }
    frmPriority priority(priorities, 2);
    ok = save(priority, folder, "frmPriority") && ok;
    return ok ? 0 : 1;
}
