// The patterns a window keeps read again in part after a write: whatever
// the write (an event added, removed, changed, its recurrence changed or
// moved, archived, its state changed, a rollback, another connection, a
// table emptied or changed, a long bulk write, another routine in between),
// what the keep hands out next equals a fresh read of the routine, texts
// included.

#include "PredictionFixture.h"

#include "engine/PredictionPatternKeep.h"
#include "engine/PredictionPatterns.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <numeric>

namespace {

using namespace predictiontest;

// Compares two reads of one routine file: through a keep that lives on from write to write, and
// from nothing. Both pass through Snapshot, so a single equality covers the patterns, their order,
// their texts and any failure. Kept, Fresh and Run each open the file for one call and hold no
// handle between calls.
class PredictionPatternKeepTest : public PredictionRoutine {
protected:
    // The patterns with the texts of every event handed out.
    static auto Snapshot(PredictionPatterns& patterns, db::Database& routine)
    {
        // With three events this becomes 0, 1, 2: every index is asked for, because the texts come
        // when an event is handed out.
        std::vector<size_t> all(patterns.Events().size());
        std::iota(all.begin(), all.end(), size_t(0));
        // The callback has nothing to do, as the loop below reads the texts from Events()
        // afterwards.
        patterns.WithTexts(routine, all, [](size_t) {});
        // The call inside decltype is not run; it names the type of one event's fields.
        std::vector<decltype(PatternFields(PredictedEvent{}))> fields;
        for (const PredictedEvent& e : patterns.Events())
            fields.push_back(PatternFields(e));
        // The failure is part of the compared value: where a row ends the fresh read, the keep
        // must report the same, besides the same events before it.
        return std::make_pair(fields, patterns.Failed());
    }

    // The keep comes in by reference, so what it learned in one call is still there in the next.
    auto Kept(PredictionPatternKeep& keep)
    {
        db::Database routine = db::Database::open(file);
        return Snapshot(keep.Patterns(routine, file), routine);
    }

    // Patterns takes no list of styles, so the two asked for here must be the ones a keep holds,
    // or the snapshots would differ without any write.
    auto Fresh()
    {
        db::Database routine = db::Database::open(file);
        PredictionPatterns patterns =
            PredictionPatterns::Read(routine, file, {ItemTypeCode::Task, ItemTypeCode::Appointment});
        return Snapshot(patterns, routine);
    }

