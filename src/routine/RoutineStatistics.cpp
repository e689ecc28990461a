/*
 * Turns the rows of a routine file into counts, and the counts into percentages. CountLogins and
 * CountPerformance each open the file for themselves and share no state, so either can run without
 * the other. The percentage functions work on the counts alone and touch no file. When one
 * objective is asked for, the parent links are loaded first and each candidate row is followed up
 * to its top before it is counted.
 */
#include "routine/RoutineStatistics.h"

#include "engine/OccurrenceCounts.h"
#include "items/ItemHierarchy.h"
#include "platform/AppError.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "routine/DailyChecklist.h"
#include "routine/SupportCountsOfOpening.h"
#include "schema/ItemTypes.h"
#include "services/Goal.h"

#include <QHash>
#include <QSet>
#include <limits>
#include <optional>

namespace RoutineStatistics {

namespace {

constexpr int kOverflow = 6;

// A plain cast would silently change a value that does not fit; 400 logins over one possible day
// make 40000 per cent, which is above 32767 and throws.
short checkedShort(qint64 value)
{
    if (value < std::numeric_limits<short>::min() || value > std::numeric_limits<short>::max())
        throw AppError(kOverflow, QStringLiteral("Overflow"));
    return short(value);
}

// Packs day and session into one number for the set in CountLogins: day 1000 and session 2 give
// 1000 * 256 + 2 = 256002. Only the low 8 bits of the session are kept, so keys are distinct for
// sessions 0 to 255.
qint64 sessionKey(int sessionId, DayNumber day)
{
    return (qint64(day) << 8) | (sessionId & 0xff);
}

// The objective above each goal and event, from their parent links held in
// memory, for the count of one objective's branch. A chain that breaks off
// at a goal answers -1, a loop 0: such items belong to no objective. The
// chains are followed by the items' own walk, which shows nothing here.
class Objectives {
public:
    // Reads both tables once, so that following a chain needs no further query. The links are
    // those of this moment; later changes to the tables are not seen.
    explicit Objectives(db::Database& d)
    {
        for (db::Query q(d, QStringLiteral("SELECT Id, ParentId FROM Goals")); q.next();)
            m_goalParent.insert(q.toInt(0), q.toInt(1));
        for (db::Query q(d, QStringLiteral("SELECT Id, ParentId, ParentType FROM Events")); q.next();)
            m_eventParent.insert(q.toInt(0), {q.toInt(1), short(q.toInt(2))});
    }

    qint32 ofGoal(int id) const
    {
        if (!m_goalParent.contains(id))
            return -1;
        return above(ItemTypeCode::Goal, id, {m_goalParent.value(id), ItemTypeCode::Goal});
    }

    qint32 ofEvent(int id) const
    {
        if (!m_eventParent.contains(id))
            return -1;
        return above(ItemTypeCode::Task, id, m_eventParent.value(id));
    }

private:
    qint32 above(short kind, int id, ItemHierarchy::Link link) const
    {
        const bool goal = kind == ItemTypeCode::Goal;
        // A goal without a parent is itself the objective, so there is nothing to walk.
        if (goal && link.ParentId <= 0)
            return id;
        // The walk is handed only the link above the item, so the item itself is entered in the
        // trail beforehand; otherwise it would be missing from the items already visited.
        EventWalks::Trail trail(nullptr);
        trail.Enter(goal ? EventWalks::RowKind::Goal : EventWalks::RowKind::Event, id);
        const ItemHierarchy::Ended top =
            ItemHierarchy::ObjectiveAbove(QString(), link, trail, [this](const ItemRef& at) { return linkOf(at); });
        switch (top.How) {
        case ItemHierarchy::End::Stopped:
            return top.At.Id;
        case ItemHierarchy::End::Loop:
            // 0 matches no request, because CountPerformance builds this class only for an
            // objective other than 0.
            return 0;
        case ItemHierarchy::End::MissingRow:
            if (ItemHierarchy::RowKindOf(top.At.Kind) == EventWalks::RowKind::Goal)
                return -1;
            // A chain that breaks off at a missing task or appointment is counted under
            // RoutineObjId, like the remaining ways a walk can end.
            [[fallthrough]];
        default:
            return RoutineObjId;
        }
    }

