/*
 * Copies the active tasks and appointments under one edition-5 parent into the routine as cEvent
 * items under a new parent. Tasks come first, and each one stored brings along what lies below it
 * by recursion, then its questions. Old ids select the rows to read, while new ids, known only
 * after storing, link the copies. Appointments follow, and those that repeat also get a
 * cRecurrence tied to their event. The set m_tasksVisited is shared by all levels of the
 * recursion.
 */
#include "import/edition5/Edition5Events.h"

#include "engine/Occurrences.h"
#include "import/edition5/Edition5Enhancements.h"
#include "import/edition5/Edition5LastDay.h"
#include "import/edition5/Edition5Row.h"
#include "items/TimeSlot.h"
#include "items/cEvent.h"
#include "items/cRecurrence.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "schema/ItemTypes.h"
#include "services/cKVError.h"

#include <utility>

namespace {

// Edition-5 schedule styles of an appointment.
enum : int { kDaily = 2, kWeekly = 3, kMonthly = 4 };

// Values for EventStyle, a different scale from the schedule styles above: 3 is a task here but
// weekly there, and 4 is an appointment here but monthly there.
constexpr short kTask = 3;
constexpr short kAppointment = 4;

} // namespace

Edition5Events::Edition5Events(Edition5Target target, Edition5LastDay& lastDay, Edition5Enhancements& questions)
    : m_target(std::move(target)), m_lastDay(lastDay), m_questions(questions)
{
}

