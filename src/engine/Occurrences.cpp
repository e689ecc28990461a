#include "engine/Occurrences.h"

#include "engine/OccurrenceStore.h"
#include "engine/PatternWalk.h"
#include "items/ItemRef.h"
#include "items/cEvent.h"
#include "items/cExportLink.h"
#include "items/cOccurrence.h"
#include "items/cRecurrence.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/RowMap.h"
#include "schema/ItemTypes.h"
#include "services/Goal.h"
#include "services/cKVError.h"

#include <limits>
#include <optional>
#include <unordered_set>
#include <vector>

namespace {

const char* const kInitializeLabel = "frmRecurrence.InitializeOccurrences";

// The dates a walk from `from` to `to` stores only when free: those a row
// already stands for, read once before the walk instead of one check per
// date. The walk's own rows join them as they are stored. A read that fails
// is reported under the check's own label and leaves every date free, as a
// failing check of each date would.
class FreeDates {
public:
    FreeDates(OccurrenceStore& store, DayNumber from, DayNumber to)
    {
        Trap("cEvent - Load", [&] { m_standing = store.DatesStandingBetween(from, to); });
    }
    bool IsFree(DayNumber date) const { return !m_standing.count(date); }
    void Stored(DayNumber date) { m_standing.insert(date); }

private:
    std::unordered_set<DayNumber> m_standing;
};

// One store of one occurrence, reported under its label; the walk goes on.
// With `freeDates`, nothing when a row stands for the date already.
void storeOn(OccurrenceStore& store, DayNumber date, FreeDates* freeDates)
{
    Trap(kInitializeLabel, [&] {
        if (freeDates && !freeDates->IsFree(date))
            return;
        store.Add(date, false);
        if (freeDates)
            freeDates->Stored(date);
    });
}

// The last occurrence that the clearing deletion keeps; reported and empty
// when it cannot be read. The rows an update spares are not settled: the
// first date to store follows the rows that would have stayed without the
// sparing.
std::optional<DayNumber> lastSettled(const cRecurrence& rec)
{
    std::optional<DayNumber> last;
    Trap("cRecurrence - WhatIsDateOfLastTaskOccurrence",
         [&] { last = OccurrenceStore::LastOccurrenceDate(rec, true); });
    return last;
}

} // namespace

