#pragma once
// The two steps around the contribution dialog that the reports window and
// the item viewer share: adding an unscheduled contribution to a
// performance-tracked task or appointment, and changing the date and amount
// of a recorded contribution. Each answers whether it stored something, so
// the caller knows to rebuild its report.

#include <QString>

// Opens the dialog on a new unscheduled contribution for the event of the
// routine file; on OK stores it as a completed occurrence of its own on the
// chosen day, its text the unscheduled tag and the event's text. Answers
// whether the routine holds it: a dialog left after an OK told "perhaps"
// finds that OK out first, so the caller shows a stored one at once.
bool AddUnscheduledContribution(const QString& routineFile, int eventId);

// Opens the dialog on the recorded contribution (an occurrence of the
// routine file); on OK stores its new date and amount. The pattern date
// and the start date stay.
bool ChangeRecordedContribution(const QString& routineFile, int occurrenceId);
