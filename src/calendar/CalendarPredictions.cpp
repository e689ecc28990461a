// The calendar window's predictions (CalendarPredictions.h).

#include "calendar/CalendarPredictions.h"

#include "calendar/PredictedViewItem.h"
#include "calendar/TaskListRows.h"
#include "engine/CalendarColour.h"
#include "engine/PredictionFrame.h"
#include "engine/PredictionWindows.h"
#include "items/ItemHierarchy.h"
#include "items/cEvent.h"
#include "routine/SortDatabase.h"
#include "schema/ItemTypes.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"

#include <optional>

namespace CalendarPredictions {

namespace {

// Whether a run looks up a column for each item. The lookup loads rows for every predicted date,
// so only the column view asks for it.
enum class Columns { None, ByObjective };

// Takes only First and Last from the window. Its third member is not looked at here, so a caller
// that must not predict has to decide that before calling.
PredictionRun Frame(const char* traceLabel, short style, const PredictionWindow& window, bool filterTicked)
{
    PredictionRun run;
    run.TraceLabel = traceLabel;
    run.EventStyles = {style};
    run.First = window.First;
    run.Last = window.Last;
    run.Filter = CalendarFilter::ForViews(filterTicked);
    return run;
}

// Colours and the file name are read once, before the run, so every item of one run is drawn by
// the same settings. The lambda is called once per predicted date, so an event that recurs on
// three days of the window adds three items.
void PredictItems(const char* traceLabel, const PredictionWindow& window, CalendarItemTarget& view,
                  bool filterTicked, bool& appAdded, Columns columns)
{
    const CalendarColourSettings colours = CalendarColourSettings::OfOpenRoutine();
    const QString file = OpenRoutinePort::current().FileName();
    PredictionFrame::Run(Frame(traceLabel, ItemTypeCode::Appointment, window, filterTicked),
                         [&](const PredictedEvent& event, DayNumber date) {
                             // Stays empty for the day and week views, which have no columns to
                             // put an item into.
                             std::optional<qint32> column;
                             if (columns == Columns::ByObjective) {
                                 // The walk up to the objective loads rows.
                                 cEvent climber = event.ToEvent(file);
                                 column = ItemHierarchy::GetObjId(climber);
                             }
                             PredictedViewItem::Add(view, event, date, colours, column);
                             // Cleared inside the callback, not after the run: a run that predicts
                             // nothing leaves the flag as it was, and one that fails partway has
                             // already cleared it for the items it added.
                             appAdded = false;
                         });
}

void PredictRows(const char* traceLabel, const PredictionWindow& window, bool filterTicked)
{
    const CalendarColourSettings colours = CalendarColourSettings::OfOpenRoutine();
    const TaskListRows rows(TaskListRows::GoalTitle::WholeTrimmed);
    // Not named again, but it must be created before the run and live until after it, as it holds
    // the sort file open for the rows added below.
    const SortDatabase::Fill fill(false);
    // A task's dates come together, so its texts are prepared once, at its
    // first date, and serve the rest.
    int textsOf = 0;
    TaskRowTexts texts;
    const QString file = OpenRoutinePort::current().FileName();
    PredictionFrame::Run(Frame(traceLabel, ItemTypeCode::Task, window, filterTicked),
                         [&](const PredictedEvent& task, DayNumber date) {
                             // Dates arriving for tasks 7, 7, 9 prepare texts twice. The order 7,
                             // 9, 7 would still give right rows, only with more loading. Starting
                             // from 0 relies on no task having the Id 0.
                             if (textsOf != task.Id) {
                                 texts = rows.TextsOf(task.ToEvent(file));
                                 textsOf = task.Id;
                             }
                             SortDatabase::AddTo(
                                 rows.Predicted(texts, task, date, PredictedOccurrenceColour(task.ItemColor, colours)));
                         });
}

DayNumber CalendarDate() { return ProgramState::current().CalendarCurrentDate; }
DayNumber Today() { return ProgramState::current().TodayDate; }

} // namespace

void PredictDayViewAppointmentRecurrences(CalendarItemTarget& dayView, bool filterTicked, bool& appAdded)
{
    PredictItems("frmCalendar - PredictDayViewAppointmentRecurrences", PredictionWindows::Day(CalendarDate(), Today()),
                 dayView, filterTicked, appAdded, Columns::None);
}

void PredictColumnViewAppointmentRecurrences(CalendarItemTarget& columnView, bool filterTicked, bool& appAdded)
{
    PredictItems("frmCalendar - PredictColumnViewAppointmentRecurrences",
                 PredictionWindows::Day(CalendarDate(), Today()), columnView, filterTicked, appAdded,
                 Columns::ByObjective);
}

void PredictWeekViewAppointmentRecurrences(CalendarItemTarget& weekView, DayNumber firstShownDate,
                                           bool filterTicked, bool& appAdded)
{
    // Both ends count: a first date of 100 gives 100 to 106, seven days. Days before today are
    // included, unlike in the week's tasks.
    PredictItems("frmCalendar - PredictWeekViewAppointmentRecurrences",
                 {firstShownDate, firstShownDate + 6, true}, weekView, filterTicked, appAdded, Columns::None);
}

void PredictDayViewTaskRecurrences(bool filterTicked)
{
    PredictRows("frmCalendar - PredictDayViewTaskRecurrences", PredictionWindows::Day(CalendarDate(), Today()),
                filterTicked);
}

void PredictWeekViewTaskRecurrences(bool filterTicked)
{
    // With a week of 100 to 106 and today at 103, rows are predicted for 103 to 106 only.
    PredictRows("frmCalendar - PredictWeekViewTaskRecurrences",
                PredictionWindows::WeekTasks(CalendarDate(), Today()), filterTicked);
}

} // namespace CalendarPredictions
