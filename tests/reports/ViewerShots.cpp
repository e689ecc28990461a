// Pictures of the item viewer for a person to look at:
//   ViewerShots <folder>
// writes viewer-tracked-task.png (a performance-tracked recurring task with
// recorded contributions) and viewer-objective.png (an objective with a
// sound file and a web link, selected); then, in the running main window,
// main-view-goal.png, main-view-enhancement.png, main-view-calendar.png and
// main-view-list.png: the viewer as View Goal, View Enhancement, a calendar
// item's View and a list view double click open it, with whether each
// command was enabled. Run it under Xvfb to see them as shown.

#include "items/ItemKinds.h"
#include "mainwindow/MainCommands.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/ui/MainWindowShell.h"
#include "platform/db/Database.h"
#include "reports/frmViewer.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "schema/ItemTypes.h"
#include "selection/cCurItem.h"
#include "selection/cCurOcc.h"
#include "services/Goal.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "services/cWindow.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/IsolatedProfile.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/StandInPorts.h"
#include "testsupport/TemplateRoutine.h"
#include "ui/ModalDialogPort.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdio>

namespace {

// The widget has to be shown and the events run before the grab, so that it is laid out as a user
// would see it. It stays visible afterwards; closing it is left to the caller.
bool Save(QWidget& widget, const QDir& folder, const QString& name)
{
    widget.show();
    QApplication::processEvents();
    const QString shot = folder.filePath(name);
    const bool saved = widget.grab().save(shot);
    std::printf("%s %s\n", saved ? "saved" : "FAILED", qPrintable(shot));
    return saved;
}

// Takes the place of waiting for a user: each dialog the program runs is pictured under the next
// name and then rejected, so the code that opened it goes on as after a cancel.
class PictureModal : public ModalDialogPort {
public:
    explicit PictureModal(const QDir& folder) : m_folder(folder) {}
    int Run(QDialog& dialog) override
    {
        // The position moves on before anything else can open, so a dialog opened from within this
        // one gets the following name. Once the names run out, each further dialog is saved as
        // dialog.png, over the one before.
        ok &= Save(dialog, m_folder, names.value(m_next++, QStringLiteral("dialog.png")));
        // The first viewer opened from the running program prints: its
        // button opens the print dialog, pictured next.
        if (auto* viewer = qobject_cast<frmViewer*>(&dialog); viewer && printFirst) {
            // Cleared before the click, because the click comes back into Run while this call is
            // still going on, and later viewers are not to print.
            printFirst = false;
            std::printf("the viewer's Print is %s\n", viewer->btnPrint->isEnabled() ? "enabled" : "DISABLED");
            // A disabled button ignores the click; no print dialog then opens, and its name goes
            // to the next dialog instead.
            viewer->btnPrint->click();
        }
        dialog.reject();
        return dialog.result();
    }
    // In the order in which the dialogs open, nested ones included; a command that opens nothing
    // shifts the names after it.
    QStringList names;
    // Turns false with the first picture that could not be saved and stays so.
    bool ok = true;
    bool printFirst = false;

private:
    QDir m_folder;
    qsizetype m_next = 0;
};

// Load is given nothing, so the selection has to be in the program state before it is called.
void Select(const QString& file, qint32 id, qint32 type)
{
    ProgramState::current().SelectedItem = {file, 1, id, type};
    cCurItem::instance().Load();
}

} // namespace

