// The item sections of a report over a small routine: which rows an
// objective, goal, task, appointment, creed, question or stimulant writes
// under which switches and flags, their colours, their memos and lists, the
// statistics of an objective's individual report, and a recurring event's
// performance part with its tracking table. Rows are compared as one line
// each: kind, id, height, then the texts of the blocks.

#include "items/cEnhancement.h"
#include "items/cGoal.h"
#include "platform/PicturePort.h"
#include "platform/db/Database.h"
#include "reports/ReportSections.h"
#include "schema/RoutinePreferences.h"
#include "services/ProgramState.h"
#include "services/modFuncs.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/PinnedToday.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/TempFolder.h"
#include "testsupport/TemplateRoutine.h"

#include "ReportRoutineFixture.h"

#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// The one day everything here is measured from. The policy's Today, the pinned day and the test
// data share it, and dates are written as offsets from it, so a due date of kToday - 1 is
// yesterday on whatever day the suite runs.
constexpr DayNumber kToday = 46000;

// The sections' source of settings, terms and counts. The file and the preferences are open
// members, so a test can change a switch between two section calls. Preferences returns a
// reference to the member, so the next call that asks sees the change without rebuilding the
// sections.
class TestPolicy : public SectionPolicy {
public:
    QString FileName() const override { return file; }
    const RoutinePreferences& Preferences() const override { return prefs; }
    RoutineTerms Terms() const override { return ReportTestTerms(); }
    DayNumber Today() const override { return kToday; }
    // Id 5 is the one priority with a term and a colour; another id gives an empty term and colour
    // 0. The goal and event helpers below therefore use priority 5, and a row reading [Priority:]
    // [A] proves the lookup went through the policy.
    QString PriorityTerm(qint32 id) const override { return id == 5 ? QStringLiteral("A") : QString(); }
    qint32 PriorityColor(qint32 id) const override { return id == 5 ? 0x123456 : 0; }
    std::optional<RoutineStatistics::PerformanceCounts> Performance(qint32 objectiveId) const override
    {
        // Notes the objective before counting, so a test can prove both that the statistics were
        // asked for once and that they were not asked for at all. The list is mutable because the
        // override is const. The counts come from the routine file itself, so they follow what the
        // test wrote there.
        asked.push_back(objectiveId);
        return RoutineStatistics::CountPerformance(file, kToday, objectiveId);
    }

    QString file;
    RoutinePreferences prefs;
    mutable std::vector<qint32> asked;
};

// Knows the size of a single path, 40 by 30, and answers nothing for another path. A test decides
// which picture exists by setting the path, without needing a real image.
class OnePicture : public PicturePort {
public:
    std::optional<QSize> pictureSize(const QString& path) override
    {
        if (path == picture)
            return QSize(40, 30);
        return std::nullopt;
    }
    QString picture;
};

// Every switch off, colours by the item's own.
RoutinePreferences QuietPreferences()
{
    RoutinePreferences p;
    p.ShowImagesInReports = p.ShowItemSettingsInReports = p.ShowNotesInReports = p.ShowBenefitsInReports =
        p.ShowReasonsInReports = p.ShowRORsInReports = false;
    // With style 1 and the reports switch off, a section is drawn in the item's own colour, so a
    // test about rows need not care about status or dates.
    p.ColorStyle = 1;
    p.ColorReports = false;
    // Five different values, none of them black or a colour the helpers give an item. A failed
    // colour check thus shows which status the section took: 0x000002 instead of 0x000001 means
    // past due was chosen where current was expected.
    p.ColorCurrent = 0x000001;
    p.ColorPastDue = 0x000002;
    p.ColorCompleted = 0x000003;
    p.ColorNotCompleted = 0x000004;
    p.ColorArchived = 0x000005;
    return p;
}

// Gives each test its own copy of the template routine and a chain of policy, document, composer
// and sections over it. A test writes items to the file, calls a section, and reads the rows back
// from the document.
class Sections : public ReportRoutineFixture {
protected:
    void SetUp() override
    {
        // The base must run first: it puts the built strings in use, and the labels compared
        // below, such as Accomplish By:, come from them.
        ReportRoutineFixture::SetUp();
        // Set before the copy, because the copy, the helpers and the policy all use this one path.
        // QFile::copy does not overwrite an existing file, so the path must be new, which the
        // test's own temporary folder provides.
        policy.file = tmp.file(QStringLiteral("Plan.vtr"));
        ASSERT_TRUE(CopyTemplate(policy.file));
        policy.prefs = QuietPreferences();
    }

    // Adds an active goal without a due date and answers its id. The callback can change the goal
    // beyond these defaults. A parent id of 0 makes it a top-level goal, which the tests also
    // print as an objective; another id puts it under that goal.
    int AddGoal(const std::function<void(cGoal&)>& fill, int parentId = 0)
    {
        return RoutineBuilder::AddGoal(policy.file,
                                       {.title = QStringLiteral("Run"), .text = QStringLiteral("Run a marathon"),
                                        .parentId = parentId, .status = ItemStatus::Active, .preset = DatePreset::None,
                                        .priority = 5, .colour = 0x00AA00},
                                       fill);
    }
    int AddEnhancement(short type, const std::function<void(cEnhancement&)>& fill)
    {
        return RoutineBuilder::AddEnhancement(
            policy.file, type, {.text = QStringLiteral("I can"), .status = ItemStatus::Active, .colour = 0x00BB00},
            fill);
    }
    // For values and child rows the builder helpers are not used for, such as an ArchiveDate, a
    // Null entry or a memo of blanks. The database object is local to the call, so it is gone
    // before a section reads the file.
    void Sql(const QString& sql, const QVariantList& params = {})
    {
        db::Database d = db::Database::open(policy.file);
        d.execute(sql, params);
    }

