// The item sections of a report over a small routine: which rows an
// objective, goal, creed, question or stimulant writes under which
// switches and flags, their colours, their memos and lists, and the
// statistics of an objective's individual report. Rows are compared as
// one line each: kind, id, height, then the texts of the blocks.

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
#include "testsupport/ScriptedPorts.h"
#include "testsupport/TempFolder.h"
#include "testsupport/TemplateRoutine.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

constexpr DayNumber kToday = 46000;

class TestPolicy : public SectionPolicy {
public:
    QString FileName() const override { return file; }
    const RoutinePreferences& Preferences() const override { return prefs; }
    RoutineTerms Terms() const override
    {
        RoutineTerms t;
        t.Objective = QStringLiteral("Dream");
        t.Goal = QStringLiteral("Step");
        t.Task = QStringLiteral("Chore");
        t.Appointment = QStringLiteral("Meeting");
        t.Creed = QStringLiteral("Creed");
        t.Question = QStringLiteral("Question");
        t.Stimulant = QStringLiteral("Spark");
        return t;
    }
    DayNumber Today() const override { return kToday; }
    QString PriorityTerm(qint32 id) const override { return id == 5 ? QStringLiteral("A") : QString(); }
    qint32 PriorityColor(qint32 id) const override { return id == 5 ? 0x123456 : 0; }
    std::optional<RoutineStatistics::PerformanceCounts> Performance(qint32 objectiveId) const override
    {
        asked.push_back(objectiveId);
        return RoutineStatistics::CountPerformance(file, kToday, objectiveId);
    }

    QString file;
    RoutinePreferences prefs;
    mutable std::vector<qint32> asked;
};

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
    p.ColorStyle = 1;
    p.ColorReports = false;
    p.ColorCurrent = 0x000001;
    p.ColorPastDue = 0x000002;
    p.ColorCompleted = 0x000003;
    p.ColorNotCompleted = 0x000004;
    p.ColorArchived = 0x000005;
    return p;
}

class Sections : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_tmp = new TempFolder;
        s_template = s_tmp->file(QStringLiteral("Template.vtr"));
        const QString strings = ProgramState::current().StringsDBPath;
        ProgramState::current().StringsDBPath = BuiltStringsPath();
        CreateTemplateRoutine(s_template);
        ProgramState::current().StringsDBPath = strings;
    }
    static void TearDownTestSuite()
    {
        delete s_tmp;
        s_tmp = nullptr;
    }
    void SetUp() override
    {
        m_strings = ProgramState::current().StringsDBPath;
        m_userCopy = cTranslator::UserCopyPath();
        ProgramState::current().StringsDBPath = BuiltStringsPath();
        cTranslator::SetUserCopyPath(tmp.file(QStringLiteral("no-user-copy.vtt")));
        policy.file = tmp.file(QStringLiteral("Plan.vtr"));
        ASSERT_TRUE(QFile::copy(s_template, policy.file));
        policy.prefs = QuietPreferences();
    }
    void TearDown() override
    {
        ProgramState::current().StringsDBPath = m_strings;
        cTranslator::SetUserCopyPath(m_userCopy);
    }

    int AddGoal(const std::function<void(cGoal&)>& fill, int parentId = 0)
    {
        cGoal g;
        g.SetDefaults();
        g.FileName = policy.file;
        g.Title = QStringLiteral("Run");
        g.Goal = QStringLiteral("Run a marathon");
        g.ParentId = parentId;
        g.Status = 1;
        g.ADatePreset = 0;
        g.ItemColor = 0x00AA00;
        g.PriorityId = 5;
        fill(g);
        g.AddToDatabase();
        return g.Id;
    }
    int AddEnhancement(short type, const std::function<void(cEnhancement&)>& fill)
    {
        cEnhancement e;
        e.SetDefaults();
        e.FileName = policy.file;
        e.EnhancementType = type;
        e.Enhancement = QStringLiteral("I can");
        e.Status = 1;
        e.ItemColor = 0x00BB00;
        fill(e);
        e.AddToDatabase();
        return e.Id;
    }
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
        for (int r = 2; r <= document.RowCount(); ++r) {
            const ReportRow& row = document.Row(r);
            QString line = QStringLiteral("%1 %2 ").arg(row.Kind).arg(row.ItemId);
            line += row.Height.HeightRule == ReportRowHeight::Rule::Fixed ? QString::number(row.Height.Units)
                                                                          : QStringLiteral("fit");
            if (!row.Marker.isEmpty())
                line += QStringLiteral(" marker");
            for (const ReportBlock& b : row.Blocks)
                line += QStringLiteral(" [%1]").arg(b.Picture.isEmpty() ? b.Text : QStringLiteral("<picture>"));
            lines << line;
        }
        return lines;
    }
    // The text colour of a block on the first row holding `text`.
    qint32 ColourOf(const QString& text) const
    {
        for (const ReportRow& row : document.Rows())
            for (const ReportBlock& b : row.Blocks)
                if (b.Text == text)
                    return b.Style.TextColor;
        ADD_FAILURE() << "no block " << text.toStdString();
        return -1;
    }
    void Clear() { document.Clear(); }

    inline static TempFolder* s_tmp = nullptr;
    inline static QString s_template;
    TempFolder tmp;
    TestPolicy policy;
    ReportDocument document;
    ReportComposer composer{document, policy.prefs};
    ReportSections sections{composer, policy};
    PinnedToday today{kToday};
    OnePicture pictures;
    PicturePort::Override picturesInstalled{pictures};
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;

