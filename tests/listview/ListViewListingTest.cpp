// The listing built a step at a time against the one-call build: for every
// listing kind the same rows of SortList2 and the same entries in the same
// order, with the first screen shown before the builders end where the
// order allows it, and a new order asked for at any point of the build
// ending with the whole list in that order.

#include "listview/ListViewFixture.h"

#include "listview/ListViewBuilders.h"
#include "listview/ListViewListing.h"
#include "listview/ListViewReadBack.h"
#include "testsupport/FailingSortFolder.h"
#include "testsupport/RoutineBuilder.h"

#include <QFile>

#include <functional>

namespace {

using namespace listviewtest;
using ListViewBuilders::Builder;

constexpr int kScreen = 3;

class ListViewListingTest : public ListViewRoutine {
protected:
    // Of every kind, in every status, dated before and after today, some
    // archived, under parents, with recurring events and their stored
    // past occurrences: more than a screen of each.
    void SetUp() override
    {
        ListViewRoutine::SetUp();
        cRoutine::instance().ListViewShowParents = true;
        const short statuses[] = {ItemStatus::Active, ItemStatus::Completed, ItemStatus::NotCompleted};
        std::vector<int> goals;
        for (int i = 0; i < 6; ++i) {
            const int objective = Goal({.title = QStringLiteral("Objective %1").arg(i % 4), .status = statuses[i % 3],
                                        .archived = i == 5, .preset = DatePreset::Custom, .adate = kToday - 3 + i,
                                        .priority = 1 + i % 3});
            goals.push_back(Goal({.title = QStringLiteral("Goal %1").arg(5 - i), .parentId = objective,
                                  .status = statuses[(i + 1) % 3], .preset = short(i % 2 ? DatePreset::Custom : 0),
                                  .adate = kToday - 4 + 2 * i, .priority = 1 + i % 2}));
        }
        for (int i = 0; i < 8; ++i) {
            const short style = i % 2 ? ItemTypeCode::Appointment : ItemTypeCode::Task;
            const bool recurring = i % 3 == 0;
            const int event = Event({.style = style, .text = QStringLiteral("Event %1").arg(i % 5),
                                     .status = statuses[i % 3], .archived = i == 7, .parentId = goals[size_t(i % 6)],
                                     .parentType = 2, .recurring = recurring, .preset = DatePreset::Custom,
                                     .adate = kToday - 5 + i, .priority = 1 + i % 3});
            if (recurring) {
                Recurrence(event, i == 0);
                for (int day = 1; day <= 4; ++day)
                    RoutineBuilder::AddOccurrence(file, {.eventId = event, .orig = kToday - day,
                                                         .date = kToday - day, .status = ItemStatus::Active,
                                                         .text = QStringLiteral("Time %1").arg(day)});
            }
        }
        for (short type : {ItemTypeCode::Creed, ItemTypeCode::Question, ItemTypeCode::Stimulant})
            for (int i = 0; i < 4; ++i)
                Enhancement({.type = type, .text = QStringLiteral("Text %1").arg(3 - i), .status = statuses[i % 3],
                             .archived = i == 3, .parentId = goals[size_t(i)], .parentType = 2,
                             .priority = 1 + i % 2});
    }

    struct Kind {
        const char* name;
        std::function<void()> oneCall;
        std::function<std::vector<Builder>()> builders;
    };

    static std::vector<Kind> Kinds()
    {
        using namespace ListViewBuilders;
        const ListStatusBoxes boxes;
        const ListStatusBoxes someBoxes{.ShowActive = true, .ShowCompleted = false, .ShowFailed = true,
                                        .ShowArchived = false};
        const ListKindBoxes noGoals{.ShowObjectives = true, .ShowGoals = false};
        return {
            {"objectives", [=] { BuildObjectiveItems(boxes); }, [=] { return std::vector{ObjectiveItems(boxes)}; }},
            {"goals", [=] { BuildGoalItems(boxes); }, [=] { return std::vector{GoalItems(boxes)}; }},
            {"tasks", [=] { BuildTaskItems(boxes); }, [=] { return std::vector{TaskItems(boxes)}; }},
            {"appointments", [=] { BuildAppointmentItems(boxes); },
             [=] { return std::vector{AppointmentItems(boxes)}; }},
            {"creeds", [=] { BuildCreedItems(boxes); }, [=] { return std::vector{CreedItems(boxes)}; }},
            {"questions", [=] { BuildQuestionItems(boxes); }, [=] { return std::vector{QuestionItems(boxes)}; }},
            {"stimulants", [=] { BuildStimulantItems(boxes); }, [=] { return std::vector{StimulantItems(boxes)}; }},
            {"all items", [=] { BuildAllItems(boxes); }, [=] { return AllItems(boxes); }},
            {"all items, some status boxes", [=] { BuildAllItems(someBoxes); }, [=] { return AllItems(someBoxes); }},
            {"past due", [=] { BuildPastDue({}); }, [=] { return std::vector{PastDue({})}; }},
            {"past due without goals", [=] { BuildPastDue(noGoals); }, [=] { return std::vector{PastDue(noGoals)}; }},
            {"upcoming", [=] { BuildUpcoming(boxes); }, [=] { return std::vector{Upcoming()}; }},
        };
    }

