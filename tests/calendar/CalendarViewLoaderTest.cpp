// The day, column and week view loaders on one small routine (today
// Wednesday 12 March 2025): a table of situations against what the views
// hold, item by item in the order added; the pictures, colours and times of
// each kind of item; the columns; the set-up of the three views and the
// title.

#include "engine/PredictionFixture.h"

#include "calendar/CalendarViewLoader.h"
#include "items/CalendarItemKey.h"
#include "schema/RoutinePreferences.h"
#include "testsupport/RoutineBuilder.h"

#include <QLocale>

#include <array>
#include <functional>
#include <map>

namespace {

using namespace predictiontest;

// Dates are written as offsets from this Wednesday, so t - 3 is the Sunday and t + 3 the Saturday
// of the same week.
const DayNumber t = kToday;  // Wednesday

// A list as its lines, for readable failures.
std::string Lines(const QStringList& list)
{
    return list.join(QLatin1Char('\n')).toStdString();
}

// A negative difference brings its own sign, so a plus is added just for later days: three days
// before today reads "t-3", one day after "t+1".
QString Rel(DayNumber day)
{
    if (day == t)
        return QStringLiteral("t");
    return QStringLiteral("t%1%2").arg(day > t ? QStringLiteral("+") : QString()).arg(day - t);
}

// The optionals stay empty and the map has no entry until a setter is called, so a colour, column
// or picture slot never handed over can be told from one set to 0.
struct RecordedItem {
    int start = 0;
    int end = 0;
    DayNumber date = 0;
    QString text;
    QString key;
    std::map<int, short> pictures;
    std::optional<qint32> colour;
    std::optional<qint32> column;
};

// The title and the three views as the loaders left them, with every
// setting handed over, in order.
class RecordingViews : public CalendarViewControls {
public:
    struct View : CalendarItemTarget {
        // Returns the item's index counted from 1, so the first item gets 1. The three setters
        // below take that index and subtract 1 again; at() throws for an index that was never
        // given out.
        int AddItem(int start, int end, DayNumber date, const QString& text, const QString& key) override
        {
            items.push_back({start, end, date, text, key, {}, {}, {}});
            return int(items.size());
        }
        void SetItemPicture(int index, int slot, short picture) override { items.at(index - 1).pictures[slot] = picture; }
        void SetItemColor(int index, qint32 colour) override { items.at(index - 1).colour = colour; }
        void SetItemColumn(int index, qint32 key) override { items.at(index - 1).column = key; }

        std::vector<RecordedItem> items;
        TimeGridSettings settings;
        DayNumber firstDate = 0;
        DayNumber currentDate = 0;
        int emptied = 0;
    };

    void SetTitle(const QString& text) override { title = text; }
    CalendarItemTarget& Items(CalendarViewKind view) override { return Of(view); }
    // Counts the calls as well as clearing, so a test can see that a view was emptied exactly once
    // even when it held nothing. The bands go only when the week view is emptied.
    void RemoveAllItems(CalendarViewKind view) override
    {
        Of(view).items.clear();
        ++Of(view).emptied;
        log << QStringLiteral("%1 empty").arg(int(view));
        if (view == CalendarViewKind::Week)
            bands.clear();
    }
    // Keeps the latest settings for Settings() and logs them as one line, such as "1 set 420-1320
    // prime 360-1080 rows 3 busy 1 24h 1 top 345". The log takes only emptying, settings and
    // column removal, so it shows the order of the set-up without dates, title or items.
    void SetSettings(CalendarViewKind view, const TimeGridSettings& s) override
    {
        Of(view).settings = s;
        log << QStringLiteral("%1 set %2-%3 prime %4-%5 rows %6 busy %7 24h %8 top %9")
                   .arg(int(view))
                   .arg(s.FirstTime)
                   .arg(s.LastTime)
                   .arg(s.PrimeTimeStart)
                   .arg(s.PrimeTimeEnd)
                   .arg(s.RowIntervalCode)
                   .arg(int(s.BusyBar))
                   .arg(int(s.Hours24))
                   .arg(s.TopTime);
    }
    // Goes to the array directly because Of() is not const; the same shift from a kind counted
    // from 1 applies.
    TimeGridSettings Settings(CalendarViewKind view) const override { return views.at(int(view) - 1).settings; }
    void SetFirstDate(CalendarViewKind view, DayNumber date) override { Of(view).firstDate = date; }
    DayNumber FirstDate(CalendarViewKind view) const override { return views.at(int(view) - 1).firstDate; }
    void SetCurrentDate(CalendarViewKind view, DayNumber date) override { Of(view).currentDate = date; }
    void RemoveAllColumns() override
    {
        columns.clear();
        log << QStringLiteral("2 columns removed");
    }
    void AddColumn(qint32 key, const QString& caption) override { columns.push_back({key, caption}); }
    // Keeps a band as text, the day relative to today and the colour in unpadded hexadecimal, for
    // example "360-1020 t-3 0 b9faff".
    void AddBand(int start, int end, DayNumber date, int unused, qint32 colour) override
    {
        bands << QStringLiteral("%1-%2 %3 %4 %5").arg(start).arg(end).arg(Rel(date)).arg(unused).arg(colour, 0, 16);
    }