private:
    QString m_strings;
    QString m_userCopy;
};

std::string Lines(const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); }

TEST_F(Sections, AGoalWithEverythingOffWritesSevenRowsAndAnObjectiveDiffersOnlyInItsTerm)
{
    const int id = AddGoal([](cGoal&) {});
    const QString n = QString::number(id);
    sections.AddThisGoal(id, 0, false, false, false);
    const QStringList goal = Rows();
    EXPECT_EQ(Lines(goal), Lines({"2 " + n + " fit [Step] [Run]", "2 " + n + " 2", "2 " + n + " fit [Run a marathon]",
                                  "2 " + n + " 2", "2 " + n + " fit [Accomplish By:] [None]", "2 " + n + " 2",
                                  "0 0 10"}));

    Clear();
    sections.AddThisObjective(id, 0, false, false, false);
    QStringList objective = Rows();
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
    const auto dateRow = [&](int id, bool achievements) {
        Clear();
        sections.AddThisGoal(id, 0, false, achievements, false);
        return Rows().at(4).toStdString();
    };
    const QString due = modFuncs::FormatShortDate(kToday + 3);
    const QString done = modFuncs::FormatShortDate(kToday - 2);
    EXPECT_EQ(dateRow(dated, false),
              QStringLiteral("2 %1 fit [Accomplish By:] [%2]").arg(dated).arg(due).toStdString());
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
        Clear();
        sections.AddThisGoal(id, 0, false, false, false);
        EXPECT_EQ(ColourOf(QStringLiteral("Run")), c.colour) << "title";
        EXPECT_EQ(ColourOf(QStringLiteral("Run a marathon")), c.colour) << "text";
    }
}

TEST_F(Sections, SettingsRowsAndTheInsufficientSupportComparison)
{
    policy.prefs.ShowImagesInReports = policy.prefs.ShowItemSettingsInReports = true;
    const int id = AddGoal([](cGoal& g) {
        g.Notice = 7;
        g.GoalSupport = 2;
        g.EventSupport = 3;
        g.Image = QStringLiteral("/no/such/picture.png");
    });
    for (int i = 0; i < 10; ++i)
        AddGoal([](cGoal&) {}, id);
    Sql(QStringLiteral("INSERT INTO Events (Event, EventStyle, ParentId, ParentType, Status) VALUES ('t', 3, ?, 2, 1)"),
        {id});
    Sql(QStringLiteral("INSERT INTO Events (Event, EventStyle, ParentId, ParentType, Status) VALUES ('t', 3, ?, 2, 1)"),
        {id});
    const QString n = QString::number(id);

    sections.AddThisGoal(id, 0, false, false, false);
    QStringList rows = Rows();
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
    EXPECT_EQ(ColourOf(QStringLiteral("10")), 0x0000C000) << "10 against 2";
    // 2 tasks against 3 wanted: the only other "2" block is the goal support.
    const ReportRow& events = document.Row(10);
    ASSERT_EQ(events.Blocks.size(), 4u);
    EXPECT_EQ(events.Blocks[3].Style.TextColor, 0x000000FF) << "2 against 3";
    const int columns[][2] = {{5, 13}, {15, 17}, {23, 31}, {33, 35}};
    for (int b = 0; b < 4; ++b) {
        EXPECT_EQ(events.Blocks[b].FirstColumn, columns[b][0]);
        EXPECT_EQ(events.Blocks[b].LastColumn(), columns[b][1]);
    }

    Sql(QStringLiteral("UPDATE Goals SET EventSupport = 2 WHERE Id = ?"), {id});
    Clear();
    sections.AddThisGoal(id, 0, false, false, true);
    EXPECT_EQ(document.Row(10).Blocks[3].Style.TextColor, 0x0000C000) << "equal counts";
}