    // One line a row from row 2: kind, id, height, then each block's text
    // ("<picture>" for a picture) and the marker of a marker row.
    QStringList Rows() const
    {
        QStringList lines;
        // Document rows count from 1 and the sections' first row is row 2, so entry i of this list
        // is document row i + 2. Tests that look at a row's blocks rely on that: entry 8 of the
        // list is document.Row(10).
        for (int r = 2; r <= document.RowCount(); ++r) {
            const ReportRow& row = document.Row(r);
            QString line = QStringLiteral("%1 %2 ").arg(row.Kind).arg(row.ItemId);
            // A fixed height is written as its number of units and any other rule as "fit", so "2
            // 7 2" is a two-unit spacer of goal 7.
            line += row.Height.HeightRule == ReportRowHeight::Rule::Fixed ? QString::number(row.Height.Units)
                                                                          : QStringLiteral("fit");
            if (!row.Marker.isEmpty())
                line += QStringLiteral(" marker");
            // A block with a picture path prints as the placeholder even if it also has text, so
            // the expected lines need no temporary paths.
            for (const ReportBlock& b : row.Blocks)
                line += QStringLiteral(" [%1]").arg(b.Picture.isEmpty() ? b.Text : QStringLiteral("<picture>"));
            lines << line;
        }
        return lines;
    }
    // The text colour of a block on the first row holding `text`.
    qint32 ColourOf(const QString& text) const
    {
        // The whole text must match and the first match in row order wins. A text that stands
        // twice on the report, such as a count of 2 in two support rows, has to be checked through
        // its row and block instead.
        for (const ReportRow& row : document.Rows())
            for (const ReportBlock& b : row.Blocks)
                if (b.Text == text)
                    return b.Style.TextColor;
        // The failure is recorded but the test goes on. The returned -1 is none of the colours
        // expected here, so the caller's comparison fails as well.
        ADD_FAILURE() << "no block " << text.toStdString();
        return -1;
    }
    // Empties the document only. The routine file, the preferences, the policy's list of asked ids
    // and the ports' counts stay, so items added earlier can be printed again while counts keep
    // adding up.
    void Clear() { document.Clear(); }

    // The order of these members matters: C++ builds them as declared and destroys them in
    // reverse. The composer needs the document and the preferences, the sections need the composer
    // and the policy, and the picture override needs the picture port it installs.
    TestPolicy policy;
    ReportDocument document;
    ReportComposer composer{document, policy.prefs};
    ReportSections sections{composer, policy};
    PinnedToday today{kToday};
    OnePicture pictures;
    PicturePort::Override picturesInstalled{pictures};
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
};

// Joins the rows into one string, so that a failed comparison prints as text, line against line,
// instead of as a list object.
std::string Lines(const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); }

// Fixes the skeleton the later tests count from: title, spacer, text, spacer, date, spacer, then a
// closing spacer of 10 that belongs to no item. Entries 0 to 5 are thus common to every goal here,
// and optional rows begin at entry 6.
TEST_F(Sections, AGoalWithEverythingOffWritesSevenRowsAndAnObjectiveDiffersOnlyInItsTerm)
{
    const int id = AddGoal([](cGoal&) {});
    const QString n = QString::number(id);
    // After the id come the indent and three flags. As the tests below use them, they stand for
    // the item's individual report, the achievements report and the comparison of wanted with
    // actual support.
    sections.AddThisGoal(id, 0, false, false, false);
    const QStringList goal = Rows();
    EXPECT_EQ(Lines(goal), Lines({"2 " + n + " fit [Step] [Run]", "2 " + n + " 2", "2 " + n + " fit [Run a marathon]",
                                  "2 " + n + " 2", "2 " + n + " fit [Accomplish By:] [None]", "2 " + n + " 2",
                                  "0 0 10"}));

    Clear();
    sections.AddThisObjective(id, 0, false, false, false);
    QStringList objective = Rows();
    // Swaps the objective's term for the goal's in the title row only. The other rows must then
    // match as they are, including kind 2, which objectives and goals share.
    objective[0].replace(QStringLiteral("[Dream]"), QStringLiteral("[Step]"));
    EXPECT_EQ(Lines(objective), Lines(goal));
    EXPECT_TRUE(policy.asked.empty()) << "no statistics outside the individual report";
}

TEST_F(Sections, TheDateRowShowsTheDueDateNoneOrTheAchievementDate)
{
    const int dated = AddGoal([](cGoal& g) {
        g.ADatePreset = 1;
        g.ADate = kToday + 3;
    });
    const int undated = AddGoal([](cGoal&) {});
    Sql(QStringLiteral("UPDATE Goals SET ArchiveDate = ? WHERE Id = ?"), {kToday - 2, undated});
    // Prints the goal afresh and picks entry 4, the date row, which follows the title, the text
    // and their two spacers.
    const auto dateRow = [&](int id, bool achievements) {
        Clear();
        sections.AddThisGoal(id, 0, false, achievements, false);
        return Rows().at(4).toStdString();
    };
    // The expected dates are made with the program's own formatter, so the test holds under
    // whatever locale the machine has.
    const QString due = modFuncs::FormatShortDate(kToday + 3);
    const QString done = modFuncs::FormatShortDate(kToday - 2);
    EXPECT_EQ(dateRow(dated, false),
              QStringLiteral("2 %1 fit [Accomplish By:] [%2]").arg(dated).arg(due).toStdString());
    // The same goal is printed both ways. Its stored ArchiveDate does not show in an ordinary
    // report, which reads None from the preset, and shows only when achievements are asked for.
    EXPECT_EQ(dateRow(undated, false),
              QStringLiteral("2 %1 fit [Accomplish By:] [None]").arg(undated).toStdString());
    EXPECT_EQ(dateRow(undated, true),
              QStringLiteral("2 %1 fit [Accomplished On:] [%2]").arg(undated).arg(done).toStdString())
        << "the achievement date whatever the preset";
}

TEST_F(Sections, TheSectionColourFollowsTheStatusOnlyWhenReportsAreDateSensitive)
{
    struct Case {
        const char* name;
        short style;
        bool reports;
        short status, preset;
        DayNumber due;
        bool archived;
        qint32 colour;
    };
    // The cases pin the order of the decisions. Archived wins over status and style. Otherwise
    // style 2 and the reports switch must both be on before the status counts. An active goal is
    // past due only with preset 1 and a date before today: yesterday gives 0x000002, today still
    // gives 0x000001, and a date 400 days old is ignored under preset 0.
    const Case cases[] = {
        {"active, due yesterday: past due", 2, true, 1, 1, kToday - 1, false, 0x000002},
        {"active, due today: current", 2, true, 1, 1, kToday, false, 0x000001},
        {"preset 0 with an old date: current", 2, true, 1, 0, kToday - 400, false, 0x000001},
        {"completed", 2, true, 3, 1, kToday - 1, false, 0x000003},
        {"not completed", 2, true, 4, 1, kToday - 1, false, 0x000004},
        {"another status: black", 2, true, 2, 1, kToday - 1, false, 0x000000},
        {"style 1: its own", 1, true, 1, 1, kToday - 1, false, 0x00AA00},
        {"reports switch off: its own", 2, false, 1, 1, kToday - 1, false, 0x00AA00},
        {"archived, date-sensitive", 2, true, 3, 1, kToday - 1, true, 0x000005},
        {"archived, style 1", 1, true, 1, 0, 0, true, 0x000005},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        policy.prefs.ColorStyle = c.style;
        policy.prefs.ColorReports = c.reports;
        const int id = AddGoal([&](cGoal& g) {
            g.Status = c.status;
            g.ADatePreset = c.preset;
            g.ADate = c.due;
            g.IsArchived = c.archived;
        });
        // Each case adds another goal with the same title and text, so the document must be
        // emptied first, or the colour lookup would find the previous case's rows.
        Clear();
        sections.AddThisGoal(id, 0, false, false, false);
        EXPECT_EQ(ColourOf(QStringLiteral("Run")), c.colour) << "title";
        EXPECT_EQ(ColourOf(QStringLiteral("Run a marathon")), c.colour) << "text";
    }
}

