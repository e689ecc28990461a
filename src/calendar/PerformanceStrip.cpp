/*
 * Turns the key of a calendar item into the state of the strip. The first letter picks the branch
 * and the rest gives the id to load from the routine file. The branches write into the caller's
 * strip, so a field that a branch does not set keeps the value of the item before.
 */
#include "calendar/PerformanceStrip.h"

#include "engine/ContributionGoal.h"
#include "items/ItemRef.h"
#include "items/cOccurrence.h"
#include "items/cRecurrence.h"

namespace PerformanceStripRule {

namespace {

// NumberStyle 2 counts the amount as money.
constexpr short kCurrencyStyle = 2;

// Only the two flags change; the question and the amounts stay in the hidden strip.
void Hide(PerformanceStrip& strip)
{
    strip.Visible = false;
    strip.Enabled = false;
}

// Looks the recurrence up by its event's id, not its own. Both callers hold that id: "O" through
// the occurrence, "R" straight from the key.
cRecurrence RecurrenceOf(const QString& file, qint32 eventId)
{
    return LoadItem<cRecurrence>(ItemRef{file, ItemTypeCode::None, eventId}, LoadKey::EventId);
}

} // namespace

void Apply(const QString& key, const QString& routineFile, const AmountChars& chars, PerformanceStrip& strip)
{
    const QString trimmed = key.trimmed();
    // A blank key has no first character, so it must leave before at(0).
    if (trimmed.isEmpty())
        return;
    const QChar letter = trimmed.at(0);
    // Readers take the id from the rest, so "R 17" and "R17" name one item.
    const qint32 id = trimmed.mid(1).trimmed().toInt();
    if (letter == QLatin1Char('A') || letter == QLatin1Char('T')) {
        Hide(strip);
        return;
    }
    if (letter == QLatin1Char('O')) {
        cOccurrence occurrence = LoadItem<cOccurrence>(routineFile, id);
        if (occurrence.Id <= 0 || !occurrence.PerformanceTrack) {
            Hide(strip);
            return;
        }
        // Must come before GoalAmount is written, which reads the goal from this occurrence.
        Occurrences::SetContributionGoal(occurrence);
        const cRecurrence recurrence = RecurrenceOf(routineFile, occurrence.EventId);
        const bool money = recurrence.NumberStyle == kCurrencyStyle;
        strip.EntryShown = true;
        strip.Question = recurrence.ContributionQuestion;
        strip.GoalAmount = AmountFormat::Text(occurrence.ContributionGoal, chars, money);
        strip.Actual = occurrence.ContributionMade ? AmountFormat::Text(occurrence.ActualContribution, chars, money)
                                                   : QStringLiteral("0");
        strip.Visible = strip.Enabled = true;
        return;
    }
    if (letter == QLatin1Char('R')) {
        const cRecurrence recurrence = RecurrenceOf(routineFile, id);
        if (recurrence.Id <= 0 || !recurrence.PerformanceTrack) {
            Hide(strip);
            return;
        }
        strip.Question = recurrence.ContributionQuestion;
        strip.GoalAmount = recurrence.IncreaseStyle != 0
                               ? QStringLiteral("?")
                               : AmountFormat::Text(recurrence.ContributionGoal, chars,
                                                    recurrence.NumberStyle == kCurrencyStyle);
        // Actual is not cleared here; it may keep an earlier occurrence's amount while the box is
        // not shown.
        strip.EntryShown = false;
        strip.Visible = strip.Enabled = true;
    }
}

} // namespace PerformanceStripRule
