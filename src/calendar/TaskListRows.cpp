// The rows of the calendar's task list (TaskListRows.h).

#include "calendar/TaskListRows.h"

#include "engine/PredictedEvent.h"
#include "items/CalendarItemKey.h"
#include "items/ItemRef.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "items/cRecurrence.h"
#include "routine/UserDateFormat.h"
#include "schema/ItemTypes.h"
#include "schema/RoutinePreferences.h"
#include "services/OpenRoutinePort.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"

#include <QDate>

namespace {

// The width of SortList's Contents column.
constexpr qsizetype kContentsWidth = 255;
// How much of a parent's text its line shows, but for the predictions' goals.
constexpr qsizetype kParentWidth = 50;

const QString kLineBreak = QStringLiteral("\r\n");

// Either switch brings both titles. With both off the titles stay empty, which does no harm, as
// SubLine then uses neither.
TaskListRows::Settings OpenRoutineSettings()
{
    const RoutinePreferences& preferences = OpenRoutinePreferences();
    TaskListRows::Settings s;
    s.ShowParent = preferences.ShowParentInTaskList;
    s.ShowNotes = preferences.ShowNotesInTaskList;
    if (s.ShowParent || s.ShowNotes) {
        cTranslator translator;
        s.ParentTitle = translator.GetContents(QStringLiteral("frmCalendar.TaskListParentTitle"));
        s.NotesTitle = translator.GetContents(QStringLiteral("frmCalendar.TaskListNotesTitle"));
    }
    return s;
}

} // namespace

TaskListRows::TaskListRows(GoalTitle goalTitle)
    : TaskListRows(goalTitle, OpenRoutineSettings())
{
}

TaskListRows::TaskListRows(GoalTitle goalTitle, Settings settings)
    : m_goalTitle(goalTitle)
    , m_settings(std::move(settings))
{
}

// Each replaced character becomes one blank and runs are not merged: "milk;\r\neggs" turns into
// "milk", three blanks and "eggs".
QString TaskListRows::OneLine(const QString& text)
{
    // Cut before the replacements, which keep the length.
    QString line = modFuncs::TrimSpaces(text).left(kContentsWidth);
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QLatin1Char(';'), QLatin1Char(' '));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return line;
}

// Builds at most two parts, parent before notes. The parent is read from the event's own file, and
// a ParentId of 0 or a parent of another type gives no parent line.
QString TaskListRows::SubLine(const cEvent& event) const
{
    QString line;
    if (m_settings.ShowParent && event.ParentId > 0) {
        switch (event.ParentType) {
        case ItemTypeCode::Objective:
        case ItemTypeCode::Goal: {
            // A row that cannot be read beeps and leaves the title empty.
            const cGoal goal = LoadItem<cGoal>(ItemRef{event.FileName, event.ParentType, event.ParentId});
            // WholeTrimmed sets no limit on the length here. The choice concerns goals and
            // objectives only; a parent task or appointment is cut to 50 characters either way.
            line = m_settings.ParentTitle + QLatin1Char(' ')
                 + (m_goalTitle == GoalTitle::WholeTrimmed ? modFuncs::TrimSpaces(goal.Title)
                                                           : goal.Title.left(kParentWidth));
            break;
        }
        case ItemTypeCode::Task:
        case ItemTypeCode::Appointment: {
            const cEvent parent = LoadItem<cEvent>(ItemRef{event.FileName, event.ParentType, event.ParentId});
            line = m_settings.ParentTitle + QLatin1Char(' ') + parent.Contents.left(kParentWidth);
            break;
        }
        default:
            break;
        }
    }
    // Trimmed before the test, so notes of blanks alone give no line. Unlike the contents, notes
    // keep their inner line breaks and semicolons and are not cut, so this part may run over
    // several lines.
    const QString notes = modFuncs::TrimSpaces(event.Notes);
    if (m_settings.ShowNotes && !notes.isEmpty()) {
        // The break goes in only between two parts, so notes without a parent line do not start
        // with an empty line.
        if (!line.isEmpty())
            line += kLineBreak;
        line += m_settings.NotesTitle + QLatin1Char(' ') + notes;
    }
    return line;
}

TaskRowTexts TaskListRows::TextsOf(const cEvent& event) const
{
    return {OneLine(event.Contents), SubLine(event)};
}

// Fills only what all kinds of rows share; status, priority, flags and colour keep their defaults
// until the caller sets them.
SortListRow TaskListRows::Row(const QString& key, const TaskRowTexts& texts, std::optional<DayNumber> date) const
{
    SortListRow row;
    row.ItemIdStr = key;
    row.ItemType = ItemTypeCode::Task;
    row.Contents = texts.Contents;
    row.SubString = texts.SubString;
    // An empty optional means no date, not a day number of 0.
    if (date) {
        // TaskListDisplay parses this text with the same pattern to get the row's date back, so
        // the two patterns must change together.
        row.ADateStr = Days::ToDate(*date).toString(QStringLiteral("yyyy-MM-dd"));
        row.UserADateStr = GetUserDateFormat(*date);
    } else {
        // Looked up at the first row without a date and kept for the later ones; m_none is mutable
        // because this method is const.
        if (!m_none)
            m_none = cTranslator().GetContents(QStringLiteral("None"));
        row.ADateStr = *m_none;
        row.UserADateStr = *m_none;
    }
    return row;
}

// Builds on Row, then sets the fields Row leaves open.
SortListRow TaskListRows::Predicted(const TaskRowTexts& texts, const PredictedEvent& task, DayNumber date,
                                    qint32 colour) const
{
    // The key holds the task's id but no date, so all predicted rows of one task share it. Only
    // the row's date tells them apart.
    SortListRow row = Row(CalendarItemKey::Write(CalendarItemKey::Kind::PredictedOccurrence, task.Id,
                                                 CalendarItemKey::Spacing::Joined),
                          texts, date);
    row.Status = ItemStatus::Active;
    row.PriorityId = task.PriorityId;
    row.IsRecurring = true;
    row.IsException = false;
    row.IsPerformance = task.PerformanceTrack;
    row.ItemColor = colour;
    return row;
}
