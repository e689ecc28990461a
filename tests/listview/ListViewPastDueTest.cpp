// The past-due listing over a real routine: which items each choice of the
// kind boxes lists, that it lists exactly what the coach's checklist counts,
// what an occurrence's row holds, and the order the list shows them in.

#include "listview/ListViewFixture.h"

#include "listview/ListViewBuilders.h"
#include "listview/ListViewReadBack.h"
#include "routine/DailyChecklist.h"
#include "routine/UserDateFormat.h"
#include "testsupport/RoutineBuilder.h"

#include <set>

namespace {

using namespace listviewtest;

// Checks which stored goals, events and occurrences the past-due build puts in the sort table, and
// in what form they come back. Each test first stores its items in the routine at file, then runs
// ListViewBuilders::BuildPastDue and compares the rows with expectations kept beside the data. The
// first test rebuilds for each choice of kinds, then completes items one by one and holds the
// listing against DailyChecklist; the second looks at row fields and the sorted read-back. Items
// are matched by key: a letter for the source (G, T, A or O) and the stored Id.
class ListViewPastDueTest : public ListViewRoutine {
protected:
    // The defaults describe an active, undeleted occurrence, so a test names just the event, the
    // date and whatever should set the case apart.
    struct OccSpec {
        int eventId = 0;
        DayNumber adate = 0;
        short status = ItemStatus::Active;
        bool deleted = false;
        bool exception = false;
        bool tracked = false;
        QString text = QStringLiteral("own text");
        int priority = 1;
    };

    // Uses adate for both the original and the current date, so an occurrence made here has not
    // been moved to another day. Returns the Id that goes into its "O" key.
    int Occurrence(const OccSpec& o)
    {
        return RoutineBuilder::AddOccurrence(file, {.eventId = o.eventId, .orig = o.adate, .date = o.adate,
                                                    .status = o.status, .deleted = o.deleted, .exception = o.exception,
                                                    .text = o.text, .priority = o.priority, .tracked = o.tracked});
    }

    // Finds the stored row from a list key: "O12" updates Id 12 in Occurrences, while "T12" and
    // "A12" both lead to Events, which holds tasks and appointments alike. The table name is put
    // in by arg because SQL can bind values but not identifiers.
    void SetStatus(const QString& key, short status)
    {
        const QString table = key.startsWith(QLatin1Char('G'))   ? QStringLiteral("Goals")
                              : key.startsWith(QLatin1Char('O')) ? QStringLiteral("Occurrences")
                                                                 : QStringLiteral("Events");
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("UPDATE %1 SET Status = ? WHERE Id = ?").arg(table), {int(status), key.mid(1).toInt()});
    }

    // Prepares the sort tables again before each build, so the keys read back belong to this
    // choice of boxes and not to an earlier one. The set drops the order, which the second test
    // checks separately.
    static std::set<QString> Listed(const ListKindBoxes& kinds)
    {
        SortDatabase::Prepare(true);
        ListViewBuilders::BuildPastDue(kinds);
        const QStringList keys = Keys();
        return {keys.begin(), keys.end()};
    }
};

