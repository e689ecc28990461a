// Pictures of the import window and the create-import-file dialog for a
// person to look at:
//   ImportShots <folder>
// writes import-window.png (a file made in the program, with an objective
// copied in from a routine, every node expanded), import-setup.png (the
// dialog with its entries typed), import-viewer.png (the viewer on a goal of
// the file with a picture, a sound, a video and a web link) and
// import-options.png (the file's properties dialog). Run it under Xvfb to
// see them as shown.

#include "import/cImportFile.h"
#include "import/frmImpSetup.h"
#include "import/frmImpViewer.h"
#include "import/frmImport.h"
#include "import/frmImportOptions.h"
#include "selection/cCurItem.h"
#include "ui/QtPicturePort.h"
#include "routine/LifecycleFixture.h"
#include "routine/cRoutine.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/StandInPorts.h"
#include "tree/TreeDrop.h"
#include "ui/PaneTreeView.h"
#include "ui/TreeWidgetSink.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cstdio>

namespace {

bool Save(QWidget& widget, const QString& folder, const char* name)
{
    widget.show();
    QApplication::processEvents();
    const QString path = QDir(folder).filePath(QLatin1String(name));
    const bool saved = widget.grab().save(path);
    std::printf("%s %s\n", saved ? "saved" : "FAILED", qPrintable(path));
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    StandInPorts ports;
    if (argc < 2) {
        std::fprintf(stderr, "usage: ImportShots <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    TempFolder tmp;
    lifecycle::useStringsCopy(tmp);
    ProgramState::current().TakeTodayFromClock();

    // A routine as a new user makes it, with an objective to copy.
    const QString routine = tmp.file(QStringLiteral("My Plan.vtr"));
    lifecycle::makeRoutine(routine);
    using namespace RoutineBuilder;
    const int objective = AddObjective(routine, {.title = QStringLiteral("Be fit enough to enjoy every season")});
    const int goal = AddGoal(routine, {.title = QStringLiteral("Walk or run 150 minutes a week"), .parentId = objective});
    AddTask(routine, {.text = QStringLiteral("Run on Tuesday and Thursday"), .parentId = goal, .parentType = 2});
    AddQuestion(routine, {.text = QStringLiteral("Did I move today?"), .parentId = goal, .parentType = 2});
    AddCreed(routine, {.text = QStringLiteral("I finish what I start.")});

    const QString path = tmp.file(QStringLiteral("Shared Plans.vti"));
    cImportFile& file = cImportFile::instance();
    file.CreateNew(path, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("Kestova Works"),
                   QStringLiteral("(c) Ann Lee"), QString(), QStringLiteral("Plans to share with the team"));
    file.SetFileName(path);
    TreeDrop::Run(TreeDrop::Decide(TreeDrop::ImportTree, TreeDrop::SuccessTree, QStringLiteral("G%1").arg(objective),
                                   QStringLiteral("z0")),
                  QStringLiteral("G%1").arg(objective), path, routine);
    RoutineBuilder::AddStimulant(path, {.text = QStringLiteral("Small steps add up.")});

    // A goal of the file with a picture and its attachments.
    InstallPictureReader();
    const QString picture = tmp.file(QStringLiteral("trail.png"));
    {
        QImage image(240, 120, QImage::Format_RGB32);
        image.fill(QColor(0x9D, 0xDF, 0xFF));
        QPainter painter(&image);
        painter.setBrush(QColor(0x2E, 0x8B, 0x57));
        painter.drawEllipse(QPoint(120, 130), 150, 60);
        painter.drawText(QRect(0, 10, 240, 30), Qt::AlignCenter, QStringLiteral("The river trail"));
        painter.end();
        image.save(picture);
    }
    for (const char* name : {"cheer.wav", "route.mp4"}) {
        QFile f(tmp.file(QLatin1String(name)));
        f.open(QIODevice::WriteOnly);
    }
    const int trailGoal = RoutineBuilder::AddGoal(
        path, {.title = QStringLiteral("Walk the river trail"), .text = QStringLiteral("Walk the whole river trail in under two hours."),
               .parentId = 1, .status = ItemStatus::Active, .preset = DatePreset::OneMonth, .priority = 3,
               .colour = 0x00804000,
               .more = {{QStringLiteral("Notes"), QStringLiteral("Start at the north bridge; water at the halfway bench.")},
                        {QStringLiteral("Image"), picture},
                        {QStringLiteral("Sound"), tmp.file(QStringLiteral("cheer.wav"))},
                        {QStringLiteral("Video"), tmp.file(QStringLiteral("route.mp4"))},
                        {QStringLiteral("Link"), QStringLiteral("www.example.org/river-trail")}}});

    bool ok = true;
    {
        frmImport window;
        window.resize(900, 560);
        window.tvwImport->expandAll();
        ok = Save(window, folder, "import-window.png") && ok;
    }
    {
        frmImpSetup dialog;
        dialog.txtFilename->setText(QStringLiteral("Team Goals"));
        dialog.txtFirstName->setText(QStringLiteral("Ann"));
        dialog.txtLastName->setText(QStringLiteral("Lee"));
        dialog.txtCompany->setText(QStringLiteral("Kestova Works"));
        dialog.txtCopyrightInfo->setText(QStringLiteral("(c) Ann Lee"));
        dialog.txtPassword->setText(QStringLiteral("secret"));
        dialog.txtVerify->setText(QStringLiteral("secret"));
        dialog.txtNotes->setPlainText(QStringLiteral("Goals we share for the coming year."));
        dialog.resize(1000, 720);
        ok = Save(dialog, folder, "import-setup.png") && ok;
    }
    {
        // Closing the import window above let go of the file; the routine
        // is closed too, as the program holds it with none open.
        file.SetFileName(path);
        cRoutine::instance().Clear();
        ProgramState::current().SelectedItem = {path, 2, trailGoal, 2};
        cCurItem::instance().Load();
        frmImpViewer viewer;
        viewer.pubItemId = trailGoal;
        viewer.pubItemType = 2;
        viewer.resize(900, 640);
        viewer.Load();
        ok = Save(viewer, folder, "import-viewer.png") && ok;
    }
    {
        frmImportOptions dialog;
        dialog.txtPassword->setText(QStringLiteral("secret"));
        dialog.txtVerify->setText(QStringLiteral("secret"));
        dialog.chkRemoveSettingsPassword->setChecked(true);
        ok = Save(dialog, folder, "import-options.png") && ok;
    }
    return ok ? 0 : 1;
}
