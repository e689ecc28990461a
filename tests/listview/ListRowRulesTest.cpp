// The rules of a list row: the colour by style, switch, status, archive
// mark and due date; the picture number of every kind in every state; and
// the three ways a text is made fit for its cell.

#include "calendar/TaskListRows.h"
#include "items/ItemKinds.h"
#include "listview/ListRowRules.h"
#include "schema/ItemTypes.h"

#include <gtest/gtest.h>

namespace {

// The due dates in the colour test are counted from this day: 44999 is yesterday and 44990 is the
// past date that carries no preset.
constexpr DayNumber kToday = 45000;

// Every colour is a different number, so a wrong result shows at once which setting was taken in
// place of the right one.
ListColourSettings Settings(bool dateSensitive)
{
    ListColourSettings s;
    s.DateSensitive = dateSensitive;
    s.Current = 0x01;
    s.PastDue = 0x02;
    s.Completed = 0x03;
    s.NotCompleted = 0x04;
    s.Archived = 0x05;
    s.Today = kToday;
    return s;
}

// Runs through all 128 combinations of style, switch, status, archive mark and due date, and works
// out the expected colour by its own chain of rules. A change to the order of the rules in Colour
// must be made in that chain too.
TEST(ListRowRules, TheRowColourFollowsStyleSwitchStatusArchiveAndDueDate)
{
    constexpr qint32 own = 0x00ABCDEF;
    // The values serve as indexes into dueNames, so the two lists must keep the same order.
    enum Due { Yesterday, Today, Never, NoDueDateKind };
    const char* dueNames[] = {"due yesterday", "due today", "no preset, date in the past", "kind without due dates"};
    for (int style : {1, 2})
        for (bool listSwitch : {false, true})
            for (qint16 status : {qint16(1), qint16(3), qint16(4), qint16(2)})
                for (bool archived : {false, true})
                    for (Due due : {Yesterday, Today, Never, NoDueDateKind}) {
                        SCOPED_TRACE(testing::Message() << "style " << style << ", ColorListView " << listSwitch
                                                        << ", status " << status << ", archived " << archived << ", "
                                                        << dueNames[due]);
                        // Style and switch reach the rules as one flag, which is true only for
                        // style 2 with the switch on. In the other three combinations the row
                        // keeps its own colour unless it is archived.
                        const ListColourSettings s = Settings(style == 2 && listSwitch);
                        // Stays empty for a kind without due dates. The Never case does pass a
                        // date ten days back, but with the preset None: rules that looked at the
                        // date alone would wrongly call that row past due.
                        std::optional<ListRowRules::DueDate> dueDate;
                        if (due == Yesterday)
                            dueDate = ListRowRules::DueDate{DatePreset::Custom, kToday - 1};
                        else if (due == Today)
                            dueDate = ListRowRules::DueDate{DatePreset::Custom, kToday};
                        else if (due == Never)
                            dueDate = ListRowRules::DueDate{DatePreset::None, kToday - 10};

                        qint32 expected = own;
                        if (style == 2 && listSwitch) {
                            // Status comes before the due date: a completed task due yesterday
                            // gets 0x03, not the past due 0x02. Only status 1 can be past due, and
                            // a task due today is still current.
                            if (status == 3)
                                expected = s.Completed;
                            else if (status == 4)
                                expected = s.NotCompleted;
                            else if (status == 1 && due == Yesterday)
                                expected = s.PastDue;
                            else
                                expected = s.Current;  // also a status with no colour of its own
                        }
                        // Tested last because the archive mark wins over everything, even when
                        // colouring by date is off: a style 1 row that is archived gets 0x05, not
                        // its own colour.
                        if (archived)
                            expected = s.Archived;
                        EXPECT_EQ(ListRowRules::Colour(s, status, archived, own, dueDate), expected);
                    }
}

TEST(ListRowRules, EveryKindInEveryStateHasItsPictureNumber)
{
    // The list's picture table: per kind, active, completed, not completed,
    // then the same archived.
    struct Row { short type; short numbers[6]; };
    // Within a row the archived number is always the plain one plus 3. Creeds and stimulants
    // repeat one number, as their picture does not change with the status.
    const Row table[] = {
        {ItemTypeCode::Objective, {7, 8, 9, 10, 11, 12}},
        {ItemTypeCode::Goal, {13, 14, 15, 16, 17, 18}},
        {ItemTypeCode::Task, {19, 20, 21, 22, 23, 24}},
        {ItemTypeCode::Appointment, {25, 26, 27, 28, 29, 30}},
        {ItemTypeCode::Creed, {31, 31, 31, 34, 34, 34}},
        {ItemTypeCode::Question, {37, 38, 39, 40, 41, 42}},
        {ItemTypeCode::Stimulant, {43, 43, 43, 46, 46, 46}},
    };
    // Must keep the order of the table's columns, since the loop uses the column number to pick
    // the status.
    const qint16 statuses[] = {ItemStatus::Active, ItemStatus::Completed, ItemStatus::NotCompleted};
    for (const Row& row : table) {
        for (int i = 0; i < 6; ++i) {
            // The column gives both values: column 4 is status 4 % 3 = 1, completed, and archived,
            // which for a task means picture 23.
            const qint16 status = statuses[i % 3];
            const bool archived = i >= 3;
            SCOPED_TRACE(testing::Message() << "type " << row.type << ", status " << status << ", archived " << archived);
            const short number = ListRowRules::IconNumber(row.type, status, archived);
            EXPECT_EQ(number, row.numbers[i]);
            // The picture is the success tree's icon of the same kind and state.
            EXPECT_EQ(ListRowRules::IconKeyOf(number), ItemKinds::IconKey(row.type, status, archived));
        }
        // A status other than 1, 3 and 4 shows the active picture.
        EXPECT_EQ(ListRowRules::IconNumber(row.type, 2, false), row.numbers[0]);
        // An unknown status falls back to the active picture but keeps the archive mark, so a task
        // with status 0 that is archived shows 22.
        EXPECT_EQ(ListRowRules::IconNumber(row.type, 0, true), row.numbers[3]);
    }
    // Numbers no item uses stand for no item picture.
    for (int number : {0, 4, 5, 6, 32, 33, 35, 36, 44, 45, 47, 48, 49, 50})
        EXPECT_TRUE(ListRowRules::IconKeyOf(number).isEmpty()) << number;
    // Kinds without a picture in this list answer 0, one of the numbers for which IconKeyOf gives
    // an empty key.
    EXPECT_EQ(ListRowRules::IconNumber(ItemTypeCode::JournalEntry, 1, false), 0);
    EXPECT_EQ(ListRowRules::IconNumber(ItemTypeCode::None, 1, false), 0);
}

TEST(ListRowRules, TaskAndEnhancementTextsAreMadeOneLineAndGoalTitlesStandAsTyped)
{
    const QString x300(300, QLatin1Char('x'));
    struct Case {
        const char* name;
        QString text;
        QString task;         // the task and appointment listings
        QString enhancement;  // the creed, question and stimulant listings
    };
    // The two columns differ in how they treat line breaks. A task gets a blank for each
    // character, so a carriage return with line feed leaves two; an enhancement text loses them
    // and its words join up. Semicolons become blanks in both. In the last case, cutting before
    // trimming would leave only 252 characters, so 255 shows that the trimming comes first.
    const Case cases[] = {
        {"line feed", QStringLiteral("Run\nfar"), QStringLiteral("Run far"), QStringLiteral("Runfar")},
        {"carriage return", QStringLiteral("Run\rfar"), QStringLiteral("Run far"), QStringLiteral("Runfar")},
        {"carriage return and line feed", QStringLiteral("Run\r\nfar"), QStringLiteral("Run  far"),
         QStringLiteral("Runfar")},
        {"semicolons", QStringLiteral("a;b; c"), QStringLiteral("a b  c"), QStringLiteral("a b  c")},
        {"blanks around", QStringLiteral("  Run  "), QStringLiteral("Run"), QStringLiteral("Run")},
        {"a line break at the end leaves a blank in a task only", QStringLiteral("Run \n"), QStringLiteral("Run  "),
         QStringLiteral("Run")},
        {"300 characters", x300, x300.left(255), x300.left(255)},
        {"cut after trimming", QStringLiteral("   ") + x300, x300.left(255), x300.left(255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TaskListRows::OneLine(c.text), c.task);
        EXPECT_EQ(ListRowRules::CleanEnhancementText(c.text), c.enhancement);
    }
}

TEST(ListRowRules, StatusClausesAndTheSkipOfArchivedRows)
{
    struct Case {
        const char* name;
        ListStatusBoxes boxes;
        QString clauses;
    };
    // The first box stands for status 1 and the last for the archive mark. The expected clauses
    // are joined by OR without brackets, so a query that adds another condition with AND has to
    // put its own around them.
    const Case cases[] = {
        {"archived only", {false, false, false, true}, QStringLiteral("g.IsArchived <> 0")},
        {"active and archived", {true, false, false, true}, QStringLiteral("g.Status = 1 OR g.IsArchived <> 0")},
        {"every box", {true, true, true, true},
         QStringLiteral("g.Status = 1 OR g.Status = 3 OR g.Status = 4 OR g.IsArchived <> 0")},
        {"no box ticks active", {false, false, false, false}, QStringLiteral("g.Status = 1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Normalised() comes first because it ticks the active box when none is ticked; that is
        // where the last case gets its clause from.
        EXPECT_EQ(ListRowRules::StatusClauses(c.boxes.Normalised(), QStringLiteral("g")), c.clauses);
    }
    // The clause g.Status = 1 also matches an archived row whose status is active, so the query
    // alone can't keep such rows out. Skips drops them when the archive box is not ticked,
    // whatever the other boxes say.
    EXPECT_TRUE(ListRowRules::Skips({true, true, true, false}, true));
    EXPECT_FALSE(ListRowRules::Skips({true, true, true, false}, false));
    EXPECT_FALSE(ListRowRules::Skips({false, false, false, true}, true));
}

} // namespace