// Each level of the recursion has its own Trap, so a failure below a task is reported there and
// ends that nested call; the level above goes on with the task's questions and its next row.
void Edition5Events::ImportEventSupportItems(qint32 theVantrel5ParentId, qint16 theVantrel5ParentType,
                                             qint32 theVantrel6ParentId, qint16 theVantrel6ParentType)
{
    Trap("frmVantrel5Import - ImportEventSupportItems", [&] {
        // Opened anew at each level and held until that level ends, so a task three levels down is
        // read while three read-only handles are open.
        db::Database mirror = db::Database::open(m_target.Mirror, db::Access::ReadOnly);
        // Both queries bind the same three values. Because of the status, an inactive task is not
        // read, and so nothing below it is reached either.
        const QVariantList parent{theVantrel5ParentId, theVantrel5ParentType, ItemStatus::Active};
        db::Query tasks(mirror,
                        QStringLiteral("SELECT * FROM Tasks WHERE ParentId = ? AND ParentType = ? AND Status = ? "
                                       "ORDER BY ADate, rowid"),
                        parent);
        db::Query appointments(mirror,
                               QStringLiteral("SELECT * FROM AppointmentLog WHERE ParentId = ? AND ParentType = ? "
                                              "AND Status = ? ORDER BY ADate, CreateDate, rowid"),
                               parent);

        while (tasks.next()) {
            const Edition5Row row(tasks);
            // The edition-5 id serves only to look up children and to mark the task as visited;
            // the copy gets an id of its own.
            const qint32 oldId = row.Number("Id");
            // A damaged file whose task lies under itself ends the branch here.
            if (m_tasksVisited.contains(oldId))
                continue;
            cEvent task;
            task.SetDefaults();
            task.FileName = m_target.Routine;
            task.ParentId = theVantrel6ParentId;
            task.ParentType = theVantrel6ParentType;
            task.EventStyle = kTask;
            task.Contents = row.Text("Task");
            task.CreateDate = row.Number("CreateDate");
            task.ArchiveDate = row.Number("ArchiveDate");
            task.SDate = row.Number("SDate");
            task.SDatePreset = DatePreset::Custom;
            task.ADate = row.Number("ADate");
            task.ADatePreset = DatePreset::Custom;
            task.Status = ItemStatus::Active;
            m_target.GoOn();
            task.AddToDatabase();
            // A task that could not be stored takes nothing below it.
            if (task.Id <= 0)
                continue;
            // Marked before going down, or a loop in the file would never end: if task 7 lists 9
            // below it and 9 lists 7, the inner call finds 7 in the set and skips it. A task that
            // was not stored stays unmarked.
            m_tasksVisited.insert(oldId);
            ImportEventSupportItems(oldId, ItemTypeCode::Task, task.Id, ItemTypeCode::Task);
            m_questions.ImportQuestionSupportItems(oldId, ItemTypeCode::Task, task.Id, ItemTypeCode::Task);
        }

        // Appointments have nothing copied below them, so this loop neither recurses nor uses the
        // visited set.
        while (appointments.next()) {
            const Edition5Row row(appointments);
            cEvent event;
            event.SetDefaults();
            event.FileName = m_target.Routine;
            event.ParentId = theVantrel6ParentId;
            event.ParentType = theVantrel6ParentType;
            event.Contents = row.Text("Appointment");
            event.CreateDate = row.Number("CreateDate");
            // A task has its archive date read from its own column; an appointment takes its
            // creation date instead.
            event.ArchiveDate = event.CreateDate;
            event.SDate = row.Number("SDate");
            event.SDatePreset = DatePreset::Custom;
            event.ADate = row.Number("ADate");
            event.ADatePreset = DatePreset::Custom;
            // Without a time of day the appointment becomes a task with the
            // default start and duration.
            if (row.Number("TimeId") == TimeSlot::NoTimeOfDay) {
                event.EventStyle = kTask;
            } else {
                event.EventStyle = kAppointment;
                event.STime = row.Number("TimeId");
                // The duration is in minutes: 1 hour and 30 minutes give 1 * 60 + 30 = 90.
                event.Duration = row.Number("Hours") * 60 + row.Number("Minutes");
            }
            // An empty style counts as any other value: every day.
            const int style = row.IsNull("ScheduleStyle") ? 0 : row.Number("ScheduleStyle");
            m_target.GoOn();
            // A daily appointment that starts and ends on the same date happens once, so it is
            // stored as a plain event. Other styles get a pattern even when the two dates are
            // equal.
            if (style == kDaily && event.ADate == event.SDate) {
                event.AddToDatabase();
                continue;
            }

            // The pattern is read and described before the event is stored,
            // so a row whose pattern cannot be read leaves no event marked
            // as repeating without a pattern.
            cRecurrence rec;
            rec.SetDefaults();
            rec.FileName = m_target.Routine;
            rec.EventStyle = event.EventStyle;
            // An appointment turned into a task has no time to pass on, so its pattern keeps the
            // default start and duration too.
            if (rec.EventStyle == kAppointment) {
                rec.STime = event.STime;
                rec.Duration = event.Duration;
            }
            // A reference into rec, so what is set through p is what BuildRecurrenceString and
            // AddToDatabase work on.
            RecurrencePattern& p = rec.Pattern;
            // A style that matches none of the three branches leaves the pattern kind as
            // SetDefaults made it.
            if (style == kDaily) {
                p.RecStyle = 1;
                p.RecSubStyle = 1;
            } else if (style == kWeekly) {
                p.RecStyle = 2;
                p.RecSubStyle = 3;
                p.Every = short(row.Number("DoEvery"));
                // Case counts: "mon" names no day.
                const QString days = row.TextOrEmpty("Schedule");
                // Each day is looked for anywhere in the text and set either way: "Mon, Wed" turns
                // on those two and turns off the other five.
                p.Weekdays.DoSun = days.contains(QStringLiteral("Sun"));
                p.Weekdays.DoMon = days.contains(QStringLiteral("Mon"));
                p.Weekdays.DoTue = days.contains(QStringLiteral("Tue"));
                p.Weekdays.DoWed = days.contains(QStringLiteral("Wed"));
                p.Weekdays.DoThu = days.contains(QStringLiteral("Thu"));
                p.Weekdays.DoFri = days.contains(QStringLiteral("Fri"));
                p.Weekdays.DoSat = days.contains(QStringLiteral("Sat"));
            } else if (style == kMonthly) {
                p.RecStyle = 3;
                p.RecSubStyle = 4;
                p.Every = short(row.Number("DoEvery"));
                p.MonthDOM = m_lastDay.WithLastDayText(row.Text("Schedule"));
            }
            // The pattern runs over the same two dates as the event it belongs to.
            p.SDate = event.SDate;
            rec.SDatePreset = DatePreset::Custom;
            p.ADate = event.ADate;
            p.ADatePreset = DatePreset::Custom;
            p.ADateStyle = 3;
            // Must follow the last change to the pattern, since the text made here describes it
            // and is later handed to the event.
            rec.BuildRecurrenceString();

            event.IsRecurrence = true;
            m_target.GoOn();
            event.AddToDatabase();
            // Without a stored event there is no id to tie the pattern to, so the pattern is
            // dropped as well.
            if (event.Id <= 0)
                continue;
            // Has to be set before rec is stored, as it is the pattern's link to its event.
            rec.EventId = event.Id;
            // Storing the pattern stores its occurrences up to today (an
            // appointment) or its next task occurrence (a task).
            m_target.GoOn();
            rec.AddToDatabase(Occurrences::Initialize);
            event.TakeRecurrenceString(rec.RecurrenceString);
            m_target.GoOn();
            // The second write of the event: the first was needed to obtain its id for the
            // pattern, and this one adds the recurrence text.
            event.Update();
        }
    });
}
