#pragma once
// The rows of the calendar's task list (table SortList of the sort
// database), built one way for stored tasks, stored occurrences and the
// predicted occurrences of recurring tasks: the text made one line, the
// lines shown under it (its parent and its notes), the key, and the date as
// "yyyy-mm-dd" (which sorts) and in the user's format. The texts of a task
// are prepared once and serve every row of that task.

#include "routine/SortDatabase.h"
#include "services/DayNumber.h"

#include <QString>
#include <optional>

class cEvent;
struct PredictedEvent;

// The texts of one task's rows.
struct TaskRowTexts {
    QString Contents;   // one line of at most 255 characters, without ";"
    QString SubString;  // the parent line and the notes line, or empty
};

class TaskListRows {
public:
    // How the parent line names a goal above the task: the predictions
    // give its whole title without the blanks around it, the stored rows
    // its first 50 characters as they stand.
    enum class GoalTitle { WholeTrimmed, First50 };

    // What the rows of one fill share.
    struct Settings {
        bool ShowParent = false;  // ShowParentInTaskList
        bool ShowNotes = false;   // ShowNotesInTaskList
        QString ParentTitle;      // the text of "frmCalendar.TaskListParentTitle"
        QString NotesTitle;       // the text of "frmCalendar.TaskListNotesTitle"
    };

    // The open routine's switches, and the two titles looked up once for
    // the fill (not at all while both switches are off).
    explicit TaskListRows(GoalTitle goalTitle);
    TaskListRows(GoalTitle goalTitle, Settings settings);

    // The text as the list shows it: without its leading and trailing
    // blanks, cut to 255 characters, then every line feed, ";" and carriage
    // return a blank (the list's cells are joined by ";").
    static QString OneLine(const QString& text);
    // The parent line, a carriage return and line feed, and the notes line,
    // each when its switch is on and it has something to say. The parent
    // (a goal, task or appointment of the event's file) is loaded only for
    // its line.
    QString SubLine(const cEvent& event) const;
    // The event's own text and lines.
    TaskRowTexts TextsOf(const cEvent& event) const;

    // A row with the key, ItemType 3, the texts and the date in both
    // forms; no date gives the text of "None" in both. The caller adds the
    // item's status, priority, flags and colour.
    SortListRow Row(const QString& key, const TaskRowTexts& texts, std::optional<DayNumber> date) const;
    // The row of the task's predicted occurrence at the date: keyed "R"
    // and the task's id, active, recurring, no exception, tracked as its
    // recurrence is, in the colour given.
    SortListRow Predicted(const TaskRowTexts& texts, const PredictedEvent& task, DayNumber date, qint32 colour) const;

private:
    GoalTitle m_goalTitle;
    Settings m_settings;
    mutable std::optional<QString> m_none;
};
