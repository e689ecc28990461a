// The calendar's five predictions on one small routine: a table of
// situations against the dates each prediction emits, the predicted view
// item, a fill of many rows on one opening of the sort file, and the week
// predictions agreeing with the occurrence engine.

#include "items/CalendarItemFixture.h"
#include "engine/Occurrences.h"

#include "calendar/CalendarPredictions.h"
#include "calendar/PredictedViewItem.h"
#include "engine/CalendarColour.h"
#include "engine/PredictedEvent.h"
#include "engine/PatternWalk.h"
#include "engine/PredictionFixture.h"
#include "engine/PredictionWindows.h"
#include "export/ExportPredictions.h"
#include "items/CalendarItemKey.h"
#include "routine/SortDatabase.h"
#include "schema/RoutinePreferences.h"
#include "testsupport/RoutineBuilder.h"

#include <algorithm>
#include <functional>
#include <set>

namespace {

using namespace calendartest;
using predictiontest::everyNDays;
using predictiontest::everyWeekday;
using predictiontest::monthlyNth;
using predictiontest::monthlyOnDays;
using predictiontest::weekly;
using predictiontest::yearlyNth;
using predictiontest::yearlyOnDate;

// What a view was asked, item by item; indexes count from 1.
struct RecordedItem {
    int start = 0;
    int end = 0;
    DayNumber date = 0;
    QString text;
    QString key;
    std::map<int, short> pictures;  // slot to picture
    std::optional<qint32> colour;
    std::optional<qint32> column;
};

class RecordingView : public CalendarItemTarget {
public:
    int AddItem(int startMinutes, int endMinutes, DayNumber date, const QString& text, const QString& key) override
    {
        items.push_back({startMinutes, endMinutes, date, text, key, {}, {}, {}});
        return int(items.size());
    }
    void SetItemPicture(int index, int slot, short picture) override { items.at(index - 1).pictures[slot] = picture; }
    void SetItemColor(int index, qint32 colour) override { items.at(index - 1).colour = colour; }
    void SetItemColumn(int index, qint32 columnKey) override { items.at(index - 1).column = columnKey; }

    std::vector<RecordedItem> items;
};

// An event id to the dates emitted for it, in order.
using Emitted = std::map<int, std::vector<DayNumber>>;

class CalendarPredictionsTest : public CalendarItemRoutine {
protected:
    void SetUp() override
    {
        CalendarItemRoutine::SetUp();
        ProgramState::current().SortDBPath = tmp.file(QStringLiteral("Vantrel2008.srt"));
        Reset();
    }

    // The calendar on Thursday the 13th, today Wednesday the 12th, the sort
    // list empty and the preferences of a new routine's calendar.
    void Reset()
    {
        ProgramState::current().TodayDate = t;
        ProgramState::current().CalendarCurrentDate = t + 1;
        SortDatabase::Prepare(false);
        cRoutine& routine = cRoutine::instance();
        routine.CalendarShowRoutineCol = true;
        routine.ColorStyle = 1;
        routine.ColorCalendar = false;
        routine.ShowParentInTaskList = false;
        routine.ShowNotesInTaskList = false;
    }

    // A recurring event with the pattern stored by the program's own code,
    // which stores its occurrences up to today (an appointment) or its
    // pending occurrence (a task).
    int AddStored(short style, cRecurrence r, int parentId = 0, short parentType = ItemTypeCode::None)
    {
        RoutineBuilder::EventSpec spec = RecurringEvent(style, QStringLiteral("Swim %1").arg(style));
        spec.parentId = parentId;
        spec.parentType = parentType;
        const int id = RoutineBuilder::AddEvent(file, spec);
        r.FileName = file;
        r.EventId = id;
        r.EventStyle = style;
        r.AddToDatabase(Occurrences::Initialize);
        return id;
    }

    void SetEvent(int id, const QString& column, const QVariant& value)
    {
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("UPDATE Events SET %1 = ? WHERE Id = ?").arg(column), {value, id});
    }

    static Emitted ByKey(const std::vector<RecordedItem>& items)
    {
        Emitted emitted;
        for (const RecordedItem& item : items)
            emitted[CalendarItemKey::Read(item.key).id].push_back(item.date);
        return emitted;
    }

