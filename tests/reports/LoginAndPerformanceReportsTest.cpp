// The login history and the performance report over small routines: the
// login table's rows, numbers, dates and session marks in the report time
// frame; the thirty rows of the performance report with the counts and
// indicators of the routine's statistics; and the five reports of one
// routine compared with references a person has read through.

#include "GoalReportFixture.h"

#include "review/cDRManager.h"
#include "routine/DailyChecklist.h"
#include "services/DayNumber.h"

namespace goalreports {
namespace {

class LoginReports : public GoalReports {
protected:
    void SetUp() override
    {
        GoalReports::SetUp();
        Sql(QStringLiteral("DELETE FROM LogInfo"));
        Sql(QStringLiteral("DELETE FROM DRResults"));
        policy.prefs.HeaderBorderStyle = BorderStyle::Solid;
        policy.prefs.HeaderBorderColor = 0x00336699;
    }
    void Login(DayNumber day) { Sql(QStringLiteral("INSERT INTO LogInfo (LoginDate) VALUES (?)"), {day}); }
    void Session(int session, DayNumber day)
    {
        Sql(QStringLiteral("INSERT INTO DRResults (SessionId, PerformDate, TimesPerformed) VALUES (?, ?, 1)"),
            {session, day});
    }
    // A login row as "number | date | AM PM weekend" with + for a done mark
    // and - for an open one.
    QString LoginLine(int row) const
    {
        const ReportRow& r = document.Row(row);
        QString marks;
        for (size_t i = 2; i < r.Blocks.size(); ++i) {
            const QString name = ReportPicture::ProgramName(r.Blocks[i].Picture);
            marks += name == QLatin1String(ReportPicture::TickedBox) ? QLatin1Char('+')
                     : name == QLatin1String(ReportPicture::EmptyBox) ? QLatin1Char('-')
                                                                      : QLatin1Char('?');
        }
        return QStringLiteral("%1 | %2 | %3").arg(r.Blocks[0].Text, r.Blocks[1].Text, marks);
    }
    QStringList LoginLines() const
    {
        QStringList lines;
        // The title block (7 rows), the title, a spacer and the heading come first.
        for (int row = 11; row < document.RowCount(); ++row)
            lines << LoginLine(row);
        return lines;
    }
    ReportDrivers drivers{composer, bodies, policy};
};

TEST_F(LoginReports, WithoutLoginsInTheTimeFrameTheBodyIsTitleSpacerHeadingAndSpacer)
{
    const DayNumber first = Days::Make(2009, 1, 5);
    Login(first - 1);
    Login(first + 10);
    const struct {
        const char* name;
        DayNumber start;
        DayNumber end;
    } frames[] = {{"no login between", first, first + 9}, {"start after end", first + 10, first - 1}};
    for (const auto& f : frames) {
        SCOPED_TRACE(f.name);
        policy.prefs.ReportSDate = f.start;
        policy.prefs.ReportEDate = f.end;
        composer.ClearReport();
        bodies.AddLoginHistory();
        ASSERT_EQ(document.RowCount(), 5);
        EXPECT_EQ(document.Row(2).Blocks.front().Text, QStringLiteral("Login History"));
        EXPECT_EQ(document.Row(3).Height, ReportRowHeight::Fixed(10));
        EXPECT_EQ(document.Row(4).Blocks.size(), 5u) << "the heading";
        EXPECT_EQ(document.Row(5).Height, ReportRowHeight::Fixed(10));
    }
}

TEST_F(LoginReports, TheLoginsOfTheTimeFrameInDateOrderWithTheirSessionMarks)
{
    const DayNumber monday = Days::Make(2009, 1, 5);
    policy.prefs.ReportSDate = monday;
    policy.prefs.ReportEDate = monday + 6;
    // Stored out of date order, so the ids do not follow the dates.
    Login(monday + 6);   // Sunday, the last day of the frame
    Login(monday + 2);   // Wednesday
    Login(monday);       // Monday, the first day
    Login(monday + 7);   // after the frame
    Login(monday - 1);   // before it
    Session(DailyChecklist::AMSession, monday);
    Session(DailyChecklist::AMSession, monday);   // recorded twice: one mark
    Session(DailyChecklist::PMSession, monday);
    Session(DailyChecklist::WeekendSession, monday + 2);   // a weekend session on a Wednesday
    Session(DailyChecklist::PMSession, monday + 3);        // a day without a login
    Session(DailyChecklist::WeekendSession, monday + 7);   // a login outside the frame
    drivers.Build(12);
    EXPECT_EQ(drivers.Caption(), QStringLiteral("Login History"));
    EXPECT_EQ(Lines(LoginLines()), Lines({"1 | Monday Jan. 05, 2009 | ++-", "2 | Wednesday Jan. 07, 2009 | --+",
                                          "3 | Sunday Jan. 11, 2009 | ---"}));
    EXPECT_EQ(document.Row(document.RowCount()).Height, ReportRowHeight::Fixed(10));
}

TEST_F(LoginReports, TheTablesCellsAndFrames)
{
    policy.prefs.DateDataFont = QStringLiteral("Courier New");
    policy.prefs.DateDataSize = 12;
    policy.prefs.DateDataBold = policy.prefs.DateDataItalic = policy.prefs.DateDataUnderline = true;
    policy.prefs.DateDataColor = 0x000000FF;
    policy.prefs.DateDataBackColor = 0x0000FF00;
    bodies.AddLoginTableHeader();
    bodies.AddThisLogin(12, Days::Make(2009, 1, 5), true, false, true);
    EXPECT_EQ(ReportRowText(document, 2).toStdString(),
              "row 2 kind 0 id 0 height fit\n"
              "  5-7 text max 10 centre \"Verdana\" 10 bold fg 0x000080 bg 0xFFFFFF \"#\"\n"
              "  8-36 text max 60 left \"Verdana\" 10 bold fg 0x000080 bg 0xFFFFFF \"Login Date\"\n"
              "  37-42 text max 60 multi centre \"Verdana\" 10 bold fg 0x000080 bg 0xFFFFFF \"Morning Review\"\n"
              "  43-48 text max 60 multi centre \"Verdana\" 10 bold fg 0x000080 bg 0xFFFFFF \"Evening Review\"\n"
              "  49-54 text max 60 multi centre \"Verdana\" 10 bold fg 0x000080 bg 0xFFFFFF \"Weekend Review\"\n"
              "  frame 5-7 rows 2-2 style 1 color 0x336699\n"
              "  frame 8-36 rows 2-2 style 1 color 0x336699\n"
              "  frame 37-42 rows 2-2 style 1 color 0x336699\n"
              "  frame 43-48 rows 2-2 style 1 color 0x336699\n"
              "  frame 49-54 rows 2-2 style 1 color 0x336699");
    EXPECT_EQ(ReportRowText(document, 3).toStdString(),
              "row 3 kind 0 id 0 height fit\n"
              "  5-7 text max 10 centre \"Courier New\" 12 fg 0x000000 bg 0xFFFFFF \"12\"\n"
              "  8-36 text max 60 \"Courier New\" 12 fg 0x000000 bg 0xFFFFFF \"Monday Jan. 05, 2009\"\n"
              "  37-42 picture fg 0x000000 bg 0xFFFFFF picture \"program:ctImageList1-18\" centred\n"
              "  43-48 picture fg 0x000000 bg 0xFFFFFF picture \"program:ctImageList1-17\" centred\n"
              "  49-54 picture fg 0x000000 bg 0xFFFFFF picture \"program:ctImageList1-18\" centred\n"
              "  frame 5-7 rows 3-3 style 1 color 0x336699\n"
              "  frame 8-36 rows 3-3 style 1 color 0x336699\n"
              "  frame 37-42 rows 3-3 style 1 color 0x336699\n"
              "  frame 43-48 rows 3-3 style 1 color 0x336699\n"
              "  frame 49-54 rows 3-3 style 1 color 0x336699");
}

// The counts and indicators of the performance report: its thirty rows,
// label and value of each count and total row, in order.
class PerformanceReports : public LoginReports {
protected:
    // From firstRow on: 8 after the title block, 2 for a body alone.
    QStringList Values(int firstRow = 8) const
    {
        QStringList values;
        for (int row = firstRow; row <= document.RowCount(); ++row) {
            const ReportRow& r = document.Row(row);
            if (r.Blocks.size() == 2)
                values << r.Blocks[0].Text + QLatin1Char(' ') + r.Blocks[1].Text;
        }
        return values;
    }
};

TEST_F(PerformanceReports, ANewRoutineGetsAllThirtyRowsWithNothingCounted)
{
    drivers.Build(11);
    EXPECT_EQ(drivers.Caption(), QStringLiteral("Performance Report"));
    EXPECT_EQ(document.RowCount() - 7, 30) << "after the title block";
    EXPECT_EQ(document.Row(8).Blocks.front().Text, QStringLiteral("Routine Performance"));
    EXPECT_EQ(Lines(Values()),
              Lines({"Potential Login Days: 0", "Actual Login Days: 0", "Motivation Indicator: 0%",
                     "Potential Morning and Evening Review Days: 0", "Actual Morning Review Days: 0",
                     "Actual Evening Review Days: 0", "Potential Weekend Review Days: 0",
                     "Actual Weekend Review Days: 0", "Focus Indicator: 0%", "Total Active Steps: 0",
                     "Total Active Steps Sufficiently Supported: 0", "Support Indicator: 0%",
                     "Total Steps Come Due: 0", "Total Steps Completed: 0", "Success Indicator: 0%",
                     "Total Chores and Meetings Come Due: 0", "Total Chores and Meetings Completed: 0",
                     "Efficiency Indicator: 0%"}));
    int totals = 0;
    for (const ReportRow& r : document.Rows()) {
        if (r.Blocks.size() == 2 && r.Blocks[1].Text.endsWith(QLatin1Char('%'))) {
            ++totals;
            EXPECT_EQ(r.Blocks[1].Style.TextColor, 0x00FF0000) << "blue";
            EXPECT_TRUE(r.Blocks[1].Style.Bold);
        }
        EXPECT_EQ(r.Kind, ReportRowKind::None);
    }
    EXPECT_EQ(totals, 5);
}

TEST_F(PerformanceReports, TheCountsAndIndicatorsAreTheRoutinesStatistics)
{
    struct Case {
        const char* name;
        std::function<void()> fill;
        std::vector<const char*> expected;   // lines of Values() that must be there
    };
    const DayNumber monday = Days::Make(2009, 1, 5);
    const std::vector<Case> cases = {
        {"two of three login days, rounded down",
         [&] {
             Login(monday);
             Login(monday + 2);
             policy.today = monday + 2;
         },
         {"Potential Login Days: 3", "Actual Login Days: 2", "Motivation Indicator: 66%"}},
        {"five weekday logins with both sessions and two weekend logins with theirs",
         [&] {
             for (int d = 0; d < 7; ++d) {
                 Login(monday + d);
                 if (d < 5) {
                     Session(DailyChecklist::AMSession, monday + d);
                     Session(DailyChecklist::PMSession, monday + d);
                 } else {
                     Session(DailyChecklist::WeekendSession, monday + d);
                 }
             }
             policy.today = monday + 6;
         },
         {"Potential Morning and Evening Review Days: 5", "Actual Morning Review Days: 5",
          "Actual Evening Review Days: 5", "Potential Weekend Review Days: 2", "Actual Weekend Review Days: 2",
          "Focus Indicator: 100%", "Motivation Indicator: 100%"}},
        {"goals, tasks and their support",
         [&] {
             policy.today = monday + 10;
             const auto due = [&](DayNumber day, short status) {
                 return [=](cGoal& g) {
                     g.ADatePreset = DatePreset::Custom;
                     g.ADate = day;
                     g.Status = status;
                 };
             };
             const int dream = Goal(QStringLiteral("dream"), 0, [](cGoal& g) { g.GoalSupport = 3; });
             Goal(QStringLiteral("late"), dream, due(monday, ItemStatus::Active));
             Goal(QStringLiteral("done"), dream, due(monday, ItemStatus::Completed));
             Goal(QStringLiteral("missed"), dream, due(monday, ItemStatus::NotCompleted));
             Task(QStringLiteral("chore"), dream, ItemTypeCode::Goal, [&](cEvent& e) {
                 e.ADatePreset = DatePreset::Custom;
                 e.ADate = monday;
                 e.Status = ItemStatus::Completed;
             });
         },
         {"Total Active Steps: 2", "Total Active Steps Sufficiently Supported: 1", "Support Indicator: 50%",
          "Total Steps Come Due: 3", "Total Steps Completed: 1", "Success Indicator: 33%",
          "Total Chores and Meetings Come Due: 1", "Total Chores and Meetings Completed: 1",
          "Efficiency Indicator: 100%"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sql(QStringLiteral("DELETE FROM LogInfo"));
        Sql(QStringLiteral("DELETE FROM DRResults"));
        Sql(QStringLiteral("DELETE FROM Goals"));
        Sql(QStringLiteral("DELETE FROM Events"));
        c.fill();
        composer.ClearReport();
        bodies.AddPerformanceReport();
        EXPECT_EQ(document.RowCount(), 31);
        const QStringList values = Values(2);
        for (const char* line : c.expected)
            EXPECT_TRUE(values.contains(QLatin1String(line))) << line << "\n" << Lines(values);
    }
}

TEST_F(PerformanceReports, ALoginCountThatFailsIsReportedAndCountsNothing)
{
    Login(kToday);
    Sql(QStringLiteral("DROP TABLE DRResults"));
    bodies.AddPerformanceReport();
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(document.RowCount(), 31);
    EXPECT_TRUE(Values(2).contains(QStringLiteral("Actual Login Days: 0")));

    composer.ClearReport();
    policy.prefs.ReportSDate = kToday;
    policy.prefs.ReportEDate = kToday;
    bodies.AddLoginHistory();
    EXPECT_EQ(messages.count(), 4) << "each session's test under its own label";
    ASSERT_EQ(document.RowCount(), 6);
    EXPECT_EQ(document.Row(5).Blocks.size(), 5u) << "the login row with its open marks";
}

// The five reports of one small routine, written whole and compared with
// references a person has read through. VANTREL_WRITE_REFERENCES=1 writes
// them anew.
TEST_F(LoginReports, TheFiveRoutineReportsMatchTheirReferences)
{
    const DayNumber monday = Days::Make(2009, 1, 5);
    policy.today = monday + 9;
    policy.prefs.ReportSDate = monday;
    policy.prefs.ReportEDate = monday + 9;
    for (int d : {0, 1, 4, 5, 9})
        Login(monday + d);
    Session(DailyChecklist::AMSession, monday);
    Session(DailyChecklist::PMSession, monday);
    Session(DailyChecklist::AMSession, monday + 1);
    Session(DailyChecklist::WeekendSession, monday + 5);
    const auto enhancement = [&](qint16 type, const char* text, qint32 priority) {
        Enhancement(type, QString::fromUtf8(text), [=](cEnhancement& e) { e.PriorityId = priority; });
    };
    enhancement(ItemTypeCode::Creed, "I keep my word.", 2);
    enhancement(ItemTypeCode::Creed, "Every day I move closer.", 1);
    const int run = Goal(QStringLiteral("Run a marathon"));
    Question(QStringLiteral("Did I stretch?"), run, ItemTypeCode::Goal, [](cEnhancement& q) {
        q.Answers = QStringLiteral("Most days.");
    });
    enhancement(ItemTypeCode::Question, "What did I learn today?", 0);
    enhancement(ItemTypeCode::Stimulant, "Picture the finish line.", 0);

    const struct {
        int type;
        const char* name;
    } reports[] = {{8, "creeds"}, {9, "questions"}, {10, "stimulants"}, {11, "performance"}, {12, "login-history"}};
    for (const auto& report : reports) {
        SCOPED_TRACE(report.name);
        drivers.Build(report.type);
        MatchReference(QStringLiteral(REPORTS_TEST_DATA "/routine-reports/%1.txt").arg(QLatin1String(report.name)));
    }
}

} // namespace
} // namespace goalreports