// Covers the two forms the support figures take: plain settings rows showing the wanted numbers,
// and comparison rows that set the wanted number beside the actual one and colour the actual.
TEST_F(Sections, SettingsRowsAndTheInsufficientSupportComparison)
{
    policy.prefs.ShowImagesInReports = policy.prefs.ShowItemSettingsInReports = true;
    const int id = AddGoal([](cGoal& g) {
        g.Notice = 7;
        g.GoalSupport = 2;
        g.EventSupport = 3;
        // The picture port gives no size for this path. The priority row therefore comes directly
        // after the six common rows although pictures are switched on.
        g.Image = QStringLiteral("/no/such/picture.png");
    });
    // Ten goals under this one and two tasks make the actual support. With 2 goals and 3 events
    // wanted, one comparison is met and the other is not, so both colours appear on one report.
    for (int i = 0; i < 10; ++i)
        AddGoal([](cGoal&) {}, id);
    Sql(QStringLiteral("INSERT INTO Events (Event, EventStyle, ParentId, ParentType, Status) VALUES ('t', 3, ?, 2, 1)"),
        {id});
    Sql(QStringLiteral("INSERT INTO Events (Event, EventStyle, ParentId, ParentType, Status) VALUES ('t', 3, ?, 2, 1)"),
        {id});
    const QString n = QString::number(id);

    sections.AddThisGoal(id, 0, false, false, false);
    QStringList rows = Rows();
    // Entries 6 to 13 are the four settings rows, each with its spacer.
    EXPECT_EQ(Lines(rows.mid(6, 8)),
              Lines({"2 " + n + " fit [Priority:] [A]", "2 " + n + " 2", "2 " + n + " fit [Notice:] [7]",
                     "2 " + n + " 2", "2 " + n + " fit [Step Support:] [2]", "2 " + n + " 2",
                     "2 " + n + " fit [Task and Appointment Support:] [3]", "2 " + n + " 2"}));
    EXPECT_EQ(ColourOf(QStringLiteral("A")), 0x123456);

    Clear();
    sections.AddThisGoal(id, 0, false, false, true);
    rows = Rows();
    EXPECT_EQ(Lines(rows), Lines({"2 " + n + " fit [Step] [Run]", "2 " + n + " 2", "2 " + n + " fit [Run a marathon]",
                                  "2 " + n + " 2", "2 " + n + " fit [Accomplish By:] [None]", "2 " + n + " 2",
                                  "2 " + n + " fit [Step Support:] [2] [Actual Support:] [10]", "2 " + n + " 2",
                                  "2 " + n + " fit [Task and Appointment Support:] [3] [Actual Support:] [2]",
                                  "2 " + n + " 2", "0 0 10"}))
        << "no picture and no settings, the comparisons in their place";
    // The lookup by text works here because no other block reads 10.
    EXPECT_EQ(ColourOf(QStringLiteral("10")), 0x0000C000) << "10 against 2";
    // 2 tasks against 3 wanted: the only other "2" block is the goal support.
    const ReportRow& events = document.Row(10);
    ASSERT_EQ(events.Blocks.size(), 4u);
    EXPECT_EQ(events.Blocks[3].Style.TextColor, 0x000000FF) << "2 against 3";
    // First and last column of the wanted label, the wanted number, the actual label and the
    // actual number. The columns between them stay empty.
    const int columns[][2] = {{5, 13}, {15, 17}, {23, 31}, {33, 35}};
    for (int b = 0; b < 4; ++b) {
        EXPECT_EQ(events.Blocks[b].FirstColumn, columns[b][0]);
        EXPECT_EQ(events.Blocks[b].LastColumn(), columns[b][1]);
    }

    // Lowering the wanted number to 2 makes the two tasks enough: meeting the number exactly
    // counts as supported, so the colour turns from red to green.
    Sql(QStringLiteral("UPDATE Goals SET EventSupport = 2 WHERE Id = ?"), {id});
    Clear();
    sections.AddThisGoal(id, 0, false, false, true);
    EXPECT_EQ(document.Row(10).Blocks[3].Style.TextColor, 0x0000C000) << "equal counts";
}

TEST_F(Sections, MemosOfBlanksAreLeftOutAndLeadingBlanksKept)
{
    policy.prefs.ShowNotesInReports = policy.prefs.ShowBenefitsInReports = policy.prefs.ShowReasonsInReports = true;
    const int id = AddGoal([](cGoal&) {});
    // One memo for each rule: notes of three blanks count as empty and write no row, the benefits
    // keep their two leading blanks, and the reasons are plain text.
    Sql(QStringLiteral("UPDATE Goals SET Notes = '   ', Benefits = '  fitter', Reasons = 'joy' WHERE Id = ?"), {id});
    const QString n = QString::number(id);
    sections.AddThisGoal(id, 0, false, false, false);
    EXPECT_EQ(Lines(Rows().mid(6)), Lines({"2 " + n + " fit [Benefits:] [  fitter]", "2 " + n + " 2",
                                           "2 " + n + " fit [Reasons:] [joy]", "2 " + n + " 2", "0 0 10"}));

    policy.prefs.ShowReasonsInReports = false;
    Clear();
    sections.AddThisGoal(id, 0, false, false, false);
    // Nine is the six common rows, the benefits with their spacer, and the closing spacer. With
    // reasons on, the count was eleven.
    EXPECT_EQ(Rows().size(), 9) << "a switch off leaves its memo out";
}