    // The predicted rows of the sort list, by the id in their key.
    Emitted PredictedRows()
    {
        Emitted emitted;
        db::Database db = db::Database::open(ProgramState::current().SortDBPath);
        db::Query q(db, QStringLiteral("SELECT ItemIdStr, ADateStr FROM SortList ORDER BY Id"));
        while (q.next()) {
            const CalendarItemKey::Item key = CalendarItemKey::Read(q.value(0).toString());
            EXPECT_EQ(key.kind, CalendarItemKey::Kind::PredictedOccurrence);
            emitted[key.id].push_back(Days::FromDate(QDate::fromString(q.value(1).toString(), Qt::ISODate)));
        }
        return emitted;
    }

    // Days of March as the table writes them: "13 14", the column view's
    // with its column ("13>objective", "13>routine").
    static QString MarchDays(const std::vector<DayNumber>& dates, const std::vector<RecordedItem>* items = nullptr,
                         int objective = 0)
    {
        QStringList days;
        for (size_t i = 0; i < dates.size(); ++i) {
            QString day = QString::number(Days::ToDate(dates[i]).day());
            if (items) {
                const qint32 column = items->at(i).column.value_or(0);
                day += column == objective ? QStringLiteral(">objective")
                     : column == RoutineObjId ? QStringLiteral(">routine")
                                              : QStringLiteral(">%1").arg(column);
            }
            days << day;
        }
        return days.join(QLatin1Char(' '));
    }
};

