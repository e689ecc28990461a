// The twelve report drivers: each empties the document, writes the same
// six-row title block with its own title, hands the title to the window as
// its caption and calls its bodies; the creed, question and stimulant
// reports choose today's lists while the daily-review session runs; a
// failing body leaves the rows written so far.

#include "GoalReportFixture.h"

#include "platform/AppError.h"
#include "review/cDRManager.h"
#include "services/DayNumber.h"

namespace goalreports {
namespace {

// The bodies, recorded by name in the order they are called; the objective
// report's body may fail.
class RecordingBodies : public ReportBodies {
public:
    using ReportBodies::ReportBodies;
    // Records the call before it may throw, so a failing body still shows up as having been
    // reached.
    void AddObjectives() override
    {
        calls << QStringLiteral("Objectives");
        if (fail)
            throw AppError(3021, QStringLiteral("No current record."));
    }
    // The flag becomes part of the recorded name, true as 1, so the expected lists also check
    // which argument the driver passes.
    void AddObjectiveSupport(bool bFilterObjs) override
    {
        calls << QStringLiteral("ObjectiveSupport %1").arg(bFilterObjs);
    }
    void AddGoalTimeLine() override { calls << QStringLiteral("GoalTimeLine"); }
    void AddGoalNotices() override { calls << QStringLiteral("GoalNotices"); }
    void AddInsufficientSupport() override { calls << QStringLiteral("InsufficientSupport"); }
    void AddGoalAchievements() override { calls << QStringLiteral("GoalAchievements"); }
    void AddCreeds() override { calls << QStringLiteral("Creeds"); }
    void AddTodaysCreeds() override { calls << QStringLiteral("TodaysCreeds"); }
    void AddQuestions() override { calls << QStringLiteral("Questions"); }
    void AddTodaysQuestions() override { calls << QStringLiteral("TodaysQuestions"); }
    void AddStimulants() override { calls << QStringLiteral("Stimulants"); }
    void AddTodaysStimulants() override { calls << QStringLiteral("TodaysStimulants"); }
    void AddPerformanceReport() override { calls << QStringLiteral("PerformanceReport"); }
    void AddLoginHistory() override { calls << QStringLiteral("LoginHistory"); }