TEST_F(Sections, ListsJoinTheirEntriesInStoredOrderAndEmptyListsWriteNothing)
{
    policy.prefs.ShowRORsInReports = true;
    const int id = AddGoal([](cGoal&) {});
    const int other = AddGoal([](cGoal&) {});
    // The entry of the other goal lies between this goal's two, so the test shows both that lists
    // are filtered by goal and that the stored order is kept. The outer blanks of the first and
    // last entry are there for the trimming.
    Sql(QStringLiteral("INSERT INTO Resources (GoalId, Contents) VALUES (?, '  shoes'), (?, 'elsewhere'), "
                       "(?, 'a coach  ')"),
        {id, other, id});
    const QString n = QString::number(id);
    sections.AddThisGoal(id, 0, false, false, false);
    EXPECT_EQ(Lines(Rows().mid(6)), Lines({"2 " + n + " fit [Resources:] [shoes\r\na coach]", "2 " + n + " 2",
                                           "2 " + n + " 2", "0 0 10"}))
        << "trimmed at the two ends only; the section's own spacer follows the lists";

    Sql(QStringLiteral("INSERT INTO Requirements (GoalId, Contents) VALUES (?, 'time'), (?, NULL), (?, 'will')"),
        {id, id, id});
    Clear();
    // Writes the lists alone, without the goal around them. Each list brings its own spacer, and
    // the section's extra spacer and the closing one are absent. Joining time, a Null and will
    // gives two line breaks in a row.
    sections.AddThisItemsRORs(2, id, 0);
    EXPECT_EQ(Lines(Rows()), Lines({"2 " + n + " fit [Resources:] [shoes\r\na coach]", "2 " + n + " 2",
                                    "2 " + n + " fit [Requirements:] [time\r\n\r\nwill]", "2 " + n + " 2"}))
        << "a Null entry is an empty line";
    EXPECT_EQ(messages.count(), 0);
}

// Builds a branch whose success figures can be worked out by hand: one goal completed and due
// yesterday, one still active and due two days ago. That makes two come due and one completed, so
// 50%. The third goal stands outside the branch and would change the counts if it were included.
TEST_F(Sections, AnObjectivesIndividualReportEndsWithItsBranchsStatistics)
{
    const int objective = AddGoal([](cGoal& g) { g.GoalSupport = 1; });
    AddGoal(
        [](cGoal& g) {
            g.Status = 3;
            g.ADatePreset = 1;
            g.ADate = kToday - 1;
        },
        objective);
    AddGoal(
        [](cGoal& g) {
            g.ADatePreset = 1;
            g.ADate = kToday - 2;
        },
        objective);
    AddGoal([](cGoal&) {});   // another objective, not counted
    // Takes the counts from the function the policy itself uses. The support rows are compared
    // with these values, while the success rows are written out as numbers, which is why the two
    // past counts are asserted first.
    const RoutineStatistics::PerformanceCounts c = RoutineStatistics::CountPerformance(policy.file, kToday, objective);
    ASSERT_EQ(c.PastNumGoalsCompleted, 1);
    ASSERT_EQ(c.PastNumGoalsActive, 1);

    sections.AddThisObjective(objective, 0, true, false, false);
    EXPECT_EQ(policy.asked, std::vector<qint32>{objective});
    const QStringList rows = Rows();
    // Seven rows of the objective itself, then three blocks of a title, two counts, an indicator
    // and a spacer.
    ASSERT_EQ(rows.size(), 7 + 15);
    EXPECT_EQ(Lines(rows.mid(7)),
              Lines({"0 0 fit [Support]", QStringLiteral("0 0 fit [Total Active Steps:] [%1]").arg(c.NumActiveGoals),
                     QStringLiteral("0 0 fit [Total Active Steps Sufficiently Supported:] [%1]")
                         .arg(c.NumActiveGoalsSufficientlySupported),
                     QStringLiteral("0 0 fit [Support Indicator:] [%1%]")
                         .arg(RoutineStatistics::RoundedPercent(c.NumActiveGoalsSufficientlySupported,
                                                                c.NumActiveGoals)),
                     "0 0 10", "0 0 fit [Success]", "0 0 fit [Total Steps Come Due:] [2]",
                     "0 0 fit [Total Steps Completed:] [1]", "0 0 fit [Success Indicator:] [50%]", "0 0 10",
                     "0 0 fit [Efficiency]", "0 0 fit [Total Chores and Meetings Come Due:] [0]",
                     "0 0 fit [Total Chores and Meetings Completed:] [0]", "0 0 fit [Efficiency Indicator:] [0%]",
                     "0 0 10"}));
    EXPECT_EQ(ColourOf(QStringLiteral("50%")), 0x00FF0000);

    Clear();
    sections.AddThisGoal(objective, 0, true, false, false);
    EXPECT_EQ(Rows().size(), 7) << "a goal's individual report has no statistics";
}

// An id that is not in the file does not stop the report. The item is written from default values,
// tagged with id -1, and at least one beep is given.
TEST_F(Sections, AnIdWithoutARowIsWrittenFromTheDefaultsWithIdMinusOne)
{
    sections.AddThisGoal(424242, 0, false, false, false);
    const QStringList goal = Rows();
    ASSERT_EQ(goal.size(), 7);
    EXPECT_GE(feedback.beeps, 1);
    // The loop leaves out the seventh row, the closing spacer, which is tagged 0 0 and not with
    // the item's id.
    for (int r = 0; r < 6; ++r)
        EXPECT_TRUE(goal[r].startsWith(QStringLiteral("2 -1 "))) << goal[r].toStdString();

    Clear();
    sections.AddThisCreed(424242, 0, false);
    EXPECT_EQ(Lines(Rows()), Lines({"5 -1 fit [Creed] []", "5 -1 2", "0 0 10"}));
}