// Each predictor is called as its loader calls it, whatever the gates say
// (they are the loaders'), with the week view's first date the Sunday of the
// calendar date's week. The export manager's four runs list the calendar
// date as the calendar's export button hands it over; they keep their gates
// themselves and filter by the objectives' ShowInReports.
TEST_F(CalendarPredictionsTest, WhatEachPredictionEmitsInEachSituation)
{
    const DayNumber march1 = d(2025, 3, 1);
    struct Situation {
        const char* name;
        bool filter;
        // Builds the situation and answers the event to look at, and the
        // objective its column should be.
        std::function<std::pair<int, int>()> build;
        // Days emitted: day view, column view, week view, day tasks, week
        // tasks; the export's day appointments, day tasks, week appointments
        // and week tasks.
        std::array<const char*, 9> expected;
    };
    const auto dailyAppointment = [&] {
        const int id = AddStored(ItemTypeCode::Appointment, Daily(0, 0, march1));
        AddRow(id, tombstone(t + 2));
        AddRow(id, exceptionOn(t + 1, t + 3));
        return id;
    };
    const auto weeklyUnderHiddenObjective = [&] {
        const int objective = RoutineBuilder::AddObjective(
            file, {.title = QStringLiteral("Health"), .status = ItemStatus::Active, .archived = false,
                   .showInCalendar = false});
        return std::pair{
            AddStored(ItemTypeCode::Appointment, weekly(march1, 1, "R"), objective, ItemTypeCode::Objective),
            objective};
    };
    const auto overdueTask = [&] {
        // Its pending occurrence, the first pattern date, stays on the 10th.
        return AddStored(ItemTypeCode::Task, Daily(0, 0, t - 2));
    };
    const Situation situations[] = {
        {"a daily appointment stored to the 12th, a tombstone on the 14th, the 13th moved to the 15th", false,
         [&] { return std::pair{dailyAppointment(), 0}; },
         {"", "", "15", "", "", "", "", "15", ""}},
        {"the same appointment archived", false,
         [&] {
             const int id = dailyAppointment();
             SetEvent(id, QStringLiteral("IsArchived"), -1);
             return std::pair{id, 0};
         },
         {"", "", "", "", "", "", "", "", ""}},
        {"a weekly appointment under an objective not shown, the filter off", false,
         weeklyUnderHiddenObjective,
         {"13", "13>objective", "13", "", "", "13", "", "13", ""}},
        {"the same, the filter on", true,
         weeklyUnderHiddenObjective,
         {"", "", "", "", "", "13", "", "13", ""}},
        {"a daily appointment under the routine, the filter on, CalendarShowRoutineCol on", true,
         [&] {
             return std::pair{AddStored(ItemTypeCode::Appointment, Daily(0, 0, march1)), 0};
         },
         {"13", "13>routine", "13 14 15", "", "", "13", "", "13 14 15", ""}},
        {"the same with CalendarShowRoutineCol off", true,
         [&] {
             cRoutine::instance().CalendarShowRoutineCol = false;
             return std::pair{AddStored(ItemTypeCode::Appointment, Daily(0, 0, march1)), 0};
         },
         {"", "", "", "", "", "", "", "", ""}},
        {"a daily task whose pending occurrence is overdue on the 10th", false,
         [&] { return std::pair{overdueTask(), 0}; },
         {"", "", "", "13", "12 13 14 15", "", "13", "", "12 13 14 15"}},
        {"the same task with today Saturday the 15th", false,
         [&] {
             const int id = overdueTask();
             ProgramState::current().TodayDate = t + 3;
             return std::pair{id, 0};
         },
         {"", "", "", "13", "15", "", "", "", "15"}},
        {"an appointment whose Recurrences row is missing", false,
         [&] { return std::pair{AddEvent(ItemTypeCode::Appointment), 0}; },
         {"", "", "", "", "", "", "", "", ""}},
    };
    for (const Situation& s : situations) {
        SCOPED_TRACE(s.name);
        Rebuild();
        Reset();
        const auto [id, objective] = s.build();
        const DayNumber sunday = d(2025, 3, 9);

        bool appAdded = true;
        RecordingView dayView, columnView, weekView;
        CalendarPredictions::PredictDayViewAppointmentRecurrences(dayView, s.filter, appAdded);
        CalendarPredictions::PredictColumnViewAppointmentRecurrences(columnView, s.filter, appAdded);
        CalendarPredictions::PredictWeekViewAppointmentRecurrences(weekView, sunday, s.filter, appAdded);
        CalendarPredictions::PredictDayViewTaskRecurrences(s.filter);
        const Emitted dayTasks = PredictedRows();
        SortDatabase::Prepare(false);
        CalendarPredictions::PredictWeekViewTaskRecurrences(s.filter);
        const Emitted weekTasks = PredictedRows();
        const DayNumber listed = ProgramState::current().CalendarCurrentDate;
        const auto exported = [](const std::vector<ExportPredictedRow>& rows) {
            Emitted emitted;
            for (const ExportPredictedRow& row : rows)
                emitted[CalendarItemKey::Read(row.Key).id].push_back(row.Date);
            return emitted;
        };
        const Emitted exportDayApps = exported(ExportPredictions::PredictDayAppointmentRecurrences(listed, s.filter));
        const Emitted exportDayTasks = exported(ExportPredictions::PredictDayTaskRecurrences(listed, s.filter));
        const Emitted exportWeekApps = exported(ExportPredictions::PredictWeekAppointmentRecurrences(listed, s.filter));
        const Emitted exportWeekTasks = exported(ExportPredictions::PredictWeekTaskRecurrences(listed, s.filter));

        std::vector<RecordedItem> columnItems;
        for (const RecordedItem& item : columnView.items) {
            if (CalendarItemKey::Read(item.key).id == id)
                columnItems.push_back(item);
        }
        const auto of = [id = id](const Emitted& e) { return e.count(id) ? e.at(id) : std::vector<DayNumber>{}; };
        EXPECT_EQ(MarchDays(of(ByKey(dayView.items))), QLatin1String(s.expected[0]));
        EXPECT_EQ(MarchDays(of(ByKey(columnView.items)), &columnItems, objective), QLatin1String(s.expected[1]));
        EXPECT_EQ(MarchDays(of(ByKey(weekView.items))), QLatin1String(s.expected[2]));
        EXPECT_EQ(MarchDays(of(dayTasks)), QLatin1String(s.expected[3]));
        EXPECT_EQ(MarchDays(of(weekTasks)), QLatin1String(s.expected[4]));
        EXPECT_EQ(MarchDays(of(exportDayApps)), QLatin1String(s.expected[5]));
        EXPECT_EQ(MarchDays(of(exportDayTasks)), QLatin1String(s.expected[6]));
        EXPECT_EQ(MarchDays(of(exportWeekApps)), QLatin1String(s.expected[7]));
        EXPECT_EQ(MarchDays(of(exportWeekTasks)), QLatin1String(s.expected[8]));
        EXPECT_EQ(messages.count(), 0);
    }
}

