// Pictures of the calendar's task list on a sample routine for a person to
// look at: TaskListShots <folder>. It writes tasks-day.png (the list of
// today) and tasks-week.png (the list of today's week) with stored tasks,
// occurrences and predicted occurrences, parent and notes lines, and
// tasks-strip.png (today's list with the performance-tracked occurrence
// picked, its strip shown at the top). Run it under Xvfb to see them as
// shown.

#include "calendar/frmCalendar.h"
#include "engine/Occurrences.h"
#include "calendar/ui/TaskListView.h"
#include "items/cRecurrence.h"
#include "platform/db/Database.h"
#include "routine/OpenRoutine.h"
#include "routine/SortDatabase.h"
#include "routine/cRoutine.h"
#include "schema/ItemTypes.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/StandInPorts.h"
#include "testsupport/TemplateRoutine.h"
#include "testsupport/TempFolder.h"
#include "testsupport/ui/ShotFolder.h"

#include <QApplication>

namespace {

// Builds a sample routine in a temporary folder, opens the calendar window on it and saves three
// pictures of its task list. main sets the program's paths and the open routine first, then stores
// a goal, the tasks under it or on their own and one daily recurrence, and creates the window
// last, so that it finds all of them. AddTask stores one task: a parentId above 0 is taken as a
// goal's id, and dated false stores it without a due date preset, while due still gives the create
// and archive dates.
int AddTask(const QString& file, const QString& text, short status, DayNumber due, bool dated, int priority,
            int parentId, const QString& notes, bool recurring = false)
{
    return RoutineBuilder::AddTask(file, {.text = text, .parentId = parentId,
                                          .parentType = parentId > 0 ? ItemTypeCode::Goal : ItemTypeCode::None,
                                          .due = due, .preset = dated ? DatePreset::Custom : DatePreset::None,
                                          .status = status, .archived = false, .recurring = recurring,
                                          .priority = priority, .colour = 0x00000000, .notes = notes,
                                          .createDate = due - 30, .archiveDate = due, .startPreset = DatePreset::None});
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    StandInPorts ports;
    ShotFolder shots;
    // Without a usable folder the program ends here, before any routine or window is made.
    if (!shots.Open(argc, argv, "TaskListShots"))
        return 2;
    TempFolder tmp;
    ProgramState& state = ProgramState::current();
    state.StringsDBPath = CopyBuiltStrings(tmp.file(QStringLiteral("strings.vtt")));
    state.SortDBPath = tmp.file(QStringLiteral("Vantrel2008.srt"));
    // Nothing here creates this file, so the strings come from the copy made above.
    cTranslator::SetUserCopyPath(tmp.file(QStringLiteral("no-user-copy.vtt")));
    const QString file = tmp.file(QStringLiteral("My Routine.vtr"));
    InstallOpenRoutine();
    CreateTemplateRoutine(file);
    // The dates follow the day of the run, so the week picture varies: on a Friday or Saturday, t
    // + 2 already lies in the next week, as weeks run from Sunday to Saturday.
    state.TakeTodayFromClock();
    const DayNumber t = state.TodayDate;
    state.CalendarCurrentDate = t;
    cRoutine& routine = cRoutine::instance();
    routine.FileName = file;
    routine.ShowParentInTaskList = true;
    routine.ShowNotesInTaskList = true;
    routine.ColorStyle = 2;
    routine.ColorCalendar = true;

    int health = 0;
    {
        // The block closes this connection before AddTask works on the same file. The goal is
        // stored first because the tasks need its id.
        db::Database d = db::Database::open(file);
        health = int(d.append(QStringLiteral("Goals"), {QStringLiteral("Title"), QStringLiteral("ParentId")},
                              {QStringLiteral("Run a half marathon this spring"), 0}));
    }
    // The tasks differ in status, due date, parent and notes, so that the pictures show the marks
    // and the extra lines in their variants: one overdue, one ahead, one undated, one completed
    // and one not completed.
    AddTask(file, QStringLiteral("Renew the gym card"), ItemStatus::Active, t - 1, true, 1, health, QString());
    AddTask(file, QStringLiteral("Book the physiotherapist"), ItemStatus::Active, t + 2, true, 2, health,
            QStringLiteral("Ask about the knee"));
    AddTask(file, QStringLiteral("Read one chapter"), ItemStatus::Active, t, false, 5, 0, QString());
    AddTask(file, QStringLiteral("Send the report"), ItemStatus::Completed, t, true, 3, 0, QString());
    AddTask(file, QStringLiteral("Call the bank"), ItemStatus::NotCompleted, t, true, 4, 0, QString());
    // This stores only the task; the recurrence below is tied to it through EventId.
    const int swim = AddTask(file, QStringLiteral("Swim 20 lengths"), ItemStatus::Active, t, true, 2, health,
                             QStringLiteral("Lane 3, early"), true);
    cRecurrence daily;
    // Comes before the assignments, which it would otherwise overwrite.
    daily.SetDefaults();
    daily.FileName = file;
    daily.EventId = swim;
    daily.EventStyle = ItemTypeCode::Task;
    daily.Pattern.RecStyle = 1;
    daily.Pattern.RecSubStyle = 1;
    daily.Pattern.Every = 1;
    daily.Pattern.SDate = t;
    daily.Pattern.ADateStyle = 4;  // no end
    daily.Pattern.ADatePreset = 0;
    daily.STime = 37;
    daily.Duration = 45;
    daily.Pattern.ADate = t;
    // Needed for the last picture: the strip shows only for an occurrence whose performance is
    // tracked.
    daily.PerformanceTrack = true;
    daily.ContributionQuestion = QStringLiteral("How many lengths did you swim?");
    daily.ContributionGoal = 20;
    daily.AddToDatabase(Occurrences::Initialize);  // stores the pending occurrence on today

    frmCalendar window;
    window.resize(1100, 700);
    window.show();
    QApplication::processEvents();
    // The tab is switched before the tasks are loaded, since the list depends on the view. Waiting
    // events are handled before the grab, so the picture shows the finished window.
    const auto shoot = [&](short view, const QString& name) {
        window.TabClick(view);
        window.LoadCalendarTasks();
        window.LoadTasksFromSortList();
        QApplication::processEvents();
        shots.Save(window.grab(), name);
    };
    shoot(1, QStringLiteral("tasks-day"));
    shoot(3, QStringLiteral("tasks-week"));

    // The week picture left the window on its tab, so the day's tab is chosen again.
    window.TabClick(1);
    QApplication::processEvents();
    for (int row = 0; row < window.ctTaskView->RowCount(); ++row) {
        // Keys with O are stored occurrences, T stored tasks and R predicted ones. The loop does
        // not stop at a match, so the last O row stays selected. With no such row nothing is
        // picked, and the picture is still saved, without the strip.
        if (window.ctTaskView->RowKey(row).startsWith(QLatin1Char('O')))
            window.ctTaskView->SetSelectedIndex(row);
    }
    QApplication::processEvents();
    shots.Save(window.grab(), QStringLiteral("tasks-strip"));
    return shots.ExitCode();
}
