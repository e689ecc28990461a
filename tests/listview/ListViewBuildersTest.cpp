// The builders of the list view over a real routine: which rows the status
// boxes list, what each column of a row holds for every kind, the parent
// lines, the recurrence flags, and what a failure leaves behind.

#include "listview/ListViewFixture.h"

#include "listview/ListRowRules.h"
#include "listview/ListViewBuilders.h"
#include "listview/ListViewReadBack.h"
#include "platform/db/DbError.h"
#include "routine/UserDateFormat.h"

#include <algorithm>

namespace {

using namespace listviewtest;

// Adds the tests' own statement of which items the boxes select, and a one-string form of a row,
// so that the builders are compared with values worked out apart from them.
class ListViewBuildersTest : public ListViewRoutine {
protected:
    // Every combination of the four boxes.
    static std::vector<ListStatusBoxes> AllBoxes()
    {
        std::vector<ListStatusBoxes> all;
        // The bits, from the lowest up, stand for active, completed, failed and archived, so 5
        // gives active and failed, and 0 gives no box at all.
        for (int bits = 0; bits < 16; ++bits)
            all.push_back({bool(bits & 1), bool(bits & 2), bool(bits & 4), bool(bits & 8)});
        return all;
    }

    // Whether a listing with the boxes shows an item: its status box (or,
    // when archived, the archived box) selects it, and an archived item
    // needs the archived box.
    static bool Listed(ListStatusBoxes boxes, short status, bool archived)
    {
        boxes = boxes.Normalised();
        const bool byStatus = (status == 1 && boxes.ShowActive) || (status == 3 && boxes.ShowCompleted)
                           || (status == 4 && boxes.ShowFailed);
        // The last term overrules the status boxes. With only the archived box set after
        // normalising, an archived item of status 3 is listed; with only the completed box set,
        // byStatus holds but the item is left out.
        return (byStatus || (archived && boxes.ShowArchived)) && !(archived && !boxes.ShowArchived);
    }

    static QString Name(const ListStatusBoxes& b)
    {
        return QStringLiteral("active %1, completed %2, failed %3, archived %4")
            .arg(b.ShowActive).arg(b.ShowCompleted).arg(b.ShowFailed).arg(b.ShowArchived);
    }

