// The rules the calendar's predictions and views share: the windows and
// gates of each prediction, the item key's writer and reader, and the
// colour of an item.

#include "engine/CalendarColour.h"
#include "engine/PredictionWindows.h"
#include "schema/RoutinePreferences.h"
#include "items/CalendarItemKey.h"

#include <gtest/gtest.h>

namespace {

// Day numbers count whole days, so the cases can be written as offsets: sun - 3 is Thursday 6
// March, sun + 3 is Wednesday 12 March and sat + 1 is the next Sunday.
DayNumber d(int y, int m, int day) { return Days::Make(y, m, day); }

// The week of Sunday 9 to Saturday 15 March 2025.
const DayNumber sun = d(2025, 3, 9);
const DayNumber sat = d(2025, 3, 15);

// A Sunday stays as it is and a Saturday goes back six days. The last check crosses a year:
// Wednesday 1 January 2025 goes back three days to 29 December 2024.
TEST(PredictionWindows, SundayOnOrBefore)
{
    EXPECT_EQ(PredictionWindows::SundayOnOrBefore(sun), sun);
    EXPECT_EQ(PredictionWindows::SundayOnOrBefore(sat), sun);
    EXPECT_EQ(PredictionWindows::SundayOnOrBefore(d(2025, 3, 12)), sun);
    EXPECT_EQ(PredictionWindows::SundayOnOrBefore(d(2025, 1, 1)), d(2024, 12, 29));
}

// Each expected window is its first day, its last day and whether the prediction runs. In the case
// names C is the calendar's date and T is today.
TEST(PredictionWindows, DayAndWeekWindowsAndGates)
{
    struct Case {
        const char* name;
        DayNumber calendarDate;
        DayNumber today;
        // The calendar's date alone, open when that date is after today; today itself is closed.
        PredictionWindow day;
        // From the later of Sunday and today up to Saturday, still open on the Saturday. With T on
        // Wednesday the 12th it is 12 to 15 March.
        PredictionWindow weekTasks;
        // The whole week wherever today falls in it, open while today is before the Saturday: on
        // that Saturday tasks are still predicted and appointments are not.
        PredictionWindow weekAppointments;
    };
    // Closed windows have their days spelled out too, and these may run backwards: with T = sat +
    // 4 the task window starts on 19 March and ends on 15 March. Callers must go by the gate, not
    // by the days.
    const Case cases[] = {
        {"C a Sunday, T the week before", sun, sun - 3, {sun, sun, true}, {sun, sat, true}, {sun, sat, true}},
        {"C a Saturday, T the week before", sat, sun - 3, {sat, sat, true}, {sun, sat, true}, {sun, sat, true}},
        {"C a Sunday, T on it", sun, sun, {sun, sun, false}, {sun, sat, true}, {sun, sat, true}},
        {"C a Sunday, T inside the week", sun, sun + 3, {sun, sun, false}, {sun + 3, sat, true}, {sun, sat, true}},
        {"C a Saturday, T inside the week", sat, sun + 3, {sat, sat, true}, {sun + 3, sat, true}, {sun, sat, true}},
        {"C a Sunday, T on the Saturday", sun, sat, {sun, sun, false}, {sat, sat, true}, {sun, sat, false}},
        {"C a Saturday, T on it", sat, sat, {sat, sat, false}, {sat, sat, true}, {sun, sat, false}},
        {"C a Sunday, T the week after", sun, sat + 1, {sun, sun, false}, {sat + 1, sat, false}, {sun, sat, false}},
        {"C a Saturday, T the week after", sat, sat + 4, {sat, sat, false}, {sat + 4, sat, false}, {sun, sat, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PredictionWindows::Day(c.calendarDate, c.today), c.day);
        EXPECT_EQ(PredictionWindows::WeekTasks(c.calendarDate, c.today), c.weekTasks);
        EXPECT_EQ(PredictionWindows::WeekAppointments(c.calendarDate, c.today), c.weekAppointments);
    }
}

// The window starts at the later of the month's first day and today, and stays open through the
// last day. On 12 March it is 12 to 31 March; on 1 April it would start after its end and is
// closed.
TEST(PredictionWindows, BusyDayWindowAndGate)
{
    struct Case {
        const char* name;
        DayNumber today;
        PredictionWindow expected;
    };
    // March 2025.
    const DayNumber first = d(2025, 3, 1);
    const DayNumber last = d(2025, 3, 31);
    const Case cases[] = {
        {"a month that holds today", d(2025, 3, 12), {d(2025, 3, 12), last, true}},
        {"a month that ends today", last, {last, last, true}},
        {"a month that ended yesterday", last + 1, {last + 1, last, false}},
        {"a month wholly ahead", d(2025, 2, 14), {first, last, true}},
        {"a month that begins today", first, {first, last, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PredictionWindows::BusyDays(2025, 3, c.today), c.expected);
    }
}

TEST(CalendarItemKey, OneReaderForEveryForm)
{
    using CalendarItemKey::Kind;
    struct Case {
        const char* key;
        CalendarItemKey::Item expected;
    };
    // A key is one capital letter, a blank or none, then digits to the end. An unknown letter, a
    // missing number, a trailing character or a small letter gives the same default item as an
    // empty key.
    const Case cases[] = {
        {"R 17", {Kind::PredictedOccurrence, 17}},
        {"R17", {Kind::PredictedOccurrence, 17}},
        {"A57", {Kind::Appointment, 57}},
        {"T8", {Kind::Task, 8}},
        {"O 5", {Kind::StoredOccurrence, 5}},
        {"", {}},
        {"X9", {}},
        {"R", {}},
        {"R1x", {}},
        {"r17", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(CalendarItemKey::Read(QString::fromLatin1(c.key)), c.expected);
    }
}

TEST(CalendarItemKey, WrittenWithOrWithoutTheBlankAndReadBack)
{
    using CalendarItemKey::Kind;
    using CalendarItemKey::Spacing;
    EXPECT_EQ(CalendarItemKey::Write(Kind::PredictedOccurrence, 17, Spacing::Blank), QStringLiteral("R 17"));
    EXPECT_EQ(CalendarItemKey::Write(Kind::PredictedOccurrence, 17, Spacing::Joined), QStringLiteral("R17"));
    // Nothing has no letter, so the id is dropped and the key is empty.
    EXPECT_EQ(CalendarItemKey::Write(Kind::Nothing, 17, Spacing::Joined), QString());
    for (const Kind kind : {Kind::Appointment, Kind::Task, Kind::StoredOccurrence, Kind::PredictedOccurrence}) {
        for (const Spacing spacing : {Spacing::Joined, Spacing::Blank}) {
            // The largest 32-bit int, so an id at the top of the range must survive both ways of
            // writing.
            const CalendarItemKey::Item expected{kind, 2147483647};
            EXPECT_EQ(CalendarItemKey::Read(CalendarItemKey::Write(kind, expected.id, spacing)), expected);
        }
    }
}

// The state picks one of four colours when date-sensitive colours are on; otherwise the item keeps
// its own.
TEST(CalendarColour, ByStateUnderDateSensitiveColoursElseTheItemsOwn)
{
    const DayNumber today = d(2025, 3, 12);
    CalendarColourSettings on;
    on.DateSensitive = true;
    on.Colours = {0x01, 0x02, 0x03, 0x04};  // current, past due, completed, not completed
    on.Today = today;
    // Copied after every other setting is filled in, so the two differ in the switch alone.
    CalendarColourSettings off = on;
    off.DateSensitive = false;
    // Unlike any of the four state colours, so a wrong choice cannot pass unnoticed.
    const qint32 own = 0x00ABCDEF;
    struct Case {
        const char* name;
        CalendarItemState item;
        qint32 expected;
    };
    using K = CalendarItemKind;
    // An item holds its kind, status, day, due date and own colour. An active stored event is past
    // due when its day is before today and its due date is not 0; an active stored occurrence
    // needs just the earlier day. Statuses 3 and 4 take their colour whatever the day, and 2 has
    // none, so the own colour stays.
    const Case cases[] = {
        {"an active event ahead", {K::StoredEvent, 1, today + 1, 17, own}, 0x01},
        {"an active event due yesterday", {K::StoredEvent, 1, today - 1, 17, own}, 0x02},
        {"an active event dated yesterday without a due date", {K::StoredEvent, 1, today - 1, 0, own}, 0x01},
        {"an active event due today", {K::StoredEvent, 1, today, 17, own}, 0x01},
        {"a completed event due yesterday", {K::StoredEvent, 3, today - 1, 17, own}, 0x03},
        {"a not-completed event", {K::StoredEvent, 4, today + 1, 17, own}, 0x04},
        {"an active occurrence of yesterday", {K::StoredOccurrence, 1, today - 1, 0, own}, 0x02},
        {"an active occurrence of today", {K::StoredOccurrence, 1, today, 0, own}, 0x01},
        {"a completed occurrence of yesterday", {K::StoredOccurrence, 3, today - 1, 0, own}, 0x03},
        {"a predicted occurrence", {K::PredictedOccurrence, 1, today + 1, 0, own}, 0x01},
        {"a status without a colour keeps the item's", {K::StoredEvent, 2, today + 1, 17, own}, own},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CalendarColour(c.item, on), c.expected);
        // With the switch off, the same items all keep their own colour, past due or completed
        // alike.
        EXPECT_EQ(CalendarColour(c.item, off), own);
    }
}

// Goes through the four combinations of style and calendar switch; style 2 with the switch set is
// the one that turns the colours on. The day passed as 0 plays no part in this check.
TEST(CalendarColour, DateSensitiveOnlyWithStyle2AndTheCalendarSwitch)
{
    RoutinePreferences p;
    for (const short style : {1, 2}) {
        for (const bool calendar : {false, true}) {
            p.ColorStyle = style;
            p.ColorCalendar = calendar;
            EXPECT_EQ(CalendarColourSettings::From(p, 0).DateSensitive, style == 2 && calendar);
        }
    }
}

} // namespace