TEST_F(Sections, CreedsQuestionsAndStimulantsWriteTheirTextPictureAndAnswers)
{
    const int creed = AddEnhancement(ItemTypeCode::Creed, [](cEnhancement&) {});
    const QString c = QString::number(creed);
    sections.AddThisCreed(creed, 0, false);
    EXPECT_EQ(Lines(Rows()), Lines({"5 " + c + " fit [Creed] [I can]", "5 " + c + " 2", "0 0 10"}));

    // The file holds a single byte and is no image. The size used for the row comes from the
    // picture port, which knows exactly this path.
    pictures.picture = tmp.file(QStringLiteral("sky.png"));
    QFile f(pictures.picture);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    policy.prefs.ShowImagesInReports = true;
    const int question = AddEnhancement(ItemTypeCode::Question, [&](cEnhancement& e) {
        e.Enhancement = QStringLiteral("Why?");
        e.Answers = QStringLiteral("Because");
        e.Image = pictures.picture;
    });
    const QString q = QString::number(question);
    Clear();
    sections.AddThisQuestion(question, 1, true);
    // The picture adds three rows: a spacer of 1, the picture itself and a spacer of 2. The
    // answers row has no spacer of its own and is followed at once by the closing one.
    EXPECT_EQ(Lines(Rows()), Lines({"6 " + q + " fit [Question] [Why?]", "6 " + q + " 2", "6 " + q + " 1",
                                    "6 " + q + " fit [<picture>]", "6 " + q + " 2",
                                    "6 " + q + " fit [Answers:] [Because]", "0 0 10"}));
    EXPECT_EQ(document.Row(2).Blocks[0].FirstColumn, 6) << "the indent moves the rows";

    Sql(QStringLiteral("UPDATE Enhancements SET Answers = '   ', Image = '' WHERE Id = ?"), {question});
    policy.prefs.ColorStyle = 2;
    policy.prefs.ColorReports = true;
    Clear();
    sections.AddThisQuestion(question, 0, false);
    EXPECT_EQ(Lines(Rows()), Lines({"6 " + q + " fit [Question] [Why?]", "6 " + q + " 2", "0 0 10"}))
        << "answers of blanks: no answers row, no spacer; a missing picture rewrites the last row's tags";
    EXPECT_EQ(ColourOf(QStringLiteral("Why?")), 0x000001) << "an active item is current, never past due";

    // Archived items take the archived colour even in style 1, where an active one would keep its
    // own 0x00BB00.
    const int stimulant = AddEnhancement(ItemTypeCode::Stimulant, [](cEnhancement& e) { e.IsArchived = true; });
    policy.prefs.ColorStyle = 1;
    Clear();
    sections.AddThisStimulant(stimulant, 0, false);
    EXPECT_EQ(document.Row(2).Kind, ItemTypeCode::Stimulant);
    EXPECT_EQ(document.Row(2).Blocks[0].Text, QStringLiteral("Spark"));
    EXPECT_EQ(ColourOf(QStringLiteral("I can")), 0x000005) << "archived in style 1";
}

// --- Tasks and appointments, and the performance part

class RecordingHost : public ReportHost {
public:
    // Counts the requests to show the button. The count is not reset when the document is cleared,
    // so later checks compare it with the running total.
    void ShowAddUnscheduled() override { ++shown; }
    int shown = 0;
};

// What the tests vary about an event, with defaults for an active single task without a due date.
// Style 3 is printed as a task; the other styles tried below, 4, 5 and 0, are printed as
// appointments.
struct EventRow {
    short style = 3;
    QString text = QStringLiteral("Stretch");
    short status = 1;
    short preset = 0;
    DayNumber due = 0;
    bool recurring = false;
    QString description;
    bool archived = false;
    QString notes;
    int priority = 5;
};

// Adds event helpers and a second set of sections that has a host. Both sets write through the
// same composer into the same document, so a test can run the same call with and without a host
// and compare the outcome.
class EventSections : public Sections {
protected:
    int AddEvent(const EventRow& e)
    {
        return RoutineBuilder::AddEvent(policy.file, {.style = e.style, .text = e.text, .parentId = 0, .parentType = 0,
                                                      .due = e.due, .preset = e.preset, .status = e.status,
                                                      .archived = e.archived, .recurring = e.recurring,
                                                      .priority = e.priority, .colour = 0x00AA00, .notes = e.notes,
                                                      .more = {{QStringLiteral("RecurrenceString"), e.description}}});
    }
    // A recurring task with its recurrence row.
    int AddRecurring(bool tracked, short contributionStyle = 2, short numberStyle = 1)
    {
        // The default styles are 2 for contributions, which adds the amounts up over the table,
        // and 1 for numbers, which prints them without a currency sign. The test of the running
        // totals tries the others.
        EventRow e;
        e.recurring = true;
        e.preset = 1;
        e.due = kToday - 30;   // never shown: a recurring event has no due-date row
        e.description = QStringLiteral("Every day");
        const int id = AddEvent(e);
        RoutineBuilder::AddRecurrence(policy.file, {.eventId = id, .tracked = tracked,
                                                    .contributionStyle = contributionStyle,
                                                    .numberStyle = numberStyle});
        return id;
    }
    int AddOccurrence(int eventId, DayNumber date, double goal, double actual, bool made = true,
                      bool deleted = false, short status = 1)
    {
        // The original and the actual date are the same day, and the occurrence is marked as
        // tracked even if its recurrence is not. Whether the performance table appears is thus
        // decided by the recurrence alone.
        return RoutineBuilder::AddOccurrence(policy.file, {.eventId = eventId, .style = ItemTypeCode::Task,
                                                           .orig = date, .date = date, .status = status,
                                                           .deleted = deleted, .tracked = true, .made = made,
                                                           .goal = goal, .actual = actual});
    }
    // The rows from the one whose first block reads `text`.
    QStringList RowsFrom(const QString& text) const
    {
        const QStringList all = Rows();
        // The brackets make a block's whole text match: looking for Goal would not stop at [Goal
        // Total:]. If nothing matches, the failure is recorded and an empty list returned, so the
        // caller's comparison fails without an index out of range.
        for (int i = 0; i < all.size(); ++i)
            if (all[i].contains(QStringLiteral("[%1]").arg(text)))
                return all.mid(i);
        ADD_FAILURE() << "no row " << text.toStdString();
        return {};
    }
    // The long date format of the tracking table, unlike the short one used in the Accomplish By:
    // rows.
    static QString Day(DayNumber d) { return modFuncs::FormatShortDate(d, QStringLiteral("dddd MMM. dd, yyyy")); }

    RecordingHost host;
    ReportSections hosted{composer, policy, &host};
};