    // The kinds count from 1 and the array from 0, hence the subtraction; at() throws for a value
    // outside 1 to 3.
    View& Of(CalendarViewKind view) { return views.at(int(view) - 1); }

    QString title;
    std::array<View, 3> views;
    std::vector<std::pair<qint32, QString>> columns;
    QStringList bands;
    QStringList log;
};

class CalendarViewLoaderTest : public EngineRoutine {
protected:
    // Empties the four tables after the base set-up has run, so that a test's own rows are the
    // only ones in them and its expected lists can be complete.
    void SetUp() override
    {
        EngineRoutine::SetUp();
        {
            db::Database db = db::Database::open(file);
            for (const char* table : {"Goals", "Events", "Recurrences", "Occurrences"})
                db.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        }
        cRoutine& routine = cRoutine::instance();
        routine.CalendarShowRoutineCol = true;
        // Style 1 with ColorCalendar off leaves items in their own colours; the colour test
        // changes the two together.
        routine.ColorStyle = 1;
        routine.ColorCalendar = false;
        // Minutes since midnight, 6:00 to 17:00. The expected week bands "360-1020" and the top
        // time of 345 in the failure test depend on these two values.
        routine.CalendarPrimeTimeStart = 360;
        routine.CalendarPrimeTimeEnd = 1020;
        // Thursday, one day after today. Tests that set no date of their own load this day.
        ProgramState::current().CalendarCurrentDate = t + 1;
    }

    // Returns the new id, to be used as the parent of later rows; parent 0 makes an objective. The
    // status is Active for an archived goal too, and shown is -1 for yes, 0 for no or a null
    // QVariant.
    int AddGoal(const QString& title, int parent, int priority, const QVariant& shown, bool archived = false)
    {
        // Shown may be Null, which no spec field holds.
        return RoutineBuilder::AddGoal(file, {.title = title, .parentId = parent, .status = ItemStatus::Active,
                                              .archived = archived, .priority = priority,
                                              .more = {{QStringLiteral("ShowInCalendar"), shown}}});
    }

