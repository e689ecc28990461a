#pragma once
// The rows a test puts into a routine file: objectives, goals, tasks and
// appointments with their patterns, occurrences, creeds, questions and
// stimulants. Each builder answers the new row's Id.
//
// The options (GoalSpec, EventSpec, ...) name only the columns the test cares about. Added by the
// one-statement append (the default), the row holds exactly those columns
// and the table's defaults (Null for most), so what the program reads is
// known. Added through the item's class, it is the row the program stores
// for an item made by SetDefaults and given those fields (the class sets
// its creation and archive days to today).

#include "items/cEnhancement.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "items/cOccurrence.h"
#include "schema/ItemTypes.h"
#include "services/DayNumber.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace RoutineBuilder {

enum class Through {
    Append,     // the one-statement append of the options' columns
    ItemClass,  // SetDefaults, the options' fields, AddToDatabase
};

// Further columns by name, for a row added by the append only.
using Columns = std::vector<std::pair<QString, QVariant>>;

// A row of Goals: an objective (ParentId 0) or a goal.
struct GoalSpec {
    std::optional<QString> title;  // Title
    std::optional<QString> text;   // Goal
    std::optional<int> parentId;
    std::optional<short> status;
    std::optional<DayNumber> due;  // ADate
    std::optional<short> preset;   // ADatePreset
    std::optional<bool> archived;
    std::optional<int> priority;
    std::optional<int> colour;
    std::optional<bool> showInCalendar;
    std::optional<bool> showInReports;
    std::optional<short> goalSupport;
    std::optional<short> eventSupport;
    std::optional<DayNumber> createDate;
    std::optional<DayNumber> archiveDate;
    Columns more;
    Through through = Through::Append;
};

// A row of Events: a task (style 3) or an appointment (4).
struct EventSpec {
    std::optional<short> style;  // EventStyle
    std::optional<QString> text;  // Event
    std::optional<int> parentId;
    std::optional<short> parentType;
    std::optional<DayNumber> due;  // ADate
    std::optional<short> preset;   // ADatePreset
    std::optional<short> status;
    std::optional<bool> archived;
    std::optional<bool> recurring;  // IsRecurrence
    std::optional<int> priority;
    std::optional<int> colour;
    std::optional<int> sTime;
    std::optional<int> duration;
    std::optional<QString> notes;
    std::optional<DayNumber> createDate;
    std::optional<DayNumber> archiveDate;
    std::optional<DayNumber> start;  // SDate
    std::optional<short> startPreset;  // SDatePreset
    Columns more;
    Through through = Through::Append;
};

// A row of Recurrences, the pattern of a recurring event; added by the
// append only, so no occurrence is stored with it.
struct RecurrenceSpec {
    std::optional<int> eventId;  // set by AddAppointment
    std::optional<short> recStyle;
    std::optional<short> recSubStyle;
    std::optional<short> every;
    std::optional<short> endStyle;  // ADateStyle
    std::optional<DayNumber> start;  // SDate
    std::optional<DayNumber> end;    // ADate
    std::optional<short> endPreset;  // ADatePreset
    std::optional<bool> tracked;     // PerformanceTrack
    std::optional<QString> question;  // ContributionQuestion
    std::optional<double> goal;       // ContributionGoal
    std::optional<short> contributionStyle;
    std::optional<short> numberStyle;
    Columns more;
};

// A row of Occurrences of an event.
struct OccurrenceSpec {
    std::optional<int> eventId;
    std::optional<short> style;  // OccStyle
    std::optional<DayNumber> orig;  // OrigADate
    std::optional<DayNumber> date;  // ADate
    std::optional<DayNumber> sDate;
    std::optional<short> status;
    std::optional<bool> deleted;
    std::optional<bool> exception;
    std::optional<bool> next;  // IsNextTaskOccurrence
    std::optional<DayNumber> archiveDate;
    std::optional<QString> text;  // Event
    std::optional<int> priority;
    std::optional<int> colour;
    std::optional<int> sTime;
    std::optional<int> duration;
    std::optional<bool> tracked;  // PerformanceTrack
    std::optional<bool> made;     // ContributionMade
    std::optional<double> goal;   // ContributionGoal
    std::optional<double> actual;  // ActualContribution
    Columns more;
    Through through = Through::Append;
};

// A row of Enhancements: a creed, question or stimulant.
struct EnhancementSpec {
    std::optional<QString> text;  // Enhancement
    std::optional<int> parentId;
    std::optional<short> parentType;
    std::optional<short> status;
    std::optional<bool> archived;
    std::optional<int> priority;
    std::optional<int> colour;
    std::optional<QString> answers;
    std::optional<DayNumber> createDate;
    std::optional<DayNumber> archiveDate;
    Columns more;
    Through through = Through::Append;
};

int AddObjective(const QString& file, GoalSpec spec);
int AddGoal(const QString& file, const GoalSpec& spec);

// The style comes from the options (AddEvent) or from the builder's name.
int AddEvent(const QString& file, const EventSpec& spec);
int AddTask(const QString& file, EventSpec spec);
// With a pattern, the appointment is recurring unless `recurring` says
// otherwise, and the pattern's row follows it.
int AddAppointment(const QString& file, EventSpec spec, std::optional<RecurrenceSpec> pattern = std::nullopt);
int AddRecurrence(const QString& file, const RecurrenceSpec& spec);

int AddOccurrence(const QString& file, const OccurrenceSpec& spec);

int AddEnhancement(const QString& file, short type, const EnhancementSpec& spec);
int AddCreed(const QString& file, const EnhancementSpec& spec);
int AddQuestion(const QString& file, const EnhancementSpec& spec);
int AddStimulant(const QString& file, const EnhancementSpec& spec);

// Through the item's class whatever `through` holds, `adjust` setting what no
// option names before the item is stored.
int AddGoal(const QString& file, const GoalSpec& spec, const std::function<void(cGoal&)>& adjust);
int AddEvent(const QString& file, const EventSpec& spec, const std::function<void(cEvent&)>& adjust);
int AddOccurrence(const QString& file, const OccurrenceSpec& spec, const std::function<void(cOccurrence&)>& adjust);
int AddEnhancement(const QString& file, short type, const EnhancementSpec& spec,
                   const std::function<void(cEnhancement&)>& adjust);

// A row of any table with the given columns (and nothing else) set.
int AddRow(const QString& file, const QString& table, const Columns& columns);

} // namespace RoutineBuilder
