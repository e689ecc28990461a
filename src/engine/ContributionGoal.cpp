// The contribution goal of an occurrence (ContributionGoal.h). Amounts are
// single precision; a sum or product is formed in double and stored as
// single.

#include "engine/ContributionGoal.h"

#include "items/ItemRef.h"
#include "items/cOccurrence.h"
#include "items/cRecurrence.h"
#include "platform/AppError.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "services/cKVError.h"

namespace Occurrences {

namespace {

// What the increase starts from, and how it grows.
enum IncreaseFrom : short { FromLastGoal = 1, FromLastActual = 2 };
enum IncreaseStyle : short { NoIncrease = 0, AddAmount = 1, AddProportion = 2 };

float amountOf(const db::Query& q, int column)
{
    // An amount that was never stored cannot be grown from.
    if (q.isNull(column))
        throw AppError(94, QStringLiteral("Invalid use of Null"));
    return float(q.toDouble(column));
}

} // namespace

void SetContributionGoal(cOccurrence& occurrence)
{
    Trap("cOccurrence - SetContributionGoal", [&] {
        db::Database d = db::Database::open(occurrence.FileName);
        // A recurrence that is not found keeps its defaults: goal 0, no increase.
        const cRecurrence recurrence = LoadItem<cRecurrence>(
            ItemRef{occurrence.FileName, ItemTypeCode::None, occurrence.EventId}, LoadKey::EventId);

        // The last row dated before this one: the latest ADate, then the
        // latest pattern date, then the latest Id. Every kind of row counts,
        // deleted and unscheduled ones too; a row on the same date does not.
        db::Query last(d,
                       QStringLiteral("SELECT ContributionGoal, ActualContribution, ContributionMade FROM Occurrences "
                                      "WHERE EventId = ? AND ADate < ? "
                                      "ORDER BY ADate DESC, OrigADate DESC, Id DESC LIMIT 1"),
                       {occurrence.EventId, occurrence.ADate});
        if (!last.next() || recurrence.IncreaseFrom == 0) {
            occurrence.ContributionGoal = recurrence.ContributionGoal;
            return;
        }

        float base = 0;
        if (recurrence.IncreaseFrom == FromLastActual) {
            const int made = last.column(QStringLiteral("ContributionMade"));
            base = !last.isNull(made) && last.toBool(made)
                ? amountOf(last, last.column(QStringLiteral("ActualContribution")))
                : amountOf(last, last.column(QStringLiteral("ContributionGoal")));
        } else if (recurrence.IncreaseFrom == FromLastGoal) {
            base = amountOf(last, last.column(QStringLiteral("ContributionGoal")));
        }

        float grown = 0;
        switch (recurrence.IncreaseStyle) {
        case NoIncrease:
            occurrence.ContributionGoal = recurrence.ContributionGoal;
            return;
        case AddAmount:
            grown = float(double(base) + double(recurrence.IncreaseRate));
            break;
        case AddProportion:
            // The rate is a factor: 0.1 adds a tenth of the base.
            grown = float(double(base) * double(recurrence.IncreaseRate) + double(base));
            break;
        default:
            return;  // an unknown style keeps the goal the caller set
        }
        // Both limits always apply, the lower one first: a maximum of 0
        // holds every positive goal to 0.
        if (grown < recurrence.MinContribution)
            grown = recurrence.MinContribution;
        if (grown > recurrence.MaxContribution)
            grown = recurrence.MaxContribution;
        occurrence.ContributionGoal = grown;
    });
}

} // namespace Occurrences
