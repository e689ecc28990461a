// The occurrence engine: the members of cRecurrence that keep a
// recurrence's stored occurrences in step with its pattern. Every one of
// them walks the pattern from SDate through the one pattern walk; they
// differ only in the horizon, the stop rule and what they do with a date:
//
//   InitializeOccurrences           horizon today   store every date
//   UpdateOccurrences               horizon today   store from the first date to store, if free
//   CreateOccurrencesSinceLastLogin horizon today   store after the last login, if free
//   FindDateOfNextTaskOccurrence    the end rule    stop at the first date after the given one
//
// Rows go in through OccurrenceStore, which holds the file open for the run.

#include "engine/OccurrenceStore.h"
#include "engine/PatternWalk.h"
#include "items/cEvent.h"
#include "items/cOccurrence.h"
#include "items/cRecurrence.h"
#include "schema/ItemTypes.h"
#include "services/cKVError.h"
#include "services/Goal.h"

namespace {

const char* const kInitializeLabel = "frmRecurrence.InitializeOccurrences";

} // namespace

void cRecurrence::InitializeOccurrences()
{
    if (!OccurrenceStore::HasOccurrenceTable(FileName))
        return;
    Trap(kInitializeLabel, [&] {
        OccurrenceStore store(*this);
        // An archived task is history: it is walked like an appointment.
        if (EventStyle == ItemTypeCode::Task && !store.Event().IsArchived) {
            CreateNextTaskOccurrence(SDate - 1);
            return;
        }
        PatternWalk::Walk(*this, SDate, Goal::TodayDate, PatternWalk::LastDayTextFor(*this), [&](DayNumber date) {
            StoreOccurrenceOn(store, date, false);
            return true;
        });
    });
}

void cRecurrence::InitializeOccurrence(DayNumber date, bool checkExistence)
{
    Trap(kInitializeLabel, [&] {
        OccurrenceStore store(*this);
        if (checkExistence && store.RowStandingFor(date) != 0)
            return;
        store.Add(date, false);
    });
}

void cRecurrence::StoreOccurrenceOn(OccurrenceStore& store, DayNumber date, bool checkExistence)
{
    // One report for a date that cannot be stored; the walk goes on.
    Trap(kInitializeLabel, [&] {
        if (checkExistence && store.RowStandingFor(date) != 0)
            return;
        store.Add(date, false);
    });
}

void cRecurrence::UpdateOccurrences(bool fromToday)
{
    if (!OccurrenceStore::HasOccurrenceTable(FileName))
        return;
    // The label the error box has always shown for this update.
    Trap("cRecurrence.InitializeOccurrences", [&] {
        OccurrenceStore store(*this);
        OccurrenceStore::ClearUnsettled(*this, OccurrenceStore::Spare::StandingRows);
        DayNumber first = Goal::TodayDate;
        if (!fromToday) {
            // Reported there; storing from day 1 would refill the whole past.
            const std::optional<DayNumber> last = LastSettledOccurrence();
            if (!last)
                return;
            first = *last + 1;
        }
        // The walk starts at SDate whatever the first date to store, so the
        // period counters run as they did when the dates were first stored.
        // The check keeps a pattern date that a spared row, or a settled one
        // moved back before its pattern date, still holds from a second row.
        PatternWalk::Walk(*this, SDate, Goal::TodayDate, PatternWalk::LastDayTextFor(*this), [&](DayNumber date) {
            if (date >= first)
                StoreOccurrenceOn(store, date, true);
            return true;
        });
    });
}

void cRecurrence::UpdateTaskOccurrences(bool fromToday)
{
    if (!OccurrenceStore::HasOccurrenceTable(FileName))
        return;
    Trap("cRecurrence - UpdateTaskOccurrences", [&] {
        OccurrenceStore::ClearUnsettled(*this, OccurrenceStore::Spare::StandingRows);
        DayNumber after = Goal::TodayDate - 1;
        if (!fromToday) {
            const std::optional<DayNumber> last = LastSettledOccurrence();
            if (!last)
                return;
            after = *last;
        }
        CreateNextTaskOccurrence(after);
    });
}