// An event has no separate text row: its text stands beside the term in the title row, so the date
// row is already entry 2. The first part prints a task with settings and notes on, the second
// several appointments, the last an id without a row.
TEST_F(EventSections, ATasksOrAppointmentsRowsUnderTheSwitches)
{
    policy.prefs.ShowItemSettingsInReports = policy.prefs.ShowNotesInReports = true;
    EventRow single;
    single.preset = 1;
    single.due = kToday + 2;
    single.notes = QStringLiteral("  warm up");
    const int task = AddEvent(single);
    const QString n = QString::number(task);
    hosted.AddThisEvent(task, 0, true);
    EXPECT_EQ(Lines(Rows()),
              Lines({"3 " + n + " fit [Chore] [Stretch]", "3 " + n + " 2",
                     "3 " + n + " fit [Accomplish By:] [" + modFuncs::FormatShortDate(kToday + 2) + "]",
                     "3 " + n + " 2", "3 " + n + " fit [Priority:] [A]", "3 " + n + " 2",
                     "3 " + n + " fit [Notes:] [  warm up]", "3 " + n + " 2", "0 0 10"}))
        << "a single event's individual report has no performance part";
    EXPECT_EQ(ColourOf(QStringLiteral("A")), 0x123456);
    EXPECT_EQ(host.shown, 0);

    struct Case {
        const char* name;
        short style;
        QString notes;
    };
    const Case cases[] = {{"style 4", 4, QStringLiteral("   ")}, {"style 5", 5, QString()}, {"style 0", 0, QString()}};
    // Only the settings are switched off. Notes stay on, so the case with notes of three blanks
    // tests the blank rule and not the switch.
    policy.prefs.ShowItemSettingsInReports = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventRow e;
        e.style = c.style;
        e.notes = c.notes;
        const int id = AddEvent(e);
        const QString m = QString::number(id);
        Clear();
        sections.AddThisEvent(id, 0, false);
        EXPECT_EQ(Lines(Rows()), Lines({"4 " + m + " fit [Meeting] [Stretch]", "4 " + m + " 2",
                                        "4 " + m + " fit [Accomplish By:] [None]", "4 " + m + " 2", "0 0 10"}))
            << "an appointment; notes of blanks give no row";
    }

    Clear();
    sections.AddThisEvent(424242, 0, true);
    EXPECT_EQ(Rows().first().toStdString(), "3 -1 fit [Chore] []") << "no row: a new task's defaults, id -1";
}

TEST_F(EventSections, ARecurringEventShowsItsDescriptionOnOneLineToColumn54AndNeverADueDate)
{
    EventRow e;
    e.recurring = true;
    e.preset = 1;
    e.due = kToday + 5;
    // Two hundred characters are more than the row can show at once. The description must still
    // stay a single-line cell, with a maximum length of 202, its own length and two more.
    e.description = QString(200, QLatin1Char('d'));
    const int id = AddEvent(e);
    sections.AddThisEvent(id, 2, false);
    const QStringList rows = Rows();
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[2].toStdString(), QStringLiteral("3 %1 fit [Recurrence:] [%2]").arg(id).arg(e.description).toStdString());
    const ReportRow& row = document.Row(4);
    ASSERT_EQ(row.Blocks.size(), 2u);
    // The indent of 2 moves the label from column 5 to 7 and the description's start from 15 to
    // 17. The right edge stays at column 54, so an indented description gets narrower.
    EXPECT_EQ(row.Blocks[0].FirstColumn, 7);
    EXPECT_EQ(row.Blocks[0].LastColumn(), 15);
    EXPECT_EQ(row.Blocks[0].Style.Alignment, ReportAlignment::Right);
    EXPECT_EQ(row.Blocks[1].FirstColumn, 17);
    EXPECT_EQ(row.Blocks[1].LastColumn(), 54);
    EXPECT_EQ(row.Blocks[1].Style.MaxLength, 202);
    EXPECT_FALSE(row.Blocks[1].Style.MultiLine);
    const ReportAreaStyle date = ReportAreaStyle::Of(policy.prefs, ReportArea::DateData);
    EXPECT_EQ(row.Blocks[1].Style.FontName, date.Font);
    EXPECT_EQ(row.Blocks[1].Style.TextColor, date.Color);
    bool framed = false;
    // Looks for one border that starts on the description's row and spans exactly its columns. It
    // is expected only if the date style has a frame at all, so the check holds for whatever
    // border style the preferences start with.
    for (const ReportBorder& b : document.Borders())
        framed = framed || (b.FirstRow == 4 && b.FirstColumn == 17 && b.LastColumn == 54);
    EXPECT_EQ(framed, date.BorderStyle != BorderStyle::None) << "the description framed to column 54";
}

