#pragma once
// Pins the program's clock to a chosen day (and hour) for a scope, and
// puts the whole program state back afterwards. TodayDate, the calendar's
// and the journal's dates start at that day, as start-up would set them.

#include "services/ProgramState.h"

#include <QDateTime>

class PinnedClock : public Clock {
public:
    explicit PinnedClock(QDateTime now)
        : m_now(std::move(now))
    {
    }
    QDateTime Now() const override { return m_now; }
    void Set(QDateTime now) { m_now = std::move(now); }

private:
    QDateTime m_now;
};

class PinnedToday {
public:
    explicit PinnedToday(DayNumber day, QTime time = QTime(10, 30))
        : m_clock(QDateTime(Days::ToDate(day), time))
    {
        ProgramState& state = ProgramState::current();
        state.SetClock(&m_clock);
        state.TodayDate = state.CalendarCurrentDate = state.JournalCurrentDate = day;
    }
    PinnedToday(const PinnedToday&) = delete;
    PinnedToday& operator=(const PinnedToday&) = delete;

    DayNumber day() const { return Days::FromDate(m_clock.Now().date()); }
    // Moves the clock on; the program's TodayDate follows only where the
    // program itself takes it from the clock.
    void SetDay(DayNumber day, QTime time = QTime(10, 30)) { m_clock.Set(QDateTime(Days::ToDate(day), time)); }

private:
    PinnedClock m_clock;         // outlives the guard's restore
    ProgramStateGuard m_guard;   // saves before the clock is pinned
};
