/*
 * Builds the Occurrences rows of one recurrence, stores them, and deletes those that a rebuild or
 * archiving clears. An instance keeps one connection and one loaded event for a run; its Add and
 * MarkAsNext both end in TakeOverLinks, which wraps the actual write between reading export links
 * and deleting them. The static functions take what they need as arguments and do not touch that
 * state. Deleting and finding the last settled date share one SQL condition, so that what one
 * removes the other does not count.
 */
#include "engine/OccurrenceStore.h"

#include "engine/ContributionGoal.h"
#include "engine/PatternWalk.h"
#include "items/ItemRef.h"
#include "items/cExportLink.h"
#include "items/cOccurrence.h"
#include "items/cRecurrence.h"
#include "platform/db/Query.h"
#include "platform/db/RowMap.h"
#include "schema/ItemTypes.h"
#include "services/Goal.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace {

// Of the event's rows (the first parameter), those the clearing deletion
// removes: dated today or later, standing for a pattern date today or
// later, or still active.
const QString kOfEvent = QStringLiteral("EventId = ?");
// The parentheses matter: without them AND and NOT would bind to the first test alone, and rows of
// other events could match. With a null OrigADate and the other two tests false the result is
// null, so such a row is neither deleted nor matched by NOT.
const QString kUnsettled = QStringLiteral("(ADate >= ? OR OrigADate >= ? OR Status = ?)");

// The order follows the placeholders: the event for kOfEvent, then today twice and the active
// status for kUnsettled. Statements using both texts must keep them in that order.
QVariantList unsettledParams(const cRecurrence& rec)
{
    const DayNumber today = ProgramState::current().TodayDate;
    return {rec.EventId, today, today, int(ItemStatus::Active)};
}

QString whereUnsettled()
{
    return QStringLiteral(" WHERE ") + kOfEvent + QStringLiteral(" AND ") + kUnsettled;
}

constexpr short kExportTypes[] = {1, 2, 3};  // handheld, Outlook, ACT!

// The links recorded for the event's predicted occurrence on the date, in
// the order of kExportTypes.
std::vector<cExportLink> LinksFor(const QString& file, int eventId, DayNumber date)
{
    std::vector<cExportLink> found;
    for (const short type : kExportTypes) {
        cExportLink link;
        link.FileName = file;
        link.Clear();
        link.VantrelId = cExportLink::PredictedOccurrenceKey(eventId);
        link.ADate = date;
        link.ExportType = type;
        link.LoadFromVantrelIdAdate();
        // An Id of -1 after the load means that nothing was recorded for this target, so the
        // result holds at most one link per export type.
        if (link.Id != -1)
            found.push_back(link);
    }
    return found;
}

} // namespace


bool OccurrenceStore::HasOccurrenceTable(const QString& file)
{
    try {
        db::Database d = db::Database::open(file);
        return d.hasTable(QStringLiteral("Occurrences"));
    } catch (...) {
        return true;
    }
}

// Works in two steps: gather the rows that might be spared, then delete all unsettled rows except
// those whose OrigADate the pattern still yields. For a weekly pattern from day 93 with candidates
// on 107 and 109, the walk gives 93, 100 and 107, so the first row stays and the second goes.
void OccurrenceStore::ClearUnsettled(const cRecurrence& rec, Spare spare)
{
    db::Database d = db::Database::open(rec.FileName);
    QVariantList params = unsettledParams(rec);
    QStringList spared;
    if (spare == Spare::StandingRows) {
        std::vector<std::pair<int, DayNumber>> candidates;
        DayNumber latest = 0;
        {
            // The block ends the query before the deletion runs on the same connection. Rows
            // without an OrigADate cannot be matched to a pattern date, so they are not
            // candidates.
            db::Query q(d,
                        QStringLiteral("SELECT Id, OrigADate FROM Occurrences") + whereUnsettled()
                            + QStringLiteral(" AND (IsDeleted <> 0 OR IsException <> 0) AND OrigADate IS NOT NULL"),
                        params);
            while (q.next()) {
                candidates.emplace_back(q.toInt(0), q.toInt(1));
                latest = std::max(latest, DayNumber(q.toInt(1)));
            }
        }
        if (!candidates.empty()) {
            // The walk up to the latest candidate applies the end rule, so a
            // row past the new end is no longer held.
            std::unordered_set<DayNumber> patternDates;
            const RecurrencePattern& pattern = rec.Pattern;
            for (const DayNumber date : PatternWalk::Dates(pattern, pattern.SDate, latest, PatternWalk::LastDayTextFor(pattern)))
                patternDates.insert(date);
            for (const auto& [id, origADate] : candidates) {
                if (patternDates.count(origADate)) {
                    // Each placeholder is paired with one Id. The Ids go after the four parameters
                    // of the condition because NOT IN comes last in the statement; two spared rows
                    // make six parameters.
                    spared << QStringLiteral("?");
                    params << id;
                }
            }
        }
    }
    QString sql = QStringLiteral("DELETE FROM Occurrences") + whereUnsettled();
    if (!spared.isEmpty())
        sql += QStringLiteral(" AND Id NOT IN (%1)").arg(spared.join(QStringLiteral(", ")));
    d.execute(sql, params);
}

