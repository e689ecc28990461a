// The busy days of the month calendar on one small routine (today
// Wednesday 12 March 2025): a table of months and stored and recurring
// items against the colours the answer leaves on each day, and a failure
// in the middle of an answer.

#include "engine/PredictionFixture.h"
#include "engine/Occurrences.h"

#include "calendar/BusyDays.h"
#include "testsupport/RoutineBuilder.h"

#include <functional>

namespace {

using namespace predictiontest;

// The recording month gives this for a day nobody has set, and Marks takes the same value as the
// plain colour of a weekday, so both must go on using one constant.
constexpr qint32 kNormal = 0x00FFFFFF;
// Handed to the answer and used again by Marks to recognise what the answer set. Marks tells busy
// from past due only while the two colours differ from each other and from the plain and weekend
// ones.
const BusyDays::Colours kColours;  // the window's two colours

// The month calendar as the answer sees it, recording every read and set.
class RecordingMonth : public DayColorTarget {
public:
    // Counts as a read like DayColor does, so a test can prove that an answer left without looking
    // at the month at all.
    qint32 NormalDayColor() const override
    {
        ++reads;
        return kNormal;
    }
    // A day without an entry answers the normal colour, as a real month would, but it stays absent
    // from the map. Marks needs that difference to find days the answer never set.
    qint32 DayColor(int dayOfMonth) const override
    {
        ++reads;
        const auto it = colours.find(dayOfMonth);
        return it == colours.end() ? kNormal : it->second;
    }
    // The last colour set for a day wins, and sets are not counted among the reads.
    void SetDayColor(int dayOfMonth, qint32 colour) override { colours[dayOfMonth] = colour; }

    // The days whose colour differs from a plain month's, in runs: "p10 b12-31";
    // "untouched" when no day was set. A day the reset missed reads "-N".
    QString Marks(int year, int month) const
    {
        // Kept apart from the empty string: a month that was reset and holds no items gives "",
        // because each day was set to its plain colour.
        if (colours.empty())
            return QStringLiteral("untouched");
        const DayNumber first = Days::Make(year, month, 1);
        QStringList runs;
        // A null mark means that no run is open. It is also the mark of a plain day, so plain days
        // never start a run.
        QChar runMark;
        int runStart = 0;
        int runEnd = 0;
        // Writes the open run, if there is one, and forgets it. A run of one day reads "p10", a
        // longer one "b15-16". Calling it with no run open does nothing, so the loop and the end
        // of the method can call it freely.
        const auto close = [&] {
            if (runMark.isNull())
                return;
            runs << (runStart == runEnd ? QStringLiteral("%1%2").arg(runMark).arg(runStart)
                                        : QStringLiteral("%1%2-%3").arg(runMark).arg(runStart).arg(runEnd));
            runMark = QChar();
        };
        for (DayNumber date = first; date <= Days::LastOfMonth(first); ++date) {
            const int day = Days::DayOfMonth(date);
            const int weekday = Days::Weekday(date);
            // What a day without items should look like after the reset. A weekday left in the
            // weekend colour, or a weekend day left in the normal one, therefore gets the mark
            // "?".
            const qint32 plain = weekday == Days::Sunday || weekday == Days::Saturday ? BusyDays::kWeekendColour
                                                                                      : kNormal;
            const auto it = colours.find(day);
            QChar mark;
            if (it == colours.end())
                mark = QLatin1Char('-');
            else if (it->second == kColours.EventExists)
                mark = QLatin1Char('b');
            else if (it->second == kColours.PastDue)
                mark = QLatin1Char('p');
            else if (it->second != plain)
                mark = QLatin1Char('?');
            // With the 15th and 16th busy: day 15 opens a run, day 16 has the same mark and
            // follows runEnd, so the run grows, and day 17 with its null mark closes it as
            // "b15-16".
            if (mark != runMark || day != runEnd + 1)
                close();
            if (mark.isNull())
                continue;
            if (runMark.isNull()) {
                runMark = mark;
                runStart = day;
            }
            runEnd = day;
        }
        // A run that reaches the last day, such as "b12-31", has no later day to close it in the
        // loop.
        close();
        return runs.join(QLatin1Char(' '));
    }

