// Pictures of the calendar's three views on a sample routine for a person to
// look at: CalendarViewShots <folder>. It writes day.png, column.png and
// week.png, the window on tomorrow with stored appointments (one completed,
// one not completed, one past midnight), a stored occurrence and the
// predicted occurrences of two recurring appointments, under three
// objectives and the routine itself, and strip.png, the day view with the
// stored, performance-tracked occurrence selected and the strip asking for
// its amount. Run it under Xvfb to see them as shown.

#include "calendar/frmCalendar.h"
#include "calendar/ui/DayView.h"
#include "items/cRecurrence.h"
#include "platform/db/Database.h"
#include "platform/db/RowMap.h"
#include "routine/OpenRoutine.h"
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

// Adds one appointment row to the routine file and returns the id the builder gives it, which the
// recurrences and the stored occurrence below use as their EventId. An objective of 0 means no
// parent: "Call the bank" passes 0 and gets the parent type None, while the others get Goal with
// the objective's id. The date goes in as an exact due date, so the preset stays None.
int AddAppointment(const QString& file, const char* text, DayNumber date, int objective, int priority, int stime,
                   int duration, int status, int colour, bool recurring = false)
{
    return RoutineBuilder::AddAppointment(file, {.text = QString::fromLatin1(text), .parentId = objective,
                                                 .parentType = objective ? ItemTypeCode::Goal : ItemTypeCode::None,
                                                 .due = date, .preset = DatePreset::None, .status = short(status),
                                                 .archived = false, .recurring = recurring, .priority = priority,
                                                 .colour = colour, .sTime = stime,
                                                 .duration = duration});
}

} // namespace

