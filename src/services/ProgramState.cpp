/*
 * Holds the one program state and chooses the clock that its date for today is taken from.
 */
#include "services/ProgramState.h"

const SystemClock ProgramState::s_systemClock;

namespace ProgramStateStorage {
ProgramState instance;
}

void ProgramState::SetClock(const Clock* clock)
{
    m_clock = clock ? clock : &s_systemClock;
}

DayNumber ProgramState::TakeTodayFromClock()
{
    TodayDate = clock().Today();
    return TodayDate;
}