    // The tests fill this by position, as in {text, date, priority, parent, parentType}, so the
    // order of the first five fields must stay. A start is a quarter-hour slot counted from 1:
    // slot 37 is (37 - 1) * 15 = 540 minutes, 9:00.
    struct Appointment {
        QString text;
        DayNumber date = 0;
        int priority = 5;
        int parent = 0;            // a goal's id, or an event's with parentType 4
        short parentType = ItemTypeCode::Goal;
        short status = ItemStatus::Active;
        short preset = 0;
        bool archived = false;
        bool recurring = false;
        int stime = 37;            // 9:00
        int duration = 30;
    };
    // Stores the row and returns its id. Without a parent the type becomes None whatever
    // parentType says, so an appointment with parent 0 lies directly under the routine.
    int Add(const Appointment& a)
    {
        return RoutineBuilder::AddAppointment(file, {.text = a.text, .parentId = a.parent,
                                                     .parentType = a.parent ? a.parentType : ItemTypeCode::None,
                                                     .due = a.date, .preset = a.preset, .status = a.status,
                                                     .archived = a.archived, .recurring = a.recurring,
                                                     .priority = a.priority, .colour = kEventColour, .sTime = a.stime,
                                                     .duration = a.duration});
    }
    // A recurring appointment with its pattern row and no occurrences.
    int AddRecurring(const QString& text, cRecurrence r, int parent, bool archived = false)
    {
        // The event itself has date 0, as its days come from the pattern. It keeps the default
        // slot 37 and 30 minutes, which is why predictions are expected at 540-570.
        Appointment a{text, 0};
        a.parent = parent;
        a.recurring = true;
        a.archived = archived;
        const int id = Add(a);
        // The pattern row refers to its event by id, so the event has to be added first.
        r.EventId = id;
        r.FileName = file;
        StoreRowOnly(r);
        return id;
    }
    // Starts at slot 41, which is 10:00, for 60 minutes and has a colour of its own. All three
    // differ from the event's defaults, so an expected 600-660 shows that a stored occurrence is
    // drawn from its own row and not from the event's.
    int AddOccurrence(int eventId, DayNumber date, const QString& text, short status = ItemStatus::Active,
                      bool deleted = false, bool exception = false, bool tracked = false)
    {
        return RoutineBuilder::AddOccurrence(file, {.eventId = eventId, .style = ItemTypeCode::Appointment,
                                                    .orig = date, .date = date, .status = status, .deleted = deleted,
                                                    .exception = exception, .next = false, .text = text,
                                                    .colour = kOccurrenceColour, .sTime = 41, .duration = 60,
                                                    .tracked = tracked});
    }

    // The items of a view as "A Bow t+1" (kind, text, date) and, in the
    // column view, the caption of the item's column.
    QStringList Shown(const RecordingViews& views, CalendarViewKind view) const
    {
        QStringList shown;
        for (const RecordedItem& item : views.views.at(int(view) - 1).items) {
            // The first letter of the key gives the kind: A for an appointment, O for a stored
            // occurrence, R for a prediction.
            QString text = QStringLiteral("%1 %2 %3").arg(item.key.left(1), item.text, Rel(item.date));
            // An item that was never given a column is looked up under key 0, and reads "(no
            // column)" unless a column has that key.
            if (view == CalendarViewKind::Column)
                text += QStringLiteral(" |") + Caption(views, item.column.value_or(0));
            shown << text;
        }
        return shown;
    }
    static QString Caption(const RecordingViews& views, qint32 key)
    {
        for (const auto& [k, caption] : views.columns)
            if (k == key)
                return caption;
        return QStringLiteral("(no column)");
    }
    static QStringList Columns(const RecordingViews& views)
    {
        QStringList captions;
        for (const auto& column : views.columns)
            captions << column.second;
        return captions;
    }

