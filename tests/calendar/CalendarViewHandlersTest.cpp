// What the user does in the calendar's day, column and week views, stored
// in the routine: typed appointments under the selected item, moved and
// retitled appointments and occurrences, predicted occurrences becoming
// exception rows, and the one table of the occurrences menu. The handlers
// run on a recorded view; the last tests run the calendar window itself.

#include "calendar/OccurrenceMenuEntries.h"
#include "items/CalendarItemFixture.h"

#include "calendar/CalendarItemTarget.h"
#include "calendar/CalendarViewHandlers.h"
#include "calendar/frmCalendar.h"
#include "calendar/ui/DayView.h"
#include "calendar/ui/MultiDayView.h"
#include "items/cGoal.h"
#include "mainwindow/MainCommands.h"
#include "selection/OccurrenceMenu.h"

#include "services/cWindow.h"
#include "testsupport/RoutineBuilder.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

using namespace calendartest;
using View = CalendarViewHandlers::View;

// A view's items, kept in memory.
class RecordedItems : public CalendarViewItems {
public:
    // What the handlers can read or change through the view. The tests look for the status picture
    // in slot 1 of `pictures` and for the occurrence picture in slot 2; an appointment just typed
    // has an empty `key` until the handler has stored it.
    struct Item {
        QString text;
        int start = 0;
        int end = 0;
        DayNumber date = 0;
        QString key;
        short pictures[4] = {0, 0, 0, 0};
        qint32 column = 0;
    };

    // Returns the item's index counted from 1, as the calendar's own views count, which leaves 0
    // free to mean no item: the first Add on an empty list gives 1, and at(1) reads items[0].
    int Add(int start, int end, DayNumber date, const QString& text, const QString& key, qint32 column = 0)
    {
        Item item;
        item.text = text;
        item.start = start;
        item.end = end;
        item.date = date;
        item.key = key;
        item.column = column;
        items.push_back(item);
        return int(items.size());
    }
    // The index must lie between 1 and the number of items, since 0 would wrap round to a huge
    // offset. The reference goes stale at the next Add, when the vector may reallocate, so keep
    // the index and look the item up again.
    Item& at(int index) { return items[size_t(index - 1)]; }
    const Item& at(int index) const { return items[size_t(index - 1)]; }

    QString ItemText(int index) const override { return at(index).text; }
    int ItemStart(int index) const override { return at(index).start; }
    int ItemEnd(int index) const override { return at(index).end; }
    DayNumber ItemDate(int index) const override { return at(index).date; }
    QString ItemKey(int index) const override { return at(index).key; }
    // This is how a stored row gets back to the view: once a predicted occurrence with an R key is
    // stored, its key here becomes O and the new row's id, and the next change under that key
    // updates the row instead of adding another.
    void SetItemKey(int index, const QString& key) override { at(index).key = key; }
    void SetItemPicture(int index, int slot, short picture) override { at(index).pictures[slot] = picture; }
    qint32 ItemColumnKey(int index) const override { return at(index).column; }
    void SelectItem(int index) override { selected = index; }

    std::vector<Item> items;
    // The index last passed to SelectItem, 0 before that; a test that refills the view has to set
    // it back itself.
    int selected = 0;
};

// The week on screen: Sunday 9 March 2025 to Saturday 15 March; today is
// Wednesday.
const DayNumber Sun = t - 3;
// The expected rows write days as the same offsets from today, so Monday reads t-2, Thursday t+1
// and Friday t+2.
const DayNumber Mon = t - 2;
const DayNumber Tue = t - 1;
const DayNumber Thu = t + 1;
const DayNumber Fri = t + 2;

// Runs the handlers without a calendar window: `view` stands for the screen, the flags below stand
// for the window's state, and what the tree would do goes to the log. A test calls a handler and
// compares the text of what changed in the routine with the expected one.
class ViewHandlersTest : public CalendarItemRoutine {
protected:
    void SetUp() override
    {
        CalendarItemRoutine::SetUp();
        // The routine object is shared by the whole test program and two of the tests switch this
        // off, so it is set again for each test.
        cRoutine::instance().ShowAppTasksInTree = true;
        MakeHandlers();
    }
    void TearDown() override
    {
        // The selection outlives the test as well; left alone, the next test would start with an
        // item of this routine selected.
        cCurItem::instance().Clear();
        CalendarItemRoutine::TearDown();
    }

    void MakeHandlers()
    {
        // The handlers get pointers to the fixture's own fields, so a test can set `loading` or
        // `dragType` after they are built and read `appAdded` or `madeChange` back. The fields
        // must outlive the handlers, which holds because `handlers` is declared after them and
        // destroyed first.
        CalendarViewHandlers::WindowState state;
        state.LoadingCalendar = &loading;
        state.AppAdded = &appAdded;
        state.Index = &pendingIndex;
        state.MadeChange = &madeChange;
        state.DragType = &dragType;
        CalendarViewHandlers::TreeUpdates tree;
        // Logged and counted: the log becomes part of the text that Changes returns, while the
        // counter serves the move test, which calls its handler directly.
        tree.Redraw = [this] {
            log << QStringLiteral("tree drawn");
            ++treeDrawn;
        };
        tree.Show = [this](const QString& key) { log << QStringLiteral("tree shows %1").arg(key); };
        CalendarViewHandlers::ParentCheck check;
        // A forced answer replaces the parent check whatever the event is; without one the
        // function stays empty, and the cases with scripted message boxes run that way. The answer
        // is copied into the lambda, so a new `forcedAnswer` takes effect at the next
        // MakeHandlers.
        if (forcedAnswer) {
            const ParentCheckResult answer = *forcedAnswer;
            check = [answer](cEvent&) { return answer; };
        }
        handlers = std::make_unique<CalendarViewHandlers>(state, std::move(tree), check);
    }