    void Run(const char* sql, const QVariantList& params = {})
    {
        db::Database routine = db::Database::open(file);
        routine.execute(QString::fromLatin1(sql), params);
    }
};

TEST_F(PredictionPatternKeepTest, AfterAnyWriteTheKeptPatternsEqualAFreshRead)
{
    const DayNumber start = d(2025, 1, 1);
    const int daily = AddRecurring(ItemTypeCode::Task, everyNDays(start, 1));
    const int weekly = AddRecurring(ItemTypeCode::Appointment, predictiontest::weekly(start, 1, "MR"));
    const int monthly = AddRecurring(ItemTypeCode::Appointment, monthlyOnDays(start, 1, "01, 15"));
    const int yearly = AddRecurring(ItemTypeCode::Task, yearlyNth(start, 3, Second, Tue));
    // A second recurrence row is not the event's pattern until the first goes.
    {
        db::Database routine = db::Database::open(file);
        cRecurrence second = everyNDays(start, 5);
        second.EventId = weekly;
        cRecurrence::Columns().insert(routine, second);
    }
    // Looked up when a case runs, not beforehand, since earlier cases change which row has the
    // lowest Id. An event without rows gives 0, from the Null of MIN.
    const auto firstRecurrenceOf = [&](int event) {
        db::Database routine = db::Database::open(file);
        return routine.scalar(QStringLiteral("SELECT MIN(Id) FROM Recurrences WHERE EventId = ?"), {event}).toInt();
    };
    // Set by the first case and used by the one that removes the event, so the first must run
    // before it.
    int added = 0;
    // One keep serves all the cases: each starts from what the keep held after the case before,
    // which is what puts its partial reading to the test.
    PredictionPatternKeep keep;
    const QString other = QFileInfo(file).dir().filePath(QStringLiteral("Other.vtr"));

    struct Case {
        const char* name;
        std::function<void()> write;
    };
    // The order matters, as the writes add up in one file and several cases undo or build on an
    // earlier one. Example: monthly's recurrence was added before yearly's, so once moved it has
    // the lower Id and becomes yearly's pattern, while monthly is left with none.
    const Case cases[] = {
        {"an event added", [&] { added = AddRecurring(ItemTypeCode::Appointment, everyNDays(start, 3)); }},
        {"an event renamed", [&] { Run("UPDATE Events SET Event = 'Run', Notes = 'Far' WHERE Id = ?", {daily}); }},
        {"its pattern changed",
         [&] { Run("UPDATE Recurrences SET Every = 3, STime = 40 WHERE EventId = ?", {daily}); }},
        {"the first of two recurrences removed",
         [&] { Run("DELETE FROM Recurrences WHERE Id = ?", {firstRecurrenceOf(weekly)}); }},
        {"a recurrence moved to another event",
         [&] { Run("UPDATE Recurrences SET EventId = ? WHERE Id = ?", {yearly, firstRecurrenceOf(monthly)}); }},
        {"a recurrence of a lower Id given to an event",
         [&] {
             // An Id 1000 below the event's lowest makes the newest row its first recurrence, so
             // the pattern must change to every 2 days although the old row is untouched.
             Run("INSERT INTO Recurrences (Id, EventId, RecStyle, RecSubStyle, Every, SDate, ADateStyle) "
                 "VALUES (?, ?, 1, 1, 2, ?, 4)",
                 {firstRecurrenceOf(daily) - 1000, daily, start});
         }},
        {"archived", [&] { Run("UPDATE Events SET IsArchived = -1 WHERE Id = ?", {daily}); }},
        {"taken out of the archive", [&] { Run("UPDATE Events SET IsArchived = 0 WHERE Id = ?", {daily}); }},
        {"completed", [&] { Run("UPDATE Events SET Status = ? WHERE Id = ?", {ItemStatus::Completed, yearly}); }},
        {"active again", [&] { Run("UPDATE Events SET Status = ? WHERE Id = ?", {ItemStatus::Active, yearly}); }},
        {"a task made an appointment",
         [&] { Run("UPDATE Events SET EventStyle = ? WHERE Id = ?", {ItemTypeCode::Appointment, daily}); }},
        {"no longer recurring", [&] { Run("UPDATE Events SET IsRecurrence = 0 WHERE Id = ?", {weekly}); }},
        {"an event removed", [&] { Run("DELETE FROM Events WHERE Id = ?", {added}); }},
        {"a value the row maps refuse", [&] { Run("UPDATE Events SET PriorityId = 'high' WHERE Id = ?", {yearly}); }},
        {"and mended", [&] { Run("UPDATE Events SET PriorityId = 2 WHERE Id = ?", {yearly}); }},
        {"an Id that is no number", [&] { Run("UPDATE Recurrences SET EventId = 'x' WHERE EventId = ?", {daily}); }},
        {"a write undone after the keep read it",
         [&] {
             db::Database routine = db::Database::open(file);
             routine.beginTransaction();
             routine.execute(QStringLiteral("UPDATE Recurrences SET Every = 9 WHERE EventId = ?"), {yearly});
             routine.execute(QStringLiteral("UPDATE Events SET Event = 'Undone' WHERE Id = ?"), {yearly});
             // Asked between the writes and the rollback, so the keep has taken in this state
             // before it is undone; the check in the loop then wants the earlier pattern and text
             // back.
             EXPECT_EQ(Kept(keep), Fresh());
             routine.rollback();
         }},
        {"another connection's write",
         [&] {
             db::Database own = db::Database::open(file, db::Access::SharedPrivate);
             own.execute(QStringLiteral("UPDATE Recurrences SET Every = 4 WHERE EventId = ?"), {yearly});
             // Checked here with the second connection still open, and again by the loop once it
             // has closed.
             EXPECT_EQ(Kept(keep), Fresh()) << "while it is open";
         }},
        {"another routine in between",
         [&] {
             // A failed assertion leaves this lambda, not the test. QFile::copy does not
             // overwrite, so the case can run once per directory.
             ASSERT_TRUE(QFile::copy(file, other));
             {
                 db::Database routine = db::Database::open(other);
                 // The result is dropped: the call is there to turn the keep to another file
                 // before it is asked for the first one again.
                 keep.Patterns(routine, other);
             }
             // Written while the keep last served the other file, so the new name shows whether it
             // takes up the first file as it now is.
             Run("UPDATE Events SET Event = 'Back' WHERE Id = ?", {yearly});
         }},
        {"a write longer than the log",
         [&] {
             // Adds 70000 rows with the EventIds -1 to -70000, which belong to none of the events
             // added above.
             Run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 70000) "
                 "INSERT INTO Recurrences (EventId) SELECT -i FROM n");
             // The one change that matters stands between the bulk insert and the bulk delete, so
             // it must be seen with a long run of changes on either side.
             Run("UPDATE Recurrences SET Every = 6 WHERE EventId = ?", {yearly});
             Run("DELETE FROM Recurrences WHERE EventId < 0");
         }},
        {"a table changed", [&] { Run("ALTER TABLE Events ADD COLUMN Extra INTEGER"); }},
        {"every recurrence removed", [&] { Run("DELETE FROM Recurrences"); }},
    };
    // Fills the keep before the first write; if even this differs, the cases would prove nothing,
    // so the test stops.
    ASSERT_EQ(Kept(keep), Fresh());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.write();
        // An expectation rather than an assertion, so a case that fails is reported under its name
        // and the later ones still run.
        EXPECT_EQ(Kept(keep), Fresh());
    }
}

} // namespace
