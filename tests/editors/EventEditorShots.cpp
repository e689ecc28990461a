// Pictures of the task and appointment editor and of the occurrence editor
// for a person to look at: EventEditorShots <folder>, best under Xvfb. It
// makes a routine with a goal, a task and a recurring appointment in a
// temporary folder and pictures: a task, an appointment, the recurring
// appointment and the occurrence editor as opened by code; then the main
// window's commands that open the editor (File > Add, the toolbar's New
// buttons, Create Supporting, Edit), each picture taken of the editor the
// command opened, which is then cancelled.

#include "editors/frmEvent.h"
#include "engine/RecurrenceRange.h"
#include "engine/Occurrences.h"
#include "editors/frmOccurrence.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "items/cOccurrence.h"
#include "items/cRecurrence.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/ui/MainWindowShell.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "selection/cCurItem.h"
#include "services/Goal.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/StandInPorts.h"
#include "testsupport/ui/PicturingModal.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// One folder shared by picture(), the PicturingModal in main and the run lambda. Failures noted on
// it anywhere come out through ExitCode() at the end.
ShotFolder g_shots;

// Pictures a window that main built itself. It uses show() and not a modal run, so the modal port
// plays no part here. A tab of -1 leaves the current tab alone, and the cast means a tab matters
// for frmEvent only; frmOccurrence goes straight to show().
void picture(QDialog& window, const QString& name, int tab = -1)
{
    if (auto* event = qobject_cast<frmEvent*>(&window); event && tab >= 0)
        event->tabEvent->setCurrentIndex(tab);
    window.show();
    // The window has to be on screen and settled before grab(), or the picture could miss layout
    // and painting still waiting in the event queue.
    ShotFolder::Settle();
    g_shots.Save(window.grab(), name);
    // Leaves by the dialog's reject path and not through OK, since the same task and club objects
    // are opened again for later pictures.
    window.reject();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    StandInPorts ports;
    if (!g_shots.Open(argc, argv, "EventEditorShots"))
        return 2;
    // Declared before the main window, so it is destroyed after it. The strings copy and the
    // routine file both live in here and go away with the folder.
    QTemporaryDir folder;
    const QString strings = folder.filePath(QStringLiteral("strings.vtt"));
    CopyBuiltStrings(strings);
    // The translator and ProgramState are given the same copied file, so both read one set of
    // strings.
    cTranslator::SetUserCopyPath(strings);
    ProgramState::current().StringsDBPath = strings;
    cGlobalSettings::instance().LoadData();
    // Comes after LoadData(), which could otherwise fill the value in again.
    cGlobalSettings::instance().LoadOnStartUp.clear();
    const QString routine = folder.filePath(QStringLiteral("My Plan.vtr"));
    cRoutine::instance().CreateNew(QStringLiteral("Ann"), QStringLiteral("Lee"), routine, QString());
    // The new routine is closed here so that window.Load() below opens it from its file, as a
    // start with an existing routine does.
    cRoutine::instance().CloseRoutine();

    PicturingModal modal(g_shots);
    // Installed before any command is triggered and kept until main returns, so the dialogs the
    // commands run modally go to modal.
    ModalDialogPort::Override modalInstalled(modal);
    mdiMain window;
    if (window.Load(routine) != mdiMain::StartOutcome::Started) {
        std::fprintf(stderr, "the main window did not start\n");
        // 1 means the main window did not start; 2 above means the picture folder could not be
        // opened.
        return 1;
    }
    window.resize(1000, 700);
    window.show();
    ShotFolder::Settle();

    cGoal goal;
    goal.SetDefaults();
    goal.FileName = routine;
    goal.Title = QStringLiteral("Swim");
    goal.Goal = QStringLiteral("Swim twice a week");
    goal.ADate = ProgramState::current().TodayDate + 120;
    // The goal is stored before the events, because each of them takes goal.Id as its ParentId.
    goal.AddToDatabase();

    cEvent task;
    task.SetDefaults();
    task.FileName = routine;
    task.ParentId = goal.Id;
    task.ParentType = ItemTypeCode::Goal;
    task.Contents = QStringLiteral("Buy a season ticket for the pool");
    task.Notes = QStringLiteral("Ask for the student price.");
    task.ADatePreset = DatePreset::OneWeek;
    // Setting the preset alone is not enough; this call works the date out from it, so it must
    // follow the preset and come before the task is stored.
    task.SetADateFromPreset();
    task.AddToDatabase();

    cEvent lesson;
    lesson.SetDefaults();
    lesson.FileName = routine;
    lesson.EventStyle = ItemTypeCode::Appointment;
    lesson.ParentId = goal.Id;
    lesson.ParentType = ItemTypeCode::Goal;
    lesson.Contents = QStringLiteral("Swimming lesson");
    lesson.Duration = 75;
    lesson.AddToDatabase();

    // The event and its recurrence need each other, so this goes in two passes: club is stored
    // first to have an Id for weekly.EventId, then takes back the recurrence's text and end date
    // and is updated.
    cEvent club;
    club.SetDefaults();
    club.FileName = routine;
    club.EventStyle = ItemTypeCode::Appointment;
    club.ParentId = goal.Id;
    club.ParentType = ItemTypeCode::Goal;
    club.Contents = QStringLiteral("Swim club");
    club.IsRecurrence = true;
    club.AddToDatabase();
    cRecurrence weekly;
    weekly.SetDefaults();
    weekly.FileName = routine;
    weekly.EventId = club.Id;
    weekly.EventStyle = ItemTypeCode::Appointment;
    weekly.Pattern.RecStyle = 2;
    weekly.Pattern.Weekdays.DoTue = true;
    weekly.Pattern.Weekdays.DoThu = true;
    weekly.Pattern.ADateStyle = 2;
    // Twenty occurrences on two weekdays span ten weeks when the pattern repeats every week.
    weekly.Pattern.NumOccurrences = 20;
    weekly.Duration = 90;
    // Needs the finished pattern, so it follows the weekday and count settings. The Pattern.ADate
    // copied to club below is read only after this.
    RecurrenceRange::CalcDateRangeInfo(weekly);
    weekly.BuildRecurrenceString();
    weekly.AddToDatabase(Occurrences::Initialize);
    club.TakeRecurrenceString(weekly.RecurrenceString);
    club.ADate = weekly.Pattern.ADate;
    club.Update();

    {
        frmEvent w(task, EditorMode::Edit);
        picture(w, QStringLiteral("task"), frmEvent::TabProperties);
    }
    {
        frmEvent w(task, EditorMode::Edit);
        picture(w, QStringLiteral("task-parent"), frmEvent::TabParent);
    }
    {
        frmEvent w(lesson, EditorMode::Edit);
        picture(w, QStringLiteral("appointment"), frmEvent::TabProperties);
    }
    {
        frmEvent w(club, EditorMode::Edit);
        picture(w, QStringLiteral("recurring-appointment"), frmEvent::TabProperties);
    }
    {
        frmEvent w(club, EditorMode::Edit);
        picture(w, QStringLiteral("notes"), frmEvent::TabNotes);
    }
    {
        // This occurrence is never stored; it is filled in memory and opened in Add mode, tied to
        // the recurring event by EventId. Its time and its 90 minutes match the recurrence above.
        cOccurrence occurrence;
        occurrence.SetDefaults();
        occurrence.FileName = routine;
        occurrence.EventId = club.Id;
        occurrence.OccStyle = ItemTypeCode::Appointment;
        occurrence.Contents = club.Contents;
        occurrence.STime = weekly.STime;
        occurrence.Duration = 90;
        frmOccurrence w(occurrence, EditorMode::Add);
        picture(w, QStringLiteral("occurrence-appointment"));
    }
    {
        cOccurrence occurrence;
        occurrence.SetDefaults();
        occurrence.FileName = routine;
        occurrence.EventId = task.Id;
        occurrence.OccStyle = ItemTypeCode::Task;
        occurrence.Contents = task.Contents;
        occurrence.IsSDate = true;
        frmOccurrence w(occurrence, EditorMode::Add);
        picture(w, QStringLiteral("occurrence-task"));
    }

    // The commands, as the main window offers them.
    const auto run = [&](const QString& name, QAction* action) {
        modal.next = name;
        // Remembered so that a command that runs without opening a dialog can be told from one
        // that did: if the count is 4 before and still 4 after trigger(), the command is reported
        // as not opened.
        const int before = modal.opened;
        if (!action || !action->isEnabled()) {
            std::printf("OFF %s\n", qPrintable(name));
            // A missing or disabled command marks the run as failed but only leaves the lambda, so
            // the remaining commands are still tried.
            g_shots.Fail();
            return;
        }
        action->trigger();
        if (modal.opened == before) {
            std::printf("NOT OPENED %s\n", qPrintable(name));
            g_shots.Fail();
        }
    };
    // The items were stored directly and not through the window, so it is refreshed before run()
    // looks at isEnabled().
    window.UpdateInterface();
    run(QStringLiteral("command-file-add-task"), window.Shell().Action(QStringLiteral("mnuFileAddTask")));
    run(QStringLiteral("command-file-add-appointment"), window.Shell().Action(QStringLiteral("mnuFileAddAppointment")));
    run(QStringLiteral("command-toolbar-new-task"), window.Shell().ToolbarButton(10));
    run(QStringLiteral("command-toolbar-new-appointment"), window.Shell().ToolbarButton(11));

    // The Create Supporting commands work on the current item, so the goal is selected first and
    // the window refreshed to match. The file name set here also serves the task selection below.
    cCurItem::instance().SetFileName(routine);
    cCurItem::instance().SetCurType(ItemTypeCode::Goal);
    cCurItem::instance().SetId(goal.Id);
    window.UpdateInterface();
    run(QStringLiteral("command-create-supporting-task"), window.Shell().Action(QStringLiteral("mnuGoalsCreateTask")));
    run(QStringLiteral("command-create-supporting-appointment"),
        window.Shell().Action(QStringLiteral("mnuGoalsCreateAppointment")));

    // Only the type and Id change; both must be set before the refresh, or the window would see a
    // task type with the goal's Id.
    cCurItem::instance().SetCurType(ItemTypeCode::Task);
    cCurItem::instance().SetId(task.Id);
    window.UpdateInterface();
    run(QStringLiteral("command-edit-task"), window.Shell().Action(QStringLiteral("mnuEditEdit")));
    run(QStringLiteral("command-goals-edit-task"), window.Shell().Action(QStringLiteral("mnuGoalsEdit")));

    window.close();
    cRoutine::instance().CloseRoutine();
    return g_shots.ExitCode();
}