namespace Occurrences {

void Initialize(const cRecurrence& rec)
{
    if (!OccurrenceStore::HasOccurrenceTable(rec.FileName))
        return;
    Trap(kInitializeLabel, [&] {
        OccurrenceStore store(rec);
        // An archived task is history: it is walked like an appointment.
        if (rec.EventStyle == ItemTypeCode::Task && !store.Event().IsArchived) {
            CreateNextTask(rec, rec.Pattern.SDate - 1);
            return;
        }
        const RecurrencePattern& pattern = rec.Pattern;
        PatternWalk::Walk(pattern, pattern.SDate, ProgramState::current().TodayDate, PatternWalk::LastDayTextFor(pattern),
                          [&](DayNumber date) {
                              storeOn(store, date, nullptr);
                              return true;
                          });
    });
}

void InitializeOne(const cRecurrence& rec, DayNumber date, bool checkExistence)
{
    Trap(kInitializeLabel, [&] {
        OccurrenceStore store(rec);
        if (checkExistence && store.RowStandingFor(date) != 0)
            return;
        store.Add(date, false);
    });
}

void Update(const cRecurrence& rec, bool fromToday)
{
    if (!OccurrenceStore::HasOccurrenceTable(rec.FileName))
        return;
    // The label the error box has always shown for this update.
    Trap("cRecurrence.InitializeOccurrences", [&] {
        OccurrenceStore store(rec);
        OccurrenceStore::ClearUnsettled(rec, OccurrenceStore::Spare::StandingRows);
        DayNumber first = ProgramState::current().TodayDate;
        if (!fromToday) {
            // Reported there; storing from day 1 would refill the whole past.
            const std::optional<DayNumber> last = lastSettled(rec);
            if (!last)
                return;
            first = *last + 1;
        }
        // The walk counts its periods from SDate whatever the first date to
        // store, so they run as they did when the dates were first stored; it
        // seeks that date rather than stepping to it. The check keeps a
        // pattern date that a spared row, or a settled one moved back before
        // its pattern date, still holds from a second row.
        const DayNumber today = ProgramState::current().TodayDate;
        std::optional<FreeDates> freeDates;
        const RecurrencePattern& pattern = rec.Pattern;
        PatternWalk::WalkFrom(pattern, pattern.SDate, first, today, PatternWalk::LastDayTextFor(pattern),
                              [&](DayNumber date) {
                                  if (!freeDates)
                                      freeDates.emplace(store, date, today);
                                  storeOn(store, date, &*freeDates);
                                  return true;
                              });
    });
}

void UpdateTask(const cRecurrence& rec, bool fromToday)
{
    if (!OccurrenceStore::HasOccurrenceTable(rec.FileName))
        return;
    Trap("cRecurrence - UpdateTaskOccurrences", [&] {
        OccurrenceStore::ClearUnsettled(rec, OccurrenceStore::Spare::StandingRows);
        DayNumber after = ProgramState::current().TodayDate - 1;
        if (!fromToday) {
            const std::optional<DayNumber> last = lastSettled(rec);
            if (!last)
                return;
            after = *last;
        }
        CreateNextTask(rec, after);
    });
}

void RebuildAfterChange(const cRecurrence& rec)
{
    // A file without occurrences (an import file) has nothing to rebuild.
    if (!OccurrenceStore::HasOccurrenceTable(rec.FileName))
        return;
    // The stored event decides, not EventStyle; an event that cannot be
    // found keeps the default style of a task.
    const cEvent event = LoadItem<cEvent>(rec.FileName, rec.EventId);
    if (event.EventStyle == ItemTypeCode::Appointment)
        Update(rec, false);
    else
        UpdateTask(rec, false);
}

void Archive(const cRecurrence& rec)
{
    if (!OccurrenceStore::HasOccurrenceTable(rec.FileName))
        return;
    // Archiving keeps the finished history only: exceptions and deleted
    // occurrences ahead go with the rest.
    Trap("cRecurrence - Archive", [&] { OccurrenceStore::ClearUnsettled(rec, OccurrenceStore::Spare::Nothing); });
}

void RemoveAll(const cRecurrence& rec)
{
    db::Database d = db::Database::open(rec.FileName);
    // An import file keeps no occurrences.
    if (d.hasTable(QStringLiteral("Occurrences")))
        d.execute(QStringLiteral("DELETE FROM Occurrences WHERE EventId = ?"), {rec.EventId});
}

void Unarchive(const cRecurrence& rec)
{
    if (rec.EventStyle == ItemTypeCode::Appointment)
        Update(rec, true);
    else if (rec.EventStyle == ItemTypeCode::Task)
        UpdateTask(rec, true);
}

DayNumber LastDate(const cRecurrence& rec)
{
    DayNumber last = 0;
    Trap("cRecurrence - WhatIsDateOfLastTaskOccurrence",
         [&] { last = OccurrenceStore::LastOccurrenceDate(rec, false); });
    return last;
}

namespace {

// The catch-up of one appointment, with its event as the catch-up's query
// read it, or loaded by the store when that read failed (and reported there,
// when the appointment has a date to store, as the store's own load is).
void catchUpOne(const cRecurrence& rec, const std::optional<cEvent>& event, DayNumber lastLogin, DayNumber today,
                std::optional<bool> mayHaveLinks = std::nullopt)
{
    Trap("frmRecurrence.CreateOccurrencesSinceLastLogin", [&] {
        if (rec.EventStyle == ItemTypeCode::Task)
            return;
        // Opened at the first date to store: most appointments have none.
        std::optional<OccurrenceStore> store;
        std::optional<FreeDates> freeDates;
        // Seeks the day after the last login: the cost follows the days
        // missed, not the age of the appointment.
        const RecurrencePattern& pattern = rec.Pattern;
        PatternWalk::WalkFrom(pattern, pattern.SDate, lastLogin + 1, today, PatternWalk::LastDayTextFor(pattern),
                              [&](DayNumber date) {
                                  if (!store) {
                                      if (event)
                                          store.emplace(rec, *event, mayHaveLinks);
                                      else
                                          store.emplace(rec);
                                      freeDates.emplace(*store, date, today);
                                  }
                                  storeOn(*store, date, &*freeDates);
                                  return true;
                              });
    });
}

} // namespace

void CatchUp(db::Database& routine, DayNumber lastLogin, DayNumber today)
{
    const QString file = routine.path();
    // Exported predictions are few: read once, so no appointment looks up
    // its own. When they cannot be read, each appointment looks, and
    // reports the failure as its own.
    std::optional<QSet<QString>> linked;
    try {
        linked = OccurrenceStore::LinkedPredictionKeys(routine);
    } catch (const db::DbError&) {
    }
    // A batch of appointments at a time, in the order of their Ids: a
    // routine of many thousands holds the rows of one batch, not of all
    // of them, beside the pages the catch-up changes.
    constexpr int kBatch = 256;
    qint64 after = std::numeric_limits<qint64>::min();
    for (bool more = true; more;) {
        std::vector<cRecurrence> recurrences;
        std::vector<std::optional<cEvent>> events;
        recurrences.reserve(kBatch);
        events.reserve(kBatch);
        {
            // One pass over the batch's appointments with the first
            // Recurrences row of each (the row a load by EventId takes) and
            // the appointment's own row, which the store would otherwise
            // load one appointment at a time. A recurring appointment whose
            // row is missing has no pattern to catch up on; it is left out.
            // The rows are gathered before the engine writes, so the walk
            // never meets its own changes.
            const auto& columns = cRecurrence::Columns();
            const auto& eventColumns = cEvent::Columns();
            db::Query q(routine,
                        QStringLiteral("SELECT %1, %2, e.Id FROM Events e JOIN Recurrences r ON r.Id = (SELECT MIN(Id) "
                                       "FROM Recurrences WHERE EventId = e.Id) WHERE e.EventStyle = ? AND "
                                       "e.Status = ? AND e.IsArchived = 0 AND e.IsRecurrence <> 0 AND e.Id > ? "
                                       "ORDER BY e.Id LIMIT ?")
                            .arg(columns.selectList(QStringLiteral("r")),
                                 eventColumns.selectList(QStringLiteral("e"))),
                        {int(ItemTypeCode::Appointment), int(ItemStatus::Active), after, kBatch});
            const int eventFirst = columns.width();
            const int idColumn = eventFirst + eventColumns.width();
            while (q.next()) {
                after = q.toInt64(idColumn);
                cRecurrence& recurrence = recurrences.emplace_back();
                recurrence.SetDefaults();
                recurrence.FileName = file;
                recurrence.EventStyle = ItemTypeCode::Appointment;
                // A row that cannot be read is reported as its load would
                // be, and caught up with what was read.
                qint64 key = 0;
                Trap("cRecurrence - Load", [&] { columns.read(q, 0, recurrence, key); });
                recurrence.Id = int(key);
                std::optional<cEvent>& event = events.emplace_back(std::in_place);
                event->SetDefaults();
                event->FileName = file;
                try {
                    qint64 eventKey = 0;
                    eventColumns.read(q, eventFirst, *event, eventKey);
                    event->Id = int(eventKey);
                } catch (const db::DbError&) {
                    // The store loads it itself and reports the failure there.
                    event.reset();
                }
            }
        }
        more = recurrences.size() == size_t(kBatch);
        // Each appointment reports its own failures.
        for (size_t i = 0; i < recurrences.size(); ++i) {
            std::optional<bool> mayHaveLinks;
            if (linked && events[i])
                mayHaveLinks = linked->contains(cExportLink::PredictedOccurrenceKey(events[i]->Id).toLower());
            catchUpOne(recurrences[i], events[i], lastLogin, today, mayHaveLinks);
        }
    }
}

void CatchUpOne(const cRecurrence& rec, DayNumber lastLogin, DayNumber today)
{
    catchUpOne(rec, std::nullopt, lastLogin, today);
}

DayNumber NextTaskDate(const RecurrencePattern& pattern, DayNumber after)
{
    DayNumber found = -1;
    const bool ran = Trap("frmRecurrence.FindDateOfNextTaskOccurrence",
                          [&] { found = PatternWalk::NextDateAfter(pattern, after, ProgramState::MaxDate); });
    // A failed search must not be taken for a date.
    return ran ? found : -1;
}

void CreateNextTask(const cRecurrence& rec, DayNumber after)
{
    Trap(kInitializeLabel, [&] {
        DayNumber date = NextTaskDate(rec.Pattern, after);
        if (date == -1)
            return;
        OccurrenceStore store(rec);
        // A task has exactly one pending occurrence.
        if (store.HasPendingNextOccurrence())
            return;
        for (; date != -1; date = NextTaskDate(rec.Pattern, date)) {
            const int rowId = store.RowStandingFor(date);
            if (rowId == 0) {
                store.Add(date, true);
                return;
            }
            const cOccurrence row = LoadItem<cOccurrence>(rec.FileName, rowId);
            // A deleted occurrence keeps its date from returning, and a
            // settled one is done: the chain goes on past both.
            if (row.Id == rowId && !row.IsDeleted && row.Status == ItemStatus::Active) {
                store.MarkAsNext(rowId);
                return;
            }
        }
    });
}

} // namespace Occurrences