TEST_F(CalendarPredictionsTest, ThePredictedViewItem)
{
    RoutinePreferences preferences;
    preferences.ColorCurrent = 0x0000FF00;
    cEvent event;
    event.Id = 17;
    event.Contents = QStringLiteral("Dentist; room 4");
    event.ItemColor = 0x00336699;
    struct Case {
        const char* name;
        int slot;
        int duration;
        bool tracked;
        short colorStyle;
        bool colorCalendar;
        int start, end;
        qint32 colour;
    };
    const Case cases[] = {
        {"09:00 for 90 minutes", 37, 90, false, 1, false, 540, 630, 0x00336699},
        {"no time of day for 30 minutes", 97, 30, false, 1, true, 1440, 1470, 0x00336699},
        {"23:00 for 120 minutes runs past midnight", 93, 120, true, 2, false, 1380, 1500, 0x00336699},
        {"date-sensitive calendar colours", 37, 15, true, 2, true, 540, 555, 0x0000FF00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cRecurrence r;
        r.STime = c.slot;
        r.Duration = c.duration;
        r.PerformanceTrack = c.tracked;
        preferences.ColorStyle = c.colorStyle;
        preferences.ColorCalendar = c.colorCalendar;
        RecordingView view;
        const int index = PredictedViewItem::Add(view, PredictedEvent::Of(event, r), t + 1,
                                                 CalendarColourSettings::From(preferences, t));
        ASSERT_EQ(index, 1);
        const RecordedItem& item = view.items.at(0);
        EXPECT_EQ(item.start, c.start);
        EXPECT_EQ(item.end, c.end);
        EXPECT_EQ(item.date, t + 1);
        EXPECT_EQ(item.text, event.Contents);
        EXPECT_EQ(item.key, QStringLiteral("R 17"));
        const std::map<int, short> pictures = c.tracked ? std::map<int, short>{{1, 1}, {2, 4}, {3, 6}}
                                                        : std::map<int, short>{{1, 1}, {2, 4}};
        EXPECT_EQ(item.pictures, pictures);
        EXPECT_EQ(item.colour, c.colour);
        EXPECT_FALSE(item.column.has_value());
    }
}

// An end far past 16 bits does not end the run: the item is handed over as
// it is, and the items after it follow.
TEST_F(CalendarPredictionsTest, ALongDurationIsHandedOverUnclipped)
{
    cRecurrence longOne = Daily(0, 0, t);
    longOne.Duration = 40000;
    const int first = AddStored(ItemTypeCode::Appointment, longOne);
    const int second = AddStored(ItemTypeCode::Appointment, Daily(0, 0, t));
    bool appAdded = true;
    RecordingView view;
    CalendarPredictions::PredictDayViewAppointmentRecurrences(view, false, appAdded);
    const Emitted emitted = ByKey(view.items);
    ASSERT_EQ(emitted.count(first), 1u);
    EXPECT_EQ(emitted.count(second), 1u);
    const auto it = std::find_if(view.items.begin(), view.items.end(), [&](const RecordedItem& i) {
        return CalendarItemKey::Read(i.key).id == first;
    });
    EXPECT_EQ(it->start, 540);
    EXPECT_EQ(it->end, 40540);
    EXPECT_FALSE(appAdded);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(CalendarPredictionsTest, AFillOfManyRowsOpensTheSortFileOnce)
{
    constexpr int kTasks = 60;
    for (int i = 0; i < kTasks; ++i)
        AddStored(ItemTypeCode::Task, Daily(0, 0, t + 1));  // pending on the 13th
    const int openings = db::Database::openingsOf(ProgramState::current().SortDBPath);
    CalendarPredictions::PredictWeekViewTaskRecurrences(false);
    EXPECT_EQ(db::Database::openingsOf(ProgramState::current().SortDBPath) - openings, 1);
    // The 14th and the 15th of each, and the swimming task of the fixture.
    db::Database db = db::Database::open(ProgramState::current().SortDBPath);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM SortList")).toInt(), 2 * kTasks + 3);
}

// The engine stores an appointment's dates up to today and a task's pending
// occurrence; the week predictions, run week by week, emit the rest of the
// walk's dates, none twice and none stored.
TEST_F(CalendarPredictionsTest, TheWeekPredictionsAgreeWithTheOccurrenceEngine)
{
    using namespace predictiontest;
    const DayNumber y2024 = d(2024, 1, 1);
    const std::vector<std::pair<const char*, cRecurrence>> patterns = {
        {"every 3 days", everyNDays(d(2024, 11, 30), 3)},
        {"every weekday", everyWeekday(y2024)},
        {"every 2 weeks on Monday and Thursday", weekly(d(2024, 6, 5), 2, "MR")},
        {"every 2 months on the 5th, the 31st and the last day", monthlyOnDays(y2024, 2, "05, 31, Last Day")},
        {"the second Tuesday", monthlyNth(y2024, 1, Second, Tue)},
        {"the last weekday every 3 months", monthlyNth(d(2024, 2, 10), 3, Last, Weekday)},
        {"the first weekend day", monthlyNth(y2024, 1, First, WeekendDay)},
        {"29 February", yearlyOnDate(y2024, 2, 29)},
        {"the fourth Sunday of March", yearlyNth(y2024, 3, Fourth, Sun)},
        {"the last Friday of April", yearlyNth(y2024, 4, Last, Fri)},
        {"daily, starting after today", everyNDays(t + 4, 1)},
    };
    const DayNumber firstSunday = PredictionWindows::SundayOnOrBefore(t);
    const DayNumber horizon = firstSunday + 7 * 60 - 1;  // sixty weeks
    std::vector<std::pair<int, int>> events;  // appointment, task
    for (const auto& [name, pattern] : patterns)
        events.emplace_back(AddStored(ItemTypeCode::Appointment, pattern), AddStored(ItemTypeCode::Task, pattern));

    Emitted appointments;
    for (DayNumber sunday = firstSunday; sunday < horizon; sunday += 7) {
        ProgramState::current().CalendarCurrentDate = sunday + 3;
        bool appAdded = false;
        RecordingView week;
        CalendarPredictions::PredictWeekViewAppointmentRecurrences(week, sunday, false, appAdded);
        for (const auto& [id, dates] : ByKey(week.items))
            appointments[id].insert(appointments[id].end(), dates.begin(), dates.end());
        CalendarPredictions::PredictWeekViewTaskRecurrences(false);
    }
    Emitted tasks = PredictedRows();

    for (size_t i = 0; i < patterns.size(); ++i) {
        SCOPED_TRACE(patterns[i].first);
        const RecurrencePattern& pattern = patterns[i].second.Pattern;
        const std::vector<DayNumber> walk =
            PatternWalk::Dates(pattern, pattern.SDate, horizon, PatternWalk::LastDayTextFor(pattern));
        ASSERT_FALSE(walk.empty());

        const auto [appointment, task] = events[i];
        std::vector<DayNumber> dates;
        for (const Occ& o : Rows(appointment)) {
            EXPECT_LE(o.orig, t);
            dates.push_back(o.orig);
        }
        const std::vector<DayNumber>& predicted = appointments[appointment];
        for (const DayNumber date : predicted)
            EXPECT_GT(date, t);
        dates.insert(dates.end(), predicted.begin(), predicted.end());
        EXPECT_EQ(dates, walk);

        // A task is predicted from today on, beside its one stored pending
        // occurrence.
        const std::vector<Occ> stored = Rows(task);
        ASSERT_EQ(stored.size(), 1u);
        std::vector<DayNumber> fromToday;
        std::copy_if(walk.begin(), walk.end(), std::back_inserter(fromToday),
                     [&](DayNumber date) { return date >= t && date != stored[0].orig; });
        EXPECT_EQ(tasks[task], fromToday);
    }
    EXPECT_EQ(messages.count(), 0);
}

} // namespace
