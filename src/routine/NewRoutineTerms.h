#pragma once
// The user's default terms that a new routine starts with. The per-user
// global settings hand theirs in at start-up; until then a new routine gets
// the built-in words ("Major Goal", "Goal", "Task", "Appointment",
// "Success Creed", "Success Question", "Success Stimulant").

#include <QString>
#include <array>
#include <functional>

namespace NewRoutineTerms {

// Objective, Goal, Task, Appointment, Creed, Question, Stimulant.
using Terms = std::array<QString, 7>;

Terms BuiltIn();
Terms Current();
// Installs where the terms come from; an empty function restores the built-in words.
void SetSource(std::function<Terms()> source);

} // namespace NewRoutineTerms