    static QString Fields(const SortListRow& r)
    {
        // The expected strings below follow this order, so a field moved here must move there too.
        // Flags come out as 0 or 1 and the colour as bare hex, so 0x99 reads 99.
        return QStringList{r.ItemIdStr, QString::number(r.ItemType), r.Contents, r.ADateStr, r.UserADateStr,
                           QString::number(r.Status), QString::number(r.PriorityId), QString::number(r.IsRecurring),
                           QString::number(r.IsException), QString::number(r.IsPerformance), r.SubString,
                           QString::number(r.ItemColor, 16), QString::number(r.IsArchived), QString::number(r.IconId)}
            .join(QLatin1Char('|'));
    }
};

// Runs 16 box combinations over both listings, 32 in all, each against six items of three
// statuses, archived or not, and traces every row back to its stored item.
TEST_F(ListViewBuildersTest, TheStatusBoxesChooseTheObjectivesAndCreedsListed)
{
    struct Item { int id; short status; bool archived; };
    std::vector<Item> objectives, creeds;
    for (short status : {short(1), short(3), short(4)})
        for (bool archived : {false, true}) {
            objectives.push_back({Goal({.title = QStringLiteral("O%1%2").arg(status).arg(archived), .status = status,
                                        .archived = archived}),
                                  status, archived});
            creeds.push_back({Enhancement({.text = QStringLiteral("C%1%2").arg(status).arg(archived),
                                           .status = status, .archived = archived}),
                              status, archived});
        }
    // Other kinds never show in these listings.
    Goal({.title = QStringLiteral("Sub"), .parentId = objectives[0].id});
    Enhancement({.type = ItemTypeCode::Stimulant});

    for (const ListStatusBoxes& boxes : AllBoxes()) {
        SCOPED_TRACE(Name(boxes).toStdString());
        for (bool creedListing : {false, true}) {
            SCOPED_TRACE(creedListing ? "creeds" : "objectives");
            // Builders append to SortList2, so it has to be emptied before each listing; otherwise
            // rows of the previous combination would turn up among the keys.
            SortDatabase::Prepare(true);
            QStringList expected;
            for (const Item& item : creedListing ? creeds : objectives) {
                if (Listed(boxes, item.status, item.archived))
                    expected << (creedListing ? QStringLiteral("C%1") : QStringLiteral("G%1")).arg(item.id);
            }
            if (creedListing)
                ListViewBuilders::BuildCreedItems(boxes);
            else
                ListViewBuilders::BuildObjectiveItems(boxes);
            const std::vector<SortListRow> rows = Rows();
            QStringList keys;
            for (const SortListRow& row : rows) {
                keys << row.ItemIdStr;
                const auto& items = creedListing ? creeds : objectives;
                const auto item = std::find_if(items.begin(), items.end(), [&](const Item& i) {
                    return row.ItemIdStr.mid(1).toInt() == i.id;
                });
                // Ends the test before item is dereferenced, in case a row's id, taken from its
                // key without the kind letter, matches nothing stored for this listing.
                ASSERT_NE(item, items.end());
                EXPECT_EQ(row.ItemType, creedListing ? ItemTypeCode::Creed : ItemTypeCode::Objective);
                // A creed's Status column is always 1; its picture shows no status.
                EXPECT_EQ(row.Status, creedListing ? short(ItemStatus::Active) : item->status);
                EXPECT_EQ(row.IsArchived, item->archived);
                EXPECT_EQ(row.IconId, ListRowRules::IconNumber(row.ItemType, item->status, item->archived));
            }
            // Only membership is tested. Both lists are sorted as text, which puts G10 before G2
            // on either side alike, so the order of appending doesn't matter.
            keys.sort();
            expected.sort();
            EXPECT_EQ(keys, expected);
        }
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(ListViewBuildersTest, EachBuilderFillsTheColumnsOfItsKind)
{
    // Date-sensitive colouring with the list switch on, parent lines on.
    cRoutine& r = cRoutine::instance();
    r.ColorStyle = 2;
    r.ColorListView = true;
    r.ListViewShowParents = true;
    // Each state gets a colour of its own, so ItemColor tells which rule chose it. The goal below
    // is completed and archived and yields 50, not 30: archived goes first.
    r.ColorCurrent = 0x10;
    r.ColorPastDue = 0x20;
    r.ColorCompleted = 0x30;
    r.ColorNotCompleted = 0x40;
    r.ColorArchived = 0x50;
    const DayNumber yesterday = kToday - 1;
    const QString none = QStringLiteral("None");
    const QString yesterdayText = GetUserDateFormat(yesterday);

    const int objective = Goal({.title = QStringLiteral("Health; body"), .priority = 2, .color = 0x99});
    const int goal = Goal({.title = QStringLiteral("Run 10 km"), .parentId = objective, .status = 3, .archived = true,
                           .preset = DatePreset::Custom, .adate = yesterday, .priority = 4});
    // In Contents the outer blanks go, and the semicolon, carriage return and line feed each turn
    // into a space, which leaves three before "red". The question below loses its line break
    // altogether.
    const int task = Event({.text = QStringLiteral(" Buy shoes;\r\nred "), .parentId = goal, .parentType = 2,
                            .recurring = true, .preset = DatePreset::Custom, .adate = yesterday, .priority = 5});
    Recurrence(task, true);
    const int appointment = Event({.style = ItemTypeCode::Appointment, .text = QStringLiteral("Fitting"),
                                   .status = 4, .parentId = task, .parentType = 3, .priority = 6});
    // The stored status 3 does not reach the Status column, which holds 1, but it still decides
    // the colour: the row has 30, the completed one.
    const int question = Enhancement({.type = ItemTypeCode::Question, .text = QStringLiteral("Why\r\nnot?"),
                                      .status = 3, .parentId = goal, .parentType = 2, .priority = 7});
    const int stimulant = Enhancement({.type = ItemTypeCode::Stimulant, .text = QStringLiteral("Go"),
                                       .status = 4, .archived = true, .priority = 8});

    // The default boxes let archived items through, as the goal and the stimulant show. Rows are
    // appended kind by kind, here in the order of their type codes.
    ListViewBuilders::BuildAllItems({});
    // Read against Fields, the goal's 3, 4, 0, 0, 0 is status 3, priority 4 and no recurrence,
    // exception or performance; its 50, 1, 17 is colour 0x50, archived, icon 17.
    const QStringList expected = {
        QStringLiteral("G%1|1|Health; body|%2|%2|1|2|0|0|0||10|0|7").arg(objective).arg(none),
        QStringLiteral("G%1|2|Run 10 km|2025-03-11|%2|3|4|0|0|0|Parent: Health; body|50|1|17")
            .arg(goal).arg(yesterdayText),
        QStringLiteral("T%1|3|Buy shoes   red|2025-03-11|%2|1|5|1|0|1|Parent: Run 10 km|20|0|19")
            .arg(task).arg(yesterdayText),
        // A parent's text stands as stored, only cut to 50 characters.
        QStringLiteral("A%1|4|Fitting|%2|%2|4|6|0|0|0|Parent:  Buy shoes;\r\nred |40|0|27").arg(appointment).arg(none),
        QStringLiteral("Q%1|6|Whynot?|%2|%2|1|7|0|0|0|Parent: Run 10 km|30|0|38").arg(question).arg(none),
        QStringLiteral("S%1|7|Go|%2|%2|1|8|0|0|0||50|1|46").arg(stimulant).arg(none),
    };
    QStringList fields;
    for (const SortListRow& row : Rows())
        fields << Fields(row);
    EXPECT_EQ(fields.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(messages.count(), 0);

    // The user's own colours with the style or the switch off.
    for (auto [style, listSwitch] : {std::pair{1, true}, std::pair{2, false}}) {
        // State colours need both settings: style 1 with the switch on and style 2 with it off
        // each fall back to the objective's own 0x99.
        r.ColorStyle = short(style);
        r.ColorListView = listSwitch;
        SortDatabase::Prepare(true);
        ListViewBuilders::BuildObjectiveItems({});
        ASSERT_EQ(Rows().size(), 1u);
        EXPECT_EQ(Rows()[0].ItemColor, 0x99);
    }
}

// Checks each case by two routes, GetParentStr for one item and the SubString a builder writes, so
// that the two cannot drift apart unnoticed.
TEST_F(ListViewBuildersTest, TheParentLineNamesTheParentAsTheSingleLookupDoes)
{
    const QString longTitle = QStringLiteral("A goal whose title runs on well past fifty characters");
    // A title of 50 characters or fewer would pass without a cut. This one has 53, so the expected
    // line ends in "charact".
    ASSERT_GT(longTitle.size(), 50);
    const int goal = Goal({.title = longTitle});
    const int parentTask = Event({.text = QStringLiteral("Pack the bag")});
    const int parentAppointment = Event({.style = ItemTypeCode::Appointment, .text = QStringLiteral("Trip")});
    const QString label = QStringLiteral("Parent: ");

    struct Case {
        QString name;
        int parentId;
        short parentType;
        QString line;
    };
    // Types 1 and 2 look the id up among the goals, 3 and 4 among the events. With type 2, an id
    // of 0 or one without a row gives an empty line, without the label.
    std::vector<Case> cases = {
        {QStringLiteral("an objective's or goal's title, cut to 50"), goal, 1, label + longTitle.left(50)},
        {QStringLiteral("goal"), goal, 2, label + longTitle.left(50)},
        {QStringLiteral("task"), parentTask, 3, label + QStringLiteral("Pack the bag")},
        {QStringLiteral("appointment"), parentAppointment, 4, label + QStringLiteral("Trip")},
        {QStringLiteral("parent id 0"), 0, 2, QString()},
        {QStringLiteral("a missing parent"), 9999, 2, QString()},
    };
    // These use the id of a goal that exists, so the empty line comes from the parent type alone
    // and not from a failed lookup.
    for (short type : {0, 5, 6, 7, 8, 9, 10})
        cases.push_back({QStringLiteral("parent type %1").arg(type), goal, type, QString()});

    for (bool show : {true, false}) {
        cRoutine::instance().ListViewShowParents = show;
        for (const Case& c : cases) {
            SCOPED_TRACE((c.name + (show ? QString() : QStringLiteral(", parent lines off"))).toStdString());
            const QString expected = show ? c.line : QString();
            EXPECT_EQ(ListViewReadBack::GetParentStr(c.parentId, c.parentType), expected);
            SortDatabase::Prepare(true);
            // The checks below read the last row as the child, so it must come after "Pack the
            // bag", a task of priority 1 that is listed too.
            const int id = Event({.text = QStringLiteral("Child"), .parentId = c.parentId,
                                  .parentType = c.parentType, .priority = 99});
            ListViewBuilders::BuildTaskItems({});
            const std::vector<SortListRow> rows = Rows();
            ASSERT_FALSE(rows.empty());
            EXPECT_EQ(rows.back().ItemIdStr, QStringLiteral("T%1").arg(id));
            EXPECT_EQ(rows.back().SubString, expected);
            // Takes the child away before the next case. Left in place, it would share priority 99
            // with the next child, and the last row might be the wrong one.
            db::Database(db::Database::open(file)).execute(QStringLiteral("DELETE FROM Events WHERE Id = ?"), {id});
        }
    }
}

// Covers a recurring event with a tracked recurrence, with an untracked one and with none, and a
// plain event with a stray one. IsPerformance needs both the recurring mark and a tracked
// recurrence.
TEST_F(ListViewBuildersTest, RecurringEventsCarryTheirRecurrenceFlags)
{
    const int tracked = Event({.style = ItemTypeCode::Appointment, .text = QStringLiteral("tracked"), .recurring = true});
    Recurrence(tracked, true);
    const int untracked = Event({.text = QStringLiteral("untracked"), .recurring = true, .priority = 2});
    Recurrence(untracked, false);
    const int orphan = Event({.text = QStringLiteral("no recurrence row"), .recurring = true, .priority = 3});
    const int plain = Event({.style = ItemTypeCode::Appointment, .text = QStringLiteral("plain"), .priority = 4});
    // A stray recurrence of a row not marked recurring counts for nothing.
    Recurrence(plain, true);

    ListViewBuilders::BuildTaskItems({});
    ListViewBuilders::BuildAppointmentItems({});
    struct Expected { QString key; bool recurring, performance; };
    const Expected expected[] = {
        {QStringLiteral("T%1").arg(untracked), true, false},
        {QStringLiteral("T%1").arg(orphan), true, false},
        {QStringLiteral("A%1").arg(tracked), true, true},
        {QStringLiteral("A%1").arg(plain), false, false},
    };
    const std::vector<SortListRow> rows = Rows();
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].key.toStdString());
        EXPECT_EQ(rows[i].ItemIdStr, expected[i].key);
        EXPECT_EQ(rows[i].IsRecurring, expected[i].recurring);
        EXPECT_EQ(rows[i].IsPerformance, expected[i].performance);
        EXPECT_FALSE(rows[i].IsException);
    }
    // The recurring task without its recurrence beeps, as its load would.
    EXPECT_EQ(feedback.beeps, 1);
}

TEST_F(ListViewBuildersTest, AFailingAppendEndsTheBuilderAndKeepsTheRowsBefore)
{
    // SortList2 holds a 16-bit priority: a larger one cannot be appended.
    const int first = Event({.text = QStringLiteral("first"), .priority = 1});
    // 40000 is above 32767, the most a signed 16-bit column takes, while the routine itself stores
    // it, so the failure comes at the append and not here.
    Event({.text = QStringLiteral("too high"), .priority = 40000});
    const int appointment = Event({.style = ItemTypeCode::Appointment, .text = QStringLiteral("kept"), .priority = 1});
    Event({.style = ItemTypeCode::Appointment, .text = QStringLiteral("too high"), .priority = 40000});
    const int creed = Enhancement({});

    // The task builder shows nothing: the failure passes on after its
    // retry, and the all-items build stops there.
    EXPECT_THROW(ListViewBuilders::BuildAllItems({}), db::DbError);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(Keys(), QStringList{QStringLiteral("T%1").arg(first)});

    // The appointment builder reports under its label; the build goes on.
    SortDatabase::Prepare(true);
    // Called one by one, as the all-items build would stop at the tasks. This builder handles its
    // own failure and returns, so the creeds are still built.
    ListViewBuilders::BuildAppointmentItems({});
    ListViewBuilders::BuildCreedItems({});
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("frmListView - BuildAppointmentItems")));
    EXPECT_EQ(Keys(), (QStringList{QStringLiteral("A%1").arg(appointment), QStringLiteral("C%1").arg(creed)}));
}

