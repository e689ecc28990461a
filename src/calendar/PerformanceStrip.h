#pragma once
// The calendar's performance-tracking strip: what it shows for the selected
// calendar item. Every selection handler of the window (the three views and
// the task list) runs the one rule here after storing the item's key, so
// the strip reads alike whichever pane the item was picked in.

#include "items/AmountFormat.h"

#include <QString>

struct PerformanceStrip {
    bool Visible = false;
    bool Enabled = false;
    QString Question;          // lblPerformanceQuestion
    QString GoalAmount;        // lblGoalAmount
    bool EntryShown = false;   // txtActual and btnContribute
    QString Actual;            // txtActual

    bool operator==(const PerformanceStrip&) const = default;
};

namespace PerformanceStripRule {

// Treats the strip by the key's letter ("A", "T", "O" or "R" and the id,
// with or without a blank between them), reading the routine file:
// - "A" and "T": hidden and disabled;
// - "O": the stored occurrence, when tracked, with its goal, its question
//   and its actual amount ("0" before a contribution) in an entry box;
// - "R": the predicted occurrence's recurrence, when tracked, with its
//   question and its goal ("?" for a goal that grows), without the box;
// - any other key leaves the strip as it was.
// Amounts have two decimals, the currency symbol in front for an amount the
// recurrence counts as money.
void Apply(const QString& key, const QString& routineFile, const AmountChars& chars, PerformanceStrip& strip);

} // namespace PerformanceStripRule