TEST_F(EventSections, TheSectionColourOfAnEvent)
{
    policy.prefs.ColorStyle = 2;
    policy.prefs.ColorReports = true;
    struct Case {
        const char* name;
        short style;
        short preset;
        DayNumber due;
        bool archived;
        qint32 colour;
    };
    const Case cases[] = {
        {"active, due yesterday: past due", 2, 1, kToday - 1, false, 0x000002},
        {"active, no due date: current", 2, 0, kToday - 9, false, 0x000001},
        {"archived, date-sensitive", 2, 1, kToday - 1, true, 0x000005},
        {"archived, style 1", 1, 0, 0, true, 0x000005},
        {"style 1: its own", 1, 1, kToday - 1, false, 0x00AA00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        policy.prefs.ColorStyle = c.style;
        EventRow e;
        // The case's name serves as the event's text, so the colour lookup finds this event's
        // title and a failure names the case.
        e.text = QString::fromLatin1(c.name);
        e.preset = c.preset;
        e.due = c.due;
        e.archived = c.archived;
        Clear();
        sections.AddThisEvent(AddEvent(e), 0, false);
        EXPECT_EQ(ColourOf(e.text), c.colour);
    }
}

TEST_F(EventSections, TheIndividualReportOfARecurringEventEndsWithItsPerformancePart)
{
    const int untracked = AddRecurring(false);
    // Status 3 is completed, 1 still active and 4 not completed. The days up to and including
    // today count as come due, so these three give 3 come due and one of each kind; the two below
    // must add nothing.
    AddOccurrence(untracked, kToday - 2, 0, 0, false, false, 3);
    AddOccurrence(untracked, kToday - 1, 0, 0, false, false, 1);
    AddOccurrence(untracked, kToday, 0, 0, false, false, 4);
    AddOccurrence(untracked, kToday - 3, 0, 0, false, true, 3);   // deleted: not counted
    AddOccurrence(untracked, kToday + 1, 0, 0, false, false, 1);  // not come due
    const QString n = QString::number(untracked);
    hosted.AddThisEvent(untracked, 0, true);
    EXPECT_EQ(Lines(Rows()),
              Lines({"3 " + n + " fit [Chore] [Stretch]", "3 " + n + " 2", "3 " + n + " fit [Recurrence:] [Every day]",
                     "3 " + n + " 2", "0 0 10", "0 0 fit [Recurrence Statistics]",
                     "0 0 fit [Occurrences Come Due:] [3]", "0 0 fit [Occurrences Completed:] [1]",
                     "0 0 fit [Occurrences Not Completed:] [1]", "0 0 fit [Occurrences Past Due:] [1]", "0 0 10",
                     "0 0 10"}))
        << "untracked: the statistics block and its spacer only";
    EXPECT_EQ(host.shown, 0);

    const int tracked = AddRecurring(true);
    Clear();
    hosted.AddThisEvent(tracked, 0, false);
    EXPECT_EQ(Rows().size(), 5) << "as a supporting item: no performance part";
    EXPECT_EQ(host.shown, 0);

    Clear();
    hosted.AddThisEvent(tracked, 0, true);
    EXPECT_EQ(host.shown, 1) << "a tracked recurrence shows the button";
    EXPECT_EQ(Lines(RowsFrom(QStringLiteral("Performance Tracking"))),
              Lines({"0 0 fit [Performance Tracking]", "0 0 fit [?] [Date] [Goal] [Actual] [Total]",
                     "0 0 fit [Actual Total:] [0.00]", "0 0 2", "0 0 fit [Goal Total:] [0.00]", "0 0 2",
                     "0 0 fit [Difference:] [0.00]", "0 0 10"}))
        << "nothing selected: three totals of 0.00";
    EXPECT_EQ(ColourOf(QStringLiteral("Difference:")), 0);
    // In the whole individual report the closing spacer is the last row, so the difference stands
    // one row before the end. When the performance part is written on its own, the difference is
    // the last row itself.
    EXPECT_EQ(document.Row(document.RowCount() - 1).Blocks.back().Style.TextColor, 0) << "even is black";

    Clear();
    sections.AddThisEvent(tracked, 0, true);
    EXPECT_EQ(host.shown, 1) << "sections without a host show nothing";
}

TEST_F(EventSections, TheTablesRunningTotalsByContributionAndNumberStyle)
{
    struct Case {
        const char* name;
        short contributionStyle, numberStyle;
        QString currency;
        QStringList totals;
        QStringList totalRows;
        QString eight;
    };
    // With amounts 8, 12 and 0 against a goal of 10 each, style 2 runs 8, 20, 20 and ends 20
    // against 30. Style 1 starts afresh with each record, so the totals are those of the last one,
    // 0 against 10. Both end 10 behind. In the currency case the minus sign stands before the
    // currency sign.
    const Case cases[] = {
        {"added up", 2, 1, QStringLiteral("$"), {"8.00", "20.00", "20.00"}, {"20.00", "30.00", "-10.00"}, "8.00"},
        {"each its own", 1, 1, QStringLiteral("$"), {"8.00", "12.00", "0.00"}, {"0.00", "10.00", "-10.00"}, "8.00"},
        {"currency", 2, 2, QStringLiteral("€"), {"€8.00", "€20.00", "€20.00"}, {"€20.00", "€30.00", "-€10.00"},
         "€8.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        policy.prefs.CurrencyChar = c.currency;
        const int id = AddRecurring(true, c.contributionStyle, c.numberStyle);
        const int first = AddOccurrence(id, kToday - 3, 10, 8);
        const int second = AddOccurrence(id, kToday - 2, 10, 12);
        const int third = AddOccurrence(id, kToday - 1, 10, 0);
        Clear();
        sections.AddPerformanceTracking(id);
        const QStringList rows = RowsFrom(QStringLiteral("Performance Tracking"));
        const QString ten = c.numberStyle == 1 ? QStringLiteral("10.00") : c.currency + QStringLiteral("10.00");
        const QString twelve = c.numberStyle == 1 ? QStringLiteral("12.00") : c.currency + QStringLiteral("12.00");
        const QString zero = c.numberStyle == 1 ? QStringLiteral("0.00") : c.currency + QStringLiteral("0.00");
        // The table's title and heading rows are skipped. In each expected line the occurrence id
        // is filled in first and the four texts together in one call, so text already put in is
        // not searched for place markers again.
        EXPECT_EQ(Lines(rows.mid(2)),
                  Lines({QStringLiteral("11 %1 fit [<picture>] [%2] [%3] [%4] [%5]")
                             .arg(first).arg(Day(kToday - 3), ten, c.eight, c.totals[0]),
                         QStringLiteral("11 %1 fit [<picture>] [%2] [%3] [%4] [%5]")
                             .arg(second).arg(Day(kToday - 2), ten, twelve, c.totals[1]),
                         QStringLiteral("11 %1 fit [<picture>] [%2] [%3] [%4] [%5]")
                             .arg(third).arg(Day(kToday - 1), ten, zero, c.totals[2]),
                         "0 0 fit [Actual Total:] [" + c.totalRows[0] + "]", "0 0 2",
                         "0 0 fit [Goal Total:] [" + c.totalRows[1] + "]", "0 0 2",
                         "0 0 fit [Difference:] [" + c.totalRows[2] + "]"}));
        EXPECT_EQ(document.Rows().back().Blocks.back().Style.TextColor, 0x000000FF) << "behind is red";
    }

    const int ahead = AddRecurring(true);
    // An amount of 2.5 against a goal of 1 leaves 1.50 over, the only positive difference among
    // these tests.
    AddOccurrence(ahead, kToday - 1, 1, 2.5);
    Clear();
    sections.AddPerformanceTracking(ahead);
    EXPECT_EQ(document.Rows().back().Blocks.back().Text, QStringLiteral("1.50"));
    EXPECT_EQ(document.Rows().back().Blocks.back().Style.TextColor, 0x0000C000) << "ahead is green";
}

// The statistics and the table choose differently. The statistics count what has come due; the
// table also takes an occurrence still ahead if its contribution is already made. Deleted
// occurrences and those of another event are in neither.
TEST_F(EventSections, TheTableListsWhatCameDueAndWhatIsAlreadyMadeButNoDeletedOccurrence)
{
    const int id = AddRecurring(true, 2, 1);
    const int made = AddOccurrence(id, kToday - 1, 4, 0, true, false, 3);
    // Active and dated today, this one is already counted as past due in the occurrence
    // statistics, whereas the section colour of an item due today is still the current one.
    const int open = AddOccurrence(id, kToday, 4, 5, false);
    AddOccurrence(id, kToday - 2, 4, 4, true, true, 3);          // deleted
    AddOccurrence(id, kToday + 1, 4, 4, false);                  // ahead, not made
    const int early = AddOccurrence(id, kToday + 2, 4, 3, true); // ahead, made
    AddOccurrence(id + 1000, kToday - 1, 9, 9);                  // another event's
    sections.AddPerformanceTracking(id);

    // Entry 0 is the title of the statistics, so the four counts start at 1. The early occurrence
    // is missing from the two come due although the table lists it.
    const QStringList stats = Rows().mid(1, 4);
    EXPECT_EQ(Lines(stats), Lines({"0 0 fit [Occurrences Come Due:] [2]", "0 0 fit [Occurrences Completed:] [1]",
                                   "0 0 fit [Occurrences Not Completed:] [0]", "0 0 fit [Occurrences Past Due:] [1]"}))
        << "the deleted occurrence is not counted";
    std::vector<std::pair<qint32, QString>> records;
    // Record rows are told from headings and totals by their kind, and their item id is the
    // occurrence's, not the event's. The first block holds the mark.
    for (const ReportRow& row : document.Rows())
        if (row.Kind == ReportRowKind::PerformanceRecord)
            records.emplace_back(row.ItemId, ReportPicture::ProgramName(row.Blocks.at(0).Picture));
    const QString ticked = QString::fromLatin1(ReportPicture::TickedBox);
    const QString empty = QString::fromLatin1(ReportPicture::EmptyBox);
    // The first record has an amount of 0 and is ticked, the second an amount of 5 and is not. The
    // amounts count either way: 0 + 5 + 3 is 8, against three goals of 4.
    const std::vector<std::pair<qint32, QString>> expected = {{made, ticked}, {open, empty}, {early, ticked}};
    EXPECT_EQ(records, expected) << "in date order; the mark by ContributionMade, whatever the amount";
    EXPECT_EQ(document.Rows().back().Blocks.back().Text, QStringLiteral("-4.00")) << "8 against 12";
}

TEST_F(EventSections, TheTablesCells)
{
    const QLocale before;
    // The date cell is compared with an English day and month name, so the default locale is fixed
    // while the table is written. It is put back before the first assertion, because a failed one
    // leaves the test at once and would leave the locale changed for the tests that follow.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const int id = AddRecurring(true, 2, 1);
    const int occ = AddOccurrence(id, Days::Make(2025, 12, 1), 10, 8);
    sections.AddPerformanceTracking(id);
    QLocale::setDefault(before);

    // The statistics take rows 2 to 6, their spacer row 7 and the table's title row 8. The single
    // occurrence is then row 10 and the first total row 11.
    const int headingRow = 9;   // statistics (5) and spacer, title
    ASSERT_EQ(document.Row(headingRow + 1).ItemId, occ);
    struct Cell {
        int first, last, maxLength;
        ReportAlignment alignment;
        bool multiLine;
    };
    // The five cells cover columns 15 to 54 without a gap, and the records below start at the same
    // columns. A change to one width has to be made in its neighbour too.
    const Cell heading[] = {{15, 17, 5, ReportAlignment::Centre, false},
                            {18, 30, 60, ReportAlignment::Left, false},
                            {31, 38, 20, ReportAlignment::Centre, true},
                            {39, 46, 20, ReportAlignment::Centre, true},
                            {47, 54, 20, ReportAlignment::Centre, true}};
    const ReportAreaStyle header = ReportAreaStyle::Of(policy.prefs, ReportArea::Header);
    const ReportRow& h = document.Row(headingRow);
    ASSERT_EQ(h.Blocks.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(h.Blocks[i].FirstColumn, heading[i].first);
        EXPECT_EQ(h.Blocks[i].LastColumn(), heading[i].last);
        EXPECT_EQ(h.Blocks[i].Style.MaxLength, heading[i].maxLength);
        EXPECT_EQ(h.Blocks[i].Style.Alignment, heading[i].alignment);
        EXPECT_EQ(h.Blocks[i].Style.MultiLine, heading[i].multiLine);
        EXPECT_EQ(h.Blocks[i].Style.FontName, header.Font);
    }

    const ReportRow& r = document.Row(headingRow + 1);
    ASSERT_EQ(r.Blocks.size(), 5u);
    EXPECT_EQ(r.Blocks[0].Style.CellType, ReportCellType::Picture);
    EXPECT_TRUE(r.Blocks[0].CentrePicture);
    EXPECT_EQ(r.Blocks[1].Text, QStringLiteral("Monday Dec. 01, 2025"));
    // Starts at 1 because cell 0 is the mark, a picture without text. The record cells use a fixed
    // Arial 10 instead of the header style, and the date gets room for 60 characters where the
    // amounts get 10.
    for (int i = 1; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.Blocks[i].FirstColumn, heading[i].first);
        EXPECT_EQ(r.Blocks[i].Style.FontName, QStringLiteral("Arial"));
        EXPECT_EQ(r.Blocks[i].Style.FontSize, 10);
        EXPECT_EQ(r.Blocks[i].Style.MaxLength, i == 1 ? 60 : 10);
        EXPECT_FALSE(r.Blocks[i].Style.Bold);
    }
    int framedRecordCells = 0;
    for (const ReportBorder& b : document.Borders())
        if (b.FirstRow == headingRow + 1 && b.LastRow == headingRow + 1)
            ++framedRecordCells;
    EXPECT_EQ(framedRecordCells, header.BorderStyle == BorderStyle::None ? 0 : 5) << "the mark framed too";

    const ReportRow& total = document.Row(headingRow + 2);
    ASSERT_EQ(total.Blocks.size(), 2u);
    // The totals line up with the table above them: the label starts at the column of the actual
    // amounts and the figure at that of the running total.
    EXPECT_EQ(total.Blocks[0].FirstColumn, 39);
    EXPECT_EQ(total.Blocks[0].Style.Alignment, ReportAlignment::Right);
    EXPECT_TRUE(total.Blocks[0].Style.Bold);
    EXPECT_EQ(total.Blocks[1].FirstColumn, 47);
    EXPECT_TRUE(total.Blocks[1].Style.Bold);
}

} // namespace