// Counts openings: the lookups of parents and recurrences must share the one opening of the build
// instead of opening the routine for each row.
TEST_F(ListViewBuildersTest, TheAllItemsListingOpensTheRoutineAndTheSortFileOnce)
{
    cRoutine::instance().ListViewShowParents = true;
    const int objective = Goal({.title = QStringLiteral("Health")});
    const int goal = Goal({.title = QStringLiteral("Run"), .parentId = objective});
    for (int i = 0; i < 5; ++i) {
        const int task = Event({.text = QStringLiteral("Jog %1").arg(i), .parentId = goal, .parentType = 2,
                                .recurring = i % 2 == 0});
        Recurrence(task, i == 0);
        Event({.style = ItemTypeCode::Appointment, .parentId = task, .parentType = 3});
        Enhancement({.type = ItemTypeCode::Question, .parentId = task, .parentType = 3});
    }
    const QString sortFile = ProgramState::current().SortDBPath;
    // Storing the items may open the routine too, so the counts are taken after the set-up and
    // only the differences are checked.
    const int routineBefore = db::Database::openingsOf(file);
    const int sortBefore = db::Database::openingsOf(sortFile);
    ListViewBuilders::BuildAllItems({});
    // One objective, one goal and five each of tasks, appointments and questions make 17; all but
    // the objective have a parent to name.
    EXPECT_EQ(Rows().size(), 17u);
    // Rows() opened the sort file once more.
    EXPECT_EQ(db::Database::openingsOf(sortFile) - sortBefore, 2);
    EXPECT_EQ(db::Database::openingsOf(file) - routineBefore, 1);
}

TEST_F(ListViewBuildersTest, TheUpcomingListingListsNothing)
{
    // Something is stored first, so that the empty result can't come from an empty routine.
    Goal({});
    Event({});
    ListViewBuilders::BuildUpcoming({});
    EXPECT_TRUE(Rows().empty());
}

} // namespace
