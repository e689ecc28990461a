// A picture of the calendar window's month calendar with its busy days, for
// a person to look at: BusyDaysShots <folder> writes busydays.png (the
// month calendar) and busydays-window.png (the whole window). A sample
// routine holds a past-due task, a completed one, a few ahead, one on a
// weekend and a weekly appointment whose coming dates are predicted. Run it
// under Xvfb to see them as shown.

#include "calendar/frmCalendar.h"
#include "ui/MonthCalendar.h"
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

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    StandInPorts ports;
    ShotFolder shots;
    if (!shots.Open(argc, argv, "BusyDaysShots"))
        return 2;
    TempFolder tmp;
    ProgramState& state = ProgramState::current();
    state.StringsDBPath = CopyBuiltStrings(tmp.file(QStringLiteral("strings.vtt")));
    cTranslator::SetUserCopyPath(tmp.file(QStringLiteral("no-user-copy.vtt")));
    const QString file = tmp.file(QStringLiteral("My Routine.vtr"));
    InstallOpenRoutine();
    CreateTemplateRoutine(file);
    state.TodayDate = Days::Make(2026, 12, 14);  // a Monday
    state.CalendarCurrentDate = state.TodayDate;
    cRoutine::instance().FileName = file;
    cRoutine::instance().ShowBusyDays = true;
    const DayNumber today = state.TodayDate;
    {
        const auto item = [&](DayNumber date, short status, short style) {
            return RoutineBuilder::AddEvent(file, {.style = style, .text = QStringLiteral("Item"), .parentId = 0,
                                                   .parentType = 0, .due = date, .preset = DatePreset::Custom,
                                                   .status = status, .archived = false, .recurring = false});
        };
        item(today - 10, ItemStatus::Active, ItemTypeCode::Task);         // past due
        item(today - 10, ItemStatus::Completed, ItemTypeCode::Task);
        item(today - 7, ItemStatus::Completed, ItemTypeCode::Appointment);  // busy, before today
        item(today - 2, ItemStatus::NotCompleted, ItemTypeCode::Task);     // busy, a Saturday
        item(today + 2, ItemStatus::Active, ItemTypeCode::Appointment);
        item(today + 12, ItemStatus::Active, ItemTypeCode::Task);          // a Saturday
        // A weekly appointment on Thursdays, from the month's start.
        const int weekly = RoutineBuilder::AddAppointment(file, {.text = QStringLiteral("Choir"), .parentId = 0,
                                                                 .parentType = 0, .status = ItemStatus::Active,
                                                                 .archived = false, .recurring = true});
        cRecurrence r;
        r.SetDefaults();
        r.EventId = weekly;
        r.EventStyle = ItemTypeCode::Appointment;
        r.Pattern.RecStyle = 2;
        r.Pattern.Every = 1;
        r.Pattern.Weekdays.set(Days::Thursday);
        r.Pattern.SDate = Days::Make(2026, 12, 1);
        r.Pattern.ADateStyle = 4;
        r.Pattern.ADatePreset = 0;
        db::Database d = db::Database::open(file);
        cRecurrence::Columns().insert(d, r);
    }

    frmCalendar window;
    window.resize(1100, 700);
    window.show();
    QApplication::processEvents();
    shots.Save(window.ctCurDate->grab(), QStringLiteral("busydays"));
    shots.Save(window.grab(), QStringLiteral("busydays-window"));
    cRoutine::instance().FileName.clear();
    return shots.ExitCode();
}
