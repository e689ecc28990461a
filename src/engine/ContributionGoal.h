#pragma once
// The contribution goal of an occurrence of a performance-tracked
// recurrence, worked out when the occurrence is stored or its contribution
// is asked for: the recurrence's own goal for the first occurrence, then
// grown from the last row of the event dated before this one, held within
// the recurrence's limits.

class cOccurrence;

namespace Occurrences {

// Sets occurrence.ContributionGoal from its recurrence (by EventId) and the
// event's last row dated before occurrence.ADate, from the occurrence's own
// file. An unknown increase style keeps the goal the caller set. Costs the
// recurrence's load and one query through the index on (EventId, ADate). A
// failure is reported under "cOccurrence - SetContributionGoal".
void SetContributionGoal(cOccurrence& occurrence);

} // namespace Occurrences
