#include "platform/db/DbError.h"
#include "services/Goal.h"
#include "services/cKVError.h"
#include "testsupport/ScriptedPorts.h"

#include <gtest/gtest.h>

TEST(cKVError, CategoryByNumberAtEveryBoundary)
{
    const QString trapable = QStringLiteral("'Trapable Errors' from <");
    const QString grid = QStringLiteral("'Grid Control Error' from <");
    const QString ole = QStringLiteral("'OLE Error' from <");
    const QString dialog = QStringLiteral("'Common Dialog Error' from <");
    const QString odbc = QStringLiteral("'ODBC Error' from <");
    const QString data = QStringLiteral("'Data Access Error' from <");
    const QString unknown = QStringLiteral("'Unknown Error' from <");
    struct Case { int number; QString category; };
    const Case cases[] = {
        {0, unknown}, {2, unknown}, {3, trapable}, {521, trapable}, {522, unknown},
        {599, unknown}, {600, odbc}, {648, odbc}, {649, unknown},
        {3000, unknown}, {3001, data}, {3299, data}, {3300, unknown},
        {20475, unknown}, {20476, dialog}, {28671, dialog}, {28672, unknown},
        {29999, unknown}, {30000, grid}, {30019, grid}, {30020, unknown},
        {31000, unknown}, {31001, ole}, {31039, ole}, {31040, unknown},
        {32750, unknown}, {32751, dialog}, {32765, dialog}, {32766, unknown},
        {-5, unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(cKVError::CategoryText(c.number), c.category);
    }
}

TEST(cKVError, BoxShowsTitleLabelAndTrimmedDescription)
{
    ScriptedMessagePort box;
    RecordingFeedbackPort feedback;

    struct Case { int number; QString label; QString description; QString title; QString text; };
    const Case cases[] = {
        {3078, QStringLiteral("cGoal - Load"), QStringLiteral("  No such table  "),
         QStringLiteral("Vantrel(tm) Error Trapping  (3078)"),
         QStringLiteral("'Data Access Error' from <cGoal - Load>\n\nNo such table")},
        {0, QString(), QString(), QStringLiteral("Vantrel(tm) Error Trapping  (0)"),
         QStringLiteral("'Unknown Error' from <>\n\n")},
        {-2147217900, QStringLiteral("x"), QStringLiteral("d"), QStringLiteral("Vantrel(tm) Error Trapping  (-2147217900)"),
         QStringLiteral("'Unknown Error' from <x>\n\nd")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        box.clear();
        const int beepsBefore = feedback.beeps;
        EXPECT_EQ(cKVError::instance().ErrorFile(c.label, c.number, c.description), 3);
        ASSERT_EQ(box.count(), 1);
        EXPECT_EQ(box.last().title, c.title);
        EXPECT_EQ(box.last().prompt, c.text);
        EXPECT_EQ(box.last().icon, MsgIcon::Critical);
        EXPECT_EQ(feedback.beeps, beepsBefore + 1);
    }
}

TEST(cKVError, TrapReportsTheFailureAndLeavesWithTheCurrentResult)
{
    ScriptedMessagePort box;
    RecordingFeedbackPort feedback;
    ProgramState::current().LastErrorAction = 0;

    int result = 1;
    const bool completed = Trap("cRoutine - CreateGoalsTable", [&] {
        result = 2;
        throw db::DbError(db::ErrMissingTable, QStringLiteral("Cannot find the input table or query 'Goals'."));
        result = 3;
    });
    EXPECT_FALSE(completed);
    EXPECT_EQ(result, 2);
    EXPECT_EQ(ProgramState::current().LastErrorAction, 3);
    ASSERT_EQ(box.count(), 1);
    EXPECT_EQ(box.last().title, QStringLiteral("Vantrel(tm) Error Trapping  (3078)"));
    EXPECT_TRUE(box.last().prompt.startsWith(QStringLiteral("'Data Access Error' from <cRoutine - CreateGoalsTable>")));
    EXPECT_EQ(feedback.events, std::vector<QString>{QStringLiteral("beep")});

    EXPECT_TRUE(Trap("ok", [&] { result = 4; }));
    EXPECT_EQ(box.count(), 1);
}