    // Keyed by day of the month alone, so one instance can record one month only.
    std::map<int, qint32> colours;
    // Mutable because the two colour getters that count are const in the interface.
    mutable int reads = 0;
};

// Each test writes items into the routine's file, asks Answer for a month and compares the compact
// text from Marks. The preferences that decide whether and what the answer colours live in the one
// shared cRoutine, so they are kept on the way in and put back on the way out.
class BusyDaysTest : public PredictionRoutine {
protected:
    void SetUp() override
    {
        PredictionRoutine::SetUp();
        cRoutine& routine = cRoutine::instance();
        m_busy = routine.ShowBusyDays;
        m_routineColumn = routine.CalendarShowRoutineCol;
        // Both preferences are on by default for the tests. A case that wants something else
        // changes them in its own build step.
        routine.ShowBusyDays = true;
        routine.CalendarShowRoutineCol = true;
    }
    void TearDown() override
    {
        cRoutine::instance().ShowBusyDays = m_busy;
        cRoutine::instance().CalendarShowRoutineCol = m_routineColumn;
        PredictionRoutine::TearDown();
    }

    // A task or appointment that does not recur.
    int AddItem(DayNumber date, short status = ItemStatus::Active, short style = ItemTypeCode::Task,
                int parentId = 0, short parentType = ItemTypeCode::None, short preset = DatePreset::Custom,
                bool archived = false)
    {
        // Parent id 0 with type None hangs the item directly under the routine. The preset goes in
        // beside the date because an item with the preset None counts as having no due date,
        // whatever date is stored.
        return RoutineBuilder::AddEvent(file, {.style = style, .text = QStringLiteral("Item"), .parentId = parentId,
                                               .parentType = parentType, .due = date, .preset = preset,
                                               .status = status, .archived = archived, .recurring = false});
    }
    // A recurring appointment whose pattern starts long after the months
    // asked: it only carries stored occurrences.
    int AddCarrier(int parentId = 0, short parentType = ItemTypeCode::None, bool archived = false)
    {
        // Daily from 1 January 2030, so for a month of 2025 the pattern predicts nothing and any
        // mark comes from the rows a test adds to this event.
        const int id = AddRecurring(ItemTypeCode::Appointment, everyNDays(d(2030, 1, 1), 1), parentId, parentType);
        SetEvent(id, QStringLiteral("IsArchived"), yesNo(archived));
        return id;
    }
    void SetEvent(int id, const QString& column, const QVariant& value)
    {
        // The column name is put into the SQL text because a placeholder can stand for a value but
        // not for a name. The value and the id are bound.
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("UPDATE Events SET %1 = ? WHERE Id = ?").arg(column), {value, id});
    }

    // A fresh copy of the routine, the preferences of SetUp, no boxes.
    void Fresh()
    {
        // The old file has to go first, since QFile::copy does not overwrite an existing one.
        ASSERT_TRUE(QFile::remove(file));
        ASSERT_TRUE(QFile::copy(templatePath(), file));
        // The file copy does not undo what a previous case changed in the cRoutine instance, such
        // as the case that turns the busy days off.
        cRoutine::instance().ShowBusyDays = true;
        cRoutine::instance().CalendarShowRoutineCol = true;
        messages.clear();
    }

    // Asks with a new recording month each time, so "untouched" speaks of this answer alone. ran
    // receives what LoadDayInfo returned, which is false when the answer failed on the way.
    QString Answer(int year, int month, bool filter, bool* ran = nullptr)
    {
        RecordingMonth days;
        // LoadDayInfo takes the month before the year, the reverse of this helper and of Marks.
        // Both are plain integers, so the compiler would not notice a swap.
        const bool reachedEnd = BusyDays::LoadDayInfo(days, month, year, filter, kColours);
        if (ran)
            *ran = reachedEnd;
        // Kept in the fixture because the recording month ends with this call.
        lastReads = days.reads;
        return days.Marks(year, month);
    }

