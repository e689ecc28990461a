// The patterns the prediction frame walks: read in one pass of a few
// columns, they hold what the row maps load for the same rows (Nulls, texts
// in number columns, fractions); a monthly schedule's
// days as a search for each day's two digits finds them; and a refresh reads
// them once for all its runs.

#include "PredictionFixture.h"

#include "engine/PredictionPatternKeep.h"
#include "engine/PredictionPatterns.h"
#include "engine/PredictionRefresh.h"
#include "items/ItemRef.h"
#include "items/cMonthly.h"
#include "platform/AppError.h"

#include <tuple>

namespace {

using namespace predictiontest;

// The event and its first recurrence as the row maps load them.
PredictedEvent LoadedByTheRowMaps(const QString& file, int eventId, short style)
{
    const cEvent event = LoadItem<cEvent>(ItemRef{file, style, eventId});
    cRecurrence recurrence;
    recurrence.SetDefaults();
    recurrence.FileName = file;
    recurrence.EventId = eventId;
    recurrence.LoadFromEventId();
    return PredictedEvent::Of(event, recurrence);
}

class PredictionPatternsTest : public PredictionRoutine {
protected:
    PredictionPatterns Read(std::vector<short> styles = {ItemTypeCode::Task, ItemTypeCode::Appointment})
    {
        db::Database routine = db::Database::open(file);
        return PredictionPatterns::Read(routine, file, styles);
    }