TEST_F(ListViewPastDueTest, TheKindBoxesChooseThePassesAndTheChecklistCountsTheSameItems)
{
    const DayNumber yesterday = kToday - 1;
    const short dated = DatePreset::Custom;
    // The values double as bit positions in the loop over the kind boxes, so their order must
    // match the order in which ListKindBoxes is filled there.
    enum Kind { Objectives, Goals, Tasks, Appointments };
    struct Item { QString key; int kind; bool pastDue; };
    std::vector<Item> items;
    // A goal without a parent counts as an objective. The Id is returned so that later goals can
    // be placed under it.
    auto goal = [&](GoalSpec g, bool pastDue) {
        const int id = Goal(g);
        items.push_back({QStringLiteral("G%1").arg(id), g.parentId == 0 ? Objectives : Goals, pastDue});
        return id;
    };
    auto event = [&](EventSpec e, bool pastDue) {
        const int id = Event(e);
        items.push_back({QLatin1Char(e.style == ItemTypeCode::Task ? 'T' : 'A') + QString::number(id),
                         e.style == ItemTypeCode::Task ? Tasks : Appointments, pastDue});
        return id;
    };
    // The kind is passed in because an occurrence has none of its own; it follows from the event
    // it belongs to.
    auto occurrence = [&](OccSpec o, int kind, bool pastDue) {
        items.push_back({QStringLiteral("O%1").arg(Occurrence(o)), kind, pastDue});
    };

    const int objective = goal({.preset = dated, .adate = yesterday}, true);
    // Due today is not yet past due: the date must lie before kToday.
    goal({.preset = dated, .adate = kToday}, false);
    goal({.preset = 0, .adate = yesterday}, false);                                   // no due date
    goal({.parentId = objective, .preset = dated, .adate = yesterday}, true);
    goal({.parentId = objective, .archived = true, .preset = dated, .adate = yesterday}, false);
    // Completed and NotCompleted both settle an item, so neither is listed however old its date.
    goal({.parentId = objective, .status = ItemStatus::Completed, .preset = dated, .adate = yesterday}, false);
    goal({.parentId = objective, .status = ItemStatus::NotCompleted, .preset = dated, .adate = yesterday}, false);
    event({.preset = dated, .adate = yesterday}, true);
    event({.preset = dated, .adate = kToday}, false);
    event({.archived = true, .preset = dated, .adate = yesterday}, false);
    event({.style = ItemTypeCode::Appointment, .preset = dated, .adate = yesterday}, true);
    event({.style = ItemTypeCode::Appointment, .status = ItemStatus::Completed, .preset = dated, .adate = yesterday},
          false);
    // Recurring events: never listed as themselves, their stored past
    // occurrences still active are.
    const int recurringTask = event({.recurring = true, .preset = dated, .adate = yesterday - 5}, false);
    // Dated five days before yesterday, so it is the recurring flag and not the date that keeps
    // these two events out.
    const int recurringAppointment =
        event({.style = ItemTypeCode::Appointment, .recurring = true, .preset = dated, .adate = yesterday - 5}, false);
    occurrence({.eventId = recurringTask, .adate = yesterday}, Tasks, true);
    occurrence({.eventId = recurringTask, .adate = kToday}, Tasks, false);
    occurrence({.eventId = recurringTask, .adate = yesterday, .deleted = true}, Tasks, false);
    occurrence({.eventId = recurringTask, .adate = yesterday, .status = ItemStatus::Completed}, Tasks, false);
    // Being an exception to its series does not keep an occurrence out.
    occurrence({.eventId = recurringAppointment, .adate = yesterday, .exception = true}, Appointments, true);
    // With no event to tell its kind, it is expected under the Tasks box.
    occurrence({.eventId = 9999, .adate = yesterday}, Tasks, true);                   // its event is gone

    // Runs through all 16 choices. With bits 5, binary 0101, objectives and tasks are on, and four
    // keys are expected: the objective, the plain task, yesterday's active occurrence of the
    // recurring task and the orphan. With bits 0 nothing may be listed.
    for (int bits = 0; bits < 16; ++bits) {
        const ListKindBoxes kinds{bool(bits & 1), bool(bits & 2), bool(bits & 4), bool(bits & 8)};
        std::set<QString> expected;
        for (const Item& item : items)
            if (item.pastDue && (bits & (1 << item.kind)))
                expected.insert(item.key);
        EXPECT_EQ(Listed(kinds), expected) << "kind boxes " << bits;
    }
    EXPECT_EQ(Reports(QStringLiteral("frmListView - BuildPastDueGoalItems")), 0);

    // The checklist counts the items the full listing shows: it is managed
    // exactly when the listing is empty, item by item as each is done.
    for (const Item& item : items) {
        // Seven items are past due. Before the seventh turn just the orphan occurrence is left,
        // and it alone must still fill the listing and keep the checklist unmanaged.
        if (!item.pastDue)
            continue;
        // Empty braces leave the boxes at their defaults, which list every kind, unlike the
        // explicit four false values of bits 0.
        EXPECT_FALSE(Listed({}).empty());
        EXPECT_FALSE(DailyChecklist::ArePastDueItemsManaged(file, kToday)) << item.key.toStdString();
        SetStatus(item.key, ItemStatus::Completed);
    }
    EXPECT_TRUE(Listed({}).empty());
    EXPECT_TRUE(DailyChecklist::ArePastDueItemsManaged(file, kToday));
}

