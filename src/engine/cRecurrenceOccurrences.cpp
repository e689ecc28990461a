// The members of cRecurrence that keep its stored occurrences in step with
// its pattern: each hands the recurrence to its job in the engine
// (engine/Occurrences.h), which reports its own failures.

#include "engine/Occurrences.h"
#include "items/cRecurrence.h"
#include "services/Goal.h"

void cRecurrence::InitializeOccurrences() { Occurrences::Initialize(*this); }

void cRecurrence::InitializeOccurrence(DayNumber date, bool checkExistence)
{
    Occurrences::InitializeOne(*this, date, checkExistence);
}

void cRecurrence::UpdateOccurrences(bool fromToday) { Occurrences::Update(*this, fromToday); }

void cRecurrence::UpdateTaskOccurrences(bool fromToday) { Occurrences::UpdateTask(*this, fromToday); }

DayNumber cRecurrence::WhatIsDateOfLastOccurrence() { return Occurrences::LastDate(*this); }

void cRecurrence::CreateOccurrencesSinceLastLogin(DayNumber lastLoginDate)
{
    Occurrences::CatchUpOne(*this, lastLoginDate, ProgramState::current().TodayDate);
}

DayNumber cRecurrence::FindDateOfNextTaskOccurrence(DayNumber after) { return Occurrences::NextTaskDate(*this, after); }

void cRecurrence::CreateNextTaskOccurrence(DayNumber after) { Occurrences::CreateNextTask(*this, after); }

void cRecurrence::RebuildOccurrencesAfterChange() { Occurrences::RebuildAfterChange(*this); }