    // An entry as the list shows it, every field.
    static QString Shown(const ListEntry& e)
    {
        return QStringList{e.Key, QString::number(e.Pictures[0]), QString::number(e.Pictures[1]),
                           QString::number(e.Pictures[2]), e.Priority, e.Contents, e.Date,
                           QString::number(e.TextColour), e.SecondLine}
            .join(QLatin1Char('|'));
    }
    static QStringList Shown(const std::vector<ListEntry>& entries)
    {
        QStringList shown;
        for (const ListEntry& e : entries)
            shown << Shown(e);
        return shown;
    }

    // The list a window keeps from the gains.
    struct List {
        QStringList entries;
        // The step at which the list first showed entries, and whether the
        // builders had ended by then.
        int firstShownAt = -1;
        bool builtWhenFirstShown = false;
        int steps = 0;

        void Take(ListViewListing::Gain gain, int step, bool building)
        {
            if (gain.Replace)
                entries.clear();
            if (firstShownAt < 0 && !gain.Entries.empty()) {
                firstShownAt = step;
                builtWhenFirstShown = !building;
            }
            entries << Shown(gain.Entries);
        }
    };

    // One row a step (a deadline already passed); `between` runs before
    // each step with its number.
    static List Stepped(ListViewListing& listing, const std::function<void(int)>& between = {})
    {
        List list;
        const QDeadlineTimer passed(0);
        for (int step = 0; !listing.Done(); ++step) {
            EXPECT_LT(step, 10000);
            if (step >= 10000)
                break;
            if (between)
                between(step);
            ListViewListing::Gain gain = listing.Step(passed);
            list.Take(std::move(gain), step, listing.Building());
            list.steps = step + 1;
        }
        return list;
    }
};

TEST_F(ListViewListingTest, StepByStepEachKindGivesTheRowsAndOrderOfTheOneCallBuild)
{
    struct Order { short column, direction; };
    const Order orders[] = {{ListViewReadBack::DateColumn, ListViewReadBack::Ascending},
                            {ListViewReadBack::ContentsColumn, ListViewReadBack::Descending},
                            {ListViewReadBack::PriorityColumn, ListViewReadBack::Ascending}};
    for (const Kind& kind : Kinds()) {
        for (const Order& order : orders) {
            SCOPED_TRACE(std::string(kind.name) + ", column " + std::to_string(order.column) + ", direction "
                         + std::to_string(order.direction));
            SortDatabase::Prepare(true);
            kind.oneCall();
            const std::vector<SortListRow> rows = Rows();
            const QStringList whole = Shown(ListViewReadBack::LoadListFromSortList(order.column, order.direction));

            // The window's listing, whose orders are indexed.
            SortDatabase::Prepare(true);
            ListViewReadBack::IndexSortOrders();
            ListViewListing listing(kind.builders(), order.column, order.direction, kScreen);
            const List list = Stepped(listing);
            EXPECT_EQ(list.entries, whole);
            EXPECT_EQ(Rows().size(), rows.size());
            QStringList builtKeys, steppedKeys;
            for (const SortListRow& row : rows)
                builtKeys << row.ItemIdStr;
            for (const SortListRow& row : Rows())
                steppedKeys << row.ItemIdStr;
            EXPECT_EQ(steppedKeys, builtKeys);
        }
    }
}

TEST_F(ListViewListingTest, TheFirstScreenComesBeforeTheBuildersEndWhenItsRowsAreSettled)
{
    // Ascending, the objectives come first: once their builder has ended
    // their screen is final. Descending, the stimulants come first and are
    // built last: the screen waits for the end.
    struct Case { short direction; bool early; };
    for (const Case c : {Case{ListViewReadBack::Ascending, true}, Case{ListViewReadBack::Descending, false}}) {
        SCOPED_TRACE(c.direction);
        SortDatabase::Prepare(true);
        ListViewListing listing(ListViewBuilders::AllItems({}), ListViewReadBack::DateColumn, c.direction, kScreen);
        const List list = Stepped(listing);
        ASSERT_GE(list.firstShownAt, 0);
        EXPECT_EQ(list.builtWhenFirstShown, !c.early);
        EXPECT_EQ(list.entries, Shown(ListViewReadBack::LoadListFromSortList(ListViewReadBack::DateColumn,
                                                                             c.direction)));
    }
}

TEST_F(ListViewListingTest, AStepHandsOverTheFirstScreenAsSoonAsItIsRead)
{
    // However long a step may run, the list gets the first screen of the
    // listing, and of a new order, from the step that reads it.
    SortDatabase::Prepare(true);
    ListViewReadBack::IndexSortOrders();
    const QDeadlineTimer long_(60000);
    ListViewListing listing(ListViewBuilders::AllItems({}), ListViewReadBack::DateColumn,
                            ListViewReadBack::Ascending, kScreen);
    ListViewListing::Gain gain = listing.Step(long_);
    EXPECT_TRUE(gain.Replace);
    EXPECT_EQ(int(gain.Entries.size()), kScreen);
    EXPECT_TRUE(listing.Building()) << "the objectives' screen is settled before the other kinds are built";

    listing.Sort(ListViewReadBack::ContentsColumn, ListViewReadBack::Descending);
    gain = listing.Step(long_);
    EXPECT_TRUE(gain.Replace);
    EXPECT_EQ(int(gain.Entries.size()), kScreen);
    EXPECT_FALSE(listing.Done());
    gain = listing.Step(long_);
    EXPECT_FALSE(gain.Replace);
    EXPECT_TRUE(listing.Done());
    const std::vector<ListEntry> whole =
        ListViewReadBack::LoadListFromSortList(ListViewReadBack::ContentsColumn, ListViewReadBack::Descending);
    ASSERT_GT(int(whole.size()), kScreen);
    EXPECT_EQ(Shown(gain.Entries), Shown(std::vector<ListEntry>(whole.begin() + kScreen, whole.end())));
}

TEST_F(ListViewListingTest, ANewListingStartsOverWhatAnEarlierOneLeftInTheTable)
{
    // A rebuild drops the listing under way wherever it stands, and a new
    // listing finds the rows of the last one in SortList2: either way it
    // ends with its own rows alone, in the order of its one-call build.
    const Kind goals = Kinds()[1];
    const Kind all = Kinds()[7];
    SortDatabase::Prepare(true);
    goals.oneCall();
    const std::vector<SortListRow> goalRows = Rows();
    const QStringList goalList = Shown(ListViewReadBack::LoadListFromSortList(ListViewReadBack::DateColumn,
                                                                             ListViewReadBack::Ascending));
    ASSERT_FALSE(goalRows.empty());

    // Left by the earlier listing: none, all of its rows, some of them
    // (dropped after that many steps).
    for (const int earlierSteps : {-1, 0, 1, 3, 1000}) {
        SCOPED_TRACE(earlierSteps);
        SortDatabase::Prepare(true);
        if (earlierSteps >= 0) {
            ListViewListing earlier(all.builders(), ListViewReadBack::DateColumn, ListViewReadBack::Ascending,
                                    kScreen);
            for (int step = 0; step < earlierSteps && !earlier.Done(); ++step)
                earlier.Step(QDeadlineTimer(0));
        }
        ListViewListing listing(goals.builders(), ListViewReadBack::DateColumn, ListViewReadBack::Ascending,
                                kScreen);
        EXPECT_EQ(Stepped(listing).entries, goalList);
        QStringList keys, expected;
        for (const SortListRow& row : Rows())
            keys << row.ItemIdStr;
        for (const SortListRow& row : goalRows)
            expected << row.ItemIdStr;
        EXPECT_EQ(keys, expected);
    }
}

TEST_F(ListViewListingTest, ASortDuringTheBuildEndsWithTheWholeListSorted)
{
    const short column = ListViewReadBack::ContentsColumn;
    const short direction = ListViewReadBack::Descending;
    SortDatabase::Prepare(true);
    ListViewBuilders::BuildAllItems({});
    const QStringList sorted = Shown(ListViewReadBack::LoadListFromSortList(column, direction));
    int steps = 0;
    {
        SortDatabase::Prepare(true);
        ListViewListing listing(ListViewBuilders::AllItems({}), ListViewReadBack::DateColumn,
                                ListViewReadBack::Ascending, kScreen);
        steps = Stepped(listing).steps;
    }
    ASSERT_GT(steps, 2 * kScreen);
    // At every third step: while the builders run, with the first screen
    // shown, during the read-back; each time twice over.
    for (int at = 0; at + 1 < steps; at += 3) {
        SCOPED_TRACE(at);
        SortDatabase::Prepare(true);
        ListViewListing listing(ListViewBuilders::AllItems({}), ListViewReadBack::DateColumn,
                                ListViewReadBack::Ascending, kScreen);
        const List list = Stepped(listing, [&](int step) {
            if (step == at)
                listing.Sort(ListViewReadBack::PriorityColumn, ListViewReadBack::Ascending);
            if (step == at + 1)
                listing.Sort(column, direction);
        });
        EXPECT_EQ(list.entries, sorted);
    }
}

TEST_F(ListViewListingTest, AListingReadToItsEndHoldsNeitherTheRoutineNorTheSortFile)
{
    // The builders' openings go once the read-back holds the sort file, and
    // the read-back's with its last row: a window that keeps a large
    // listing keeps its entries, not the pages of either file.
    ListViewListing listing(ListViewBuilders::AllItems({}), ListViewReadBack::DateColumn, ListViewReadBack::Ascending,
                            kScreen);
    const List list = Stepped(listing);
    ASSERT_TRUE(listing.Done());
    EXPECT_GT(list.entries.size(), 20);
    EXPECT_FALSE(db::Database::isOpenInProcess(file));
    EXPECT_FALSE(db::Database::isOpenInProcess(ProgramState::current().SortDBPath));
}

TEST_F(ListViewListingTest, TheListingOpensTheSortFileOnceHoweverItFindsIt)
{
    // A first listing in a new profile finds no sort file, one after an
    // upgrade may find tables of other fields: the listing makes the file
    // anew and still appends every row through one opening, into the file
    // it reads back.
    const QString sortFile = ProgramState::current().SortDBPath;
    SortDatabase::Prepare(true);
    ListViewBuilders::BuildAllItems({});
    const QStringList expected = Shown(ListViewReadBack::LoadListFromSortList(ListViewReadBack::DateColumn,
                                                                             ListViewReadBack::Ascending));
    ASSERT_GT(expected.size(), 20);

    const auto listed = [&](int& openings) {
        const int before = db::Database::openingsOf(sortFile);
        ListViewListing listing(ListViewBuilders::AllItems({}), ListViewReadBack::DateColumn,
                                ListViewReadBack::Ascending, kScreen);
        const QStringList entries = Stepped(listing).entries;
        openings = db::Database::openingsOf(sortFile) - before;
        return entries;
    };
    int kept = 0;
    EXPECT_EQ(listed(kept), expected);

    const std::pair<const char*, std::function<void()>> found[] = {
        {"missing", [&] { QFile::remove(sortFile); }},
        {"foreign tables",
         [&] {
             QFile::remove(sortFile);
             db::Database d = db::Database::create(sortFile);
             d.execute(QStringLiteral("CREATE TABLE SortList2 (ItemIdStr TEXT)"));
         }},
    };
    for (const auto& [name, leave] : found) {
        SCOPED_TRACE(name);
        leave();
        int openings = 0;
        EXPECT_EQ(listed(openings), expected);
        // Making the file costs an opening or two, never one a row.
        EXPECT_LE(openings, kept + 2);
        EXPECT_EQ(messages.count(), 0);
    }
}

TEST_F(ListViewListingTest, AListingTheSortFileFailsUnderIsMadeInMemoryAndTellsNothing)
{
    // The sort file is no store of the user's: where its folder cannot be
    // reached, or its disk fills while the rows go in, the listing is made
    // (again) in memory and the list shows every entry in its order, with
    // nothing told of a file the user never stored anything in.
    ListViewListing good(ListViewBuilders::AllItems({}), ListViewReadBack::DateColumn, ListViewReadBack::Ascending,
                         kScreen);
    const QStringList expected = Stepped(good).entries;
    ASSERT_GT(expected.size(), 20);

    FailingSortFolder folder(tmp.file(QStringLiteral("cachedisk")));
    struct Case {
        const char* name;
        std::function<bool()> fail;         // false: the case cannot be made here
        std::function<void(int)> between;   // before each step
    };
    const Case cases[] = {
        {"the folder cannot be reached", [&] { return folder.Block(); }, {}},
        {"the disk full from the fifth step", [&] { return folder.Mount(); },
         [&](int step) {
             if (step == 5)
                 folder.Fill();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!folder.Start(c.name, c.fail))
            continue;
        ListViewListing listing(ListViewBuilders::AllItems({}), ListViewReadBack::DateColumn,
                                ListViewReadBack::Ascending, kScreen);
        EXPECT_EQ(Stepped(listing, c.between).entries, expected);
        EXPECT_EQ(messages.count(), 0);
        EXPECT_FALSE(SortDatabase::Lost(true));
    }
}

} // namespace