    static constexpr qint32 kEventColour = 0x00336699;
    static constexpr qint32 kOccurrenceColour = 0x00445566;
};

// The world of the situations, for the week of Thursday the 13th (Sunday
// the 9th to Saturday the 15th). Ids are in the order added.
struct World {
    // Ids start at 0, which as a parent means none, so a goal or event must be added before its id
    // is used for a child.
    int running = 0, archery = 0, hidden = 0, nulled = 0, old = 0, fit = 0;
    int yoga = 0, pilates = 0, swim = 0;
};

// Loads one fixed set of rows again for each case and varies only the view, the date, the filter,
// the routine's column and today. Expected lists run in the order added: appointments by priority
// then id, stored occurrences, then predictions.
TEST_F(CalendarViewLoaderTest, WhatEachViewHoldsInEachSituation)
{
    World w;
    // Objectives: two of equal priority whose titles sort otherwise with
    // regard to case, and the first added second; one not shown; one with
    // ShowInCalendar Null; an archived, completed one still shown.
    w.running = AddGoal(QStringLiteral("Running"), 0, 2, -1);
    // An ordering that regards case would put "Running" first, since capitals sort before small
    // letters; without case "archery" leads.
    w.archery = AddGoal(QStringLiteral("archery"), 0, 2, -1);
    w.hidden = AddGoal(QStringLiteral("Hidden"), 0, 1, 0);
    w.nulled = AddGoal(QStringLiteral("Nulled"), 0, 3, QVariant());
    // Nothing hangs on this goal, so no expected line here names it; its column is checked in the
    // test of the columns.
    w.old = AddGoal(QStringLiteral("Old"), 0, 4, -1, true);
    // Fit is itself not shown, yet its appointments Run and Tie are expected with the filter on
    // and under the caption Running. What counts is the objective at the top of the chain, not the
    // nearest goal.
    w.fit = AddGoal(QStringLiteral("Fit"), w.running, 1, 0);

    Appointment a{QStringLiteral("Run"), t + 1, 5, w.fit};
    Add(a);
    // Same priority as Run but added later, so the id must decide between them.
    Add({QStringLiteral("Tie"), t + 1, 5, w.fit});
    Add({QStringLiteral("Bow"), t + 1, 3, w.archery});
    Add({QStringLiteral("Secret"), t + 1, 1, w.hidden});
    Add({QStringLiteral("Nullish"), t + 1, 4, w.nulled});
    // No parent, so it belongs to the routine's own column, here captioned "Plans".
    const int free = Add({QStringLiteral("Free"), t + 1, 2});
    // Its parent is an appointment, so its column has to be found by way of Free. It is expected
    // beside Free under "Plans" and disappears with it when the routine's column is off.
    Add({QStringLiteral("Chained"), t + 1, 6, free, ItemTypeCode::Appointment});
    // Priority 0 would put this one at the head of the list if archived appointments were shown.
    Appointment gone{QStringLiteral("Gone"), t + 1, 0, w.archery};
    gone.archived = true;
    Add(gone);
    Add({QStringLiteral("Lunch"), t, 1, w.archery});
    // The next four sit on and just beyond both ends of the week: t - 3 and t + 3 belong to it, t
    // + 4 and t - 4 do not. The Sunday item has priority 9 and the Saturday one 0, so a list
    // sorted by date would differ from the expected one.
    Add({QStringLiteral("SunApp"), t - 3, 9, w.archery});
    Add({QStringLiteral("SatApp"), t + 3, 0, w.archery});
    Add({QStringLiteral("NextSun"), t + 4, 0, w.archery});
    Add({QStringLiteral("LastSat"), t - 4, 0, w.archery});

    // Yoga on Mondays, Wednesdays, Thursdays and Saturdays, stored on
    // Monday; Pilates on Thursdays, its occurrence of the 13th deleted;
    // Swim archived, with stored occurrences on the 12th and the 13th.
    w.yoga = AddRecurring(QStringLiteral("Yoga"), weekly(t - 30, 1, "MWRA"), w.archery);
    AddOccurrence(w.yoga, t - 2, QStringLiteral("Yoga"));
    w.pilates = AddRecurring(QStringLiteral("Pilates"), weekly(t - 30, 1, "R"), w.archery);
    // The deleted row is never listed, but it occupies the 13th, so no prediction for Pilates may
    // appear there.
    AddOccurrence(w.pilates, t + 1, QStringLiteral("Pilates"), ItemStatus::Active, true);
    // Runs daily, yet no "R Swim" is expected on any day: an archived event gives no predictions,
    // while its stored occurrences still show.
    w.swim = AddRecurring(QStringLiteral("Swim"), everyNDays(t - 30, 1), w.running, true);
    AddOccurrence(w.swim, t, QStringLiteral("Swim"));
    AddOccurrence(w.swim, t + 1, QStringLiteral("Swim"));

    using V = CalendarViewKind;
    struct Case {
        const char* name;
        V view;
        DayNumber date;
        bool filter;
        bool routineColumn;
        DayNumber today;
        QStringList expected;
    };
    // Shared by the two cases with the filter off, which must agree although the preference for
    // the routine's column differs.
    const QStringList everythingOfTomorrow{
        "A Secret t+1", "A Free t+1", "A Bow t+1", "A Nullish t+1", "A Run t+1",
        "A Tie t+1",    "A Chained t+1", "O Swim t+1", "R Yoga t+1"};
    // Predictions depend on today. A day view of today has none, one of tomorrow has them. The
    // week of the 9th to the 15th has them while today is the 12th, even when opened from its
    // Sunday, and has none once today is its last day.
    const Case cases[] = {
        {"today: stored items, no predictions though Yoga falls today", V::Day, t, false, true, t,
         {"A Lunch t", "O Swim t"}},
        {"tomorrow: by priority then id, occurrences, predictions last; the tombstone holds Pilates back", V::Day,
         t + 1, false, true, t, everythingOfTomorrow},
        {"filter on: the hidden objective's item goes, Null counts as shown", V::Day, t + 1, true, true, t,
         {"A Free t+1", "A Bow t+1", "A Nullish t+1", "A Run t+1", "A Tie t+1", "A Chained t+1", "O Swim t+1",
          "R Yoga t+1"}},
        {"filter on without the routine's column: items under the routine go too", V::Day, t + 1, true, false, t,
         {"A Bow t+1", "A Nullish t+1", "A Run t+1", "A Tie t+1", "O Swim t+1", "R Yoga t+1"}},
        {"filter off: the routine's column is shown whatever the preference", V::Day, t + 1, false, false, t,
         everythingOfTomorrow},
        {"column view: each item in its objective's column, a column of its own where it has none", V::Column,
         t + 1, false, true, t,
         {"A Secret t+1 |Hidden", "A Free t+1 |Plans", "A Bow t+1 |archery", "A Nullish t+1 |Nulled",
          "A Run t+1 |Running", "A Tie t+1 |Running", "A Chained t+1 |Plans", "O Swim t+1 |Running",
          "R Yoga t+1 |archery"}},
        {"column view, filter on, no routine's column", V::Column, t + 1, true, false, t,
         {"A Bow t+1 |archery", "A Nullish t+1 |Nulled", "A Run t+1 |Running", "A Tie t+1 |Running",
          "O Swim t+1 |Running", "R Yoga t+1 |archery"}},
        {"column view today: no predictions", V::Column, t, false, true, t, {"A Lunch t |archery", "O Swim t |Running"}},
        {"week from Thursday: Sunday to Saturday by priority across the days, predictions on past days too",
         V::Week, t + 1, false, true, t,
         {"A SatApp t+3", "A Secret t+1", "A Lunch t", "A Free t+1", "A Bow t+1", "A Nullish t+1", "A Run t+1",
          "A Tie t+1", "A Chained t+1", "A SunApp t-3", "O Yoga t-2", "O Swim t", "O Swim t+1", "R Yoga t",
          "R Yoga t+1", "R Yoga t+3"}},
        {"week from its Sunday", V::Week, t - 3, true, false, t,
         {"A SatApp t+3", "A Lunch t", "A Bow t+1", "A Nullish t+1", "A Run t+1", "A Tie t+1", "A SunApp t-3",
          "O Yoga t-2", "O Swim t", "O Swim t+1", "R Yoga t", "R Yoga t+1", "R Yoga t+3"}},
        {"week from its Saturday, today that Saturday: no predictions", V::Week, t + 3, true, false, t + 3,
         {"A SatApp t+3", "A Lunch t", "A Bow t+1", "A Nullish t+1", "A Run t+1", "A Tie t+1", "A SunApp t-3",
          "O Yoga t-2", "O Swim t", "O Swim t+1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // LoadView takes no date, so the date, today and the column preference are put into the
        // shared state before each load.
        ProgramState::current().CalendarCurrentDate = c.date;
        ProgramState::current().TodayDate = c.today;
        cRoutine::instance().CalendarShowRoutineCol = c.routineColumn;
        RecordingViews views;
        // Starts as true so that the check below proves the loader cleared it.
        bool appAdded = true;
        CalendarViewLoader::LoadView(short(c.view), views, c.filter, appAdded);
        EXPECT_EQ(Lines(Shown(views, c.view)), Lines(c.expected));
        EXPECT_FALSE(appAdded);
        // Only the loaded view holds items; all three were emptied.
        for (const V other : {V::Day, V::Column, V::Week}) {
            // Loading one view empties all three, each once; the count is exact because every case
            // has a fresh RecordingViews.
            EXPECT_EQ(views.Of(other).emptied, 1);
            if (other != c.view) {
                EXPECT_TRUE(views.Of(other).items.empty());
            }
        }
        if (c.view == V::Week) {
            // The first date is the Sunday whichever day of the week was asked for, while the
            // current date remains the day itself.
            EXPECT_EQ(views.Of(V::Week).firstDate, t - 3);
            EXPECT_EQ(views.Of(V::Week).currentDate, c.date) << "the header marks the calendar's date";
            // Bands fall on the Sunday and the Saturday alone, over the prime time given in SetUp.
            EXPECT_EQ(Lines(views.bands), Lines({"360-1020 t-3 0 b9faff", "360-1020 t+3 0 b9faff"}));
        } else {
            EXPECT_EQ(views.Of(c.view).firstDate, c.date);
        }
    }
}

// No appointments are stored here, so only the columns made up front appear. Hidden and Nulled get
// none, even with the filter off; in the situations above they have one because an item needs it.
TEST_F(CalendarViewLoaderTest, TheColumnsOfTheColumnView)
{
    struct Case {
        const char* name;
        bool objectives;
        bool filter;
        bool routineColumn;
        QStringList expected;
    };
    // The routine's column comes last. With the filter off it is there whatever the preference
    // says; with the filter on the preference decides.
    const Case cases[] = {
        {"objectives by priority, equal ones by title without regard to case, archived kept", true, false, false,
         {"archery", "Running", "Old", "My Year"}},
        {"filter on, the routine's column by the preference", true, true, true, {"archery", "Running", "Old", "My Year"}},
        {"filter on, no routine's column", true, true, false, {"archery", "Running", "Old"}},
        {"no objectives: the routine's column alone", false, false, false, {"My Year"}},
        {"no objectives, filter on, no routine's column: no column at all", false, true, false, {}},
    };
    // The routine's column is captioned with the file's name, cut at its
    // first point.
    const QString renamed = tmp.file(QStringLiteral("My Year.2025.vtr"));
    // An assertion that ends the test, since everything after it works on the new path.
    ASSERT_TRUE(QFile::rename(file, renamed));
    // The routine and the fixture each hold the path, and both must follow the rename; file
    // changes only now because the rename needed its old value.
    cRoutine::instance().FileName = renamed;
    file = renamed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            db::Database db = db::Database::open(file);
            // Each case starts without goals, otherwise those of the case before would add columns
            // of their own.
            db.execute(QStringLiteral("DELETE FROM Goals"));
        }
        if (c.objectives) {
            AddGoal(QStringLiteral("Running"), 0, 2, -1);
            AddGoal(QStringLiteral("archery"), 0, 2, -1);
            AddGoal(QStringLiteral("Hidden"), 0, 1, 0);
            AddGoal(QStringLiteral("Nulled"), 0, 3, QVariant());
            AddGoal(QStringLiteral("Old"), 0, 4, -1, true);
        }
        cRoutine::instance().CalendarShowRoutineCol = c.routineColumn;
        RecordingViews views;
        bool appAdded = false;
        CalendarViewLoader::LoadColumnViewAppointments(views, c.filter, appAdded);
        EXPECT_EQ(Lines(Columns(views)), Lines(c.expected));
    }
}

// Each kind of item with its times, pictures and colour, under
// date-sensitive colours and under the items' own.
TEST_F(CalendarViewLoaderTest, PicturesColoursAndTimesOfEachKindOfItem)
{
    const int objective = AddGoal(QStringLiteral("Health"), 0, 1, -1);
    // All of these fall on the day before today with the same priority, so they are expected in
    // the order added.
    const auto add = [&](const char* text, short status, short preset, int stime, int duration) {
        Appointment a{QLatin1String(text), t - 1, 1, objective};
        a.status = status;
        a.preset = preset;
        a.stime = stime;
        a.duration = duration;
        Add(a);
    };
    add("done", ItemStatus::Completed, 0, 37, 30);
    add("missed", ItemStatus::NotCompleted, 0, 37, 30);
    // Slot 97 gives 96 * 15 = 1440, the very end of the day. Though active and a day old, the item
    // is expected in the current colour and not the past-due one.
    add("undated past", ItemStatus::Active, 0, 97, 30);    // slot 97: no time of day
    // Slot 95 gives 1410, and 90 minutes more make 1500: the end runs past midnight and is not cut
    // at 1440.
    add("due past", ItemStatus::Active, 3, 95, 90);        // 23:30 for 90 minutes
    const int yoga = AddRecurring(QStringLiteral("Yoga"), everyNDays(t - 30, 1), objective);
    AddOccurrence(yoga, t - 1, QStringLiteral("occ past"));
    // Completed, an exception and tracked, so all three picture slots are filled: 2 for completed,
    // 5 for an exception where a plain occurrence has 4, and 6 for tracked.
    AddOccurrence(yoga, t - 1, QStringLiteral("occ done"), ItemStatus::Completed, false, true, true);
    {
        db::Database db = db::Database::open(file);
        // Marks the pattern as tracked. The prediction takes picture 6 from it, while "occ past"
        // still shows none in slot 3, as a stored occurrence goes by its own flag.
        db.execute(QStringLiteral("UPDATE Recurrences SET PerformanceTrack = -1"));
    }

    cRoutine& routine = cRoutine::instance();
    // Four different colours, so that each expected value points to a single rule.
    routine.ColorCurrent = 0x0000FF00;
    routine.ColorCompleted = 0x00C0C0C0;
    routine.ColorNotCompleted = 0x00808080;
    routine.ColorPastDue = 0x000000FF;

    // Writes an item as kind, text, times, pictures and colour. A picture slot never set shows as
    // a dash, so "14-" means active, an occurrence, not tracked. A colour never set becomes -1,
    // which matches no expected value.
    const auto render = [](const RecordedItem& item) {
        QString pictures;
        for (int slot = 1; slot <= 3; ++slot)
            pictures += item.pictures.contains(slot) ? QString::number(item.pictures.at(slot)) : QStringLiteral("-");
        return QStringLiteral("%1 %2 %3-%4 %5 %6")
            .arg(item.key.left(1), item.text)
            .arg(item.start)
            .arg(item.end)
            .arg(pictures)
            .arg(item.colour.value_or(-1), 6, 16, QLatin1Char('0'));
    };
    struct Case {
        const char* name;
        bool dateSensitive;
        DayNumber date;
        QStringList expected;
    };
    const Case cases[] = {
        {"date-sensitive colours on the day before today", true, t - 1,
         {"A done 540-570 2-- c0c0c0", "A missed 540-570 3-- 808080", "A undated past 1440-1470 1-- 00ff00",
          "A due past 1410-1500 1-- 0000ff", "O occ past 600-660 14- 0000ff", "O occ done 600-660 256 c0c0c0"}},
        {"own colours: the event's, and the occurrence's own", false, t - 1,
         {"A done 540-570 2-- 336699", "A missed 540-570 3-- 336699", "A undated past 1440-1470 1-- 336699",
          "A due past 1410-1500 1-- 336699", "O occ past 600-660 14- 445566", "O occ done 600-660 256 445566"}},
        {"a prediction: active, an occurrence, tracked, the current colour", true, t + 1,
         {"R Yoga 540-570 146 00ff00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Date-sensitive colours are switched on by both settings together, style 2 and
        // ColorCalendar.
        routine.ColorStyle = c.dateSensitive ? 2 : 1;
        routine.ColorCalendar = c.dateSensitive;
        ProgramState::current().CalendarCurrentDate = c.date;
        RecordingViews views;
        bool appAdded = true;
        CalendarViewLoader::LoadDayViewAppointments(views, true, appAdded);
        QStringList shown;
        for (const RecordedItem& item : views.Of(CalendarViewKind::Day).items)
            shown << render(item);
        EXPECT_EQ(Lines(shown), Lines(c.expected));
    }
}

// A failure is reported once under the loader's own label and ends it;
// what it set up stays: the title, the settings and the column view's
// columns.
TEST_F(CalendarViewLoaderTest, AFailureIsReportedUnderTheLoadersLabelAndEndsIt)
{
    AddGoal(QStringLiteral("Health"), 0, 1, -1);
    // Falls on the calendar's date and can still be read from Events, yet the views are expected
    // to stay empty: no item goes in once reading the occurrences fails.
    Add({QStringLiteral("Lunch"), t + 1, 1});
    {
        db::Database db = db::Database::open(file);
        // With the table renamed, queries on Occurrences fail while Goals and Events stay
        // readable, so the column view can still set up its columns.
        db.execute(QStringLiteral("ALTER TABLE Occurrences RENAME TO Gone"));
    }
    struct Case { CalendarViewKind view; const char* label; QStringList columns; };
    const Case cases[] = {
        {CalendarViewKind::Day, "frmCalendar - LoadDayViewAppointments", {}},
        {CalendarViewKind::Column, "cCalendar - LoadColumnViewAppointments", {"Health", "Plans"}},
        {CalendarViewKind::Week, "cEvent - Load", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Messages gathered in one case would otherwise count in the next.
        messages.clear();
        RecordingViews views;
        bool appAdded = true;
        CalendarViewLoader::LoadView(short(c.view), views, false, appAdded);
        // One message in all and one under the label: together they rule out a second report under
        // another name.
        EXPECT_EQ(messages.count(), 1);
        EXPECT_EQ(Reports(QLatin1String(c.label)), 1);
        EXPECT_FALSE(views.title.isEmpty());
        // The prime time starts at 360, and the view opens a quarter of an hour earlier.
        EXPECT_EQ(views.Of(c.view).settings.TopTime, 345);
        EXPECT_TRUE(views.Of(c.view).items.empty());
        EXPECT_EQ(Lines(Columns(views)), Lines(c.columns));
    }
}

TEST_F(CalendarViewLoaderTest, TheSetUpGivesEveryViewThePreferencesInOrderAndTheTitleTheCalendarDate)
{
    cRoutine& routine = cRoutine::instance();
    routine.CalendarTimeStart = 420;
    routine.CalendarTimeEnd = 1320;
    routine.CalendarPrimeTimeEnd = 1080;
    routine.CalendarTimeUnits = 3;
    routine.CalendarShowBusyBar = true;
    routine.Calendar24Hour = true;
    struct Case { int primeStart; int top; };
    // The top time is the prime start less 15 minutes, but not below 0: 360 gives 345, 16 gives 1,
    // and both 15 and 0 give 0.
    for (const Case c : {Case{360, 345}, Case{15, 0}, Case{16, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.primeStart);
        routine.CalendarPrimeTimeStart = c.primeStart;
        RecordingViews views;
        CalendarViewLoader::SetUpViews(views, CalendarViewKind::Day);
        const QString p = QString::number(c.primeStart), top = QString::number(c.top);
        // The numbers are joined in directly, leaving %1 as the one placeholder. arg() returns a
        // new string, so the same text serves all three views.
        const QString set = "set 420-1320 prime " + p + "-1080 rows 3 busy %1 24h 1 top " + top;
        // Each view is emptied before it gets its settings, and the columns go in between for the
        // column view. The busy bar reaches the day view alone, although the preference is on.
        EXPECT_EQ(Lines(views.log), Lines({"1 empty", "1 " + set.arg(1), "2 empty", "2 columns removed",
                                           "2 " + set.arg(0), "3 empty", "3 " + set.arg(0)}));
    }

    // The title shows the calendar date, a Wednesday, in every view, the
    // week's too; the names are the user's locale's.
    ProgramState::current().CalendarCurrentDate = t;
    const QDate date = Days::ToDate(t);
    struct TitleCase { CalendarViewKind view; const char* key; const char* pattern; };
    // The day view writes the month in full, the other two shorten it.
    const TitleCase titles[] = {
        {CalendarViewKind::Day, "frmCal.DayView", "dddd, MMMM dd, yyyy"},
        {CalendarViewKind::Column, "frmCal.ColumnView", "dddd, MMM dd, yyyy"},
        {CalendarViewKind::Week, "frmCal.WeekView", "dddd, MMM dd, yyyy"},
    };
    for (const TitleCase& c : titles) {
        RecordingViews views;
        bool appAdded = false;
        CalendarViewLoader::LoadView(short(c.view), views, false, appAdded);
        cTranslator tr;
        // The expected text uses the same default locale as the title, so this holds whatever
        // language the machine is set to.
        EXPECT_EQ(views.title.toStdString(), (tr.GetContents(QLatin1String(c.key)) + QStringLiteral(" - ")
                                   + QLocale().toString(date, QLatin1String(c.pattern))).toStdString());
    }
    // Taken before the default changes, so that it holds the locale to put back.
    const QLocale was;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Only the end is compared, because the view's name in front comes from the translator.
    EXPECT_TRUE(CalendarViewLoader::Title(CalendarViewKind::Day, t).endsWith(" - Wednesday, March 12, 2025"));
    EXPECT_TRUE(CalendarViewLoader::Title(CalendarViewKind::Week, t).endsWith(" - Wednesday, Mar 12, 2025"));
    // The default locale belongs to the whole process, so tests run later would otherwise inherit
    // the English one.
    QLocale::setDefault(was);
}

} // namespace
