// The graph builder's three graphs as content, without a screen: which
// occurrences, logins and indicators each shows, with which labels, titles,
// footnote and legend; how Build chooses a graph by its name; and that a
// graph drawn after another shows nothing of the one before.

#include "GraphFixture.h"

#include "platform/db/Database.h"
#include "testsupport/ScriptedPorts.h"

namespace {

using namespace graphtest;
using Rows = std::vector<std::vector<double>>;

// Each case builds the same seven occurrences for a task of its own and changes only the
// recurrence, so the differences in the values come from the style alone.
TEST_F(GraphRoutine, PerformanceTrackingShowsTheContributedOccurrencesByDate)
{
    struct Case {
        const char* name;
        // Without the row there is no question either, so the title is expected to be empty.
        bool withRecurrence;
        // Used only when a recurrence row is added.
        short style;
        QStringList categories;
        Rows values;
    };
    // The occurrences of each case, added out of date order: 3 March
    // (10 goal, 8 actual), 1 March (5, 4), twice on 7 March (2, 3) and
    // (1, 1), a deleted one and one without a contribution.
    const QStringList dates = {QStringLiteral("Mar. 01, 2025"), QStringLiteral("Mar. 03, 2025"),
                               QStringLiteral("Mar. 07, 2025"), QStringLiteral("Mar. 07, 2025")};
    // In style 2 each point adds the ones before it: the goals 5, 10, 2, 1 become 5, 15, 17, 18
    // and the actuals 4, 8, 3, 1 become 4, 12, 15, 16. The two of 7 March stay separate points, in
    // the order they were added.
    const Case cases[] = {
        {"style 1: each occurrence's own values", true, 1, dates, {{5, 4}, {10, 8}, {2, 3}, {1, 1}}},
        {"style 2: running totals", true, 2, dates, {{5, 4}, {15, 12}, {17, 15}, {18, 16}}},
        {"no recurrence row: added up", false, 0, dates, {{5, 4}, {15, 12}, {17, 15}, {18, 16}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new task for each case keeps the occurrences of the earlier ones out, as they all
        // share one file.
        const int event = RoutineBuilder::AddTask(file, {.text = QStringLiteral("Run"), .recurring = true});
        if (c.withRecurrence)
            AddRecurrence(event, QStringLiteral("  Kilometres run?  "), c.style);
        AddOccurrence(event, d(2025, 3, 3), 10, 8);
        // The deleted one. Its 50s, like the 60s and 70s below, are far larger than the expected
        // values, so a row let in by mistake shows both on its own and in the totals.
        AddOccurrence(event, d(2025, 3, 2), 50, 50, true, true);
        AddOccurrence(event, d(2025, 3, 1), 5, 4);
        AddOccurrence(event, d(2025, 3, 7), 2, 3);
        AddOccurrence(event, d(2025, 3, 5), 60, 60, false);
        AddOccurrence(event, d(2025, 3, 7), 1, 1);
        // Belongs to another event id, so it checks that the graph is limited to the event asked
        // for.
        AddOccurrence(event + 1000, d(2025, 3, 4), 70, 70);

        Build("PerformanceTrackingGraph", event);
        const GraphContent& g = canvas.last;
        EXPECT_EQ(g.Kind, GraphContent::ChartKind::Lines);
        EXPECT_EQ(g.Categories, c.categories);
        EXPECT_EQ(g.Values, c.values);
        EXPECT_EQ(g.Title, c.withRecurrence ? QStringLiteral("Kilometres run?") : QString());
        EXPECT_EQ(g.Footnote, QStringLiteral("Mar. 12, 2025"));
        EXPECT_EQ(g.SeriesLabels, QStringList({text("GraphPerformanceTracking.GoalColumn"),
                                               text("GraphPerformanceTracking.ActualColumn")}));
        EXPECT_TRUE(g.ShowLegend);
    }
}

// The blanks at both ends go first and the length is measured after that, so they never count
// towards the forty.
TEST_F(GraphRoutine, PerformanceTitleIsTheTrimmedQuestionCutAfterFortyCharacters)
{
    const QString q39 = QString(39, QLatin1Char('q'));
    const QString q40 = QString(40, QLatin1Char('r'));
    // The last letter differs from the rest, so a title cut one character too late would show a t.
    const QString q41 = QString(40, QLatin1Char('s')) + QLatin1Char('t');
    struct Case {
        const char* name;
        QString question;
        QString title;
    };
    // The dots begin at exactly 40 characters, although nothing is cut off there; 39 is the
    // longest question shown without them.
    const Case cases[] = {
        {"39 characters stand whole", QStringLiteral("   ") + q39 + QStringLiteral("  "), q39},
        {"40 characters are followed by dots", QStringLiteral(" ") + q40 + QStringLiteral(" "), q40 + QStringLiteral("...")},
        {"41 characters are cut to 40", QStringLiteral("  ") + q41, QString(40, QLatin1Char('s')) + QStringLiteral("...")},
        {"blanks only", QStringLiteral("    "), QString()},
    };
    // One task serves all the cases; only the question in its recurrence row is changed between
    // the graphs.
    const int event = RoutineBuilder::AddTask(file, {.text = QStringLiteral("Run"), .recurring = true});
    AddRecurrence(event, QString(), 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetQuestion(event, c.question);
        Build("PerformanceTrackingGraph", event);
        EXPECT_EQ(canvas.last.Title, c.title);
    }
}

// Having nothing to plot is not a reason to skip drawing: the canvas gets a second graph with its
// title, footnote, legend and labels, but no points.
TEST_F(GraphRoutine, PerformanceWithoutContributionsIsAnEmptyPlotWithTitleFootnoteAndLegend)
{
    const int full = RoutineBuilder::AddTask(file, {.text = QStringLiteral("Run"), .recurring = true});
    AddRecurrence(full, QStringLiteral("Pages read?"), 2);
    AddOccurrence(full, d(2025, 3, 1), 10, 9);
    const int empty = RoutineBuilder::AddTask(file, {.text = QStringLiteral("Run"), .recurring = true});
    AddRecurrence(empty, QStringLiteral("Laps swum?"), 2);
    // One deleted occurrence and one without a contribution: the task has rows, yet none that may
    // be shown.
    AddOccurrence(empty, d(2025, 3, 2), 10, 9, true, true);
    AddOccurrence(empty, d(2025, 3, 3), 10, 9, false);

    // The same chart, first with a graph and then without.
    Build("PerformanceTrackingGraph", full);
    // Makes sure the first graph did have a point; otherwise an empty second one would not prove
    // that the old values are gone.
    ASSERT_EQ(canvas.last.Values.size(), 1u);
    Build("PerformanceTrackingGraph", empty);
    EXPECT_EQ(canvas.draws, 2);
    const GraphContent& g = canvas.last;
    EXPECT_EQ(g.Title, QStringLiteral("Laps swum?"));
    EXPECT_EQ(g.Footnote, QStringLiteral("Mar. 12, 2025"));
    EXPECT_TRUE(g.ShowLegend);
    EXPECT_EQ(g.SeriesLabels.size(), 2);
    EXPECT_TRUE(g.Categories.isEmpty());
    EXPECT_TRUE(g.Values.empty());
}

// The values are put straight into the routine's statistics, where the graph finds them, so
// neither logins nor items are needed. The second case shows that a bar of 0 is kept and not left
// out.
TEST_F(GraphRoutine, SuccessIndicatorsAreAlwaysFiveBars)
{
    cRoutine& routine = cRoutine::instance();
    struct Case {
        const char* name;
        // In the order of the bars; the labels and values below follow the same order.
        short motivation, focus, support, success, efficiency;
    };
    const Case cases[] = {
        {"as computed", 57, 80, 12, 100, 3},
        {"all 0", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        routine.StatSIMotivation = c.motivation;
        routine.StatSIFocus = c.focus;
        routine.StatSISupport = c.support;
        routine.StatSISuccess = c.success;
        routine.StatSIEfficiency = c.efficiency;
        Build("SuccessIndicatorsGraph");
        const GraphContent& g = canvas.last;
        EXPECT_EQ(g.Kind, GraphContent::ChartKind::HorizontalBars);
        EXPECT_EQ(g.SeriesLabels, QStringList{QStringLiteral("Percentage")});
        EXPECT_EQ(g.Categories, QStringList({text("SIMotivation"), text("SIFocus"), text("SISupport"),
                                             text("SISuccess"), text("SIEfficiency")}));
        // Each bar is a category of its own with a single value, unlike the history, where one row
        // holds all five indicators.
        EXPECT_EQ(g.Values, Rows({{double(c.motivation)}, {double(c.focus)}, {double(c.support)},
                                  {double(c.success)}, {double(c.efficiency)}}));
        EXPECT_EQ(g.Title, text("SuccessIndicatorsGraph"));
        EXPECT_FALSE(g.ShowLegend);
        EXPECT_TRUE(g.Footnote.isEmpty());
    }
    // The routine is one object for the whole process, so the values are put back to 0 for the
    // tests that follow.
    routine.StatSIMotivation = routine.StatSIFocus = routine.StatSISupport = 0;
    routine.StatSISuccess = routine.StatSIEfficiency = 0;
}

// Two limits act together: the report time frame, which includes both its ends, and a maximum of
// fifty logins, of which the latest are kept.
TEST_F(GraphRoutine, HistoryShowsTheLastFiftyLoginsOfTheTimeFrame)
{
    cRoutine& routine = cRoutine::instance();
    const DayNumber first = d(2025, 1, 1);
    struct Case {
        const char* name;
        int logins;          // one a day from 1 January, indicators from the day's index
        DayNumber from, to;  // the report time frame
        // How many points are expected; with 0, firstShown is not looked at.
        int shown;
        DayNumber firstShown;
    };
    // With 51 logins the days run from 1 January to 20 February, and the point for 1 January is
    // dropped. The frame from first + 10 to first + 19 holds ten days. A frame that ends before it
    // starts gives an empty graph.
    const Case cases[] = {
        {"no logins", 0, first, first + 100, 0, 0},
        {"exactly 50", 50, first, first + 100, 50, first},
        {"51: the earliest is left out", 51, first, first + 100, 50, first + 1},
        {"the time frame cuts both ends", 51, first + 10, first + 19, 10, first + 10},
        {"first day after the last", 51, first + 20, first + 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The cases share one file, so the logins of the one before are removed first.
            db::Database db = db::Database::open(file);
            db.execute(QStringLiteral("DELETE FROM LogInfo"));
        }
        {
            // One opening for all the rows; added latest first, so the
            // order shown is the dates'.
            db::Database held = db::Database::open(file);
            for (int i = c.logins - 1; i >= 0; --i)
                AddLogin(first + i, i);
        }
        routine.ReportSDate = c.from;
        routine.ReportEDate = c.to;
        Build("SuccessIndicatorsHistoryGraph");
        const GraphContent& g = canvas.last;
        EXPECT_EQ(g.Kind, GraphContent::ChartKind::Lines);
        EXPECT_EQ(g.Title, text("SuccessIndicatorsHistoryGraph"));
        EXPECT_TRUE(g.ShowLegend);
        EXPECT_EQ(g.SeriesLabels, QStringList({text("SIMotivation"), text("SIFocus"), text("SISupport"),
                                               text("SISuccess"), text("SIEfficiency")}));
        // These two stop the test on a wrong size, since front and back below need at least one
        // element.
        ASSERT_EQ(g.Categories.size(), c.shown);
        ASSERT_EQ(int(g.Values.size()), c.shown);
        if (c.shown == 0)
            continue;
        EXPECT_EQ(g.Categories.front(), Days::ToDate(c.firstShown).toString(QStringLiteral("MMM. dd")));
        // The day's index is also its first indicator, and the other four count up from it. With
        // 51 logins base is 1, so the first row is 1 to 5; last is 1 + 50 - 1 = 50, so the final
        // row is 50 to 54.
        const double base = c.firstShown - first;
        EXPECT_EQ(g.Values.front(), std::vector<double>({base, base + 1, base + 2, base + 3, base + 4}));
        const double last = base + c.shown - 1;
        EXPECT_EQ(g.Values.back(), std::vector<double>({last, last + 1, last + 2, last + 3, last + 4}));
    }
}

// Today's row holds what its login counted (a new routine's first row, 0
// for every indicator) until the routine closes; the history shows today
// as the indicators graph does, and the days before as they were stored.
TEST_F(GraphRoutine, HistoryShowsTodayAsTheIndicatorsGraphDoes)
{
    cRoutine& routine = cRoutine::instance();
    const DayNumber today = ProgramState::current().TodayDate;
    // Yesterday's stored indicators are 0, 1, 2, 3, 4, which tells them apart from both today's
    // stored zeros and the routine's values.
    AddLogin(today - 1, 0);
    AddLogin(today, 0);
    {
        db::Database db = db::Database::open(file);
        // AddLogin has stored 0 to 4 for today as well; they are set to 0 so that the row looks
        // like a new routine's first one.
        db.execute(QStringLiteral("UPDATE LogInfo SET Motivation = 0, Focus = 0, Support = 0, Success = 0, "
                                  "Efficiency = 0 WHERE LoginDate = ?"),
                   {today});
    }
    // None of the first three or the last equals the stored 0, so a graph that took today from the
    // file would fail.
    routine.StatSIMotivation = 100;
    routine.StatSIFocus = 33;
    routine.StatSISupport = 50;
    routine.StatSISuccess = 0;
    routine.StatSIEfficiency = 25;
    Build("SuccessIndicatorsGraph");
    std::vector<double> indicators;
    // Turns the five one-value bars into one row of five, the shape in which the history holds a
    // day: 100, 33, 50, 0, 25.
    for (const auto& bar : canvas.last.Values)
        indicators.push_back(bar.at(0));

    struct Case {
        const char* name;
        DayNumber to;
        Rows expected;
    };
    // The routine's values stand in for today's row only. When the frame ends yesterday they must
    // not appear, neither as an extra point nor in place of yesterday's.
    const Case cases[] = {
        {"today in the time frame", today, Rows({{0, 1, 2, 3, 4}, indicators})},
        {"the time frame ends yesterday", today - 1, Rows({{0, 1, 2, 3, 4}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        routine.ReportSDate = today - 10;
        routine.ReportEDate = c.to;
        Build("SuccessIndicatorsHistoryGraph");
        EXPECT_EQ(canvas.last.Values, c.expected);
    }
    routine.StatSIMotivation = routine.StatSIFocus = routine.StatSISupport = 0;
    routine.StatSISuccess = routine.StatSIEfficiency = 0;
}

TEST_F(GraphRoutine, HistoryDatesFollowTheUsersLocale)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    AddLogin(d(2025, 3, 4), 1);
    cRoutine::instance().ReportSDate = d(2025, 3, 1);
    cRoutine::instance().ReportEDate = d(2025, 3, 31);
    Build("SuccessIndicatorsHistoryGraph");
    // The expected label is made by the locale and not written out, as the short month names
    // depend on the locale data in use.
    EXPECT_EQ(canvas.last.Categories, QStringList{QLocale().toString(QDate(2025, 3, 4), QStringLiteral("MMM. dd"))});
    // Ties the label to the locale's own month name; three letters are enough and leave out a dot
    // at the end.
    EXPECT_EQ(canvas.last.Categories.front().left(3), QLocale().monthName(3, QLocale::ShortFormat).left(3));
}

// Builds each graph flat and then in 3D from the same rows, and expects the flag to be the only
// difference.
TEST_F(GraphRoutine, Make3DChangesTheLookAndNothingOfTheData)
{
    const int event = RoutineBuilder::AddTask(file, {.text = QStringLiteral("Run"), .recurring = true});
    AddRecurrence(event, QStringLiteral("Pages read?"), 2);
    AddOccurrence(event, d(2025, 3, 1), 10, 9);
    // One login inside the time frame set below gives the history graph a point, so its comparison
    // is not between two empty graphs.
    AddLogin(d(2025, 3, 4), 1);
    cRoutine::instance().ReportSDate = d(2025, 3, 1);
    cRoutine::instance().ReportEDate = d(2025, 3, 31);
    for (const char* key : {"SuccessIndicatorsGraph", "SuccessIndicatorsHistoryGraph", "PerformanceTrackingGraph"}) {
        SCOPED_TRACE(key);
        Build(key, event, false);
        // Has to be a copy, because the next Build replaces the canvas's content.
        GraphContent flat = canvas.last;
        Build(key, event, true);
        EXPECT_FALSE(flat.ThreeD);
        EXPECT_TRUE(canvas.last.ThreeD);
        // With the flag made equal, one comparison covers the rest of the content, so no field has
        // to be listed here.
        flat.ThreeD = true;
        EXPECT_EQ(flat, canvas.last);
    }
}

// Tries two names: one that belongs to none of the three graphs, and a right one in capitals,
// which shows that the case of the letters counts.
TEST_F(GraphRoutine, ANameOfNoGraphDrawsNothingAndThePointerComesBack)
{
    RecordingFeedbackPort feedback;
    // A mark that would be lost if either Build touched the content.
    canvas.last.Title = QStringLiteral("before");
    Build("ViewGraph");
    // Uses the graph directly, because here the name itself has to be changed before Build sees
    // it.
    cGraph graph;
    graph.SetCurGraph(&canvas);
    graph.Name = text("SuccessIndicatorsGraph").toUpper();
    graph.Build();
    EXPECT_EQ(canvas.draws, 0);
    EXPECT_EQ(canvas.last.Title, QStringLiteral("before"));
    // Depth 0 means that each busy pointer was taken back; the four calls are one on and one off
    // for each of the two builds, even though nothing was drawn.
    EXPECT_EQ(feedback.busyDepth, 0);
    EXPECT_EQ(feedback.busyCalls, 4);
}

TEST_F(GraphRoutine, WithTheThreeNamesMissingTheFirstGraphWins)
{
    // A strings database without the graphs' keys: each reads "n/a".
    const QString strings = tmp.file(QStringLiteral("fewer.vtt"));
    // The rows are deleted from a copy, so the strings that other tests read stay whole.
    CopyBuiltStrings(strings);
    {
        db::Database db = db::Database::open(strings);
        db.execute(QStringLiteral("DELETE FROM Strings WHERE Key IN (?, ?, ?)"),
                   {QStringLiteral("SuccessIndicatorsGraph"), QStringLiteral("SuccessIndicatorsHistoryGraph"),
                    QStringLiteral("PerformanceTrackingGraph")});
    }
    const QString previous = ProgramState::current().StringsDBPath;
    ProgramState::current().StringsDBPath = strings;
    // The translator keeps its connection open between lookups, so it has to let go of the old
    // file after the path changes, and again once the path is put back.
    cTranslator::ReleaseLookupConnection();
    // With the keys gone, the name asked for and all three names it is compared with read the
    // same, so the first comparison already matches.
    Build("PerformanceTrackingGraph",
          RoutineBuilder::AddTask(file, {.text = QStringLiteral("Run"), .recurring = true}));
    ProgramState::current().StringsDBPath = previous;
    cTranslator::ReleaseLookupConnection();

    EXPECT_EQ(canvas.draws, 1);
    // Bars, and five of them, can only be the indicators graph, although performance tracking was
    // asked for.
    EXPECT_EQ(canvas.last.Kind, GraphContent::ChartKind::HorizontalBars);
    EXPECT_EQ(canvas.last.Values.size(), 5u);
    EXPECT_EQ(canvas.last.Title, QStringLiteral("n/a"));
}

} // namespace