DayNumber OccurrenceStore::LastOccurrenceDate(const cRecurrence& rec, bool settledOnly)
{
    db::Database d = db::Database::open(rec.FileName);
    const QVariant last = settledOnly
        ? d.scalar(QStringLiteral("SELECT MAX(ADate) FROM Occurrences WHERE ") + kOfEvent + QStringLiteral(" AND NOT ")
                       + kUnsettled,
                   unsettledParams(rec))
        : d.scalar(QStringLiteral("SELECT MAX(ADate) FROM Occurrences WHERE EventId = ?"), {rec.EventId});
    // MAX over no rows is null. With SDate 200 the answer is then 199, so a caller that continues
    // on the following day starts at SDate itself.
    return last.isNull() ? rec.Pattern.SDate - 1 : DayNumber(last.toInt());
}

// The recurrence is held by reference and must outlive the store.
OccurrenceStore::OccurrenceStore(const cRecurrence& rec)
    : m_rec(rec)
    , m_db(db::Database::open(rec.FileName))
{
    // The event has to be loaded first, since lookForLinks builds its key from m_event.Id.
    LoadItem(ItemRef{rec.FileName, ItemTypeCode::None, rec.EventId}, m_event);
    lookForLinks();
}

OccurrenceStore::OccurrenceStore(const cRecurrence& rec, const cEvent& event, std::optional<bool> mayHaveLinks)
    : m_rec(rec)
    , m_db(db::Database::open(rec.FileName))
    , m_event(event)
{
    if (mayHaveLinks)
        m_mayHaveLinks = *mayHaveLinks;
    else
        lookForLinks();
}

// Collects every distinct VantrelId in the table. QSet compares exactly, so a caller must lower
// the case of the key it looks for as well.
QSet<QString> OccurrenceStore::LinkedPredictionKeys(db::Database& routine)
{
    QSet<QString> keys;
    for (db::Query q(routine, QStringLiteral("SELECT DISTINCT VantrelId FROM ExportLinks")); q.next();)
        keys.insert(q.text(0).toLower());
    return keys;
}

// The answer covers the event as a whole, not a date: when it is true, each row stored later still
// looks up the links of its own date.
void OccurrenceStore::lookForLinks()
{
    // Links are rare: one look tells whether any predicted occurrence of the
    // event was exported, so most rows need no lookup at all.
    m_mayHaveLinks = m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM ExportLinks WHERE VantrelId = ?"),
                                 {cExportLink::PredictedOccurrenceKey(m_event.Id)})
                         .toInt()
        > 0;
}

int OccurrenceStore::RowStandingFor(DayNumber date)
{
    cOccurrence probe;
    probe.FileName = m_rec.FileName;
    probe.EventId = m_rec.EventId;
    probe.ADate = date;
    // The found Id is read only after a positive answer; otherwise 0 stands for no row.
    return probe.OccAlreadyExists(true) ? probe.OccAlreadyExistsId : 0;
}

// Both ends are included. Deleted rows count too, so a deleted occurrence keeps its date from
// being filled again.
std::unordered_set<DayNumber> OccurrenceStore::DatesStandingBetween(DayNumber from, DayNumber to)
{
    std::unordered_set<DayNumber> dates;
    db::Query q(m_db,
                QStringLiteral("SELECT DISTINCT OrigADate FROM Occurrences WHERE EventId = ? AND OrigADate BETWEEN ? AND ?"),
                {m_rec.EventId, from, to});
    while (q.next())
        dates.insert(q.toInt(0));
    return dates;
}

bool OccurrenceStore::HasPendingNextOccurrence()
{
    // Through the event's rows (the unary + keeps the engine off the index
    // by status, which would read every active occurrence of the routine).
    return m_db
               .scalar(QStringLiteral("SELECT COUNT(*) FROM Occurrences WHERE EventId = ? AND IsNextTaskOccurrence <> 0 "
                                      "AND IsDeleted = 0 AND +Status = ?"),
                       {m_rec.EventId, int(ItemStatus::Active)})
               .toInt()
        > 0;
}

