#pragma once
// The days of the week a pattern or a review session is held on: seven
// flags, Sunday first, as the tables store them in DoSun .. DoSat.

#include "services/DayNumber.h"

#include <array>

struct WeekdaySet {
    bool DoSun = false;
    bool DoMon = false;
    bool DoTue = false;
    bool DoWed = false;
    bool DoThu = false;
    bool DoFri = false;
    bool DoSat = false;

    // The flag of a weekday, 1 Sunday .. 7 Saturday (Days::Weekday).
    static bool WeekdaySet::*Flag(int weekday)
    {
        static constexpr std::array<bool WeekdaySet::*, 7> flags{
            &WeekdaySet::DoSun, &WeekdaySet::DoMon, &WeekdaySet::DoTue, &WeekdaySet::DoWed,
            &WeekdaySet::DoThu, &WeekdaySet::DoFri, &WeekdaySet::DoSat};
        return flags[size_t(weekday - Days::Sunday)];
    }

    bool has(int weekday) const { return weekday >= Days::Sunday && weekday <= Days::Saturday && this->*Flag(weekday); }
    void set(int weekday, bool on = true) { this->*Flag(weekday) = on; }
    bool any() const { return DoSun || DoMon || DoTue || DoWed || DoThu || DoFri || DoSat; }

    static WeekdaySet Workdays() { return {false, true, true, true, true, true, false}; }
    static WeekdaySet Weekend() { return {true, false, false, false, false, false, true}; }

    bool operator==(const WeekdaySet&) const = default;
};

// The seven columns DoSun .. DoSat of a row map, filled by a WeekdaySet
// member of the entity.
#define VANTREL_WEEKDAY_COLUMNS(Row, Set) \
    ::db::NestedColumnOf<Row, &Row::Set, &WeekdaySet::DoSun>("DoSun"), \
    ::db::NestedColumnOf<Row, &Row::Set, &WeekdaySet::DoMon>("DoMon"), \
    ::db::NestedColumnOf<Row, &Row::Set, &WeekdaySet::DoTue>("DoTue"), \
    ::db::NestedColumnOf<Row, &Row::Set, &WeekdaySet::DoWed>("DoWed"), \
    ::db::NestedColumnOf<Row, &Row::Set, &WeekdaySet::DoThu>("DoThu"), \
    ::db::NestedColumnOf<Row, &Row::Set, &WeekdaySet::DoFri>("DoFri"), \
    ::db::NestedColumnOf<Row, &Row::Set, &WeekdaySet::DoSat>("DoSat")
