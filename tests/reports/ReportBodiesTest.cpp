// The bodies of the goal reports over small routines: which objectives,
// goals, tasks, appointments and questions each lists, in which order and at
// which indent; the filters as truth tables; the support walk's depth, its
// cap and its guard; the time line's bands and the notices' window; the
// support test and the achievement time frame; a failure in one branch.

#include "GoalReportFixture.h"

#include "platform/AppError.h"
#include "services/DayNumber.h"
#include "testsupport/ReportDocumentText.h"


namespace goalreports {
namespace {

// The names of the items a body listed, after its title rows, with "#" for
// each title.
QStringList Names(const QStringList& sections)
{
    // An item line reads kind:name@indent. Cutting at the first colon and then at the first @
    // turns "2:G1@1" into "G1". A name with a colon in it stays whole, while one with an @ would
    // be cut short, so the names used here have none.
    QStringList names;
    for (const QString& line : sections) {
        if (line.startsWith(QLatin1String("# ")))
            names << line;
        else
            names << line.section(QLatin1Char(':'), 1).section(QLatin1Char('@'), 0, 0);
    }
    return names;
}

// The two bodies filter differently. The objective list goes by the archived flag alone for an
// archived item and by status for the others, and it ignores ShowInReports. The support report
// takes an item when its status is shown, or when it is archived and archived items are shown, and
// it leaves out one with ShowInReports off.
TEST_F(GoalReports, TheObjectiveAndSupportFiltersAsTruthTables)
{
    // a<status> is active, completed or not completed; x marks archived.
    Goal(QStringLiteral("a1"));
    Goal(QStringLiteral("a1x"), 0, [](cGoal& g) { g.IsArchived = true; });
    Goal(QStringLiteral("a3"), 0, [](cGoal& g) { g.Status = ItemStatus::Completed; });
    Goal(QStringLiteral("a3x"), 0, [](cGoal& g) { g.Status = ItemStatus::Completed; g.IsArchived = true; });
    Goal(QStringLiteral("a4"), 0, [](cGoal& g) { g.Status = ItemStatus::NotCompleted; });
    Goal(QStringLiteral("a4x"), 0, [](cGoal& g) { g.Status = ItemStatus::NotCompleted; g.IsArchived = true; });
    Goal(QStringLiteral("hidden"), 0, [](cGoal& g) { g.ShowInReports = false; });

    struct Case {
        bool completed, notCompleted, archived;
        const char* objectives;
        const char* support;
    };
    // Take a3x, completed and archived. With only completed items shown, the objective list leaves
    // it out and the support report has it. With only archived items shown, both have it. The
    // active a1x is in the support list of all eight rows. The names stand in the order expected
    // in the report, as the comparison covers order too.
    const Case cases[] = {
        {false, false, false, "a1 hidden", "a1 a1x"},
        {true, false, false, "a1 a3 hidden", "a1 a1x a3 a3x"},
        {false, true, false, "a1 a4 hidden", "a1 a1x a4 a4x"},
        {false, false, true, "a1 a1x a3x a4x hidden", "a1 a1x a3x a4x"},
        {true, true, false, "a1 a3 a4 hidden", "a1 a1x a3 a3x a4 a4x"},
        {true, false, true, "a1 a1x a3 a3x a4x hidden", "a1 a1x a3 a3x a4x"},
        {false, true, true, "a1 a1x a3x a4 a4x hidden", "a1 a1x a3x a4 a4x"},
        {true, true, true, "a1 a1x a3 a3x a4 a4x hidden", "a1 a1x a3 a3x a4 a4x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "completed " << c.completed << ", not completed " << c.notCompleted
                                        << ", archived " << c.archived);
        policy.prefs.ShowCompletedItemsInReports = c.completed;
        policy.prefs.ShowNotCompletedItemsInReports = c.notCompleted;
        policy.prefs.ShowArchivedItemsInReports = c.archived;
        // Both bodies write into the one document, so it is cleared before each of them; otherwise
        // the second list would follow the first.
        composer.ClearReport();
        bodies.AddObjectives();
        EXPECT_EQ(Lines(Names(Sections())), Lines(QStringList{"# All Dreams"} +
                                                  QString::fromUtf8(c.objectives).split(QLatin1Char(' '))));
        composer.ClearReport();
        bodies.AddObjectiveSupport(true);
        EXPECT_EQ(Lines(Names(Sections())), Lines(QStringList{"# Dream Support"} +
                                                  QString::fromUtf8(c.support).split(QLatin1Char(' '))));
    }
}

// Within a level goals come first, then tasks, then questions, and each item is followed by its
// own tree before its next sibling. The items are made in another order on purpose: R is made
// before QG1, yet is listed after it.
TEST_F(GoalReports, TheSupportWalkIsDepthFirstAndAFilteredItemHidesItsTree)
{
    const int objective = Goal(QStringLiteral("O"));
    const int g1 = Goal(QStringLiteral("G1"), objective);
    Goal(QStringLiteral("G2"), objective);
    const int t = Task(QStringLiteral("T"), g1, ItemTypeCode::Goal);
    Question(QStringLiteral("Q"), t, ItemTypeCode::Task);
    Question(QStringLiteral("R"), objective, ItemTypeCode::Goal);
    Question(QStringLiteral("QG1"), g1, ItemTypeCode::Goal);
    // Left out with the whole tree below it: a not-completed goal while
    // those are hidden, with an active goal and task under it.
    const int off = Goal(QStringLiteral("G3"), objective, [](cGoal& g) { g.Status = ItemStatus::NotCompleted; });
    // G4 and T4 would both pass the filters by themselves. They are missing below only because the
    // walk never goes down into G3.
    const int below = Goal(QStringLiteral("G4"), off);
    Task(QStringLiteral("T4"), below, ItemTypeCode::Goal);
    policy.prefs.ShowNotCompletedItemsInReports = false;

    bodies.AddObjectiveSupport(true);
    // The number before the colon is the kind, 2 for a goal, 3 for a task and 6 for a question,
    // and the one after the @ is the indent. Q is at 3 because it hangs below O, G1 and T.
    EXPECT_EQ(Lines(Sections()),
              Lines({"# Dream Support", "2:O@0", "2:G1@1", "3:T@2", "6:Q@3", "6:QG1@2", "2:G2@1", "6:R@1"}));

    composer.ClearReport();
    policy.prefs.ShowAppTasksInReports = false;
    bodies.AddObjectiveSupport(true);
    EXPECT_EQ(Lines(Sections()), Lines({"# Dream Support", "2:O@0", "2:G1@1", "6:QG1@2", "2:G2@1", "6:R@1"}))
        << "no task and nothing below one; questions under goals stay";

    composer.ClearReport();
    policy.prefs.ShowAppTasksInReports = true;
    // The walk starts with what lies under T, so T itself and a title are not written. The indent
    // passed in is that of the first level found, which puts Q at 5 here and not at the 3 it has
    // in the whole report.
    bodies.AddEventSupportItems(t, 5);
    EXPECT_EQ(Lines(Sections()), Lines({"6:Q@5"})) << "one branch on its own";
}

TEST_F(GoalReports, AChainOfTwentyFiveGoalsStopsIndentingAtTwenty)
{
    // Each goal made becomes the parent of the next, which gives one chain 25 levels deep below
    // the objective.
    int parent = Goal(QStringLiteral("O"));
    QStringList expected{"# Dream Support", "2:O@0"};
    for (int depth = 1; depth <= 25; ++depth) {
        const QString name = QStringLiteral("G%1").arg(depth);
        parent = Goal(name, parent);
        // The cap holds the indent and not the walk: G19 is at 19, G20 at 20, and G21 to G25 are
        // still listed, also at 20.
        expected << QStringLiteral("2:%1@%2").arg(name).arg(std::min(depth, 20));
    }
    Question(QStringLiteral("deep"), parent, ItemTypeCode::Goal);
    // The question lies one level below G25, so its depth is 26, and the same cap brings its
    // indent to 20.
    expected << QStringLiteral("6:deep@20");
    bodies.AddObjectiveSupport(true);
    EXPECT_EQ(Lines(Sections()), Lines(expected));
}

// A later key decides only where the earlier ones are equal. z is first by its priority of 1
// although it is due last. b comes next by its earlier date. a, A and B share priority and date; a
// and A are the same title without case, so the lower id, a, goes first, and B follows them.
TEST_F(GoalReports, LevelsTieOnPriorityThenDateThenTitleWithoutCaseThenId)
{
    const int objective = Goal(QStringLiteral("O"));
    const auto dated = [](int priority, DayNumber due) {
        return [=](cGoal& g) {
            g.PriorityId = priority;
            // The date counts only with the Custom preset; a goal that has just an ADate is
            // handled as undated, as the time line's test shows.
            g.ADatePreset = DatePreset::Custom;
            g.ADate = due;
        };
    };
    Goal(QStringLiteral("b"), objective, dated(2, kToday + 1));
    Goal(QStringLiteral("a"), objective, dated(2, kToday + 2));
    Goal(QStringLiteral("A"), objective, dated(2, kToday + 2));
    Goal(QStringLiteral("B"), objective, dated(2, kToday + 2));
    Goal(QStringLiteral("z"), objective, dated(1, kToday + 9));
    const auto due = [](DayNumber d) {
        return [=](cEvent& e) {
            e.ADatePreset = DatePreset::Custom;
            e.ADate = d;
        };
    };
    Task(QStringLiteral("t1"), objective, ItemTypeCode::Goal, due(kToday + 3));
    Task(QStringLiteral("t2"), objective, ItemTypeCode::Goal, due(kToday + 1));
    Task(QStringLiteral("t3"), objective, ItemTypeCode::Goal, due(kToday + 1));
    const int q1 = Question(QStringLiteral("q1"), objective, ItemTypeCode::Goal);
    const int q2 = Question(QStringLiteral("q2"), objective, ItemTypeCode::Goal);
    const int q3 = Question(QStringLiteral("q3"), objective, ItemTypeCode::Goal);
    // Questions are ordered by the day they were created, so that day is written straight into the
    // table: q2 is a day older and comes first, and q1 and q3 share a day and keep the order they
    // were made in.
    Sql(QStringLiteral("UPDATE Enhancements SET CreateDate = ? WHERE Id IN (?, ?)"), {kToday, q1, q3});
    Sql(QStringLiteral("UPDATE Enhancements SET CreateDate = ? WHERE Id = ?"), {kToday - 1, q2});

    bodies.AddObjectiveSupport(true);
    EXPECT_EQ(Lines(Names(Sections())),
              Lines({"# Dream Support", "O", "z", "b", "a", "A", "B", "t2", "t3", "t1", "q2", "q1", "q3"}));
}

// G1 and G2 are each other's parent, so a walk that simply followed the links would never end. The
// goal the walk starts from counts as visited: G2 is written, and G1, found again as its child, is
// not. The loop is passed over without a message.
TEST_F(GoalReports, DamagedParentLinksNeverWriteAnItemTwice)
{
    const int g1 = Goal(QStringLiteral("G1"), 0);
    const int g2 = Goal(QStringLiteral("G2"), g1);
    // The loop can be closed only after both goals exist, since each row needs the other's id.
    Sql(QStringLiteral("UPDATE Goals SET ParentId = ? WHERE Id = ?"), {g2, g1});
    bodies.AddGoalSupportItems(g1, 1);
    EXPECT_EQ(Lines(Sections()), Lines({"2:G2@1"}));
    EXPECT_EQ(messages.count(), 0);
}

// The picture reader fails on one file, as a damaged disk would.
class FailingPicture : public PicturePort {
public:
    std::optional<QSize> pictureSize(const QString& path) override
    {
        // Only the one path fails. Other pictures get no size, which is an ordinary answer and not
        // an error, so the failure stays in a single branch.
        if (path == broken)
            throw AppError(57, QStringLiteral("Device I/O error"));
        return std::nullopt;
    }
    // Has to be the same path text as the goal's Image, as the two are compared as strings.
    QString broken;
};

TEST_F(GoalReports, AFailureInOneBranchIsReportedOnceAndTheReportGoesOnWithTheNextSibling)
{
    FailingPicture pictures;
    // Declared after the reader it installs, so at the end of the test it is destroyed first and
    // the reader outlives its use.
    PicturePort::Override installed{pictures};
    pictures.broken = tmp.file(QStringLiteral("broken.png"));
    QFile file(pictures.broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    policy.prefs.ShowImagesInReports = true;

    const int objective = Goal(QStringLiteral("O"));
    const int g1 = Goal(QStringLiteral("G1"), objective);
    // The row of G1a is already written when its picture fails, so it stays in the report. The
    // failure ends the rest of that level, which is why G1b is missing although nothing is wrong
    // with it.
    Goal(QStringLiteral("G1a"), g1, [&](cGoal& g) { g.Image = pictures.broken; });
    Goal(QStringLiteral("G1b"), g1);
    Goal(QStringLiteral("G2"), objective);

    bodies.AddObjectiveSupport(true);
    EXPECT_EQ(Lines(Sections()), Lines({"# Dream Support", "2:O@0", "2:G1@1", "2:G1a@2", "2:G2@1"}))
        << "G1's level ends at the failure; G2 is its parent's next sibling";
    // One message shows that the levels above do not report the failure again. The check is an
    // ASSERT because last() needs a message to return.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QLatin1String("frmReport - AddGoalSupportItems")))
        << messages.last().prompt.toStdString();
}

TEST_F(GoalReports, TheTimeLineBandsEndOnTheSameDayNYearsLater)
{
    // The leap day is the hard case, since most years have no 29 February; the second date is an
    // ordinary one.
    for (const DayNumber today : {Days::Make(2008, 2, 29), Days::Make(2010, 6, 15)}) {
        SCOPED_TRACE(Days::ToDate(today).toString(Qt::ISODate).toStdString());
        // Both rounds run in one fixture and use the same goal names, so the goals and the names
        // kept for them are emptied before the second round.
        Sql(QStringLiteral("DELETE FROM Goals"));
        names.clear();
        policy.today = today;
        // This completed objective is left out of the time line, while the active goals under it
        // are listed: a parent's status does not hide its goals here.
        const int done = Goal(QStringLiteral("done"), 0, [](cGoal& g) { g.Status = ItemStatus::Completed; });
        const auto goalDue = [&](const QString& name, DayNumber due, int parent) {
            Goal(name, parent, [=](cGoal& g) {
                g.ADatePreset = DatePreset::Custom;
                g.ADate = due;
            });
        };
        goalDue(QStringLiteral("T-1"), today - 1, done);
        goalDue(QStringLiteral("T"), today, 0);   // an objective among the goals
        // Two goals stand at the edge of each band. With today at 15 June 2010, Y1 is due on 15
        // June 2011 and still falls within 1 year, and Y1+1, due a day later, opens the band of 1
        // to 3 years.
        for (int n : {1, 3, 5, 10, 15}) {
            const DayNumber y = Days::AddYears(today, n);
            goalDue(QStringLiteral("Y%1").arg(n), y, done);
            goalDue(QStringLiteral("Y%1+1").arg(n), y + 1, done);
        }
        // Its date is five days past but has no Custom preset, so the goal belongs with those
        // without a date and not under Past Due.
        Goal(QStringLiteral("undated"), done, [&](cGoal& g) { g.ADate = today - 5; });
        Goal(QStringLiteral("completed"), done, [&](cGoal& g) {
            g.Status = ItemStatus::Completed;
            g.ADatePreset = DatePreset::Custom;
            g.ADate = today;
        });

        composer.ClearReport();
        bodies.AddGoalTimeLine();
        EXPECT_EQ(Lines(Names(Sections())),
                  Lines({"# Step Time Line", "# Past Due", "T-1", "# Within 1 Year", "T", "Y1", "# 1 to 3 Years",
                         "Y1+1", "Y3", "# 3 to 5 Years", "Y3+1", "Y5", "# 5 to 10 Years", "Y5+1", "Y10",
                         "# 10 to 15 Years", "Y10+1", "Y15", "# More Than 15 Years or No Date", "undated",
                         "Y15+1"}));
        // The year's end moves back to 28 February, not on to 1 March. Y1 is therefore due on 28
        // February 2009 and Y1+1 on 1 March.
        if (today == Days::Make(2008, 2, 29)) {
            EXPECT_EQ(Days::ToDate(Days::AddYears(today, 1)), QDate(2009, 2, 28));
        }
        // Rows count from 1, and a report holds one row before anything is written. The title is
        // thus row 2, the space after it row 3, the first band's title row 4 and its space row 5.
        const ReportRow& bandTitle = document.Row(4);
        EXPECT_EQ(bandTitle.Blocks.front().Text.toStdString(), "Past Due");
        EXPECT_EQ(document.Row(5).Height, ReportRowHeight::Fixed(2)) << "a band's title is followed by 2";
        EXPECT_EQ(document.Row(3).Height, ReportRowHeight::Fixed(10)) << "the report's by 10";
    }
}

TEST_F(GoalReports, ATimeLineListsOnlyBandsThatHaveGoals)
{
    bodies.AddGoalTimeLine();
    EXPECT_EQ(Lines(Sections()), Lines({"# Step Time Line"}));

    const auto goalDue = [&](const QString& name, DayNumber due) {
        Goal(name, 0, [=](cGoal& g) {
            g.ADatePreset = DatePreset::Custom;
            g.ADate = due;
        });
    };
    // Two and twelve years leave empty bands before, between and after them, and none of those
    // gets a title.
    goalDue(QStringLiteral("two years"), Days::AddYears(kToday, 2));
    goalDue(QStringLiteral("twelve years"), Days::AddYears(kToday, 12));
    composer.ClearReport();
    bodies.AddGoalTimeLine();
    EXPECT_EQ(Lines(Names(Sections())),
              Lines({"# Step Time Line", "# 1 to 3 Years", "two years", "# 10 to 15 Years", "twelve years"}));
}

TEST_F(GoalReports, TheNoticesListActiveGoalsDueTodayOrLaterWithinTheirNotice)
{
    bodies.AddGoalNotices();
    EXPECT_EQ(Lines(Sections()), Lines({"# Step Notices"})) << "the title also without goals";

    const int objective = Goal(QStringLiteral("O"));
    // A goal is listed when the days until it is due run from 0 to its notice, both ends included.
    // So 14 of 14 and 0 of 0 are in, and 15 of 14 and -1 of 14 are out. The goals are made out of
    // order to show that the list goes by due date.
    const auto goal = [&](const char* name, int inDays, short notice, int parent, short preset = DatePreset::Custom) {
        Goal(QString::fromUtf8(name), parent, [=](cGoal& g) {
            g.ADatePreset = preset;
            g.ADate = kToday + inDays;
            g.Notice = notice;
        });
    };
    goal("in 10 of 14", 10, 14, objective);
    goal("in 15 of 14", 15, 14, objective);
    goal("in 14 of 14", 14, 14, objective);
    goal("today of 0", 0, 0, objective);
    goal("past of 14", -1, 14, objective);
    goal("undated", 1, 14, objective, DatePreset::None);
    // Due in 1 day with a notice of 14 it would qualify, but a goal without a parent is an
    // objective, and the notices leave those out.
    goal("an objective", 1, 14, 0);
    composer.ClearReport();
    bodies.AddGoalNotices();
    EXPECT_EQ(Lines(Names(Sections())), Lines({"# Step Notices", "today of 0", "in 10 of 14", "in 14 of 14"}));
}

TEST_F(GoalReports, InsufficientSupportAndAchievements)
{
    const auto asks = [](short goals, short events, short status = ItemStatus::Active) {
        return [=](cGoal& g) {
            g.GoalSupport = goals;
            g.EventSupport = events;
            g.Status = status;
        };
    };
    // Objectives asking for two goals.
    const int met = Goal(QStringLiteral("O met"), 0, asks(2, 0));
    Goal(QStringLiteral("c1"), met);
    Goal(QStringLiteral("c2"), met);
    const int half = Goal(QStringLiteral("O half"), 0, asks(2, 0));
    Goal(QStringLiteral("c3"), half);
    // Only active goals count as support: with c4 completed, this objective has one of the two it
    // asks for and is listed.
    Goal(QStringLiteral("c4"), half, asks(0, 0, ItemStatus::Completed));
    // Goals asking for tasks and appointments.
    const int root = Goal(QStringLiteral("Root"));
    Goal(QStringLiteral("needs a task"), root, asks(0, 1));
    const int archived = Goal(QStringLiteral("has an archived task"), root, asks(0, 1));
    // An archived task that is still active does count, so its goal is not listed. The completed
    // task of the next goal does not count, and that goal is.
    Task(QStringLiteral("ta"), archived, ItemTypeCode::Goal, [](cEvent& e) { e.IsArchived = true; });
    const int completed = Goal(QStringLiteral("has a completed task"), root, asks(0, 1));
    Task(QStringLiteral("tc"), completed, ItemTypeCode::Goal, [](cEvent& e) { e.Status = ItemStatus::Completed; });
    const int grand = Goal(QStringLiteral("has a task two down"), root, asks(0, 1));
    const int upper = Task(QStringLiteral("tu"), grand, ItemTypeCode::Goal,
                           [](cEvent& e) { e.Status = ItemStatus::Completed; });
    // An active task below a completed one does not count for the goal above them, so the goal is
    // still one short.
    Task(QStringLiteral("tl"), upper, ItemTypeCode::Task);
    Goal(QStringLiteral("asks nothing"), root, asks(0, 0));
    Goal(QStringLiteral("more than asked"), root, asks(0, 0));
    const int nullGoals = Goal(QStringLiteral("null goal count"), root, asks(1, 0));
    const int nullEvents = Goal(QStringLiteral("null event count, one goal short"), root, asks(1, 1));
    // A count of NULL reads as zero: this goal then asks for nothing and is left out. The next one
    // has no event count either but still lacks the one goal it asks for, so it is listed.
    Sql(QStringLiteral("UPDATE Goals SET GoalSupport = NULL WHERE Id = ?"), {nullGoals});
    Sql(QStringLiteral("UPDATE Goals SET EventSupport = NULL WHERE Id = ?"), {nullEvents});
    // Goals that are no longer active are not checked, however much support they ask for.
    Goal(QStringLiteral("completed, asking"), root, asks(5, 5, ItemStatus::Completed));
    Goal(QStringLiteral("not completed, asking"), root, asks(5, 5, ItemStatus::NotCompleted));

    bodies.AddInsufficientSupport();
    EXPECT_EQ(Lines(Names(Sections())),
              Lines({"# Dreams with Insufficient Support", "O half", "# Steps with Insufficient Support",
                     "has a completed task", "has a task two down", "needs a task",
                     "null event count, one goal short"}));
    EXPECT_EQ(document.Row(4).Blocks.front().Text.toStdString(), "Dream") << "an objective's term";

    // Achievements over S to E: completed on S and E, not the day before or
    // after, not when marked not completed.
    const DayNumber s = kToday - 10, e = kToday - 1;
    policy.prefs.ReportSDate = s;
    policy.prefs.ReportEDate = e;
    const auto doneOn = [&](const char* name, DayNumber day, int parent, short status = ItemStatus::Completed) {
        const int id = Goal(QString::fromUtf8(name), parent, [=](cGoal& g) {
            g.Status = status;
            g.ADatePreset = DatePreset::Custom;
            g.ADate = day;   // listed by due date, which here is the day done
        });
        // The day done is written into the table once the goal exists. It equals the due date, so
        // the order of the list follows the days: S, S + 1, E.
        Sql(QStringLiteral("UPDATE Goals SET ArchiveDate = ? WHERE Id = ?"), {day, id});
    };
    doneOn("on S", s, root);
    doneOn("on E", e, root);
    doneOn("before S", s - 1, root);
    doneOn("after E", e + 1, root);
    doneOn("not completed in", s + 2, root, ItemStatus::NotCompleted);
    doneOn("objective in", s + 1, 0);
    composer.ClearReport();
    bodies.AddGoalAchievements();
    EXPECT_EQ(Lines(Names(Sections())),
              Lines({"# Dreams and Steps Accomplished", "on S", "objective in", "on E"}));
    const QStringList terms = [&] {
        QStringList t;
        // Keeps only goal rows of two blocks that begin with a term, so titles, spaces and rows of
        // other shapes are passed over.
        for (const ReportRow& row : document.Rows())
            if (row.Kind == ItemTypeCode::Goal && !row.Blocks.empty() && row.Blocks.size() == 2 &&
                (row.Blocks[0].Text == QLatin1String("Dream") || row.Blocks[0].Text == QLatin1String("Step")))
                t << row.Blocks[0].Text;
        return t;
    }();
    // In step with the names above: the second entry is the objective and carries its own term,
    // the other two are goals under Root.
    EXPECT_EQ(Lines(terms), Lines({"Step", "Dream", "Step"}));

    // The two ends are not swapped when they are the wrong way round; no day fits and only the
    // title is written.
    policy.prefs.ReportSDate = e;
    policy.prefs.ReportEDate = s;
    composer.ClearReport();
    bodies.AddGoalAchievements();
    EXPECT_EQ(Lines(Sections()), Lines({"# Dreams and Steps Accomplished"})) << "S after E";

    composer.ClearReport();
    Sql(QStringLiteral("DELETE FROM Goals"));
    // Both titles are written even when there are no goals at all, unlike the bands of the time
    // line.
    bodies.AddInsufficientSupport();
    EXPECT_EQ(Lines(Sections()),
              Lines({"# Dreams with Insufficient Support", "# Steps with Insufficient Support"}));
}

TEST_F(GoalReports, ABodyThatCannotOpenItsFileWritesNothing)
{
    // The folder "missing" is not there, so the file can be neither opened nor created.
    policy.file = tmp.file(QStringLiteral("missing/Plan.vtr"));
    bodies.AddGoalTimeLine();
    bodies.AddGoalNotices();
    bodies.AddInsufficientSupport();
    bodies.AddGoalAchievements();
    // The one row is that of an empty report: not even a title is written before the file is open.
    EXPECT_EQ(document.RowCount(), 1);
    // A failure of the file: told once for the command, in plain words
    // that name it, whichever body met it first.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("Plan.vtr"))) << messages.last().prompt.toStdString();
    // Unlike the four bodies above, this one lets the failure out to its caller, so a caller has
    // to be ready to catch it.
    EXPECT_ANY_THROW(bodies.AddObjectives()) << "passed to the window's build";
    EXPECT_EQ(document.RowCount(), 1);
}

// The bodies read their goals ahead in a few statements; a goal whose row
// that read cannot take whole is loaded by itself, so the report and the
// failure it reports are those of one load a goal.
TEST_F(GoalReports, AGoalTheReadAheadCannotTakeIsLoadedAloneWithTheSameRowsAndReport)
{
    policy.prefs.ShowItemSettingsInReports = true;
    std::vector<int> ids;
    for (const char* name : {"Alpha", "Beta", "Gamma"})
        ids.push_back(Goal(QString::fromLatin1(name)));
    {
        // Past the checks of 16-bit fields, as a file written elsewhere may be.
        db::Database d = db::Database::open(policy.file);
        // SQLite applies this setting to the one connection. It lets the text 'many' into a column
        // meant for numbers, and the connection is closed at the end of the block, before the
        // report reads the file.
        d.execute(QStringLiteral("PRAGMA ignore_check_constraints = 1"));
        d.execute(QStringLiteral("UPDATE Goals SET Notice = 'many' WHERE Id = ?"), {ids[1]});
    }

    bodies.AddObjectives();
    const QStringList read = ReportRowsText(document);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QLatin1String("cGoal - Load"))) << messages.last().prompt.toStdString();
    // Beta keeps its place in the list although its load failed; its row just shows -1 where the
    // name would be. The goals before and after it are untouched.
    EXPECT_EQ(Lines(Sections()), Lines({"# All Dreams", "2:Alpha@0", "2:-1@0", "2:Gamma@0"}));

