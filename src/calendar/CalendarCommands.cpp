#include "calendar/CalendarCommands.h"

#include "items/AmountFormat.h"
#include "items/TreeNodeKey.h"
#include "items/ParentRules.h"
#include "items/cEvent.h"
#include "platform/FeedbackPort.h"
#include "routine/EventBranch.h"
#include "schema/ItemTypes.h"
#include "schema/RoutinePreferences.h"
#include "selection/cCurItem.h"
#include "selection/cCurOcc.h"
#include "services/MainWindowPort.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "services/cWindow.h"
#include "services/modFuncs.h"

#include <algorithm>

namespace CalendarCommands {

DayNumber YearStep(DayNumber from, int years)
{
    const DayNumber to = Days::AddYears(from, years);
    if (to < ProgramState::MinDate && years < 0)
        return std::min(from, ProgramState::MinDate);
    if (to > ProgramState::MaxDate && years > 0)
        return std::max(from, ProgramState::MaxDate);
    return to;
}

QString TaskTerm()
{
    const QString term = OpenRoutinePort::current().Terms().Task;
    if (!modFuncs::TrimSpaces(term).isEmpty())
        return term;
    return cTranslator().GetContents(QStringLiteral("Task"));
}

QString TaskPrompt()
{
    cTranslator t;
    RoutineTerms terms = OpenRoutinePort::current().Terms();
    terms.Task = TaskTerm();
    return terms.Replace(t.GetContents(QStringLiteral("frmCalendar.addnewtask")));
}

TaskBox TaskBoxEntered(const QString& text, const QString& prompt)
{
    const bool showsPrompt = modFuncs::TrimSpaces(text) == modFuncs::TrimSpaces(prompt);
    return {showsPrompt ? QString() : text, TypingColour};
}

TaskBox TaskBoxLeft(const QString& text, const QString& prompt)
{
    const bool empty = modFuncs::TrimSpaces(text).isEmpty();
    return {empty ? modFuncs::TrimSpaces(prompt) : text, PromptColour};
}

AddTaskOutcome AddTask(UnsureAction& ticket, const QString& typed, const QString& prompt,
                       const std::function<void()>& stored)
{
    const QString text = modFuncs::TrimSpaces(typed);
    if (text.isEmpty() || text == modFuncs::TrimSpaces(prompt)) {
        FeedbackPort::current().beep();
        return AddTaskOutcome::Beeped;
    }
    const ProgramState& state = ProgramState::current();
    cEvent task;
    task.SetDefaults();
    // Always the open routine, whatever file the selection belongs to.
    task.FileName = OpenRoutinePort::current().FileName();
    const cCurItem& selected = cCurItem::instance();
    if (selected.FileName() == task.FileName && ItemTypeCode::HoldsEvents(selected.CurType())) {
        task.ParentId = selected.Id();
        task.ParentType = short(selected.CurType());
    } else {
        task.ParentId = 0;
        task.ParentType = 0;
    }
    task.EventStyle = ItemTypeCode::Task;
    task.Contents = text;
    if (OpenRoutinePreferences().NewTaskEndDateStyle == 2) {
        task.ADatePreset = DatePreset::Custom;
        task.ADate = state.CalendarCurrentDate;
    } else {
        task.ADatePreset = DatePreset::None;
        task.ADate = state.TodayDate;
    }

    const ParentCheckResult answer = EventBranch(task).CanThisBeMyParent(task.ParentId, task.ParentType, task.FileName, false);
    if (answer == ParentCheckResult::Refused)
        return AddTaskOutcome::Refused;
    // The row and the dates it moves in its branch, all or nothing. A failure
    // has been told; the typed text is kept for another try.
    const QString same = QStringLiteral("%1|%2|%3|%4|%5")
                             .arg(task.ParentId)
                             .arg(task.ParentType)
                             .arg(task.ADate)
                             .arg(task.ADatePreset)
                             .arg(task.Contents);
    if (!ParentRules::AddAsChecked<EventBranch>(ticket, same, task, answer))
        return AddTaskOutcome::Refused;
    if (stored)
        stored();
    // The selection stays the user's: the next task typed goes under the
    // same parent. Where the success tree shows tasks, it brings the new
    // task's node into view under its parent.
    cWindow::instance().RefreshAllWindows(cWindow::AllWindows);
    MainWindowPort* main = MainWindowPort::installed();
    if (OpenRoutinePreferences().ShowAppTasksInTree && main)
        main->ShowInTree(TreeNodeKey::Of(TreeNodeLetter::Task, task.Id));
    return AddTaskOutcome::Added;
}

bool MakeContribution(const QString& amountText)
{
    const std::optional<double> amount = AmountFormat::Parse(amountText, AmountChars::OfOpenRoutine());
    if (!amount)
        return false;
    cCurOcc::instance().MakeContribution(float(*amount));
    return true;
}

QString PrintCaption(DayNumber date)
{
    return modFuncs::FormatShortDate(date, QStringLiteral("dddd, MMM. dd, yyyy"));
}

std::optional<TimeGridPrintSetup> AppointmentsPrintSetup(short view, const TimeGridSettings& shown, short timeUnits,
                                                          DayNumber date)
{
    if (view < 1 || view > 3)
        return std::nullopt;
    // The day view shows one day and the column view one day in columns;
    // the week view prints its seven.
    const int days = view == 3 ? 7 : 1;
    if (view != 3)
        return TimeGridPrintSetup::FromView(shown, days, timeUnits, PrintCaption(date));
    // The week is named by its first day, as the week view shows it.
    const QString week = cTranslator().GetContents(QStringLiteral("frmCalendar.PrintWeekCaption"))
                             .arg(PrintCaption(date));
    return TimeGridPrintSetup::FromView(shown, days, timeUnits, week);
}

TaskListPrintSetup TasksPrintSetup(DayNumber date)
{
    TaskListPrintSetup setup;
    setup.Caption = PrintCaption(date);
    return setup;
}

} // namespace CalendarCommands
