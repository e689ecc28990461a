#pragma once
// What the calendar window's command buttons and its new-task box do,
// without the screen: the year steps of the month calendar, the task typed
// into the box added to the open routine under the selected item, the
// amount of the performance strip recorded, and the set-ups of the two
// prints. frmCalendar wires its buttons to these.

#include "calendar/TaskListPrintSetup.h"
#include "calendar/TimeGrid.h"
#include "calendar/TimeGridPrintSetup.h"
#include "options/OptionsPages.h"
#include "services/DayNumber.h"
#include "services/UnsureAction.h"

#include <QString>

#include <functional>
#include <optional>

namespace CalendarCommands {

// --- The year buttons ---
// The date a year button leaves: whole calendar years from the date, a day
// the month lacks becoming its last (29 February one year on is 28
// February). A step past the program's range (MinDate to MaxDate) stops
// at its bound; a date already beyond a bound is not moved further out,
// nor back in by a step away from the range.
DayNumber YearStep(DayNumber from, int years);

// --- The new-task box ---
// Colours as the routine stores them (0x00BBGGRR): the prompt, and what the
// user types while the box has the focus; the box's back colour.
inline constexpr qint32 PromptColour = 0x00FF8080;
inline constexpr qint32 TypingColour = 0x00000000;
inline constexpr qint32 TaskBoxBackColour = 0x00A8FBFF;

// The routine's word for a task; the default word where the routine's is
// empty.
QString TaskTerm();
// The prompt the empty box shows, in the routine's terms.
QString TaskPrompt();

struct TaskBox {
    QString Text;
    qint32 Colour = PromptColour;
};
// The box taking the focus: the prompt gives way to an empty box.
TaskBox TaskBoxEntered(const QString& text, const QString& prompt);
// The box losing it: an empty (or blank) box shows the prompt again; typed
// text keeps the prompt's colour too.
TaskBox TaskBoxLeft(const QString& text, const QString& prompt);

enum class AddTaskOutcome {
    Beeped,   // nothing typed, or the prompt itself: a beep and nothing else
    Refused,  // the parent rules said no (or the store failed): the text stays
    Added,
};
// The typed text (blanks around it trimmed) as a new task of the open
// routine: under the selected goal, task or appointment when it lies in the
// routine, else under the routine; undated on today, or due on the
// calendar's date when the routine's NewTaskEndDateStyle is 2. The parent
// rules may ask, move the task's date or refuse. Once the task is stored,
// its branch's dates are repaired as they answered, `stored` runs (the
// window puts its prompt back) and every window is refreshed. The store
// runs with the box's ticket: after "perhaps" the same task typed again is
// stored only when the file turned out not to hold it.
AddTaskOutcome AddTask(UnsureAction& ticket, const QString& typed, const QString& prompt,
                       const std::function<void()>& stored = {});

// --- The performance strip ---
// The amount typed, in the open routine's number characters, recorded as
// the selected calendar item's contribution (only a stored occurrence takes
// it). False, recording nothing, when the text is not a number.
bool MakeContribution(const QString& amountText);

// --- The options buttons ---
inline constexpr short AppointmentsOptionsPage = OptionsPage::Appointment;
inline constexpr short TasksOptionsPage = OptionsPage::Task;

// --- Printing ---
// The date over the printed pages: "Monday, Mar. 10. 2025", with the
// names of the user's locale.
QString PrintCaption(DayNumber date);
// The set-up of the view of the number (1 day, 2 column, 3 week) as shown:
// its prime time as the printed hours, the routine's row interval, one day
// headed by the date, or in the week view seven headed "Week of" the date
// (the week's first day). None for another number.
std::optional<TimeGridPrintSetup> AppointmentsPrintSetup(short view, const TimeGridSettings& shown, short timeUnits,
                                                          DayNumber date);
// The task list's: headed by the date, also when it lists a whole week.
TaskListPrintSetup TasksPrintSetup(DayNumber date);

} // namespace CalendarCommands