// Works in two parts: first two viewers are filled and pictured directly, without a main window;
// then the main window's own commands open viewers, which reach PictureModal through the installed
// port. The result is 2 without a folder, 1 when the main window does not start or a picture
// fails, and 0 otherwise.
int main(int argc, char** argv)
{
    IsolatedProfile profile;
    QApplication app(argc, argv);
    StandInPorts ports;
    if (argc < 2) {
        std::fprintf(stderr, "usage: ViewerShots <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QTemporaryDir tmp;
    ProgramState::current().StringsDBPath = CopyBuiltStrings(tmp.filePath(QStringLiteral("strings.vtt")));
    cTranslator::SetUserCopyPath(tmp.filePath(QStringLiteral("user.vtt")));
    const QString file = tmp.filePath(QStringLiteral("Plans.vtr"));
    CreateTemplateRoutine(file);
    const DayNumber today = Days::Make(2025, 3, 12);
    // Set after the routine is created, since creating one sets the date to the clock's day.
    ProgramState::current().TodayDate = today;
    const QString song = tmp.filePath(QStringLiteral("cheer.wav"));
    // Opening for writing is enough to create the file; it stays empty and is closed at once. The
    // objective's Sound needs only a path that exists.
    QFile(song).open(QIODevice::WriteOnly);

    int event = 0, objective = 0, creed = 0;
    {
        event = RoutineBuilder::AddTask(
            file, {.text = QStringLiteral("Read twenty pages"), .status = ItemStatus::Active, .recurring = true,
                   .more = {{QStringLiteral("RecurrenceString"), QStringLiteral("Every 3 days")}}});
        RoutineBuilder::AddRecurrence(file, {.eventId = event, .tracked = true,
                                             .question = QStringLiteral("How many pages did you read today?"),
                                             .contributionStyle = 2});
        // Eight occurrences, four days apart, from 1 February to 1 March. The actual values go 12,
        // 19, 26, 18, 25, 17, 24, 16 (for i = 2, 14 % 15 is 14, and 12 + 14 is 26), so the line
        // crosses the goal of 20 several times.
        for (int i = 0; i < 8; ++i) {
            const DayNumber day = Days::Make(2025, 2, 1) + 4 * i;
            RoutineBuilder::AddOccurrence(file, {.eventId = event, .style = ItemTypeCode::Task, .orig = day,
                                                 .date = day, .status = ItemStatus::Completed, .deleted = false,
                                                 .tracked = true, .made = true, .goal = 20,
                                                 .actual = double(12 + (i * 7) % 15)});
        }
        objective = RoutineBuilder::AddObjective(
            file, {.title = QStringLiteral("Health"), .text = QStringLiteral("Run a marathon before I turn forty"),
                   .status = ItemStatus::Active, .due = Days::Make(2025, 10, 1), .preset = DatePreset::Today,
                   .more = {{QStringLiteral("Sound"), song},
                            {QStringLiteral("Link"), QStringLiteral("https://example.org/training-plan")}}});
        creed = RoutineBuilder::AddCreed(file, {.text = QStringLiteral("I finish what I start."),
                                                .status = ItemStatus::Active,
                                                .more = {{QStringLiteral("Link"), QStringLiteral("www.example.org")}}});
    }

    bool ok = true;
    cRoutine& routine = cRoutine::instance();
    // No routine is opened for the two direct viewers, so the file name is set by hand, and
    // cleared again before the main window loads the file itself.
    routine.FileName = file;
    {
        Select(file, event, ItemTypeCode::Task);
        frmViewer viewer;
        // The id and the type tell Load what to show, so both are set before it.
        viewer.pubItemId = event;
        viewer.pubItemType = ItemTypeCode::Task;
        viewer.Load();
        ok &= Save(viewer, folder, QStringLiteral("viewer-tracked-task.png"));
    }
    {
        // The objective is selected under the type Goal, while the viewer is told Objective; the
        // two codes are not interchangeable here.
        Select(file, objective, ItemTypeCode::Goal);
        frmViewer viewer;
        viewer.pubItemId = objective;
        viewer.pubItemType = ItemTypeCode::Objective;
        viewer.Load();
        ok &= Save(viewer, folder, QStringLiteral("viewer-objective.png"));
    }
    routine.FileName.clear();

    // The running main window on the routine.
    cTranslator::SetUserCopyPath(ProgramState::current().StringsDBPath);
    cWindow::instance().reset();
    cGlobalSettings::instance().LoadData();
    // Cleared after LoadData, so that nothing it loads puts a start-up window into the pictures.
    cGlobalSettings::instance().LoadOnStartUp.clear();
    PictureModal modal(folder);
    modal.printFirst = true;
    // The print dialog comes second because it opens from within the first viewer, before that
    // viewer closes.
    modal.names = {QStringLiteral("main-view-goal.png"), QStringLiteral("main-view-print-dialog.png"),
                   QStringLiteral("main-view-enhancement.png"),
                   QStringLiteral("main-view-calendar.png"), QStringLiteral("main-view-list.png")};
    // Installed before the main window is made and removed after it is gone, so that no dialog of
    // the window can wait for a user.
    ModalDialogPort::Override modalInstalled(modal);
    {
        mdiMain main;
        if (main.Load(file) != mdiMain::StartOutcome::Started) {
            std::fprintf(stderr, "the main window did not start\n");
            return 1;
        }
        main.resize(1100, 700);
        main.show();
        // The state is printed before the command runs. An action that is not found counts as
        // disabled and is skipped.
        const auto run = [&](const char* command) {
            QAction* action = main.Shell().Action(QString::fromLatin1(command));
            std::printf("%s is %s\n", command, action && action->isEnabled() ? "enabled" : "DISABLED");
            if (action)
                action->trigger();
        };
        Select(file, objective, ItemTypeCode::Goal);
        // Brings the commands in line with the new selection, so that the state printed next
        // belongs to it.
        main.UpdateInterface();
        run("mnuGoalsView");
        Select(file, creed, ItemTypeCode::Creed);
        main.UpdateInterface();
        run("mnuEnhancementsView");
        // The occurrence is chosen by a key made of R and the event's id, so an id of 7 gives R7.
        cCurOcc::instance().SetKey(QStringLiteral("R%1").arg(event));
        run("mnuOccurrencesView");
        // The occurrence is dropped before the list view's turn, which goes by the selected item.
        cCurOcc::instance().Clear();
        // The list view's double click goes through the same part.
        Select(file, objective, ItemTypeCode::Goal);
        const MainWindowParts& parts = MainWindowParts::current();
        std::printf("the list view's viewer is %s\n", parts.ItemViewer ? "there" : "MISSING");
        if (parts.ItemViewer)
            parts.ItemViewer(objective, ItemKinds::ViewerItemType(ItemTypeCode::Goal, 0));
        // The selection is emptied and the routine closed while the main window still exists.
        ProgramState::current().SelectedItem = {};
        cRoutine::instance().CloseRoutine();
    }
    // Joins the two parts: ok covers the viewers pictured directly, modal.ok the dialogs.
    return ok && modal.ok ? 0 : 1;
}