    // Answers the walk from the two maps; an empty result means that the tables held no such row.
    // The goal map stores bare Ids, so the parent's kind is added here, while an event's link
    // already carries its own.
    std::optional<ItemHierarchy::Link> linkOf(const ItemRef& at) const
    {
        if (ItemHierarchy::RowKindOf(at.Kind) == EventWalks::RowKind::Goal) {
            const auto it = m_goalParent.constFind(at.Id);
            if (it == m_goalParent.constEnd())
                return std::nullopt;
            return ItemHierarchy::Link{*it, ItemTypeCode::Goal};
        }
        const auto it = m_eventParent.constFind(at.Id);
        if (it == m_eventParent.constEnd())
            return std::nullopt;
        return *it;
    }

    QHash<int, int> m_goalParent;
    QHash<int, ItemHierarchy::Link> m_eventParent;
};

// A status other than these three is counted nowhere, so the three totals can be less than the
// number of rows read.
void countStatus(int status, qint32& active, qint32& completed, qint32& notCompleted)
{
    switch (status) {
    case ItemStatus::Active: ++active; break;
    case ItemStatus::Completed: ++completed; break;
    case ItemStatus::NotCompleted: ++notCompleted; break;
    default: break;
    }
}

} // namespace

LoginCounts CountLogins(const QString& theFile, DayNumber theToday)
{
    LoginCounts c;
    db::Database d = db::Database::open(theFile);
    db::Query rs(d, QStringLiteral("SELECT LoginDate FROM LogInfo ORDER BY Id"));
    // Without any login all counts stay 0, and the percentages made from them are 0 as well.
    if (!rs.next())
        return c;

    // The session tests of the checklist, asked once for all rows.
    QSet<qint64> performed;
    // Being a set, it holds a session once however many results were stored for it on that day.
    for (db::Query r(d, QStringLiteral("SELECT SessionId, PerformDate FROM DRResults")); r.next();)
        performed.insert(sessionKey(r.toInt(0), r.toInt(1)));
    const auto was = [&](int session, DayNumber day) { return performed.contains(sessionKey(session, day)); };

    // Must be taken while the query still stands on its first row, as the loop moves it on. A
    // first login on day 100 and today 109 give 10 days. The loop tests at its end because that
    // first row is already fetched and has to be counted too.
    c.PotentialLoginDays = theToday - rs.toInt(0) + 1;
    do {
        const DayNumber day = rs.toInt(0);
        ++c.ActualLoginDays;
        if (Days::IsWeekend(day)) {
            ++c.PotentialWeekendSessionDays;
            if (was(DailyChecklist::WeekendSession, day))
                ++c.ActualWeekendSessionDays;
        } else {
            // A weekday counts once here although it offers two sessions; AllIndicators doubles
            // it.
            ++c.PotentialAMPMSessionDays;
            if (was(DailyChecklist::AMSession, day))
                ++c.ActualAMSessionDays;
            if (was(DailyChecklist::PMSession, day))
                ++c.ActualPMSessionDays;
        }
    } while (rs.next());
    return c;
}

PerformanceCounts CountPerformance(const QString& theFile, DayNumber theToday, qint32 theObjectiveId)
{
    PerformanceCounts c;
    db::Database d = db::Database::open(theFile);
    std::optional<Objectives> objectives;
    // For the whole routine this stays empty: the parent tables are not read and both branch tests
    // below accept every row.
    if (theObjectiveId != 0)
        objectives.emplace(d);
    const auto inGoalBranch = [&](int id) { return !objectives || objectives->ofGoal(id) == theObjectiveId; };
    const auto inEventBranch = [&](int id) { return !objectives || objectives->ofEvent(id) == theObjectiveId; };

    // Active goals include archived ones.
    const DailyChecklist::ActualSupport actual = SupportCountsOfOpening::Of(d);
    for (db::Query q(d, QStringLiteral("SELECT Id, GoalSupport, EventSupport FROM Goals WHERE Status = ? ORDER BY Id"),
                     {int(ItemStatus::Active)});
         q.next();) {
        const int id = q.toInt(0);
        if (!inGoalBranch(id))
            continue;
        ++c.NumActiveGoals;
        // A null GoalSupport is taken as 2. Only goals already counted as active get here, so the
        // supported ones cannot outnumber them and Support stays within 100.
        if (DailyChecklist::IsSupported(actual, id, short(q.isNull(1) ? 2 : q.toInt(1)), short(q.toInt(2))))
            ++c.NumActiveGoalsSufficientlySupported;
    }

    // A goal is past when unarchived and due before today, or undated and
    // no longer active.
    for (db::Query q(d,
                     QStringLiteral("SELECT Id, Status FROM Goals WHERE IsArchived = 0 AND ((ADatePreset <> 0 AND "
                                    "ADate < ?) OR (ADatePreset = 0 AND Status <> 1)) ORDER BY Id"),
                     {theToday});
         q.next();) {
        if (inGoalBranch(q.toInt(0)))
            countStatus(q.toInt(1), c.PastNumGoalsActive, c.PastNumGoalsCompleted,
                        c.PastNumGoalsNotCompleted);
    }

    // A task or appointment is past by its stored date whatever its preset.
    for (db::Query q(d,
                     QStringLiteral("SELECT Id, Status FROM Events WHERE IsRecurrence = 0 AND IsArchived = 0 AND "
                                    "ADate < ? ORDER BY Id"),
                     {theToday});
         q.next();) {
        if (inEventBranch(q.toInt(0)))
            countStatus(q.toInt(1), c.PastNumEventsOccsActive, c.PastNumEventsOccsCompleted,
                        c.PastNumEventsOccsNotCompleted);
    }
    // Every occurrence before today is past, tombstones included.
    const OccurrenceCounts::ByStatus past = objectives ? OccurrenceCounts::Before(d, theToday, inEventBranch)
                                                       : OccurrenceCounts::Before(d, theToday);
    // Added to, not assigned: the fields already hold the tasks and appointments counted above,
    // whose query leaves out rows marked IsRecurrence.
    c.PastNumEventsOccsActive += qint32(past.Active);
    c.PastNumEventsOccsCompleted += qint32(past.Completed);
    c.PastNumEventsOccsNotCompleted += qint32(past.NotCompleted);
    return c;
}

short FlooredPercent(qint64 part, qint64 whole)
{
    // Also covers a first login later than today, which makes the possible days 0 or negative.
    if (whole <= 0)
        return 0;
    const qint64 scaled = part * 100;
    qint64 q = scaled / whole;
    // Division in C++ cuts towards zero, so a negative quotient with a remainder is one too high
    // for a floor: -1 of 3 gives -33 and becomes -34.
    if (scaled % whole != 0 && scaled < 0)
        --q;
    return checkedShort(q);
}

short RoundedPercent(qint64 part, qint64 whole)
{
    if (whole <= 0)
        return 0;
    const qint64 scaled = part * 100;
    qint64 q = scaled / whole;
    qint64 r = scaled % whole;
    // Brings the remainder into the range 0 to whole - 1 with q as the floor, so that the one
    // rounding test below serves both signs.
    if (r < 0) {
        --q;
        r += whole;
    }
    // Doubling the remainder compares it with one half without fractions. 2 of 3 is 66 remainder 2
    // and becomes 67; 1 of 8 is 12 remainder 4, a tie, and stays 12; 3 of 8 is 37 remainder 4 and
    // becomes 38.
    if (2 * r > whole || (2 * r == whole && q % 2 != 0))
        ++q;
    return checkedShort(q);
}

Indicators PerformanceIndicators(const PerformanceCounts& c)
{
    // Sums in 64 bits: the counts are 32-bit and cannot overflow them.
    Indicators i;
    i.Support = RoundedPercent(c.NumActiveGoalsSufficientlySupported, c.NumActiveGoals);
    // Past goals still active belong to the whole and so lower the result: 6 completed, 1 active
    // and 1 not completed give 6 of 8, or 75. Efficiency is built the same way.
    i.Success = RoundedPercent(c.PastNumGoalsCompleted,
                               qint64(c.PastNumGoalsActive) + c.PastNumGoalsCompleted + c.PastNumGoalsNotCompleted);
    i.Efficiency = RoundedPercent(c.PastNumEventsOccsCompleted, qint64(c.PastNumEventsOccsActive)
                                                                    + c.PastNumEventsOccsCompleted
                                                                    + c.PastNumEventsOccsNotCompleted);
    return i;
}

Indicators AllIndicators(const LoginCounts& l, const PerformanceCounts& c)
{
    // Sums in 64 bits: the counts are 32-bit and cannot overflow them.
    Indicators i = PerformanceIndicators(c);
    // Flooring keeps this below 100 while login rows are fewer than the possible days: 199 of 200
    // gives 99, where RoundedPercent would give 100.
    i.Motivation = FlooredPercent(l.ActualLoginDays, l.PotentialLoginDays);
    // The whole is the number of sessions the login days offered, one on a weekend day and two on
    // a weekday. With 5 weekdays and 2 weekend days that is 12; 4 morning, 3 evening and 2 weekend
    // sessions make 9, or 75 per cent.
    i.Focus = RoundedPercent(qint64(l.ActualAMSessionDays) + l.ActualPMSessionDays + l.ActualWeekendSessionDays,
                             qint64(l.PotentialWeekendSessionDays) + 2 * qint64(l.PotentialAMPMSessionDays));
    return i;
}

} // namespace RoutineStatistics
