#pragma once
// The occurrence engine's hold on one recurrence's rows of Occurrences while
// it works on them. The file stays open from the first row to the last, so
// the nested openings of the rows' own operations share one connection; the
// event is loaded once. Every row the engine adds or makes the next task
// occurrence passes through here: built from the event and the recurrence,
// marked with the export links recorded for its date, and only then are
// those links removed. A date that gets no row keeps its links.
//
// Also here, for the engine's jobs and its archiving: the probe that tells
// a routine from a file without occurrences (an import file), and the
// clearing deletion of the rows that are not settled.

#include "items/cEvent.h"
#include "platform/db/Database.h"
#include "services/DayNumber.h"

#include <QSet>
#include <QString>
#include <functional>
#include <optional>
#include <unordered_set>

class cOccurrence;
class cRecurrence;

class OccurrenceStore {
public:
    // Whether the file has a table Occurrences (an import file has none).
    // Never throws: a file that cannot be read answers true, so that the
    // work on its occurrences meets the failure and reports it rather than
    // passing over it as if the file kept none.
    static bool HasOccurrenceTable(const QString& file);

    // Which rows the clearing deletion keeps although they are not settled.
    enum class Spare {
        Nothing,
        // Deleted and exception occurrences whose OrigADate is still a
        // pattern date of the recurrence within its end rule.
        StandingRows,
    };

    // Removes the event's rows dated today or later, standing for a pattern
    // date today or later, or still active, except those it spares. One
    // statement, so a failure changes nothing.
    static void ClearUnsettled(const cRecurrence& rec, Spare spare);

    // The latest ADate among the event's rows, or SDate - 1 when there is
    // none. With settledOnly, among the rows the clearing deletion never
    // removes (both dates before today, status not active). Throws.
    static DayNumber LastOccurrenceDate(const cRecurrence& rec, bool settledOnly);

    // The row that stands for the event's predicted occurrence on the date
    // before a command gives it its own values: active, on that pattern
    // date, with the event's text, kind and colour, the recurrence's start,
    // length and raw contribution goal, and the defaults' priority 5 and
    // dates of today. Nothing is read.
    static cOccurrence PredictedRow(const cEvent& event, const cRecurrence& rec, DayNumber date);

    // The one take-over of export links: the links recorded for the
    // predicted occurrence that the row stands for (its EventId and
    // OrigADate) set the row's exported-to mark of their targets before
    // `store` runs, and are deleted once `store` answers that the row was
    // stored. A row that is not stored leaves the links where they were.
    // Answers what `store` answers; a failing lookup passes to the caller.
    static bool TakeOverLinks(cOccurrence& row, const std::function<bool(cOccurrence&)>& store);

    // Opens the recurrence's file and loads its event (a missing event
    // beeps once and leaves its defaults).
    explicit OccurrenceStore(const cRecurrence& rec);
    // The same with the event as the caller read it, for a run over many
    // recurrences that reads their events in its own query; with
    // mayHaveLinks, also whether a predicted occurrence of the event was
    // exported, as the run read it for all of them.
    OccurrenceStore(const cRecurrence& rec, const cEvent& event, std::optional<bool> mayHaveLinks = std::nullopt);
    // The keys of the exported predicted occurrences of the routine, in
    // lower case (the column compares without regard to case), read once
    // for a run: an event whose key is not among them has no link to take
    // over.
    static QSet<QString> LinkedPredictionKeys(db::Database& routine);

    const cEvent& Event() const { return m_event; }

    // The first row by Id that stands for the pattern date, or 0.
    int RowStandingFor(DayNumber date);
    // The pattern dates from `from` to `to` that a row already stands for,
    // in one lookup of the index on the event and the pattern date: a walk
    // that would ask RowStandingFor date by date asks this once. Throws.
    std::unordered_set<DayNumber> DatesStandingBetween(DayNumber from, DayNumber to);

    // Whether the task has an active, undeleted next task occurrence.
    bool HasPendingNextOccurrence();

    // Adds the engine's row on the date: an initial occurrence, or with
    // nextTask the pending next task occurrence (its SDate the date).
    // Throws when the row cannot be stored; the links then stay.
    void Add(DayNumber date, bool nextTask);

    // Makes the row the next task occurrence: the flag and the export marks
    // of its pattern date are set, nothing else of it changes.
    void MarkAsNext(int rowId);

    // The row the engine stores on the date, before export marks and the
    // contribution goal.
    cOccurrence Row(DayNumber date, bool nextTask) const;

private:
    void lookForLinks();
    // lookUp false: the event is known to have no links.
    static bool TakeOverLinks(cOccurrence& row, const std::function<bool(cOccurrence&)>& store, bool lookUp);

    const cRecurrence& m_rec;
    db::Database m_db;
    cEvent m_event;
    bool m_mayHaveLinks = true;
};