    int lastReads = 0;

private:
    bool m_busy = true;
    bool m_routineColumn = true;
};

DayNumber m(int day) { return d(2025, 3, day); }

TEST_F(BusyDaysTest, TheColoursOfEachMonthForItsItems)
{
    // expected is the text of Marks: "" for a month reset to its plain colours, "untouched" for
    // one in which no day was set.
    struct Case {
        const char* name;
        int year = 2025;
        int month = 3;
        DayNumber today = kToday;
        bool filter = false;
        std::function<void()> build;
        const char* expected;
    };
    // Shared by the two filter cases, so the same items are asked for with the filter off and on.
    // With it on, the shown objective counts through a goal and through a task of that goal (18th
    // and 19th), while items directly under the routine drop out although its calendar column is
    // switched on.
    const auto underObjectives = [&] {
        const int hidden = RoutineBuilder::AddObjective(file, Objective(false));
        const int shown = RoutineBuilder::AddObjective(file, Objective(true));
        AddItem(m(17), ItemStatus::Active, ItemTypeCode::Task, hidden, ItemTypeCode::Objective);
        // Under a goal of the shown objective, and under a task of it.
        db::Database db = db::Database::open(file);
        const int goal = int(db.append(QStringLiteral("Goals"), {QStringLiteral("Title"), QStringLiteral("ParentId")},
                                       {QStringLiteral("Goal"), shown}));
        const int parent = AddItem(m(18), ItemStatus::Active, ItemTypeCode::Task, goal, ItemTypeCode::Goal);
        AddItem(m(19), ItemStatus::Active, ItemTypeCode::Appointment, parent, ItemTypeCode::Task);
        AddItem(m(20));  // under the routine
        AddRow(AddCarrier(hidden, ItemTypeCode::Objective), active(m(24)));
        AddRow(AddCarrier(shown, ItemTypeCode::Objective), active(m(25)));
        AddRow(AddCarrier(), active(m(26)));
        // With the filter off the 27th is busy through the hidden objective's Thursday task as
        // well. With the filter on the day stays plain, because a row without its event leads to
        // no objective.
        AddRow(987654, active(m(27)));  // its event is gone
        // The three patterns give, from today on, Thursdays 13, 20 and 27 for the hidden
        // objective, Fridays 14, 21 and 28 for the shown one, and Sundays 16, 23 and 30 for the
        // routine. That leaves Saturdays 15, 22 and 29 plain even with the filter off.
        AddRecurring(ItemTypeCode::Task, weekly(d(2025, 1, 1), 1, "R"), hidden, ItemTypeCode::Objective);
        AddRecurring(ItemTypeCode::Appointment, weekly(d(2025, 1, 1), 1, "F"), shown, ItemTypeCode::Objective);
        AddRecurring(ItemTypeCode::Task, weekly(d(2025, 1, 1), 1, "S"));
    };
    const Case cases[] = {
        {"busy days off", 2025, 3, kToday, false,
         [&] {
             // A stored item and a daily pattern are both there to be coloured, so "untouched" can
             // only come from the preference.
             cRoutine::instance().ShowBusyDays = false;
             AddItem(m(5));
             AddRecurring(ItemTypeCode::Task, everyNDays(d(2025, 1, 1), 1));
         },
         "untouched"},
        {"an empty month: weekends grey, the other days plain", 2025, 3, kToday, false, [] {}, ""},
        {"an item on a Saturday and one on a Sunday", 2025, 3, kToday, false,
         [&] {
             AddItem(m(15));
             AddItem(m(16), ItemStatus::Completed, ItemTypeCode::Appointment);
         },
         "b15-16"},
        {"past due: an active task, then a completed occurrence on its day", 2025, 3, kToday, false,
         [&] {
             // The two past due cases are mirror images: the completed item comes from the
             // occurrences here and from the events in the next case. Past due must win over busy
             // whichever pass meets the day first.
             AddItem(m(10));
             AddRow(AddCarrier(), completed(m(10)));
         },
         "p10"},
        {"past due: a completed task, then an active occurrence on its day", 2025, 3, kToday, false,
         [&] {
             AddItem(m(10), ItemStatus::Completed);
             AddRow(AddCarrier(), active(m(10)));
         },
         "p10"},
        {"past due within a pass, the active row first or second", 2025, 3, kToday, false,
         [&] {
             // The 3rd has the active item first and the 4th has it last, both among the events.
             // The 5th repeats the second order among the occurrences. All three days must read
             // past due, which joins them into one run.
             AddItem(m(3));
             AddItem(m(3), ItemStatus::NotCompleted);
             AddItem(m(4), ItemStatus::Completed);
             AddItem(m(4));
             const int carrier = AddCarrier();
             AddRow(carrier, completed(m(5)));
             AddRow(carrier, active(m(5)));
         },
         "p3-5"},
        {"before today: completed and not completed items are busy; today's active one too", 2025, 3, kToday,
         false,
         [&] {
             AddItem(m(5), ItemStatus::Completed);
             AddItem(m(6), ItemStatus::NotCompleted, ItemTypeCode::Appointment);
             AddRow(AddCarrier(), notCompleted(m(7)));
             // Today is the boundary: an active item is past due only on a day before today, so
             // this one is merely busy.
             AddItem(m(12));
         },
         "b5-7 b12"},
        {"no due date, archived, recurring, a tombstone, outside the month: nothing", 2025, 3, kToday, false,
         [&] {
             AddItem(m(17), ItemStatus::Active, ItemTypeCode::Task, 0, ItemTypeCode::None, DatePreset::None);
             AddItem(m(18), ItemStatus::Active, ItemTypeCode::Task, 0, ItemTypeCode::None, DatePreset::Custom, true);
             // Flagged as recurring but without a pattern or occurrences. Its own stored date must
             // not be used, because a recurring event is coloured through its occurrences and
             // predictions.
             SetEvent(AddItem(m(19)), QStringLiteral("IsRecurrence"), -1);
             AddRow(AddCarrier(), tombstone(m(20)));
             // The neighbours on either side of March, to catch a range that is one day too wide.
             AddItem(d(2025, 2, 28));
             AddItem(d(2025, 4, 1));
             AddRow(AddCarrier(), active(d(2025, 4, 1)));
         },
         ""},
        {"an occurrence of an archived event", 2025, 3, kToday, false,
         [&] { AddRow(AddCarrier(0, 0, true), active(m(21))); }, "b21"},
        {"the filter off: every item, whatever its objective", 2025, 3, kToday, false, underObjectives,
         "b13-14 b16-21 b23-28 b30"},
        {"the filter on: only items under objectives shown in the calendar", 2025, 3, kToday, true,
         underObjectives, "b14 b18-19 b21 b25 b28"},
        {"a month ended yesterday: nothing predicted", 2025, 3, d(2025, 4, 1), false,
         [&] { AddRecurring(ItemTypeCode::Task, everyNDays(d(2025, 1, 1), 1)); }, ""},
        {"a month ending today: today marked", 2025, 3, m(31), false,
         [&] { AddRecurring(ItemTypeCode::Task, everyNDays(d(2025, 1, 1), 1)); }, "b31"},
        {"today's month: marks from today on", 2025, 3, kToday, false,
         [&] { AddRecurring(ItemTypeCode::Appointment, everyNDays(d(2025, 1, 1), 1)); }, "b12-31"},
        {"a month wholly ahead: the whole month", 2025, 4, kToday, false,
         [&] { AddRecurring(ItemTypeCode::Appointment, weekly(d(2025, 1, 1), 1, "MR")); },
         "b3 b7 b10 b14 b17 b21 b24 b28"},
        {"a recurring task's pending occurrence by the stored pass, later dates predicted", 2025, 3, kToday, false,
         [&] {
             const int id = AddEvent(ItemTypeCode::Task);
             cRecurrence r = weekly(m(10), 1, "M");
             r.FileName = file;
             r.EventId = id;
             r.EventStyle = ItemTypeCode::Task;
             // Monday the 10th lies before today and is stored as pending, so it reads past due.
             // The 17th, 24th and 31st are predicted from the pattern.
             r.AddToDatabase(Occurrences::Initialize);  // its pending occurrence on Monday the 10th
         },
         "p10 b17 b24 b31"},
        {"a moved occurrence colours its new day, its pattern date is held", 2025, 3, kToday, false,
         [&] {
             const int id = AddRecurring(ItemTypeCode::Appointment, weekly(d(2025, 1, 1), 1, "T"));
             // From today on the pattern falls on the 18th and the 25th. The first is moved to the
             // 20th and the second is held by a tombstone, so only the 20th is left.
             AddRow(id, exceptionOn(m(18), m(20)));
             AddRow(id, tombstone(m(25)));
         },
         "b20"},
        {"fortnightly on Mondays since January 2020", 2025, 4, kToday, false,
         [&] { AddRecurring(ItemTypeCode::Task, weekly(d(2020, 1, 6), 2, "M")); }, "b7 b21"},
        {"yearly on the second Tuesday of April", 2025, 4, kToday, false,
         [&] {
             // A calendar date years away from the month asked for. The answer must go by its own
             // year and month and still find 8 April 2025.
             ProgramState::current().CalendarCurrentDate = d(2031, 11, 30);
             AddRecurring(ItemTypeCode::Appointment, yearlyNth(d(2019, 1, 1), 4, Second, Tue));
         },
         "b8"},
        {"a recurring event without its Recurrences row", 2025, 3, kToday, false,
         [&] { AddEvent(ItemTypeCode::Task); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: build comes after the fresh copy and after today is set, so a case
        // can override either the preferences or the program state.
        Fresh();
        ProgramState::current().TodayDate = c.today;
        c.build();
        bool ran = false;
        EXPECT_EQ(Answer(c.year, c.month, c.filter, &ran).toStdString(), c.expected);
        EXPECT_TRUE(ran);
        if (!cRoutine::instance().ShowBusyDays) {
            // "untouched" proves only that nothing was set. The count shows that the answer did
            // not read the month either.
            EXPECT_EQ(lastReads, 0);
        }
        EXPECT_EQ(messages.count(), 0);
    }
}

TEST_F(BusyDaysTest, AFailureShowsOneBoxAndKeepsTheColoursSetSoFar)
{
    // One past due day, one busy day, and a daily pattern that would colour the 12th to the 31st
    // if it were reached.
    AddItem(m(10));
    AddItem(m(20));
    AddRecurring(ItemTypeCode::Task, everyNDays(d(2025, 1, 1), 1));
    {
        db::Database db = db::Database::open(file);
        // Events and Occurrences can still be read, so the answer gets through the stored items
        // and breaks at the predictions.
        db.execute(QStringLiteral("ALTER TABLE Recurrences RENAME TO Gone"));
    }
    // Starts as true so that the false expected below has to come from the answer.
    bool ran = true;
    EXPECT_EQ(Answer(2025, 3, false, &ran).toStdString(), "p10 b20");
    EXPECT_FALSE(ran);
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(Reports(QString::fromLatin1(BusyDays::kTraceLabel)), 1);

    // A failure before any day is set leaves the month as it was.
    messages.clear();
    {
        db::Database db = db::Database::open(file);
        // The item on the 10th is still in Events, yet no day is set, not even by the reset: the
        // stored rows are read before the month is first touched.
        db.execute(QStringLiteral("ALTER TABLE Occurrences RENAME TO AlsoGone"));
    }
    EXPECT_EQ(Answer(2025, 3, false, &ran).toStdString(), "untouched");
    EXPECT_FALSE(ran);
    EXPECT_EQ(Reports(QString::fromLatin1(BusyDays::kTraceLabel)), 1);
}

} // namespace