    // Taken before the report is cleared, since the second build has to begin with the same title
    // for the rows to compare equal.
    const QString title = document.Row(2).Blocks.front().Text;
    composer.ClearReport();
    // Builds the same report by hand, one load for each objective. The title and the space of 10
    // repeat what the body writes, and the ids are already in title order, so the two texts can be
    // compared row by row.
    sections.BeginReport();
    composer.AddTitle(title);
    composer.AddSpace(ReportRowKind::None, 0, 10);
    for (const int id : ids)
        sections.AddThisObjective(id, 0, false, false, false);
    EXPECT_EQ(ReportRowsText(document).join(QLatin1Char('\n')).toStdString(), read.join(QLatin1Char('\n')).toStdString());
    // The second build meets the same damaged row and reports it once more, so one message is
    // added and not one for each row.
    EXPECT_EQ(messages.count(), 2);
}

// The six goal reports of one small routine, written whole (every row and
// block with its set-up) and compared with references a person has read
// through; written at once and a step at a time, as the reports window
// writes them between its events, alike. VANTREL_WRITE_REFERENCES=1 writes
// them anew.
TEST_F(GoalReports, TheSixGoalReportsMatchTheirReferences)
{
    policy.prefs.ShowItemSettingsInReports = true;
    // The time frame takes in the goal completed two days before today, which the achievements
    // report needs.
    policy.prefs.ReportSDate = kToday - 30;
    policy.prefs.ReportEDate = kToday;
    const auto due = [](DayNumber day, short notice = 14, short goals = 0, short events = 0) {
        return [=](cGoal& g) {
            g.ADatePreset = DatePreset::Custom;
            g.ADate = day;
            g.Notice = notice;
            g.GoalSupport = goals;
            g.EventSupport = events;
        };
    };
    const int marathon = Goal(QStringLiteral("Run a marathon"), 0, due(kToday + 200, 14, 3, 0));
    // Due in 10 days with a notice of 14, so it is among the notices. It asks for two tasks and
    // gets one below, so it is short of support as well.
    const int base = Goal(QStringLiteral("Build a base"), marathon, due(kToday + 10, 14, 0, 2));
    const int runs = Task(QStringLiteral("Run three times a week"), base, ItemTypeCode::Goal);
    Question(QStringLiteral("Did I stretch?"), runs, ItemTypeCode::Task);
    Goal(QStringLiteral("Buy shoes"), marathon, [&](cGoal& g) {
        // Applies the shared set-up to this goal first and then changes its status, which the
        // helper leaves alone.
        due(kToday - 40)(g);
        g.Status = ItemStatus::Completed;
    });
    const int shoes = Goal(QStringLiteral("Pick a race"), marathon, due(kToday - 3));
    // Status 3 is completed, as in the names a3 and a3x of the filter test. The goal was due three
    // days ago and is done a day later.
    Sql(QStringLiteral("UPDATE Goals SET Status = 3, ArchiveDate = ? WHERE Id = ?"), {kToday - 2, shoes});
    Question(QStringLiteral("Why do I run?"), marathon, ItemTypeCode::Goal);
    // Lies in the band of 3 to 5 years, and asks for a goal and a task or appointment that it does
    // not have.
    Goal(QStringLiteral("Learn Italian"), 0, due(Days::AddYears(kToday, 4), 30, 1, 1));

    const struct {
        int type;
        const char* name;
    } reports[] = {{1, "objectives"},         {2, "objective-support"},    {4, "goal-time-line"},
                   {5, "goal-notices"},       {6, "insufficient-support"}, {7, "achievements"}};
    ReportDrivers drivers(composer, bodies, policy);
    // Both rounds compare with the same references, so a report has to come out alike either way,
    // and each build must start afresh without rows of the one before.
    for (const bool stepwise : {false, true}) {
        for (const auto& report : reports) {
            SCOPED_TRACE(std::string(report.name) + (stepwise ? " step by step" : " at once"));
            if (stepwise) {
                ReportSteps steps;
                drivers.Build(report.type, &steps);
                // The work is done in the condition, so the loop has no body. The comparison comes
                // after it, as the report is whole only when no step is left.
                while (steps.RunNext()) {
                }
            } else
                drivers.Build(report.type);
            MatchReference(QStringLiteral(REPORTS_TEST_DATA "/goal-reports/%1.txt").arg(QLatin1String(report.name)));
        }
    }
}

} // namespace
} // namespace goalreports
