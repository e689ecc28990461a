#pragma once
// The builders of the list view: each appends one row of the sort
// database's SortList2 per listed item of the open routine, in the order
// its query gives, for the window to read back sorted
// (ListViewReadBack.h). They read the window's four status boxes, the open
// routine's preferences and today as they run, and empty nothing: the
// listing empties SortList2 first (ListViewReadBack::EmptySortList).
//
// Each builder orders the ids of its table's rows in one query and reads
// the rows a batch of ids at a time, each batch in one query that also
// brings each row's parent text and, for tasks and appointments, the
// recurrence's performance switch (the stored occurrences in one query);
// the rows are appended on one opening of the sort file. Costs one pass
// over the kind's rows.
//
// Failures: every builder but BuildTaskItems reports a failure under its
// trace label ("frmListView - BuildGoalItems") and stops, keeping the rows
// it appended. BuildTaskItems shows nothing: a failing step is tried once
// more (an append by SortDatabase::AddTo2 itself), and a second failure
// passes to the caller, with the rows appended before it kept.

#include "listview/ListRowRules.h"

#include <QDeadlineTimer>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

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

// --- The builders in steps
//
// A window lists a large routine a few rows at a time between the user's
// clicks: the same builders, described rather than called, run by Steps.
// The one-call builders above are these run to the end, so both give the
// same rows in the same order and meet failures the same way.

// One query of a builder, which appends its rows to SortList2 one at a
// time.
class RowPass {
public:
    virtual ~RowPass() = default;
    // Appends the next row, or passes over it; false once all are read.
    virtual bool Advance() = 0;
    // Whether its rows have begun: the first row of a query can cost the
    // ordering of all of them, so Steps begins a pass only at the start
    // of a step.
    virtual bool Begun() const { return true; }
};

// A builder as Steps runs it: the trap its steps run under (none for the
// task builder, whose second failure passes on), what it does when it
// starts (reads what its rows share and makes its queries), and the
// ItemTypes its rows carry, first to last.
struct Builder {
    const char* TraceLabel = nullptr;
    std::function<std::vector<std::unique_ptr<RowPass>>()> Start;
    short FirstType = 0;
    short LastType = 0;
};

Builder ObjectiveItems(const ListStatusBoxes& boxes);
Builder GoalItems(const ListStatusBoxes& boxes);
Builder TaskItems(const ListStatusBoxes& boxes);
Builder AppointmentItems(const ListStatusBoxes& boxes);
Builder CreedItems(const ListStatusBoxes& boxes);
Builder QuestionItems(const ListStatusBoxes& boxes);
Builder StimulantItems(const ListStatusBoxes& boxes);
Builder Upcoming();
// The seven kinds, in the order of BuildAllItems.
std::vector<Builder> AllItems(const ListStatusBoxes& boxes);
Builder PastDue(const ListKindBoxes& kinds);

// A listing's builders run in turn, a step at a time. Holds the routine
// open while it lives (up to LetGo) and the sort file from its first step
// on; the query
// of the pass under way stays open between steps, so a write to the
// routine before the listing ends should replace the listing (the
// window's refresh does).
class Steps {
public:
    explicit Steps(std::vector<Builder> builders);
    ~Steps();
    Steps(const Steps&) = delete;
    Steps& operator=(const Steps&) = delete;

    // Appends rows until the deadline has passed (one row at the least)
    // or the last builder has ended, and begins a pass's query only as the
    // first work of a step; true once the builders have ended. A failure the task
    // builder passes on passes out of here and ends the listing.
    bool Step(QDeadlineTimer deadline);
    void Finish();
    bool Done() const;
    // Once done, lets go of the openings of the routine and of the sort
    // file, and so of the pages their connections keep when no other
    // handle holds them; nothing before.
    void LetGo();
    // The ItemTypes the builders not yet ended may still append, the
    // lowest and the highest; none once done. Rows of other types are
    // all in SortList2.
    std::optional<std::pair<short, short>> PendingTypes() const;

private:
    struct State;
    std::unique_ptr<State> m;
};

} // namespace ListViewBuilders