cOccurrence OccurrenceStore::Row(DayNumber date, bool nextTask) const
{
    cOccurrence o;
    o.SetDefaults();
    o.FileName = m_rec.FileName;
    o.Contents = m_event.Contents;
    o.ADate = date;
    // Both dates start out equal. Link lookups and DatesStandingBetween go by OrigADate, so it
    // must hold the pattern date.
    o.OrigADate = date;
    o.Status = ItemStatus::Active;
    o.STime = m_rec.STime;
    o.Duration = m_rec.Duration;
    o.EventId = m_rec.EventId;
    o.OccStyle = m_event.EventStyle;
    o.IsException = false;
    o.ItemColor = m_event.ItemColor;
    o.PriorityId = m_event.PriorityId;
    o.PerformanceTrack = m_rec.PerformanceTrack;
    o.ActualContribution = 0;
    o.ContributionMade = false;
    o.ContributionQuestion = m_rec.ContributionQuestion;
    o.ContributionGoal = m_rec.ContributionGoal;
    if (nextTask) {
        // The pending occurrence starts on its own date, the initial ones
        // carry today.
        o.SDate = date;
        o.IsNextTaskOccurrence = true;
    }
    return o;
}

// Does not check whether the date is already taken; callers do that first. The goal is set before
// the insert so that it is stored with the row.
void OccurrenceStore::Add(DayNumber date, bool nextTask)
{
    cOccurrence o = Row(date, nextTask);
    if (o.PerformanceTrack)
        Occurrences::SetContributionGoal(o);
    TakeOverLinks(
        o,
        [&](cOccurrence& row) {
            row.Id = int(cOccurrence::Columns().insert(m_db, row));
            return true;
        },
        m_mayHaveLinks);
}

void OccurrenceStore::MarkAsNext(int rowId)
{
    cOccurrence o;
    o.SetDefaults();
    o.FileName = m_rec.FileName;
    o.Id = rowId;
    // The stored row is loaded over the defaults so that the update writes its own values back. If
    // it is gone, nothing is written and the links stay.
    if (!cOccurrence::Columns().load(m_db, o, rowId))
        return;
    o.IsNextTaskOccurrence = true;
    if (o.PerformanceTrack)
        Occurrences::SetContributionGoal(o);
    TakeOverLinks(
        o,
        [&](cOccurrence& row) {
            cOccurrence::Columns().update(m_db, row, rowId);
            return true;
        },
        m_mayHaveLinks);
}

// Unlike Row, this needs no open store and leaves the priority at its default instead of taking
// the event's.
cOccurrence OccurrenceStore::PredictedRow(const cEvent& event, const cRecurrence& rec, DayNumber date)
{
    cOccurrence o;
    o.SetDefaults();
    o.FileName = rec.FileName;
    o.EventId = event.Id;
    o.OccStyle = event.EventStyle;
    o.Contents = event.Contents;
    o.ADate = date;
    o.OrigADate = date;
    o.STime = rec.STime;
    o.Duration = rec.Duration;
    o.ItemColor = event.ItemColor;
    o.PerformanceTrack = rec.PerformanceTrack;
    o.ContributionGoal = rec.ContributionGoal;
    o.ContributionQuestion = rec.ContributionQuestion;
    o.ContributionMade = false;
    o.ActualContribution = 0;
    o.Status = ItemStatus::Active;
    o.IsException = false;
    o.IsDeleted = false;
    o.IsNextTaskOccurrence = false;
    o.IsSDate = false;
    return o;
}

bool OccurrenceStore::TakeOverLinks(cOccurrence& row, const std::function<bool(cOccurrence&)>& store)
{
    // No event-wide answer is at hand here, so the links are always looked up.
    return TakeOverLinks(row, store, true);
}

bool OccurrenceStore::TakeOverLinks(cOccurrence& row, const std::function<bool(cOccurrence&)>& store, bool lookUp)
{
    std::vector<cExportLink> links;
    // Without a lookup the list stays empty, both loops do nothing and only the store step runs.
    if (lookUp)
        links = LinksFor(row.FileName, row.EventId, row.OrigADate);
    for (const cExportLink& link : links) {
        // A mark the row already carries stays.
        row.ExportedToPalm = row.ExportedToPalm || link.ExportType == 1;
        row.ExportedToOutlook = row.ExportedToOutlook || link.ExportType == 2;
        row.ExportedToAct = row.ExportedToAct || link.ExportType == 3;
    }
    // A false answer or an exception leaves before the deletion, so a link is removed only once
    // its mark is in a stored row.
    if (!store(row))
        return false;
    for (cExportLink link : links)
        link.Delete();
    return true;
}