    void AddRecurrenceRow(int eventId, cRecurrence r)
    {
        db::Database routine = db::Database::open(file);
        r.EventId = eventId;
        cRecurrence::Columns().insert(routine, r);
    }
};

TEST_F(PredictionPatternsTest, HoldWhatTheRowMapsLoad)
{
    struct Case {
        const char* name;
        const char* update;  // of the event's first recurrence (r) or of the event (e)
    };
    const Case cases[] = {
        {"a plain row", ""},
        {"Nulls keep a new row's values",
         "UPDATE Recurrences SET STime = NULL, Duration = NULL, Every = NULL, MonthDOM = NULL, YearDOM = NULL, "
         "DoMon = NULL, SDate = NULL, ADate = NULL, NumOccurrences = NULL WHERE EventId = ?"},
        {"Nulls in the event", "UPDATE Events SET Event = NULL, Notes = NULL, ItemColor = NULL, PriorityId = NULL, "
                               "ParentId = NULL WHERE Id = ?"},
        {"numbers held as text", "UPDATE Recurrences SET Every = '2', YearDOM = '15', DoWed = '-1' WHERE EventId = ?"},
        {"fractions round", "UPDATE Recurrences SET Duration = 44.5, Every = 2.4, STime = 36.6 WHERE EventId = ?"},
        {"a number in a text column", "UPDATE Events SET Event = 125, Notes = 2.5 WHERE Id = ?"},
        {"weekdays", "UPDATE Recurrences SET RecStyle = 2, DoSun = -1, DoSat = 1, DoTue = 0 WHERE EventId = ?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cRecurrence r = monthlyOnDays(d(2024, 5, 3), 1, "01, 15, Last Day");
        r.Duration = 45;
        r.PerformanceTrack = true;
        const int id = AddRecurring(ItemTypeCode::Appointment, r, 0, 0);
        // A second recurrence row is not the event's pattern.
        AddRecurrenceRow(id, everyNDays(d(2020, 1, 1), 9));
        if (*c.update) {
            db::Database routine = db::Database::open(file);
            routine.execute(QString::fromLatin1(c.update), {id});
        }
        PredictionPatterns patterns = Read();
        EXPECT_NO_THROW(patterns.ThrowFailure());
        ASSERT_FALSE(patterns.Events().empty());
        // The texts come when the event is handed out.
        {
            db::Database routine = db::Database::open(file);
            int handed = 0;
            patterns.WithTexts(routine, {patterns.Events().size() - 1}, [&](size_t) { ++handed; });
            EXPECT_EQ(handed, 1);
        }
        const PredictedEvent& read = patterns.Events().back();
        EXPECT_EQ(PatternFields(read), PatternFields(LoadedByTheRowMaps(file, id, ItemTypeCode::Appointment)));
    }
}

// A value the row maps refuse ends the read with their failure (13, type
// mismatch); the rows before it are kept for the run to walk.
TEST_F(PredictionPatternsTest, AValueTheRowMapsRefuseEndsTheRead)
{
    const struct {
        const char* name;
        const char* update;
        int number;
    } cases[] = {
        {"text in a number column", "UPDATE Events SET PriorityId = 'high' WHERE Id = ?", 13},
        {"digits that are no number", "UPDATE Recurrences SET YearDOM = 'x1' WHERE EventId = ?", 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = AddRecurring(ItemTypeCode::Task, everyNDays(d(2025, 1, 1), 1));
        const int broken = AddRecurring(ItemTypeCode::Task, everyNDays(d(2025, 1, 1), 1));
        AddRecurring(ItemTypeCode::Task, everyNDays(d(2025, 1, 1), 1));
        {
            db::Database routine = db::Database::open(file);
            routine.execute(QString::fromLatin1(c.update), {broken});
        }
        const PredictionPatterns patterns = Read({ItemTypeCode::Task});
        ASSERT_FALSE(patterns.Events().empty());
        EXPECT_EQ(patterns.Events().back().Id, before);
        try {
            patterns.ThrowFailure();
            ADD_FAILURE() << "no failure";
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), c.number);
        }
        // Out of the next case's way.
        db::Database routine = db::Database::open(file);
        routine.execute(QStringLiteral("UPDATE Events SET IsArchived = -1"));
    }
}

// The days a monthly schedule names, against a search for each day's two
// digits and for the last-day text.
TEST(MonthlySchedule, DaysAreFoundAsASearchFindsThem)
{
    const QString lastDay = QStringLiteral("Last Day");
    const auto searched = [&](const QString& schedule) {
        std::array<bool, 32> days{};
        for (int day = 1; day <= 31; ++day)
            days[size_t(day - 1)] = schedule.contains(QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')));
        days[31] = schedule.contains(lastDay);
        return days;
    };
    const char* schedules[] = {
        "", "01", "01, 15, Last Day", "31", "32, 00, 99", "1, 2, 3", "011", "107", "0101", "30,31",
        "Last Day", "last day", "09 10", "x05y", "3", "١٢",  // Arabic-Indic digits name no day
    };
    QStringList all;
    for (const char* text : schedules)
        all << QString::fromUtf8(text);
    // Every day and the last day, as the picker writes them.
    std::array<bool, 32> everyDay;
    everyDay.fill(true);
    all << cMonthly::TextOf(everyDay, lastDay);
    for (const QString& schedule : all) {
        SCOPED_TRACE(schedule.toStdString());
        EXPECT_EQ(cMonthly::DaysOf(schedule, lastDay), searched(schedule));
    }
    EXPECT_FALSE(cMonthly::DaysOf(QStringLiteral("Last Day"), QString())[31]);
}

// A window's keep reads the patterns at its first refresh; after a change of
// a row only that event's pattern is read again: a moved recurrence and a
// renamed event (whose text a kept pattern read before) are seen at the
// next refresh without a whole read, a changed table with one; a refresh
// over another window reads nothing.
TEST_F(PredictionPatternsTest, AKeepReadsThePatternsAgainOnlyAfterTheRoutineChanged)
{
    const int weekly = AddRecurring(ItemTypeCode::Appointment, predictiontest::weekly(d(2025, 1, 1), 1, "R"));
    const DayNumber thursday = d(2025, 3, 13);
    PredictionPatternKeep keep;
    // The texts of each event handed out, by its Id.
    const auto predict = [&](DayNumber day) {
        const PredictionRefresh refresh(keep);
        std::map<int, QString> texts;
        PredictionRun run;
        run.EventStyles = {ItemTypeCode::Task, ItemTypeCode::Appointment};
        run.First = run.Last = day;
        PredictionFrame::Run(run, [&](const PredictedEvent& e, DayNumber) { texts[e.Id] = e.Contents; });
        return texts;
    };
    const auto change = [&](const char* sql) {
        db::Database routine = db::Database::open(file);
        routine.execute(QString::fromLatin1(sql), {weekly});
    };
    const int reads = PredictionPatterns::ReadCount();
    const QString text = predict(thursday).at(weekly);
    EXPECT_FALSE(text.isEmpty());
    EXPECT_TRUE(predict(thursday + 1).empty());
    EXPECT_EQ(PredictionPatterns::ReadCount(), reads + 1);

    change("UPDATE Recurrences SET DoThu = 0, DoFri = -1 WHERE EventId = ?");
    EXPECT_TRUE(predict(thursday).empty());
    EXPECT_EQ(predict(thursday + 1).at(weekly), text);

    change("UPDATE Events SET Event = 'Renamed' WHERE Id = ?");
    EXPECT_EQ(predict(thursday + 1).at(weekly), QStringLiteral("Renamed"));
    EXPECT_EQ(PredictionPatterns::ReadCount(), reads + 1);

    {
        db::Database routine = db::Database::open(file);
        routine.execute(QStringLiteral("ALTER TABLE Recurrences RENAME TO Gone"));
    }
    bool ran = true;
    {
        const PredictionRefresh refresh(keep);
        Predict(thursday + 1, thursday + 1, {}, {ItemTypeCode::Appointment}, &ran);
    }
    EXPECT_FALSE(ran) << "the patterns are read again, and the read fails";
    EXPECT_EQ(Reports(QStringLiteral("frmCalendar - PredictWeekViewTaskRecurrences")), 1);
}

// Within a refresh the patterns are read once: a change made meanwhile is
// not seen until the refresh ends; a refresh inside it changes nothing.
TEST_F(PredictionPatternsTest, ARefreshReadsThePatternsOnce)
{
    const int daily = AddRecurring(ItemTypeCode::Task, everyNDays(d(2025, 1, 1), 1));
    const int weekly = AddRecurring(ItemTypeCode::Appointment, predictiontest::weekly(d(2025, 1, 1), 1, "R"));
    const DayNumber thursday = d(2025, 3, 13);
    const auto dropPatterns = [&] {
        db::Database routine = db::Database::open(file);
        routine.execute(QStringLiteral("DELETE FROM Recurrences"));
    };
    {
        const PredictionRefresh refresh;
        EXPECT_EQ(Predict(thursday, thursday, {}, {ItemTypeCode::Appointment}).count(weekly), 1u);
        dropPatterns();
        {
            const PredictionRefresh inner;
            const Predicted both = Predict(thursday, thursday);
            EXPECT_EQ(both.count(daily), 1u);
            EXPECT_EQ(both.count(weekly), 1u);
        }
        EXPECT_EQ(Predict(thursday, thursday, {}, {ItemTypeCode::Task}).count(daily), 1u);
    }
    EXPECT_TRUE(Predict(thursday, thursday).empty());
}

} // namespace