    // A goal of the routine due on the date.
    int AddGoal(DayNumber due, short status = ItemStatus::Active)
    {
        const int id = RoutineBuilder::AddGoal(file, {.text = QStringLiteral("Fit"), .status = status, .due = due,
                                                      .preset = DatePreset::Custom,
                                                      .through = RoutineBuilder::Through::ItemClass});
        roles[{QStringLiteral("Goals"), id}] = QStringLiteral("goal");
        return id;
    }
    DayNumber GoalDate(int id)
    {
        // Opens the file anew for the read, so the date is the stored one and not what some object
        // still holds in memory.
        db::Database db = db::Database::open(file);
        return db.scalar(QStringLiteral("SELECT ADate FROM Goals WHERE Id = ?"), {id}).toInt();
    }
    DayNumber EventDate(int id)
    {
        db::Database db = db::Database::open(file);
        return db.scalar(QStringLiteral("SELECT ADate FROM Events WHERE Id = ?"), {id}).toInt();
    }
    // A dated event under a parent, as the program stores one.
    int AddChild(short style, const QString& text, DayNumber due, int parentId, short parentType)
    {
        // The parent is named by id and type together, because goals and events are numbered
        // separately: id 1 can be a goal and an event at once.
        RoutineBuilder::EventSpec spec = Plain(style, text, due, DatePreset::Custom, ItemStatus::Active, QString());
        spec.parentId = parentId;
        spec.parentType = parentType;
        return RoutineBuilder::AddEvent(file, spec);
    }
    // A stored occurrence of the event as the program stores one.
    int AddStored(int eventId, DayNumber day, short status = ItemStatus::Active, bool exception = false)
    {
        // Slots are quarter hours counted from 1, so slot 37 is 9:00 (540 / 15 + 1) and the
        // occurrence lasts until 9:30. Its original day and its date are the same, as for an
        // occurrence that was not moved.
        return RoutineBuilder::AddOccurrence(file, {.eventId = eventId, .style = ItemTypeCode::Appointment, .orig = day,
                                                    .date = day, .status = status, .exception = exception,
                                                    .text = QStringLiteral("kept text"), .sTime = 37, .duration = 30,
                                                    .through = RoutineBuilder::Through::ItemClass});
    }
    // A recurring appointment every day from Sunday, with its recurrence.
    int AddRecurringAppointment()
    {
        const int id = AddPlainEvent(ItemTypeCode::Appointment, QStringLiteral("Gym"), t + 60, DatePreset::Custom,
                                     ItemStatus::Active, QString(), true);
        cRecurrence r = Daily(id, ItemTypeCode::Appointment, t + 1);
        r.PerformanceTrack = true;
        r.ContributionGoal = 3;
        r.ContributionQuestion = QStringLiteral("Sets?");
        StoreRowOnly(r);
        db::Database db = db::Database::open(file);
        // The tracking columns are written directly, with -1 for true. A row made from a predicted
        // occurrence must show them as "pt1 goal 3 'Sets?'", which proves that it took them over
        // from the recurrence.
        db.execute(QStringLiteral("UPDATE Recurrences SET PerformanceTrack = -1, ContributionGoal = 3, "
                                  "ContributionQuestion = 'Sets?' WHERE Id = ?"),
                   {r.Id});
        roles[{QStringLiteral("Events"), id}] = QStringLiteral("gym");
        return id;
    }

    // The file name belongs to the selection: the same type and id under another file is not an
    // item of this routine, and the import goal case depends on that.
    void SelectItem(short type, int id, const QString& itemFile)
    {
        cCurItem& item = cCurItem::instance();
        item.SetCurType(type);
        item.SetId(id);
        item.SetFileName(itemFile);
    }

    template <class Step>
    std::string Changes(Step&& step)
    {
        // Run hands the step the selected occurrence, which the handlers do not need from here, so
        // it is dropped. The text lists the changed rows and then, after a bar, what was logged;
        // it is empty when neither happened.
        return Run([&](cCurOcc&) { step(); });
    }

    RecordedItems view;
    bool loading = false;
    bool appAdded = false;
    bool madeChange = false;
    // The index of the item whose text is being edited, shared with the handlers; it must be 0
    // again once an edit is withdrawn and the commit has run.
    qint32 pendingIndex = 0;
    qint32 dragType = 0;
    std::optional<ParentCheckResult> forcedAnswer;
    std::unique_ptr<CalendarViewHandlers> handlers;
    int treeDrawn = 0;
};

