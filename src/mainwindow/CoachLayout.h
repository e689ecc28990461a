#pragma once
// The coach pane's sections as they stand on its panel: which buttons show,
// in which order and where, from the four section flags and the kind of
// day; and the daily checklist's tests of the open routine. Places are in
// twips from the panel's top left corner.

#include "services/DayNumber.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace CoachLayout {

// The button groups of the panel: the four section headers, then each
// section's buttons.
enum class Group { Header, GettingStarted, Checklist, Samples, Resources };

// How many buttons a group has.
int Count(Group group);
// The control name of a button: "btnCoachDC(3)", "btnCoachHeader(0)".
QString Name(Group group, int index);

inline constexpr int Left = 150;
inline constexpr int FirstHeaderTop = 1650;
inline constexpr int HeaderWidth = 3000;
inline constexpr int HeaderHeight = 360;
inline constexpr int ButtonWidth = 3525;
inline constexpr int ButtonHeight = 255;
inline constexpr int ButtonGap = 30;
inline constexpr int SectionGap = 90;

struct Sections {
    bool gettingStarted = false;
    bool checklist = false;
    bool samples = false;
    bool resources = false;
};

struct Placed {
    Group group;
    int index;
    int top;
    bool expanded;  // for a header: its section is open
    bool operator==(const Placed&) const = default;
};

// Every button shown, top to bottom. On a weekend day the checklist ends
// after its fifth step (the PM session is not one of the day's steps).
std::vector<Placed> Layout(const Sections& sections, bool weekendDay);
// The panel's height that holds every placed button.
int Bottom(const std::vector<Placed>& placed);

// A weekend day: Saturday or Sunday.
bool IsWeekendDay(DayNumber day);
// The daily-review session the first checklist step runs on a day: the
// weekend session (3) on a weekend day, else the AM session (1).
short FirstStepSession(DayNumber day);
// The key of the first checklist step's caption on a day.
QString FirstStepCaptionKey(DayNumber day);

// The open routine's daily checklist tests (the routine's own); the
// session tests take a day, 0 for today.
struct ChecklistTests {
    std::function<bool(DayNumber)> amSession;
    std::function<bool(DayNumber)> weekendSession;
    std::function<bool(DayNumber)> pmSession;
    std::function<bool()> pastDueManaged;
    std::function<bool()> supportMaintained;
    std::function<bool()> todaysEventsCompleted;
    std::function<bool()> journalEntryMade;
};

// The checklist's six marks for today, the tests run in this order: the AM
// session (the weekend session on a weekend day), past-due items managed,
// the support structure maintained, today's tasks and appointments
// completed, the journal entry made, the PM session (run on weekend days
// too). True means done. Each test reads the routine file afresh.
std::array<bool, 6> ChecklistMarks(const ChecklistTests& tests, DayNumber today);

// The sample import file of a samples button (0 to 4); "" for the others.
QString SampleFileName(int index);

} // namespace CoachLayout