DayNumber cRecurrence::WhatIsDateOfLastOccurrence()
{
    DayNumber last = 0;
    Trap("cRecurrence - WhatIsDateOfLastTaskOccurrence",
         [&] { last = OccurrenceStore::LastOccurrenceDate(*this, false); });
    return last;
}

std::optional<DayNumber> cRecurrence::LastSettledOccurrence()
{
    // The rows an update spares are not settled: the first date to store
    // follows the rows that would have stayed without the sparing.
    std::optional<DayNumber> last;
    Trap("cRecurrence - WhatIsDateOfLastTaskOccurrence",
         [&] { last = OccurrenceStore::LastOccurrenceDate(*this, true); });
    return last;
}

void cRecurrence::CreateOccurrencesSinceLastLogin(DayNumber lastLoginDate)
{
    Trap("frmRecurrence.CreateOccurrencesSinceLastLogin", [&] {
        if (EventStyle == ItemTypeCode::Task)
            return;
        // Opened at the first date to store: most appointments have none.
        std::optional<OccurrenceStore> store;
        PatternWalk::Walk(*this, SDate, Goal::TodayDate, PatternWalk::LastDayTextFor(*this), [&](DayNumber date) {
            if (date > lastLoginDate) {
                if (!store)
                    store.emplace(*this);
                StoreOccurrenceOn(*store, date, true);
            }
            return true;
        });
    });
}

DayNumber cRecurrence::FindDateOfNextTaskOccurrence(DayNumber after)
{
    DayNumber found = -1;
    // Only a recurrence that never ends has a horizon; the others stop at
    // their end date however far it lies.
    const DayNumber horizon = NeverEnds() ? Goal::MaxDate : CalendarEndDate;
    const bool ran = Trap("frmRecurrence.FindDateOfNextTaskOccurrence", [&] {
        PatternWalk::Walk(*this, SDate, horizon, PatternWalk::LastDayTextFor(*this), [&](DayNumber date) {
            if (date <= after)
                return true;
            found = date;
            return false;
        });
    });
    // A failed search must not be taken for a date.
    return ran ? found : -1;
}

void cRecurrence::CreateNextTaskOccurrence(DayNumber after)
{
    Trap(kInitializeLabel, [&] {
        DayNumber date = FindDateOfNextTaskOccurrence(after);
        if (date == -1)
            return;
        OccurrenceStore store(*this);
        // A task has exactly one pending occurrence.
        if (store.HasPendingNextOccurrence())
            return;
        for (; date != -1; date = FindDateOfNextTaskOccurrence(date)) {
            const int rowId = store.RowStandingFor(date);
            if (rowId == 0) {
                store.Add(date, true);
                return;
            }
            cOccurrence row;
            row.SetDefaults();
            row.FileName = FileName;
            row.Id = rowId;
            row.Load();
            // A deleted occurrence keeps its date from returning, and a
            // settled one is done: the chain goes on past both.
            if (row.Id == rowId && !row.IsDeleted && row.Status == ItemStatus::Active) {
                store.MarkAsNext(rowId);
                return;
            }
        }
    });
}

void cRecurrence::RebuildOccurrencesAfterChange()
{
    // A file without occurrences (an import file) has nothing to rebuild.
    if (!OccurrenceStore::HasOccurrenceTable(FileName))
        return;
    // The stored event decides, not EventStyle; an event that cannot be
    // found keeps the default style of a task.
    cEvent event;
    event.SetDefaults();
    event.FileName = FileName;
    event.Id = EventId;
    event.Load();
    if (event.EventStyle == ItemTypeCode::Appointment)
        UpdateOccurrences(false);
    else
        UpdateTaskOccurrences(false);
}