TEST_F(ViewHandlersTest, ATypedItemBecomesAnAppointmentUnderTheSelectedItemOfTheRoutine)
{
    const QString importFile = tmp.file(QStringLiteral("Import.vtr"));
    // One selection in the tree and one typed item. `answers` are for the message boxes in the
    // order they come up, `forced` replaces the parent check, and `created` is the creation date
    // expected: the calendar's day in the column view, today in the other two.
    struct Case {
        const char* name;
        View view;
        const char* selection;  // goal, early goal, done goal, task, import goal, creed, nothing
        std::vector<MsgAnswer> answers;
        std::optional<ParentCheckResult> forced;
        const char* rows;
        DayNumber created;
        bool treeShown = true;
    };
    // The day and column views type onto the calendar's Friday, the week
    // view onto the Thursday the item stands in. The goal is the routine's
    // first (id 1), so the rows name it "app/2": id 1 of type 2, a goal.
    const Case cases[] = {
        {"day, under a goal due later", View::Day, "goal", {}, {},
         "+event 'Typed' k4 under app/2 on t+2 slot 37 notes '' | tree drawn, tree shows A5", t},
        {"column, under a task", View::Column, "task", {}, {},
         "+event 'Typed' k4 under task/3 on t+2 slot 37 notes '' | tree drawn, tree shows A5", Fri},
        {"week, under a goal due earlier: its date extended", View::Week, "early goal", {MsgAnswer::Ok}, {},
         "+event 'Typed' k4 under app/2 on t+1 slot 37 notes '' | asked, tree drawn, tree shows A5", t},
        {"day, the date question cancelled: under the routine", View::Day, "early goal", {MsgAnswer::Cancel}, {},
         "+event 'Typed' k4 under Events#0/0 on t+2 slot 37 notes '' | asked, tree drawn, tree shows A5", t},
        {"week, a completed goal refused: under the routine", View::Week, "done goal", {MsgAnswer::Ok}, {},
         "+event 'Typed' k4 under Events#0/0 on t+1 slot 37 notes '' | asked, tree drawn, tree shows A5", t},
        {"day, the branch pulled in", View::Day, "goal", {}, ParentCheckResult::ShortenBelow,
         "+event 'Typed' k4 under app/2 on t+2 slot 37 notes '' | tree drawn, tree shows A5", t},
        {"column, a goal of the import file", View::Column, "import goal", {}, {},
         "+event 'Typed' k4 under Events#0/0 on t+2 slot 37 notes '' | tree drawn, tree shows A5", Fri},
        {"week, a creed", View::Week, "creed", {}, {},
         "+event 'Typed' k4 under Events#0/0 on t+1 slot 37 notes '' | tree drawn, tree shows A5", t},
        {"day, nothing selected, the tree not showing appointments", View::Day, "nothing", {}, {},
         "+event 'Typed' k4 under Events#0/0 on t+2 slot 37 notes ''", t, false},
        {"week, the tree not showing appointments: drawn for the goal's new date", View::Week, "early goal",
         {MsgAnswer::Ok}, {}, "+event 'Typed' k4 under app/2 on t+1 slot 37 notes '' | asked, tree drawn", t, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh routine restarts the ids, so the typed appointment gets id 5 in each case and
        // the expected rows can name it A5.
        Rebuild();
        const QByteArray selection(c.selection);
        // Tuesday lies before both days typed onto, so the early goal has to be moved out or
        // refused as parent; a goal due in 90 days leaves room for the appointment.
        const int goal = AddGoal(selection == "early goal" ? Tue : t + 90,
                                 selection == "done goal" ? ItemStatus::Completed : ItemStatus::Active);
        const int active = AddPlainEvent(ItemTypeCode::Task, QStringLiteral("Plan"), t + 90, DatePreset::Custom,
                                         ItemStatus::Active, QString());
        roles[{QStringLiteral("Events"), active}] = QStringLiteral("task");
        // The test on the ending takes in "goal", "early goal" and "done goal". The import goal is
        // selected further down with the same id but another file name, so the file alone makes
        // the difference there.
        if (selection.endsWith("goal") && selection != "import goal")
            SelectItem(ItemTypeCode::Goal, goal, file);
        else if (selection == "task")
            SelectItem(ItemTypeCode::Task, active, file);
        else if (selection == "import goal")
            SelectItem(ItemTypeCode::Goal, goal, importFile);
        else if (selection == "creed")
            SelectItem(ItemTypeCode::Creed, 1, file);
        else
            SelectItem(ItemTypeCode::None, 0, file);
        cRoutine::instance().ShowAppTasksInTree = c.treeShown;
        forcedAnswer = c.forced;
        // Built again because the forced answer is copied when the handlers are made; the ones
        // from SetUp would still run without it.
        MakeHandlers();
        for (const MsgAnswer a : c.answers)
            messages.script({a});
        // The flag, the items and the selected index are shared by the cases, so a value left by
        // the one before could pass for a result of this one.
        appAdded = false;
        view.items.clear();
        view.selected = 0;
        const DayNumber day = c.view == View::Week ? Thu : Fri;
        // The empty key marks an item that has no row yet, and ItemAdded has to fill it in.
        const int index = view.Add(540, 600, day, QStringLiteral("Typed"), QString());

        const std::pair<int, int> userSelection{cCurItem::instance().CurType(), cCurItem::instance().Id()};
        const std::string rows = Changes([&] { handlers->ItemAdded(c.view, view, index, 540, 600, day); });
        EXPECT_EQ(rows, c.rows);
        db::Database db = db::Database::open(file);
        // The columns that the expected row text leaves out, read by position: 0 is the id, 1 the
        // duration in minutes (600 - 540 = 60), 2 the date preset and 3 the creation date.
        db::Query q(db, QStringLiteral("SELECT Id, Duration, ADatePreset, CreateDate FROM Events WHERE Event = 'Typed'"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.toInt(3), c.created);
        EXPECT_EQ(view.at(index).key, QStringLiteral("A%1").arg(q.toInt(0)));
        EXPECT_EQ(view.at(index).pictures[1], CalendarPicture::Active);
        EXPECT_EQ(view.selected, index) << "the new appointment is the selected item";
        // The tree's selection stays the user's, wherever the tree shows
        // appointments too: the next item typed goes under the same parent.
        EXPECT_EQ(std::make_pair(int(cCurItem::instance().CurType()), int(cCurItem::instance().Id())), userSelection);
        EXPECT_EQ(q.toInt(1), 60);
        EXPECT_EQ(q.toInt(2), DatePreset::Custom);
        EXPECT_TRUE(appAdded);
        // The change text shows no line for the goal even when its date was extended, so the date
        // is read from the table. Answering Ok for the completed goal must leave it at t+90,
        // because that goal is refused as a parent.
        if (selection == "early goal" && c.answers == std::vector<MsgAnswer>{MsgAnswer::Ok})
            EXPECT_EQ(GoalDate(goal), Thu) << "the goal moved out to the appointment's day";
        else
            EXPECT_EQ(GoalDate(goal), selection == "early goal" ? Tue : t + 90);
    }
}

TEST_F(ViewHandlersTest, NothingIsStoredWhileTheLoadersFillTheView)
{
    // Set after the handlers were built, and seen by them through the pointer they hold. An item
    // that a loader adds already stands in the routine, so storing it again would double it.
    loading = true;
    const int index = view.Add(540, 600, Fri, QStringLiteral("Loaded"), QString());
    EXPECT_EQ(Changes([&] { handlers->ItemAdded(View::Day, view, index, 540, 600, Fri); }), "");
    EXPECT_EQ(view.at(index).key, QString());
    EXPECT_FALSE(appAdded);
}

TEST_F(ViewHandlersTest, AMovedAppointmentKeepsItsDateExceptInTheWeekViewWhereItsBranchFollows)
{
    struct Case {
        const char* name;
        View view;
        DayNumber to;
        DayNumber goalAfter;   // the parent goal, due Tuesday
        DayNumber childAfter;  // the task under the appointment, due Tuesday
        DayNumber appointmentAfter;
        int treeDrawn;  // the tree shows dates, not times
    };
    // A goal may not be due before the appointment under it, nor a task after the appointment
    // above it. Tuesday to Thursday therefore pushes the goal out and leaves the task, while
    // Tuesday to Monday pulls the task in and leaves the goal.
    const Case cases[] = {
        {"day view: times only", View::Day, Tue, Tue, Tue, Tue, 0},
        {"column view: times only", View::Column, Tue, Tue, Tue, Tue, 0},
        {"week view, Tuesday to Thursday: the goal extended", View::Week, Thu, Thu, Tue, Thu, 1},
        {"week view, Tuesday to Monday: the task shortened", View::Week, Mon, Tue, Mon, Mon, 1},
        {"week view, within Tuesday: neither", View::Week, Tue, Tue, Tue, Tue, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        const int goal = AddGoal(Tue);
        // A chain of three, goal over appointment over task, all due on Tuesday, so that a move by
        // a day or two in either direction conflicts with exactly one neighbour.
        const int appointment = AddChild(ItemTypeCode::Appointment, QStringLiteral("Walk"), Tue, goal, ItemTypeCode::Goal);
        const int child = AddChild(ItemTypeCode::Task, QStringLiteral("Shoes"), Tue, appointment, ItemTypeCode::Appointment);
        view.items.clear();
        // Here the key has a space after its letter, while the keys that the handlers write have
        // none; they accept both forms.
        const int index = view.Add(540, 570, Tue, QStringLiteral("Walk"), QStringLiteral("A %1").arg(appointment));

        treeDrawn = 0;
        // The last two arguments are the new day and the day the item came from. The new times
        // give slot 41 (600 / 15 + 1) and 90 minutes (690 - 600), in the week view as in the
        // others.
        handlers->ItemChanged(c.view, view, index, view.at(index).key, 600, 690, c.to, Tue);
        EXPECT_EQ(treeDrawn, c.treeDrawn);
        cEvent moved;
        moved.SetDefaults();
        // The file and the id tell Load which row to read, so they are set after the defaults and
        // before the load.
        moved.FileName = file;
        moved.Id = appointment;
        moved.Load();
        EXPECT_EQ(moved.STime, 41);
        EXPECT_EQ(moved.Duration, 90);
        EXPECT_EQ(moved.ADate, c.appointmentAfter);
        EXPECT_EQ(GoalDate(goal), c.goalAfter);
        EXPECT_EQ(EventDate(child), c.childAfter);
    }
}

TEST_F(ViewHandlersTest, MovedOccurrencesBecomeExceptionsAndAPredictedOneIsStoredOnce)
{
    const int gym = AddRecurringAppointment();
    // A plain stored occurrence on Friday.
    const int stored = AddStored(gym, Fri);
    // The role is the name the row goes by in the change text, so that its changes read "fri
    // Duration 30>60" whatever id it was given.
    roles[{QStringLiteral("Occurrences"), stored}] = QStringLiteral("fri");

    // Stored: its times, the exception mark; the day only in the week view.
    int index = view.Add(540, 600, Fri, QStringLiteral("Gym"), QStringLiteral("O %1").arg(stored));
    // The row was stored with 30 minutes although the view shows 60; the new length comes from the
    // times passed in, 615 - 555 = 60. The start moves from slot 37 to 38, one quarter of an hour.
    EXPECT_EQ(Changes([&] { handlers->ItemChanged(View::Column, view, index, view.at(index).key, 555, 615, Fri, Fri); }),
              "fri Duration 30>60, IsException 0>1, STime 37>38");
    EXPECT_EQ(view.at(index).pictures[2], CalendarPicture::Occurrence);
    // The times are those just stored and the exception mark is already set, so the date is the
    // one thing left to change.
    EXPECT_EQ(Changes([&] { handlers->ItemChanged(View::Week, view, index, view.at(index).key, 555, 615, t + 3, Fri); }),
              "fri ADate t+2>t+3");

    struct Case {
        const char* name;
        View view;
        DayNumber from, to;
        const char* row;
    };
    // Friday is the calendar's date; in the week view the item was dragged
    // from Thursday to Friday without being selected first.
    const Case cases[] = {
        {"day view", View::Day, Fri, Fri,
         "+occ gym 'Gym' k4 #112233 orig t+2 on t+2 create t s1 sd t/0 arch t exc1 del0 next0 p5 slot 41/30 pt1 goal 3 "
         "'Sets?' made0 act0 marks 000"},
        {"column view", View::Column, Fri, Fri,
         "+occ gym 'Gym' k4 #112233 orig t+2 on t+2 create t+2 s1 sd t/0 arch t exc1 del0 next0 p5 slot 41/30 pt1 goal 3 "
         "'Sets?' made0 act0 marks 000"},
        {"week view", View::Week, Thu, Fri,
         "+occ gym 'Gym' k4 #112233 orig t+1 on t+2 create t+2 s1 sd t/0 arch t exc1 del0 next0 p5 slot 41/30 pt1 goal 3 "
         "'Sets?' made0 act0 marks 000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Selects a different item on a different day on purpose: a handler that took the event or
        // the date from the program's selection instead of from the moved item would store a wrong
        // row.
        cCurOcc::instance().SetKey(QStringLiteral("A%1").arg(app));  // another item selected
        cCurOcc::instance().SetADate(t + 4);
        index = view.Add(540, 600, c.from, QStringLiteral("Gym"), QStringLiteral("R %1").arg(gym));
        // The new row keeps two days: `orig` is the one the recurrence predicted and `on` the one
        // it now stands on. In the week case they differ, t+1 and t+2, and without the first the
        // recurrence would go on predicting Thursday as well.
        EXPECT_EQ(Changes([&] { handlers->ItemChanged(c.view, view, index, view.at(index).key, 600, 630, c.to, c.from); }),
                  c.row);
        // The key now holds the id of the new row after the letter, and the checks below need it
        // to find that row.
        const int row = view.at(index).key.mid(1).toInt();
        EXPECT_EQ(view.at(index).key, QStringLiteral("O%1").arg(row));
        EXPECT_EQ(view.at(index).pictures[2], CalendarPicture::Occurrence);
        // A second move updates that row.
        roles[{QStringLiteral("Occurrences"), row}] = QStringLiteral("new");
        // Both days are now the new one, since the item already stands there. The length stays 30
        // minutes, so the start alone changes, from slot 41 to 45 (660 / 15 + 1).
        EXPECT_EQ(Changes([&] { handlers->ItemChanged(c.view, view, index, view.at(index).key, 660, 690, c.to, c.to); }),
                  "new STime 41>45");
        db::Database db = db::Database::open(file);
        // Removed so that the next case finds no row from this one for the same occurrence and has
        // to store its own.
        db.execute(QStringLiteral("DELETE FROM Occurrences WHERE Id = ?"), {row});
    }
}

TEST_F(ViewHandlersTest, APredictedOccurrenceExportedFirstTakesOverItsLinkWhenMoved)
{
    const int gym = AddRecurringAppointment();
    // Links of two different kinds on two days. Friday's is of kind 2, the one that becomes the
    // ExportedToOutlook mark; the other belongs to an occurrence that is not moved.
    AddLink(gym, Fri, 2);
    AddLink(gym, t + 3, 1);
    const int index = view.Add(540, 600, Fri, QStringLiteral("Gym"), QStringLiteral("R %1").arg(gym));
    handlers->ItemChanged(View::Day, view, index, view.at(index).key, 600, 660, Fri, Fri);
    db::Database db = db::Database::open(file);
    db::Query q(db, QStringLiteral("SELECT ExportedToPalm, ExportedToOutlook, ExportedToAct FROM Occurrences "
                                   "WHERE EventId = ? AND OrigADate = ?"),
                {gym, Fri});
    ASSERT_TRUE(q.next());
    EXPECT_FALSE(q.toBool(0));
    EXPECT_TRUE(q.toBool(1));
    EXPECT_FALSE(q.toBool(2));
    // Once the occurrence has a row of its own, the export is marked on that row, so the link that
    // stood in for it must be gone.
    EXPECT_EQ(Links(gym, Fri), 0);
    EXPECT_EQ(Links(gym, t + 3), 1) << "another day's link stays";
}

TEST_F(ViewHandlersTest, TextEditsAreStoredAtTheCommitUnlessWithdrawn)
{
    const int gym = AddRecurringAppointment();
    const int stored = AddStored(gym, Fri);
    roles[{QStringLiteral("Occurrences"), stored}] = QStringLiteral("fri");
    const int dentist = view.Add(540, 600, Fri, QStringLiteral("Dentist at 9"), QStringLiteral("A %1").arg(app));
    // The view shows 10:00 while the row is stored at slot 37, which is 9:00. The commit further
    // down must change the text and the exception mark and leave that start alone.
    const int occurrence = view.Add(600, 630, Fri, QStringLiteral("Gym early"), QStringLiteral("O %1").arg(stored));

    // A change withdrawn: the commit stores nothing.
    handlers->TextChanged(dentist, 2);
    // The second argument tells whether the text differs from the stored one: any number but 0
    // leaves an edit waiting for the commit, and 0 withdraws it.
    handlers->TextChanged(dentist, 0);
    EXPECT_EQ(Changes([&] { handlers->TextCommitted(View::Day, view); }), "");
    EXPECT_EQ(pendingIndex, 0);

    // An appointment renamed: its row, and the tree drawn with the new title.
    handlers->TextChanged(dentist, 3);
    // The title is read from the view at the commit; TextChanged passed on no more than the index.
    EXPECT_EQ(Changes([&] { handlers->TextCommitted(View::Day, view); }), "app Event Dentist>Dentist at 9 | tree drawn");
    EXPECT_FALSE(madeChange);
    EXPECT_EQ(Changes([&] { handlers->TextCommitted(View::Day, view); }), "") << "stored once";
    // With appointments out of the tree a new title does not show there, so the same kind of edit
    // is stored without the tree being drawn.
    cRoutine::instance().ShowAppTasksInTree = false;
    view.at(dentist).text = QStringLiteral("Dentist");
    handlers->TextChanged(dentist, 1);
    EXPECT_EQ(Changes([&] { handlers->TextCommitted(View::Column, view); }), "app Event Dentist at 9>Dentist");

    // A stored occurrence becomes an exception.
    handlers->TextChanged(occurrence, 1);
    EXPECT_EQ(Changes([&] { handlers->TextCommitted(View::Week, view); }),
              "fri Event kept text>Gym early, IsException 0>1");
    EXPECT_EQ(view.at(occurrence).pictures[2], CalendarPicture::Occurrence);

    // A predicted one keeps the shown start and end; in the week view it is
    // dated by its day.
    struct Case {
        View view;
        const char* row;
    };
    const Case cases[] = {
        {View::Column, "+occ gym 'Gym late' k4 #112233 orig t+2 on t+2 create t s1 sd t/0 arch t exc1 del0 next0 p5 "
                       "slot 69/45 pt1 goal 3 'Sets?' made0 act0 marks 000"},
        {View::Week, "+occ gym 'Gym late' k4 #112233 orig t+3 on t+3 create t s1 sd t/0 arch t exc1 del0 next0 p5 "
                     "slot 69/45 pt1 goal 3 'Sets?' made0 act0 marks 000"},
    };
    for (const Case& c : cases) {
        // The occurrence has no row yet, so the commit must store its times along with its text:
        // 1020 / 15 + 1 gives slot 69, and 1065 - 1020 gives 45 minutes. The week case uses
        // another day than the column case, so the two rows do not meet.
        const int predicted = view.Add(1020, 1065, c.view == View::Week ? t + 3 : Fri, QStringLiteral("Gym late"),
                                       QStringLiteral("R %1").arg(gym));
        handlers->TextChanged(predicted, 1);
        EXPECT_EQ(Changes([&] { handlers->TextCommitted(c.view, view); }), c.row);
        EXPECT_TRUE(view.at(predicted).key.startsWith(QLatin1Char('O')));
    }
}

TEST_F(ViewHandlersTest, OnlyATaskFromTheTaskListIsDroppedAsANewAppointment)
{
    // The drop carries no item of its own. What is dropped is the program's selection, so the task
    // has to be selected first.
    Select(QStringLiteral("T%1").arg(task));
    struct Case {
        const char* name;
        View view;
        qint32 dragType;
        int minutes;
        DayNumber date;
        const char* rows;
    };
    // Drag type 3 stands for a task from the task list and 4 for an appointment of the calendar.
    // 14:30 is minute 870 and slot 59 (870 / 15 + 1), and the third day of the week, Sunday + 2,
    // is t-1.
    const Case cases[] = {
        {"a task at 14:30 on the day view", View::Day, 3, 870, Fri,
         "+event 'Report' k4 under task/3 on t+2 slot 59 notes 'Two pages' | event editor new 1, refresh 0"},
        {"a task at 10:00 on the week view's third day", View::Week, 3, 600, Sun + 2,
         "+event 'Report' k4 under task/3 on t-1 slot 41 notes 'Two pages' | event editor new 1, refresh 0"},
        {"an appointment dragged back", View::Day, 4, 600, Fri, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dragType = c.dragType;
        EXPECT_EQ(Changes([&] { handlers->Dropped(c.view, c.minutes, c.date); }), c.rows);
    }
    handlers->DragOut();
    // Dragging out sets type 4, the very type whose drop is ignored, so an appointment let go over
    // the calendar again does not become a second one.
    EXPECT_EQ(dragType, 4);
    EXPECT_FALSE(handlers->ShowsDragFeedback());
    dragType = 3;
    EXPECT_TRUE(handlers->ShowsDragFeedback());
}

TEST_F(ViewHandlersTest, AMoveIntoAnotherObjectivesColumnIsRefused)
{
    // Column 12 is the item's own objective. The routine's column counts as another objective too,
    // and staying in column 12 must be allowed, or a move to another time would be refused as
    // well.
    const int index = view.Add(540, 600, Fri, QStringLiteral("Walk"), QStringLiteral("A 1"), 12);
    EXPECT_TRUE(CalendarViewHandlers::RefusesColumn(view, index, 13));
    EXPECT_TRUE(CalendarViewHandlers::RefusesColumn(view, index, RoutineObjId));
    EXPECT_FALSE(CalendarViewHandlers::RefusesColumn(view, index, 12));
}

// --- The occurrences menu's one table ---

using OccurrenceMenu::Facts;
using MenuView = OccurrenceMenu::View;

// The nine digits are the menu's entries in order, 1 for enabled. The fifth to seventh set the
// status, and the one for the present status is off: an active appointment reads 001 there, a
// completed one 101 and one not completed 110.
TEST(OccurrenceMenuTable, EntriesFollowTheKindStatusTrackingExceptionAndView)
{
    struct Case {
        const char* name;
        MenuView view;
        char kind;
        short status;
        bool tracked;
        bool exception;
        const char* entries;
    };
    const MenuView day = MenuView::Day, column = MenuView::Column, week = MenuView::Week;
    // The second digit needs tracking and an occurrence: the active appointment is tracked and
    // still has 0 there. The fourth and eighth are on for occurrences, stored or predicted, and
    // the ninth for an exception. A predicted one has no status yet and reads like an active one.
    const Case cases[] = {
        {"appointment active", day, 'A', 1, true, false, "101001100"},
        {"appointment completed", column, 'A', 3, false, false, "101010100"},
        {"appointment not completed", week, 'A', 4, false, false, "101011000"},
        {"occurrence active tracked", day, 'O', 1, true, false, "111101110"},
        {"occurrence completed exception", column, 'O', 3, false, true, "101110111"},
        {"occurrence not completed", day, 'O', 4, false, false, "101111010"},
        // The week view's own rules for a stored occurrence.
        {"week: occurrence not completed", week, 'O', 4, false, false, "101110010"},
        {"week: occurrence active", week, 'O', 1, true, false, "111101110"},
        {"week: occurrence completed", week, 'O', 3, false, true, "101110111"},
        {"predicted tracked", day, 'R', 0, true, false, "111101110"},
        {"predicted untracked", week, 'R', 0, false, false, "101101110"},
        {"a task's key", day, 'T', 1, false, false, "---------"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Facts f;
        f.Kind = c.kind;
        f.Status = c.status;
        f.PerformanceTrack = c.tracked;
        f.IsException = c.exception;
        // Both windows count as built here, so that the first two digits depend on the item alone;
        // the next test varies the windows.
        f.ViewerBuilt = true;
        f.GraphBuilt = true;
        EXPECT_EQ(MenuEntries(OccurrenceMenu::StatesFor(c.view, f)), c.entries);
    }
}

TEST(OccurrenceMenuTable, TheViewersAreGreyedWhileTheirWindowsAreMissingAndTheListTakesThePastIntoAccount)
{
    Facts f;
    f.Kind = 'O';
    f.Status = 1;
    f.PerformanceTrack = true;
    // The dates are plain day numbers, and what counts is their order: 100 against 101 makes the
    // item one day old.
    f.ItemDate = 100;
    f.Today = 101;
    EXPECT_EQ(MenuEntries(OccurrenceMenu::StatesFor(MenuView::Day, f)), "001101110");
    f.ViewerBuilt = true;
    EXPECT_EQ(MenuEntries(OccurrenceMenu::StatesFor(MenuView::Day, f)), "101101110");
    f.GraphBuilt = true;
    EXPECT_EQ(MenuEntries(OccurrenceMenu::StatesFor(MenuView::Day, f)), "111101110");
    // The list view's click offers Delete This Occurrence Only from today on;
    // its right click always.
    EXPECT_EQ(MenuEntries(OccurrenceMenu::StatesFor(MenuView::ListClick, f)), "111101100");
    EXPECT_EQ(MenuEntries(OccurrenceMenu::StatesFor(MenuView::ListRightClick, f)), "111101110");
    // Now the item is dated today, which no longer counts as past, so the click enables the eighth
    // entry again.
    f.ItemDate = 101;
    EXPECT_EQ(MenuEntries(OccurrenceMenu::StatesFor(MenuView::ListClick, f)), "111101110");
}

TEST_F(ViewHandlersTest, TheMenuReadsTheSelectedItemsRowAndItsOwnDate)
{
    const int gym = AddRecurringAppointment();
    const int stored = AddStored(gym, t + 3, ItemStatus::NotCompleted, true);
    MainWindowParts parts;
    // Having a viewer function is what makes the first entry enabled. No graph is set, so the
    // second stays 0 even for the tracked predicted occurrence.
    parts.ItemViewer = [](qint32, short) {};
    struct Case {
        QString key;
        DayNumber picked;
        const char* entries;  // "" for no menu
        DayNumber rollOver;
    };
    // The picked day differs from the stored date in the first two cases, and the date in the row
    // wins: t-5 and t+3. A predicted occurrence has no row, so the picked Thursday is its date. A
    // task, an id without a row and an empty selection give no menu.
    const Case cases[] = {
        {QStringLiteral("A%1").arg(app), Fri, "101001100", t - 5},
        {QStringLiteral("O %1").arg(stored), Fri, "101111011", t + 3},
        {QStringLiteral("R%1").arg(gym), Thu, "101101110", Thu},
        {QStringLiteral("T%1").arg(task), Fri, "", 0},
        {QStringLiteral("O 999"), Fri, "", 0},
        {QString(), Fri, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        Select(c.key, c.picked);
        const std::optional<OccurrenceMenu::Popup> popup = OccurrenceMenu::ForSelection(MenuView::Column, parts);
        // The loop goes on to the next case here, because there is no popup whose entries or date
        // could be read.
        if (!*c.entries) {
            EXPECT_FALSE(popup);
            continue;
        }
        ASSERT_TRUE(popup);
        EXPECT_EQ(MenuEntries(popup->Enabled), c.entries);
        EXPECT_EQ(popup->RollOverDate, c.rollOver);
    }
}

// --- The calendar window's views ---

class CalendarWindowViews : public ViewHandlersTest, public OccurrenceMenuPort {
protected:
    // The base class must come first, as it makes the routine and the temporary folder. The sort
    // database path has to be set before the window exists, because the window's task list sorts
    // in it.
    void SetUp() override
    {
        ViewHandlersTest::SetUp();
        // The task list sorts its rows in the sort database.
        ProgramState::current().SortDBPath = tmp.file(QStringLiteral("cache/Vantrel2008.srt"));
        cWindow::instance().reset();
        window = std::make_unique<frmCalendar>();
        window->resize(1000, 700);
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The window goes before the routine under it is taken down, while what its views and
        // handlers use is still there.
        window.reset();
        cWindow::instance().reset();
        ViewHandlersTest::TearDown();
    }

    using calendartest::CalendarItemRoutine::Show;
    // Takes the place of the real popup menu, which would wait for a choice: it records the
    // selection at the moment the menu would open, and that is how a test can tell that the
    // selection came first.
    void Show(const OccurrenceMenu::Popup& popup, const QPoint&) override
    {
        log << QStringLiteral("menu for %1 on %2: %3")
                   .arg(cCurOcc::instance().Key(), Rel(popup.RollOverDate),
                        QString::fromStdString(MenuEntries(popup.Enabled)));
    }

    void ShowView(short tab)
    {
        // Tabs 1, 2 and 3 are the day, column and week views. The events are processed so that the
        // view is laid out before a test asks it for positions.
        window->TabClick(tab);
        QApplication::processEvents();
    }

    std::unique_ptr<frmCalendar> window;
    MainWindowParts parts;
    // Declared after `parts` because it refers to it. Both overrides are in place before SetUp
    // creates the window and end with the fixture.
    MainWindowParts::Override m_parts{parts};
    OccurrenceMenuPort::Override m_menu{*this};
};

TEST_F(CalendarWindowViews, ARightClickSelectsTheItemUnderThePointerBeforeTheMenuShows)
{
    parts.ItemViewer = [](qint32, short) {};
    const int gym = AddRecurringAppointment();
    ShowView(3);
    MultiDayView& week = *window->ctWeekView;
    // Clears what the loaders put in, so that the items below are the only ones under the pointer,
    // and fixes the week so that Thursday is on screen.
    week.RemoveAllItems();
    week.SetFirstDate(Sun);
    const int dentist = week.AddItem(540, 600, Mon, QStringLiteral("Dentist"), QStringLiteral("A %1").arg(app));
    const int predicted = week.AddItem(600, 660, Thu, QStringLiteral("Gym"), QStringLiteral("R %1").arg(gym));
    // Another item is selected first; otherwise the menu could name the right one without the
    // click having selected it.
    week.SelectItem(dentist);
    {
        TimeGridSettings settings = week.Settings();
        // Scrolls the view to 8:00, so that the item at 10:00 is on screen and can be hit with the
        // mouse.
        settings.TopTime = 480;
        week.SetSettings(settings);
    }
    QApplication::processEvents();
    log.clear();

    QWidget* top = week.window();
    // The click goes to the top-level window and Qt finds the widget under it, as with a real
    // mouse; hence the point is mapped from the view to that window.
    const QPoint point = week.mapTo(top, week.Layout().Placed(predicted)->Rect.center().toPoint());
    QTest::mousePress(top->windowHandle(), Qt::RightButton, Qt::NoModifier, point);
    QTest::mouseRelease(top->windowHandle(), Qt::RightButton, Qt::NoModifier, point);
    QApplication::processEvents();
    EXPECT_EQ(log, QStringList{QStringLiteral("menu for R %1 on t+1: 101101110").arg(gym)});
    EXPECT_EQ(cCurOcc::instance().ADate(), Thu) << "dated by the item's own day";
}

TEST_F(CalendarWindowViews, CompletingThursdaysPredictedAppointmentFromTheWeekViewStoresItOnThursday)
{
    const int gym = AddRecurringAppointment();
    // The calendar's date is set to Monday, so that an occurrence stored on the calendar's date
    // instead of on its own day would show up as Monday.
    ProgramState::current().CalendarCurrentDate = Mon;
    ShowView(3);
    MultiDayView& week = *window->ctWeekView;
    week.RemoveAllItems();
    week.SetFirstDate(Sun);
    const int predicted = week.AddItem(600, 660, Thu, QStringLiteral("Gym"), QStringLiteral("R %1").arg(gym));
    week.SelectItem(predicted);
    EXPECT_EQ(cCurOcc::instance().Key(), QStringLiteral("R %1").arg(gym));
    EXPECT_EQ(cCurOcc::instance().ADate(), Thu);

    // The command knows nothing of the view: it works from the program's selected occurrence,
    // which selecting the item has just filled with key and date.
    cCurOcc::instance().MarkAsCompleted();
    EXPECT_EQ(Rows(gym), (std::vector<Occ>{{Thu, Thu, ItemStatus::Completed, false, false, false}}));
}

TEST_F(CalendarWindowViews, EachViewsReportsReachTheHandlers)
{
    struct Case {
        short tab;
        TimeGridView* view;
        DayNumber day;
    };
    // The day and column views show the calendar's Friday, while the week view gets an item on
    // another day, so that its handlers must go by the day of the item.
    const Case cases[] = {{1, window->ctDayView, Fri}, {2, window->ctMDayView, Fri}, {3, window->ctWeekView, Thu}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        ShowView(c.tab);
        TimeGridView& view = *c.view;
        view.RemoveAllItems();
        // Typed, moved and retitled.
        const int typed = view.AddItem(540, 600, c.day, QStringLiteral("Typed %1").arg(c.tab), QString());
        // The signals are emitted by hand, so this test covers the way from a view's signal
        // through the window to the handlers, and not the mouse or the keyboard.
        emit view.itemAdded(typed, 540, 600, c.day);
        const QString key = view.Item(typed).Key;
        ASSERT_TRUE(key.startsWith(QLatin1Char('A')));
        const int id = key.mid(1).toInt();
        emit view.itemChanged(typed, key, 600, 615, c.day, c.day);
        view.SetItemText(typed, QStringLiteral("Renamed %1").arg(c.tab));
        // The text is put into the view before the signal, because the commit reads it there. From
        // this signal until the commit the window reports a change that is not yet stored.
        emit view.textChanged(typed, 1);
        EXPECT_TRUE(window->pubMadeChange);
        emit view.textCommitted(typed);
        cEvent e;
        e.SetDefaults();
        e.FileName = file;
        e.Id = id;
        e.Load();
        EXPECT_EQ(e.Contents, QStringLiteral("Renamed %1").arg(c.tab));
        EXPECT_EQ(e.STime, 41);
        EXPECT_EQ(e.ADate, c.day);
        EXPECT_TRUE(window->pubAppAdded);

        // Selected: the strip of an appointment is hidden; a deselection
        // hides a shown one.
        view.SelectItem(typed);
        EXPECT_EQ(cCurOcc::instance().Key(), key);
        EXPECT_EQ(cCurOcc::instance().ADate(), c.day);
        // Asks whether the strip would show inside its window, which does not depend on the window
        // itself being visible on the screen.
        EXPECT_FALSE(window->picPerformanceTracking->isVisibleTo(window.get()));
        // Shown by hand because an appointment leaves the strip hidden, and then the deselection
        // would have nothing to hide.
        window->picPerformanceTracking->show();
        emit view.itemDeselected();
        EXPECT_FALSE(window->picPerformanceTracking->isVisibleTo(window.get()));

        // Dragged out, then a task from the task list dropped.
        emit view.dragOut(typed);
        EXPECT_EQ(window->pubDragType, 4);
        Select(QStringLiteral("T%1").arg(task));
        log.clear();
        // The drag type is still 4 from dragging out, so this drop must do nothing even though a
        // task is selected; with type 3 the same drop opens the editor.
        emit view.itemDropped(600, c.day);
        EXPECT_TRUE(log.isEmpty());
        window->pubDragType = 3;
        emit view.itemDropped(600, c.day);
        EXPECT_EQ(log.value(0), QStringLiteral("event editor new 1"));

        // A double click edits the selected item.
        Select(key);
        log.clear();
        emit view.itemDoubleClicked(typed);
        EXPECT_EQ(log.value(0), QStringLiteral("event editor Events#%1 2").arg(id));
    }
}

// Thursday's predicted appointment dragged to Friday with the mouse: once
// stored, the program's selected occurrence is the stored one on Friday and
// the week's current day is Friday, not the day the item left.
TEST_F(CalendarWindowViews, AfterADragToAnotherDayTheSelectionIsTheMovedItemOnItsNewDay)
{
    const int gym = AddRecurringAppointment();
    ShowView(3);
    MultiDayView& week = *window->ctWeekView;
    week.RemoveAllItems();
    week.SetFirstDate(Sun);
    const int predicted = week.AddItem(600, 660, Thu, QStringLiteral("Gym"), QStringLiteral("R %1").arg(gym));
    {
        TimeGridSettings settings = week.Settings();
        settings.TopTime = 480;
        week.SetSettings(settings);
    }
    QApplication::processEvents();

    // Taken once, before the drag: both ends are computed from the layout as it was, and the
    // item's rectangle moves along with the item.
    const TimeGridLayout layout = week.Layout();
    const QRectF from = layout.Placed(predicted)->Rect;
    QWidget* top = week.window();
    const QPoint start = week.mapTo(top, from.center().toPoint());
    // The lanes count from 0 at Sunday, so lane 5 is Friday. The height stays that of the start,
    // which makes this a move to another day at the same time.
    const QPoint end = week.mapTo(top, QPointF(layout.Lanes()[5].Column.center().x(), from.center().y()).toPoint());
    QTest::mousePress(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, start);
    // The pointer travels in ten steps, so that the view sees a drag and not a jump; the tenth
    // lands exactly on the end point.
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(top->windowHandle(), start + (end - start) * step / 10);
    QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, end);
    QApplication::processEvents();

    const std::vector<Occ> rows = Rows(gym);
    // Stops the test here if the count is wrong, since the next lines read the first row.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].orig, Thu);
    EXPECT_EQ(rows[0].adate, Fri);
    const QString stored = week.Item(predicted).Key;
    EXPECT_TRUE(stored.startsWith(QLatin1Char('O'))) << "stored: " << stored.toStdString();
    EXPECT_EQ(week.SelectedItem(), predicted);
    EXPECT_EQ(cCurOcc::instance().Key(), week.Item(predicted).Key);
    EXPECT_EQ(cCurOcc::instance().ADate(), Fri);
    // The week counts its days from 1 at Sunday, so Friday is 6 here although its lane above is 5.
    EXPECT_EQ(week.CurrentDay(), 6);
}

// Every editor's OK ends in the window's refresh, which sets each view's
// settings again: the view the user scrolled stays where it was.
TEST_F(CalendarWindowViews, ARefreshLeavesTheViewScrolledWhereTheUserLeftIt)
{
    struct Case {
        short tab;
        TimeGridView* view;
    };
    const Case cases[] = {{1, window->ctDayView}, {2, window->ctMDayView}, {3, window->ctWeekView}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        ShowView(c.tab);
        TimeGridView& view = *c.view;
        const int opened = view.TopTime();
        QScrollBar* scroll = view.findChild<QScrollBar*>();
        ASSERT_TRUE(scroll);
        scroll->setValue(scroll->maximum());
        const int scrolled = view.TopTime();
        // Makes sure that the view really scrolled; if it could not, the comparison after the
        // refresh would hold without proving anything.
        ASSERT_GT(scrolled, opened);

        window->Redraw();
        QApplication::processEvents();
        EXPECT_EQ(view.TopTime(), scrolled);
    }
}

TEST_F(CalendarWindowViews, TheColumnViewPutsBackAMoveIntoAnotherObjectivesColumn)
{
    ShowView(2);
    MultiDayView& columns = *window->ctMDayView;
    // The loaded items and columns are replaced by two columns of known keys, the objective 12 and
    // the routine, so that there is exactly one other column to drag into.
    columns.RemoveAllItems();
    columns.RemoveAllColumns();
    columns.AddColumn(12, QStringLiteral("Health"));
    columns.AddColumn(RoutineObjId, QStringLiteral("Routine"));
    const int index = columns.AddItem(540, 600, Fri, QStringLiteral("Walk"), QStringLiteral("A %1").arg(app));
    columns.SetItemColumn(index, 12);
    {
        TimeGridSettings settings = columns.Settings();
        settings.TopTime = 480;
        columns.SetSettings(settings);
    }
    QApplication::processEvents();
    const QRectF from = columns.Layout().Placed(index)->Rect;
    // With two columns, half the width of the view leads from a place in one column to about the
    // same place in the other.
    const double across = columns.width() / 2.0;
    QWidget* top = columns.window();
    const QPoint start = columns.mapTo(top, from.center().toPoint());
    const QPoint end = columns.mapTo(top, (from.center() + QPointF(across, 0)).toPoint());
    int asked = 0;
    // Counts how often the view asks whether the item may change its column. The view can ask at
    // several of the mouse moves, hence at least one below and not exactly one.
    QObject::connect(&columns, &TimeGridView::columnChanging, [&asked](int, qint32) { ++asked; });
    QTest::mousePress(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(top->windowHandle(), start + (end - start) * step / 10);
    QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, end);
    QApplication::processEvents();
    EXPECT_GE(asked, 1) << "the move reached the other column";
    // Read after the release, when a move that was allowed would have been kept; the item must
    // still belong to objective 12.
    EXPECT_EQ(columns.ItemColumnKey(index), 12);
}

} // namespace
