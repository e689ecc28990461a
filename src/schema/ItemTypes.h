#pragma once
// The small codes that every item class shares: how a due or start date was
// chosen, an item's status, the kind of an item, the answer of the parent
// rules and the mode handed to an editor. Stored codes are plain numbers, so
// they convert to and from the 16-bit columns without casts.

namespace DatePreset {
// Counted from the item's creation date; code 4 is not used.
enum : short {
    None = 0,
    Today = 1,
    Tomorrow = 2,
    OneWeek = 3,
    OneMonth = 5,
    EndOfMonth = 6,
    SixtyDays = 7,
    NinetyDays = 8,
    SixMonths = 9,
    OneYear = 10,
    EndOfYear = 11,
    ThreeYears = 12,
    FiveYears = 13,
    TenYears = 14,
    FifteenYears = 15,
    TwentyYears = 16,
    Custom = 17,
};
} // namespace DatePreset

namespace ItemStatus {
enum : short {
    Active = 1,
    Completed = 3,
    NotCompleted = 4,
};
} // namespace ItemStatus

namespace ItemTypeCode {
// 1 and 2 both name a row of Goals; a selection always uses 2.
enum : short {
    None = 0,
    Objective = 1,
    Goal = 2,
    Task = 3,
    Appointment = 4,
    Creed = 5,
    Question = 6,
    Stimulant = 7,
    Routine = 8,
    ImportFile = 9,
    JournalEntry = 10,
};

// Whether a selected item of the type can hold a new task or appointment:
// an objective, a goal, a task or an appointment.
inline constexpr bool HoldsEvents(int type)
{
    return type >= Objective && type <= Appointment;
}
} // namespace ItemTypeCode

// The owner of items that stand under no goal.
inline constexpr int RoutineObjId = 9999999;

// Whether an item may take a parent, and which way its dates must be
// repaired after it is saved there.
enum class ParentCheckResult : short {
    Refused = 0,
    Accepted = 1,
    ShortenBelow = 2,  // the branch below is pulled in to the item's date
    ExtendAbove = 3,   // the ancestors are pushed out to the item's date
};

enum class EditorMode : short {
    Add = 1,
    Edit = 2,
};