    // Joined with commas by the tests, so both the order of the calls and their number count in a
    // comparison.
    QStringList calls;
    bool fail = false;
};

// The drivers write their title block through the real composer into the real document, but get
// the recorder as their bodies. Any row found after a build therefore comes from the driver
// itself.
class Drivers : public GoalReports {
protected:
    // Must stay ahead of the drivers, which are handed this object when they are constructed.
    RecordingBodies recording{composer, sections, policy};
    ReportDrivers drivers{composer, recording, policy};
};

TEST_F(Drivers, EveryReportWritesTheSameTitleBlockUnderItsOwnTitleAndCallsItsBodies)
{
    policy.today = Days::Make(2008, 3, 5);
    struct Case {
        int type;
        const char* title;
        const char* bodies;
    };
    // Pairs a report type with its title and its recorded bodies. Type 3 is the one that calls
    // several, in the order listed; a title need not match the name of its body, as with type 10.
    const Case cases[] = {
        {1, "Dream Report", "Objectives"},
        {2, "Dream Support", "ObjectiveSupport 1"},
        {3, "Routine Outline", "ObjectiveSupport 1,Creeds,Questions,Stimulants"},
        {4, "Step Time Line", "GoalTimeLine"},
        {5, "Step Notices", "GoalNotices"},
        {6, "Insufficient Support", "InsufficientSupport"},
        {7, "Achievements", "GoalAchievements"},
        {8, "Creeds", "Creeds"},
        {9, "Questions", "Questions"},
        {10, "Sparks", "Stimulants"},
        {11, "Performance Report", "PerformanceReport"},
        {12, "Login History", "LoginHistory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Puts a foreign row into the document first, so that a driver that forgot to empty it
        // would fail the section and row count checks.
        composer.AddTitle(QStringLiteral("the report before"));
        recording.calls.clear();
        ASSERT_TRUE(drivers.Build(c.type));
        EXPECT_EQ(Lines(Sections()), Lines({QStringLiteral("# ") + c.title, "Name: Ada Lovelace",
                                            "Report Date: Mar. 05, 2008"}));
        EXPECT_EQ(recording.calls.join(QLatin1Char(',')).toStdString(), c.bodies);
        EXPECT_EQ(drivers.Caption().toStdString(), c.title) << "the caption is the title row";

        // Rows 2 to 7: the untagged title, spacers of 10, 2 and 10 and the
        // two header rows, tagged 0 and 0.
        ASSERT_EQ(document.RowCount(), 7);
        EXPECT_FALSE(document.Row(1).HasTags);
        EXPECT_TRUE(document.Row(1).Blocks.empty()) << "the first row stays empty";
        EXPECT_FALSE(document.Row(2).HasTags);
        // Indexed from row 3. A 0 marks rows 4 and 6, the two header rows, whose height is not
        // compared; the others are the fixed heights of the spacers.
        const double heights[] = {10, 0, 2, 0, 10};
        for (int r = 3; r <= 7; ++r) {
            const ReportRow& row = document.Row(r);
            EXPECT_TRUE(row.HasTags && row.Kind == 0 && row.ItemId == 0) << r;
            if (heights[r - 3] != 0) {
                EXPECT_EQ(row.Height, ReportRowHeight::Fixed(heights[r - 3])) << r;
            }
        }
        EXPECT_EQ(document.Row(4).Blocks.front().FirstColumn, 5) << "the header rows are not indented";
    }
}

TEST_F(Drivers, AnEmptyNameIsOneBlankAndAFirstNameAloneEndsWithOne)
{
    // Sets the two names, builds a report and reads the value cell of row 4, the name row. The
    // achievement report merely stands in here, since the title block is the same for all twelve.
    const auto nameRow = [&](const char* first, const char* last) {
        policy.prefs.First = QString::fromUtf8(first);
        policy.prefs.Last = QString::fromUtf8(last);
        drivers.BuildAchievementReport();
        return document.Row(4).Blocks.at(1).Text.toStdString();
    };
    // The blank between the names is written even when one or both are missing, so nothing is
    // trimmed: two empty names leave " ", not an empty cell.
    EXPECT_EQ(nameRow("", ""), " ");
    EXPECT_EQ(nameRow("Ada", ""), "Ada ");
    EXPECT_EQ(nameRow("", "Lovelace"), " Lovelace");
}

TEST_F(Drivers, TheDateIsTodayDateOfTheRoutineNotTheClock)
{
    // Differs from the date pinned on the next line, so the text in row 6 shows which of the two
    // the driver used.
    policy.today = Days::Make(2008, 2, 29);
    PinnedToday laterClock{Days::Make(2009, 1, 1)};
    drivers.BuildGoalNoticesReport();
    EXPECT_EQ(document.Row(6).Blocks.at(1).Text.toStdString(), "Feb. 29, 2008");
}

TEST_F(Drivers, CreedsQuestionsAndStimulantsListTodaysItemsWhileTheSessionRuns)
{
    cDRManager session;
    // The drivers keep the pointer and look at the session when a report is built, so the loop can
    // switch IsActive without setting it again.
    drivers.SetSession(&session);
    struct Case {
        bool active;
        const char* bodies;
    };
    for (const Case& c : {Case{false, "Creeds,Questions,Stimulants"},
                          Case{true, "TodaysCreeds,TodaysQuestions,TodaysStimulants"}}) {
        session.IsActive = c.active;
        recording.calls.clear();
        for (int type : {8, 9, 10})
            drivers.Build(type);
        EXPECT_EQ(recording.calls.join(QLatin1Char(',')).toStdString(), c.bodies);
        // Type 10 was built last, so its title is the one left in the document.
        EXPECT_EQ(Sections().front().toStdString(), "# Sparks") << "the same title block either way";
    }
    session.IsActive = true;
    recording.calls.clear();
    // The session is still active here, yet the outline calls the full lists, unlike the single
    // reports of types 8 to 10.
    drivers.BuildRoutineOutlineReport();
    EXPECT_EQ(recording.calls.join(QLatin1Char(',')).toStdString(), "ObjectiveSupport 1,Creeds,Questions,Stimulants")
        << "the outline lists all of them in a session too";

    // IsActive is still true on the session object, so getting the full question list shows that
    // the drivers let go of it and treat no session as an inactive one.
    drivers.SetSession(nullptr);
    recording.calls.clear();
    drivers.BuildSuccessQuestionReport();
    EXPECT_EQ(recording.calls.join(QLatin1Char(',')).toStdString(), "Questions");
}

TEST_F(Drivers, AFailingBodyLeavesTheTitleBlockAndTheCaptionAndOtherTypesHaveNoDriver)
{
    recording.fail = true;
    // The error passes through the driver to its caller. The title block and the caption were set
    // before the body ran, so they are still there afterwards.
    EXPECT_THROW(drivers.Build(1), AppError);
    EXPECT_EQ(Lines(Sections()), Lines({"# Dream Report", "Name: Ada Lovelace", "Report Date: Dec. 09, 2025"}));
    EXPECT_EQ(drivers.Caption().toStdString(), "Dream Report");

    // Types without a driver return false before anything is emptied: the seven rows and the
    // caption are still those of the failed report above.
    for (int type : {0, 13, 14, 15, 16, 17}) {
        EXPECT_FALSE(drivers.Build(type)) << type;
        EXPECT_EQ(document.RowCount(), 7) << "nothing written for " << type;
    }
    EXPECT_EQ(drivers.Caption().toStdString(), "Dream Report");
}

} // namespace
} // namespace goalreports
