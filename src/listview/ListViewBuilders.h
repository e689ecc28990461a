#pragma once
// The builders of the list view: each appends one row of the sort
// database's SortList2 per listed item of the open routine, in the order
// its query gives, for the window to read back sorted
// (ListViewReadBack.h). They read the window's four status boxes, the open
// routine's preferences and today as they run, and empty nothing: the
// window prepares SortList2 first (SortDatabase::Prepare(true)).
//
// Each builder reads its table once, in one query that also brings each
// row's parent text and, for tasks and appointments, the recurrence's
// performance switch; the rows are appended on one opening of the sort
// file. Costs one pass over the kind's rows.
//
// Failures: every builder but BuildTaskItems reports a failure under its
// trace label ("frmListView - BuildGoalItems") and stops, keeping the rows
// it appended. BuildTaskItems shows nothing: a failing step is tried once
// more (an append by SortDatabase::AddTo2 itself), and a second failure
// passes to the caller, with the rows appended before it kept.

#include "listview/ListRowRules.h"

// The window's four kind boxes, which the past-due listing reads in place
// of the status boxes.
struct ListKindBoxes {
    bool ShowObjectives = true;
    bool ShowGoals = true;
    bool ShowTasks = true;
    bool ShowAppointments = true;
};

namespace ListViewBuilders {

void BuildObjectiveItems(const ListStatusBoxes& boxes);
void BuildGoalItems(const ListStatusBoxes& boxes);
// The upcoming listing lists nothing.
void BuildUpcoming(const ListStatusBoxes& boxes);
void BuildTaskItems(const ListStatusBoxes& boxes);
void BuildAppointmentItems(const ListStatusBoxes& boxes);
void BuildCreedItems(const ListStatusBoxes& boxes);
void BuildQuestionItems(const ListStatusBoxes& boxes);
void BuildStimulantItems(const ListStatusBoxes& boxes);
// The seven kinds in the order objectives, goals, tasks, appointments,
// creeds, questions, stimulants; a failure that passes out of the task
// builder ends it there.
void BuildAllItems(const ListStatusBoxes& boxes);
// The active items due before today, in five passes chosen by the kind
// boxes: objectives, goals, tasks and appointments with a due date (not
// archived, a recurring event never as itself), then the stored
// occurrences of recurring tasks and appointments, each of its event's
// kind (an occurrence whose event is gone counts as a task's, after the
// beep of a load that finds no row). Every row is drawn in the past-due
// colour, each with its kind's active picture; an occurrence's parent line
// names its event's parent. The same items the coach's checklist counts
// (DailyChecklist::ArePastDueItemsManaged). One query per pass, on one
// opening of the routine and of the sort file; a failure is reported
// under "frmListView - BuildPastDueGoalItems" and ends the listing, the
// rows before it kept.
void BuildPastDue(const ListKindBoxes& kinds);

} // namespace ListViewBuilders