TEST_F(Sections, MemosOfBlanksAreLeftOutAndLeadingBlanksKept)
{
    policy.prefs.ShowNotesInReports = policy.prefs.ShowBenefitsInReports = policy.prefs.ShowReasonsInReports = true;
    const int id = AddGoal([](cGoal&) {});
    Sql(QStringLiteral("UPDATE Goals SET Notes = '   ', Benefits = '  fitter', Reasons = 'joy' WHERE Id = ?"), {id});
    const QString n = QString::number(id);
    sections.AddThisGoal(id, 0, false, false, false);
    EXPECT_EQ(Lines(Rows().mid(6)), Lines({"2 " + n + " fit [Benefits:] [  fitter]", "2 " + n + " 2",
                                           "2 " + n + " fit [Reasons:] [joy]", "2 " + n + " 2", "0 0 10"}));

    policy.prefs.ShowReasonsInReports = false;
    Clear();
    sections.AddThisGoal(id, 0, false, false, false);
    EXPECT_EQ(Rows().size(), 9) << "a switch off leaves its memo out";
}

TEST_F(Sections, ListsJoinTheirEntriesInStoredOrderAndEmptyListsWriteNothing)
{
    policy.prefs.ShowRORsInReports = true;
    const int id = AddGoal([](cGoal&) {});
    const int other = AddGoal([](cGoal&) {});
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
    sections.AddThisItemsRORs(2, id, 0);
    EXPECT_EQ(Lines(Rows()), Lines({"2 " + n + " fit [Resources:] [shoes\r\na coach]", "2 " + n + " 2",
                                    "2 " + n + " fit [Requirements:] [time\r\n\r\nwill]", "2 " + n + " 2"}))
        << "a Null entry is an empty line";
    EXPECT_EQ(messages.count(), 0);
}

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
    const RoutineStatistics::PerformanceCounts c = RoutineStatistics::CountPerformance(policy.file, kToday, objective);
    ASSERT_EQ(c.PastNumGoalsCompleted, 1);
    ASSERT_EQ(c.PastNumGoalsActive, 1);

    sections.AddThisObjective(objective, 0, true, false, false);
    EXPECT_EQ(policy.asked, std::vector<qint32>{objective});
    const QStringList rows = Rows();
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

TEST_F(Sections, AnIdWithoutARowIsWrittenFromTheDefaultsWithIdMinusOne)
{
    sections.AddThisGoal(424242, 0, false, false, false);
    const QStringList goal = Rows();
    ASSERT_EQ(goal.size(), 7);
    EXPECT_GE(feedback.beeps, 1);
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

    const int stimulant = AddEnhancement(ItemTypeCode::Stimulant, [](cEnhancement& e) { e.IsArchived = true; });
    policy.prefs.ColorStyle = 1;
    Clear();
    sections.AddThisStimulant(stimulant, 0, false);
    EXPECT_EQ(document.Row(2).Kind, ReportRowKind::Stimulant);
    EXPECT_EQ(document.Row(2).Blocks[0].Text, QStringLiteral("Spark"));
    EXPECT_EQ(ColourOf(QStringLiteral("I can")), 0x000005) << "archived in style 1";
}

} // namespace
