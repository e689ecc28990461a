#pragma once
// The recurring events the prediction frame's benchmark and its standalone
// comparison with a calendar library both walk: for a count of events, the
// same patterns drawn from the same seed, begun one to five years before
// the benchmark's today, over the same windows. Plain C++ (no Qt), so that a
// program built against another Qt can include it.

#include <random>
#include <utility>
#include <vector>

namespace predictionbench {

// Wednesday 12 March 2025, as a proleptic Gregorian year, month and day.
inline constexpr int kTodayYear = 2025;
inline constexpr int kTodayMonth = 3;
inline constexpr int kTodayDay = 12;

// The pattern of one event, in the routine's codes.
struct EventPattern {
    int kind = 0;           // 0 every N days, 1 every weekday, 2 weekly on Monday and Thursday,
                            // 3 monthly on the 1st and 15th, 4 monthly on the n-th weekday,
                            // 5 yearly on a date, 6 yearly on the n-th weekday of a month
    int daysBeforeToday = 0;  // the start, counted back from today
    int every = 1;          // days, weeks or months
    int week = 0;           // 1 .. 4, 5 the last (kinds 4 and 6)
    int dayCode = 0;        // 1 Sunday .. 7 Saturday, 8 weekday, 9 weekend day (kinds 4 and 6)
    int month = 0;          // 1 .. 12 (kinds 5 and 6)
    int dayOfMonth = 0;     // 1 .. 28 (kind 5)
};

// The events of a run of `count`, in the order of their Ids (the first has Id 1).
inline std::vector<EventPattern> Events(int count)
{
    std::mt19937 random{static_cast<std::mt19937::result_type>(count)};
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    std::vector<EventPattern> events;
    events.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        EventPattern p;
        p.daysBeforeToday = pick(365, 5 * 365);
        p.every = pick(1, 3);
        p.kind = i % 7;
        switch (p.kind) {
        case 4:
            p.week = pick(1, 5);
            p.dayCode = pick(1, 9);
            break;
        case 5:
            p.month = pick(1, 12);
            p.dayOfMonth = pick(1, 28);
            break;
        case 6:
            p.month = pick(1, 12);
            p.week = pick(1, 5);
            p.dayCode = pick(1, 9);
            break;
        default:
            break;
        }
        events.push_back(p);
    }
    return events;
}

// The windows, both days included, as days after today: tomorrow, the
// week after today's (Sunday to Saturday) and April 2025.
inline std::pair<int, int> Window(int kind)
{
    if (kind == 0)
        return {1, 1};
    if (kind == 1)
        return {4, 10};
    return {20, 49};
}

inline const char* WindowName(int kind)
{
    return kind == 0 ? "day" : kind == 1 ? "week" : "month";
}

} // namespace predictionbench