// Order matters here: the paths, the routine's settings and its rows are all in place before the
// window is built. Locals are destroyed in reverse, so the window goes before the temporary folder
// and the application.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    StandInPorts ports;
    ShotFolder shots;
    // Without a usable folder the program ends with 2 before any routine is made.
    if (!shots.Open(argc, argv, "CalendarViewShots"))
        return 2;
    TempFolder tmp;
    ProgramState& state = ProgramState::current();
    state.StringsDBPath = CopyBuiltStrings(tmp.file(QStringLiteral("strings.vtt")));
    cTranslator::SetUserCopyPath(tmp.file(QStringLiteral("no-user-copy.vtt")));
    state.SortDBPath = tmp.file(QStringLiteral("Vantrel2008.srt"));
    const QString file = tmp.file(QStringLiteral("My Year.vtr"));
    InstallOpenRoutine();
    CreateTemplateRoutine(file);
    state.TakeTodayFromClock();
    // Every date below is counted from the day of the run, so the dates in the pictures change
    // from one run to the next.
    const DayNumber today = state.TodayDate;
    state.CalendarCurrentDate = today + 1;
    cRoutine& routine = cRoutine::instance();
    routine.FileName = file;
    // The words a new routine takes from the program's settings.
    routine.ObjectiveTerm = QStringLiteral("Objective");
    routine.TaskTerm = QStringLiteral("Task");
    routine.AppointmentTerm = QStringLiteral("Appointment");
    routine.CalendarTimeStart = 420;
    routine.CalendarTimeEnd = 1380;
    routine.CalendarPrimeTimeStart = 480;
    routine.CalendarPrimeTimeEnd = 1020;
    // The items' own colours.
    routine.ColorStyle = 1;
    // At 96 dots per inch a pixel is 1440 / 96 = 15 twips, so this asks for 720 pixels, stored as
    // 10800.
    routine.PreferredCalendarSize = 720 * 15;  // twips
    {
        // The block ends the life of this connection before the calendar window is constructed.
        db::Database d = db::Database::open(file);
        // Whatever goals and events the template brought are removed, so the ones in the pictures
        // are the samples added below.
        d.execute(QStringLiteral("DELETE FROM Goals"));
        d.execute(QStringLiteral("DELETE FROM Events"));
        int objectives[3] = {};
        const char* const titles[3] = {"Health", "Career", "Family"};
        for (int i = 0; i < 3; ++i)
            objectives[i] = RoutineBuilder::AddObjective(file, {.title = QString::fromLatin1(titles[i]),
                                                                .status = ItemStatus::Active, .archived = false,
                                                                .showInCalendar = true});
        // The binding takes the ids by position, so its names must stay in the order of the
        // titles: objectives[0] is Health, objectives[1] Career and objectives[2] Family.
        const auto [health, career, family] = objectives;
        const DayNumber tomorrow = today + 1;
        AddAppointment(file, "Dentist", tomorrow, health, 1, 37, 60, 1, 0x00C0FFC0);
        AddAppointment(file, "Team review", tomorrow, career, 2, 41, 90, 3, 0x00FFE0C0);
        AddAppointment(file, "Call the bank", tomorrow, 0, 3, 57, 30, 4, 0x00E0E0FF);
        AddAppointment(file, "Night train", tomorrow, family, 4, 89, 120, 1, 0x00C0E0FF);
        // This and the next appointment lie off the window's date, one day after it and two days
        // before it (yesterday), so a view of that single day holds neither.
        AddAppointment(file, "Parents' visit", tomorrow + 1, family, 2, 65, 120, 1, 0x00C0E0FF);
        AddAppointment(file, "Planning", tomorrow - 2, career, 1, 45, 60, 1, 0x00FFE0C0);
        // A recurring appointment gets the date 0 because its days come from the recurrence row
        // stored for it in the loop below.
        const int run = AddAppointment(file, "Morning run", 0, health, 5, 29, 45, 1, 0x0080FF80, true);
        const int standup = AddAppointment(file, "Stand-up", 0, career, 5, 37, 15, 1, 0x00FFC080, true);
        // Gives each recurring appointment its recurrence row. The second number of the pair
        // becomes Pattern.Every, and the tests on id == run choose whatever else differs between
        // the two.
        for (const auto& [id, days] : {std::pair{run, 1}, std::pair{standup, 1}}) {
            cRecurrence r;
            r.SetDefaults();
            r.FileName = file;
            r.EventId = id;
            r.EventStyle = ItemTypeCode::Appointment;
            r.Pattern.RecStyle = 1;
            r.Pattern.RecSubStyle = id == run ? 1 : 2;
            r.Pattern.Every = short(days);
            // Starting ten days back puts the beginning of the pattern before yesterday, the
            // earliest date among the sample appointments.
            r.Pattern.SDate = today - 10;
            r.Pattern.ADateStyle = 4;
            r.Pattern.ADatePreset = 0;
            // Start and duration repeat by hand what the two AddAppointment calls passed, 29 and
            // 45 for the run, 37 and 15 for the stand-up, so a change there has to be made here
            // too.
            r.STime = id == run ? 29 : 37;
            r.Duration = id == run ? 45 : 15;
            // Both rows carry a goal and a question, but only the run is tracked.
            r.PerformanceTrack = id == run;
            r.ContributionGoal = 5;
            r.ContributionQuestion = QStringLiteral("How many kilometres?");
            // Each recurrence is inserted and committed in a transaction of its own.
            db::Transaction t(d);
            cRecurrence::Columns().insert(d, r);
            t.commit();
        }
        // The run of tomorrow is stored, moved to half past seven.
        d.append(QStringLiteral("Occurrences"),
                 {QStringLiteral("EventId"), QStringLiteral("OccStyle"), QStringLiteral("OrigADate"),
                  QStringLiteral("ADate"), QStringLiteral("Status"), QStringLiteral("IsDeleted"),
                  QStringLiteral("IsException"), QStringLiteral("Event"), QStringLiteral("STime"),
                  QStringLiteral("Duration"), QStringLiteral("ItemColor"), QStringLiteral("PerformanceTrack"),
                  QStringLiteral("ContributionGoal"), QStringLiteral("ContributionQuestion")},
                 {run, int(ItemTypeCode::Appointment), tomorrow, tomorrow, 1, 0, -1,
                  QStringLiteral("Morning run (late)"), 31, 45, 0x0080FF80, -1, 5,
                  QStringLiteral("How many kilometres?")});
    }

    frmCalendar window;
    window.resize(1200, 760);
    window.show();
    for (const auto& [view, name] : {std::pair{short(1), "day"}, std::pair{short(2), "column"},
                                     std::pair{short(3), "week"}}) {
        // One window serves all three pictures, so the view is set first and the layout and
        // contents are then renewed for it. Handling the pending events before the grab lets the
        // window settle into the new view.
        window.pubCurView = view;
        window.ResizeXs();
        window.Redraw();
        QApplication::processEvents();
        shots.Save(window.grab(), QLatin1String(name));
    }

    // The stored run selected in the day view: the strip asks for its amount.
    window.pubCurView = 1;
    // The loop above left the window in the week view, so the layout and contents are renewed for
    // the day view before its items are searched.
    window.ResizeXs();
    window.Redraw();
    // Items count from 1 up to and including ItemCount. A key starting with "O" belongs to a
    // stored occurrence, where a predicted one starts with "R". The search does not stop at a
    // match, so with several stored occurrences the last one would end up selected.
    for (int index = 1; index <= window.ctDayView->Grid().ItemCount(); ++index) {
        if (window.ctDayView->Item(index).Key.startsWith(QLatin1Char('O')))
            window.ctDayView->SelectItem(index);
    }
    {
        // The settings are read, changed in one field and written back whole, which keeps the
        // others as they were. The new TopTime equals the routine's CalendarTimeStart, 420.
        TimeGridSettings settings = window.ctDayView->Settings();
        settings.TopTime = 420;
        window.ctDayView->SetSettings(settings);
    }
    QApplication::processEvents();
    shots.Save(window.grab(), QStringLiteral("strip"));
    return shots.ExitCode();
}
