#pragma once
// The export manager's rules without its screen: the day or week it lists,
// its two lists of appointments and tasks (stored items, stored occurrences,
// then predicted occurrences), their sort, the selection buttons and the
// texts and help topic of the routine's export target. frmExporter shows it.
//
//   pubMode 3    the Sunday-to-Saturday week of pubCurDate
//   any other    pubCurDate alone
//
// Each list reads its stored items in one query and its stored occurrences,
// each with its event's row, in another (selected by the indexed dates);
// the predictors run after them under the calendar's gates
// (PredictionWindows): a day after today, a week whose Saturday is after
// today for appointments, today or later for tasks.

#include "export/ExportGrid.h"
#include "services/DayNumber.h"
#include "services/UnsureAction.h"

#include <QSet>
#include <QString>

class cEvent;
class cOccurrence;

class ExportManager {
public:
    virtual ~ExportManager() = default;

    // Set by the caller: the calendar's view, its filter box and its date.
    short pubMode = 0;
    bool pubFilter = false;
    DayNumber pubCurDate = 0;
    // Set by Load.
    DayNumber pubStartDate = 0;
    DayNumber pubEndDate = 0;

    ExportGrid ssAppointments;
    ExportGrid ssTasks;

    // The load handler's work: the dates, the two lists, the sort of both
    // grids and the first selection (the rows not yet exported).
    void Load();
    // The dates alone.
    void SetDates();

    // Each appends its rows after the grid's last one. A failure is
    // reported under the list's label and ends it, keeping the rows
    // appended so far; the predictor is then not called. The day
    // appointment list first tries a failing read once more.
    void LoadDayAppointments();
    void LoadWeekAppointments();
    void LoadDayTasks();
    void LoadWeekTasks();

    // The predicted occurrences of the day's or week's recurring
    // appointments and tasks, appended after the stored rows; the lists
    // call them under their gates.
    virtual void PredictDayAppointmentRecurrences();
    virtual void PredictDayTaskRecurrences();
    virtual void PredictWeekAppointmentRecurrences();
    virtual void PredictWeekTaskRecurrences();

    // The selection buttons, over the appointment grid, then the task grid.
    void SelectAll();
    void Deselect();
    void SelectNotExported();

    // What the window shows for the routine's export target (ExportOptions):
    // 1 the handheld, 2 Outlook, any other ACT!.
    struct TargetTexts {
        QString ModeKey;     // lblExportMode
        QString NoteKey;     // lblNote
        QString HelpTopic;
    };
    static TargetTexts TextsFor(int exportOptions);

    bool IsWeek() const { return pubMode == 3; }

    // What the export of a predicted occurrence is given: the recurring
    // event, the date from the row's day number, the recurrence's start slot
    // and whole duration, and 4 for the appointment grid or 3 for the task
    // grid.
    struct RecurringExport {
        qint32 theEventId = 0;
        QString theContents;
        DayNumber theDate = 0;
        int theSTime = 0;
        qint32 theDuration = 0;
        int thePriorityId = 0;
        qint32 theEventType = 0;
        int theItemColor = 0;
    };
    // The export of a predicted occurrence to a target, recorded by an export
    // link of that target once it arrived.
    void ExportThisRecurringEventToOutlook(const RecurringExport& exported);
    void ExportThisRecurringEventToAct(const RecurringExport& exported);
    void ExportThisRecurringEventToPalm(const RecurringExport& exported);

    // The export button: the selected rows of the appointment grid, then of
    // the task grid, each in row order, exported to the routine's target
    // by their key letter ("A" or "T" by the grid, "O", "R"); a letter the
    // grid does not hold is skipped. The routine stays open across the
    // rows. An export to the handheld is one run: its rows are stored in
    // the exchange database together, then its marks in the routine as one
    // action, and a failure of either is told in one message; answers false
    // then (the window stays open). An export to Outlook or ACT! tells its
    // rows' failures in one message at the end of the run.
    bool ExportSelected();

protected:
    // The nine export operations, by the routine's target (ExportOptions):
    // 1 the handheld, 2 Outlook, 3 ACT!, any other none.
    virtual void ExportEvent(cEvent& event, int target);
    virtual void ExportOccurrence(cOccurrence& occurrence, int target);
    virtual void ExportRecurring(const RecurringExport& exported, int target);

private:
    bool ExportSelectedToPalm(const QString& file);
    // Calls the operation of each selected row but those in `sent`; what an
    // operation throws ends the walk.
    void ExportSelectedRows(const QString& file, int target, const QSet<QString>& sent = {});
    // The selected rows, each by its grid, key and day.
    QSet<QString> SelectedRows() const;

    // A handheld export whose marks may or may not be stored, found out
    // before the next one sends anything, and the rows it sent.
    UnsureAction m_unsureMarks;
    QSet<QString> m_unsureRows;
    // The rows of this window's handheld exports found stored after all:
    // a later export sends only what else is selected.
    QSet<QString> m_storedRows;
};