TEST_F(ListViewPastDueTest, RowsTakeThePastDueColourAndAnOccurrenceItsEventsKindAndParent)
{
    cRoutine& r = cRoutine::instance();
    r.ColorStyle = 1;                 // the user's own colours: past-due rows still take the past-due colour
    r.ColorListView = false;
    r.ColorPastDue = 0x0000FF;
    r.ListViewShowParents = true;
    const short dated = DatePreset::Custom;
    const DayNumber mar1 = d(2025, 3, 1), mar2 = d(2025, 3, 2), feb28 = d(2025, 2, 28);

    // Has a colour of its own, 0x99, which must give way to the past-due colour in its row.
    const int objective = Goal({.title = QStringLiteral("Health"), .preset = dated, .adate = mar1, .color = 0x99});
    const int goal = Goal({.title = QStringLiteral("Run"), .parentId = objective, .preset = dated, .adate = mar1});
    const int task = Event({.text = QStringLiteral("Buy; shoes"), .parentId = goal, .parentType = 2, .preset = dated,
                            .adate = mar2, .priority = 3});
    const int recurring = Event({.style = ItemTypeCode::Appointment, .text = QStringLiteral("Coach"),
                                 .parentId = goal, .parentType = 2, .recurring = true, .preset = dated, .adate = feb28});
    const int taskEvent = Event({.text = QStringLiteral("Stretch"), .recurring = true, .preset = dated, .adate = feb28});
    // The semicolon, the carriage return and the line feed each become one space and the ends are
    // trimmed, hence the three spaces in the expected "Coach   moved".
    const int appOcc = Occurrence({.eventId = recurring, .adate = feb28, .exception = true, .tracked = true,
                                   .text = QStringLiteral(" Coach;\r\nmoved "), .priority = 2});
    const int taskOcc = Occurrence({.eventId = taskEvent, .adate = feb28});
    const int orphan = Occurrence({.eventId = 9999, .adate = feb28});

    ListViewBuilders::BuildPastDue({});
    std::map<QString, SortListRow> byKey;
    for (const SortListRow& row : Rows())
        byKey[row.ItemIdStr] = row;
    // Eight items are stored but the two recurring events give no row themselves, which leaves
    // six. The assertion ends the test early because the checks below look rows up by key.
    ASSERT_EQ(byKey.size(), 6u);
    for (const auto& [key, row] : byKey) {
        EXPECT_EQ(row.ItemColor, 0x0000FF) << key.toStdString();
        EXPECT_EQ(row.Status, ItemStatus::Active);
        EXPECT_FALSE(row.IsArchived);
    }
    // Type 2 covers stored goals and tasks, 3 a task's occurrence and 4 an appointment's. The icon
    // follows the kind instead, so a stored task and a task's occurrence share 19.
    struct Expect { QString key; short type; short icon; QString contents; QString date; bool recurring, exception,
                    tracked; QString parent; };
    const std::vector<Expect> expected = {
        {QStringLiteral("G%1").arg(objective), 2, 7, QStringLiteral("Health"), QStringLiteral("2025-03-01"), false,
         false, false, QString()},
        {QStringLiteral("G%1").arg(goal), 2, 13, QStringLiteral("Run"), QStringLiteral("2025-03-01"), false, false,
         false, QStringLiteral("Parent: Health")},
        {QStringLiteral("T%1").arg(task), 2, 19, QStringLiteral("Buy  shoes"), QStringLiteral("2025-03-02"), false,
         false, false, QStringLiteral("Parent: Run")},
        // The occurrence's own text, its event's kind and its event's parent.
        {QStringLiteral("O%1").arg(appOcc), 4, 25, QStringLiteral("Coach   moved"), QStringLiteral("2025-02-28"), true,
         true, true, QStringLiteral("Parent: Run")},
        {QStringLiteral("O%1").arg(taskOcc), 3, 19, QStringLiteral("own text"), QStringLiteral("2025-02-28"), true,
         false, false, QString()},
        // Its event gone: a task's occurrence without a parent line.
        {QStringLiteral("O%1").arg(orphan), 3, 19, QStringLiteral("own text"), QStringLiteral("2025-02-28"), true,
         false, false, QString()},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.key.toStdString());
        // Must come before the lookup, since operator[] on a map would insert an empty row for an
        // absent key.
        ASSERT_TRUE(byKey.count(e.key));
        const SortListRow& row = byKey[e.key];
        EXPECT_EQ(row.ItemType, e.type);
        EXPECT_EQ(row.IconId, e.icon);
        EXPECT_EQ(row.Contents, e.contents);
        EXPECT_EQ(row.ADateStr, e.date);
        EXPECT_EQ(row.UserADateStr, GetUserDateFormat(Days::FromDate(QDate::fromString(e.date, Qt::ISODate))));
        EXPECT_EQ(row.IsRecurring, e.recurring);
        EXPECT_EQ(row.IsException, e.exception);
        EXPECT_EQ(row.IsPerformance, e.tracked);
        EXPECT_EQ(row.SubString, e.parent);
    }
    EXPECT_EQ(feedback.beeps, 1);      // the load of the missing event

    // By date ascending: the stored kinds form one group in date order, the
    // task occurrences follow, the appointment occurrences come last.
    QStringList order;
    for (const ListEntry& entry : ListViewReadBack::LoadListFromSortList(ListViewReadBack::DateColumn,
                                                                         ListViewReadBack::Ascending))
        order << entry.Key;
    // The first two entries are skipped: objective and goal share type, status and date, so the
    // date order does not decide between them. The task of 2 March still precedes the occurrences
    // of 28 February because type is compared before date. The two task occurrences tie on date
    // and priority and keep the order in which they were added.
    EXPECT_EQ(order.mid(2), (QStringList{QStringLiteral("T%1").arg(task), QStringLiteral("O%1").arg(taskOcc),
                                         QStringLiteral("O%1").arg(orphan), QStringLiteral("O%1").arg(appOcc)}));
}

} // namespace
