// The goal record: date presets, defaults, the Null rules of Load, the
// goal's own rules of AddToDatabase and Update, a missing row, and the goal
// editor reached through its port.

#include "GoalTestSupport.h"

#include "items/GoalEditorPort.h"

#include <functional>

using goaltest::d;

namespace {

// Exercises a goal as a record: computing its date from a preset, writing it to the Goals table,
// reading it back, and opening the editor for it. The tests run against the fixture's file, often
// reading columns or deleting rows directly to check or upset what the object believes. The
// object's Id ties the steps together: 0 before a first add, the row's number after it, and -1
// once a load has failed. The preset table alone needs no file and uses a plain test.
class GoalRecord : public goaltest::GoalRoutine {};

TEST(GoalPresets, EveryPresetFromItsCreationDate)
{
    const DayNumber kept = d(1999, 9, 9);  // stands for "ADate unchanged"
    struct Case {
        const char* name;
        DayNumber created;
        short preset;
        DayNumber expected;
    };
    const DayNumber jan31 = d(2008, 1, 31);
    // Months and years keep the day where they can and otherwise fall back to the month's last:
    // six months after 31 August would be 31 February, so 28 February 2009. The sixty and ninety
    // day presets count days instead: 31 January plus 60 passes 29 days of February and 31 of
    // March, giving 31 March. Twenty years after 29 February lands on a leap year and keeps the
    // 29th.
    const Case cases[] = {
        {"0 None keeps the date", jan31, 0, kept},
        {"1 Today ignores the creation date", jan31, 1, d(2008, 3, 15)},
        {"2 Tomorrow", jan31, 2, d(2008, 2, 1)},
        {"3 one week", jan31, 3, d(2008, 2, 7)},
        {"4 is unused and keeps the date", jan31, 4, kept},
        {"5 one month after 31 January in a leap year", jan31, 5, d(2008, 2, 29)},
        {"5 one month after 31 January in a common year", d(2009, 1, 31), 5, d(2009, 2, 28)},
        {"6 end of January", jan31, 6, d(2008, 1, 31)},
        {"6 end of December", d(2008, 12, 15), 6, d(2008, 12, 31)},
        {"6 end of a leap February", d(2008, 2, 3), 6, d(2008, 2, 29)},
        {"7 sixty days", jan31, 7, d(2008, 3, 31)},
        {"8 ninety days", jan31, 8, d(2008, 4, 30)},
        {"9 six months", jan31, 9, d(2008, 7, 31)},
        {"9 six months from 31 August ends in February", d(2008, 8, 31), 9, d(2009, 2, 28)},
        {"10 one year", jan31, 10, d(2009, 1, 31)},
        {"10 one year after 29 February", d(2008, 2, 29), 10, d(2009, 2, 28)},
        {"11 end of year", jan31, 11, d(2008, 12, 31)},
        {"12 three years", d(2008, 2, 29), 12, d(2011, 2, 28)},
        {"13 five years", jan31, 13, d(2013, 1, 31)},
        {"14 ten years", jan31, 14, d(2018, 1, 31)},
        {"15 fifteen years", jan31, 15, d(2023, 1, 31)},
        {"16 twenty years to a leap day", d(2008, 2, 29), 16, d(2028, 2, 29)},
        {"17 custom keeps the date", jan31, 17, kept},
        {"18 is no preset and keeps the date", jan31, 18, kept},
    };
    // Differs from every creation date in the table, so the row for Today can pass only if the
    // program's date is used.
    ProgramState::current().TodayDate = d(2008, 3, 15);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cGoal g;
        // Must come before the fields are set, because SetDefaults gives ADate a value of its own
        // and would overwrite the marker date.
        g.SetDefaults();
        g.CreateDate = c.created;
        g.ADate = kept;
        g.ADatePreset = c.preset;
        g.SetADateFromPreset();
        EXPECT_EQ(Days::ToDate(g.ADate), Days::ToDate(c.expected));
    }
}

// Every column's own round trip is the row maps' test; here the goal's own
// rules on top of it.
TEST_F(GoalRecord, AddAndUpdateTrimDateAndAppendAsAGoalDoes)
{
    cGoal g;
    g.SetDefaults();
    EXPECT_EQ(g.GoalSupport, 2);
    EXPECT_EQ(g.Notice, 14);
    EXPECT_EQ(g.PriorityId, 5);
    EXPECT_EQ(g.Status, ItemStatus::Active);
    EXPECT_TRUE(g.ExpandInGoalTree && g.ShowInReports && g.ShowInCalendar);
    EXPECT_EQ(g.ADate, ProgramState::current().TodayDate);

    g.FileName = file;
    g.Goal = QStringLiteral("  Run a marathon  ");
    g.Title = QStringLiteral("  Marathon  ");
    // A signed 16-bit column ends at 32767, so this value comes back whole only from a wider one.
    g.ParentId = 40000;  // wider than a 16-bit column
    g.IsArchived = true;
    g.Reasons = QStringLiteral(" health ");
    g.Benefits = QStringLiteral(" energy ");
    g.Notes = QStringLiteral(" shoes ");
    g.CreateDate = d(2007, 5, 5);   // the row takes today instead
    g.ArchiveDate = d(2007, 6, 6);
    g.AddToDatabase();
    ASSERT_GT(g.Id, 0);
    // After an add, object and row differ: the object says 5 May 2007 and the row says today. Code
    // that needs the stored dates has to load the goal again.
    EXPECT_EQ(g.CreateDate, d(2007, 5, 5)) << "the object keeps its own days";

    cGoal back = Loaded(g.Id);
    EXPECT_EQ(back.Id, g.Id);
    EXPECT_EQ(back.Goal, QStringLiteral("Run a marathon"));
    EXPECT_EQ(back.Title, QStringLiteral("Marathon"));
    EXPECT_EQ(back.CreateDate, ProgramState::current().TodayDate);
    EXPECT_EQ(back.ArchiveDate, ProgramState::current().TodayDate);
    EXPECT_EQ(back.ParentId, 40000);
    EXPECT_EQ(back.Reasons, QStringLiteral("health"));
    EXPECT_EQ(back.Benefits, QStringLiteral("energy"));
    EXPECT_EQ(back.Notes, QStringLiteral("shoes"));
    // True is stored as -1, not 1, so a query that compares this column with 1 would find no
    // archived goals.
    EXPECT_EQ(Column(QStringLiteral("Goals"), g.Id, QStringLiteral("IsArchived")).toInt(), -1);

    // Update keeps the title's blanks, trims the memos, never rewrites CreateDate.
    back.Title = QStringLiteral(" Half marathon ");
    back.Notes = QStringLiteral("  new shoes ");
    back.CreateDate = d(2001, 1, 1);
    back.ArchiveDate = d(2008, 2, 2);
    back.IsArchived = false;
    back.Update();
    cGoal again = Loaded(g.Id);
    EXPECT_EQ(again.Title, QStringLiteral(" Half marathon "));
    EXPECT_EQ(again.Notes, QStringLiteral("new shoes"));
    EXPECT_EQ(again.CreateDate, ProgramState::current().TodayDate);
    // Update stores the object's ArchiveDate as it is, unlike the add, which put today's date
    // there.
    EXPECT_EQ(again.ArchiveDate, d(2008, 2, 2));
    EXPECT_FALSE(again.IsArchived);

    // Adding a loaded goal appends a second row and leaves the first.
    again.AddToDatabase();
    // The object moves on to the new row's Id, so a later Update through it would change the copy
    // and not the first goal.
    EXPECT_NE(again.Id, g.Id);
    EXPECT_EQ(Count(QStringLiteral("Goals")), 2);
    EXPECT_EQ(feedback.beeps, 0);
    EXPECT_EQ(messages.count(), 0);
}

// A Null leaves most fields as they were before Load, so an object reused for a second goal would
// carry over values from the first. That is why SetDefaults belongs before Load.
TEST_F(GoalRecord, NullColumnsKeepTheFieldExceptFiveWithValuesOfTheirOwn)
{
    int id = 0;
    {
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("INSERT INTO Goals (Goal) VALUES (NULL)"));
        id = db.scalar(QStringLiteral("SELECT MAX(Id) FROM Goals")).toInt();
    }
    cGoal g;
    g.SetDefaults();
    g.FileName = file;
    g.Id = id;
    g.Title = QStringLiteral("kept");
    g.Status = ItemStatus::NotCompleted;
    g.ADate = d(2010, 1, 1);
    g.ImportId = QStringLiteral("x");
    // Neither the default 5 nor the 0 expected from a Null, so the check below can tell a field
    // that was reset from one that was left alone. The other preset values work the same way.
    g.PriorityId = 7;
    g.ItemColor = 99;
    g.ShowInReports = false;
    g.ShowInCalendar = false;
    g.Load();

    EXPECT_EQ(g.Id, id);
    EXPECT_EQ(g.Title, QStringLiteral("kept"));
    EXPECT_EQ(g.Status, ItemStatus::NotCompleted);
    EXPECT_EQ(g.ADate, d(2010, 1, 1));
    // Not set by this test: 2 and 14 are SetDefaults' values, which came through the load
    // untouched.
    EXPECT_EQ(g.GoalSupport, 2);
    EXPECT_EQ(g.Notice, 14);
    EXPECT_EQ(g.ImportId, QStringLiteral("0"));
    EXPECT_EQ(g.PriorityId, 0);
    EXPECT_EQ(g.ItemColor, 0);
    EXPECT_TRUE(g.ShowInReports);
    EXPECT_TRUE(g.ShowInCalendar);
    EXPECT_EQ(feedback.beeps, 0);
}

TEST_F(GoalRecord, AMissingRowBeepsOnceAndIsNeverWrittenBack)
{
    // A bystander row. It shows at the end that writing through the lost goal did not land on
    // another goal.
    const int kept = AddGoal(0, d(2008, 6, 1));
    cGoal g;
    g.SetDefaults();
    g.FileName = file;
    g.Id = 999;
    g.Load();
    EXPECT_EQ(g.Id, -1);
    EXPECT_EQ(feedback.beeps, 1);
    EXPECT_EQ(g.Title, QString());
    EXPECT_EQ(g.ADate, ProgramState::current().TodayDate);
    EXPECT_EQ(messages.count(), 0) << "a missing row is no failure";

    g.Title = QStringLiteral("ghost");
    g.Update();
    // The -1 left by Load blocks the add as well as the update. A goal that was never stored has
    // Id 0 and can be added, so the two values must not be confused.
    g.AddToDatabase();
    EXPECT_EQ(g.Id, -1);
    EXPECT_EQ(Count(QStringLiteral("Goals")), 1);
    EXPECT_EQ(Loaded(kept).Title, QStringLiteral("Goal under 0"));
}

TEST_F(GoalRecord, UpdateOfADeletedRowBeepsAndWritesNothing)
{
    cGoal g = Loaded(AddGoal(0, d(2008, 6, 1)));
    {
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("DELETE FROM Goals WHERE Id = ?"), {g.Id});
    }
    const int id = g.Id;
    g.Update();
    // The Id stays as it was, whereas a Load of a missing row sets it to -1. Here the beep is what
    // tells that nothing was stored.
    EXPECT_EQ(g.Id, id);
    EXPECT_EQ(feedback.beeps, 1);
    EXPECT_EQ(Count(QStringLiteral("Goals")), 0);
}

TEST_F(GoalRecord, FailuresAreReportedUnderTheirLabelsAndStoreNothing)
{
    cGoal g;
    g.SetDefaults();
    g.FileName = file;
    g.Title = QString(61, QLatin1Char('x'));
    g.AddToDatabase();
    // A refused add leaves Id at 0, so the same object can be corrected and added again, as
    // happens below: 61 characters fail and 60 are stored.
    EXPECT_EQ(g.Id, 0);
    EXPECT_EQ(Count(QStringLiteral("Goals")), 0);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("cGoal - AddToDatabase")));

    g.Title = QString(60, QLatin1Char('x'));
    g.AddToDatabase();
    ASSERT_GT(g.Id, 0);
    g.Link = QString(256, QLatin1Char('l'));
    g.Update();
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("cGoal - Update")));
    EXPECT_EQ(Loaded(g.Id).Link, QString()) << "the edit begun is dropped";

    // A load that fails is never taken for a good one.
    cGoal lost;
    lost.SetDefaults();
    lost.FileName = tmp.file(QStringLiteral("gone.vtr"));
    lost.Id = g.Id;
    lost.Load();
    // The same -1 as for a missing row, but a file that cannot be read also shows a box, where a
    // missing row only beeps.
    EXPECT_EQ(lost.Id, -1);
    // A failure of the file, told in plain words that name it.
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("gone.vtr"))) << messages.last().prompt.toStdString();
}

// An editor that acts as the goal editor's buttons do.
class ScriptedGoalEditor : public GoalEditorPort {
public:
    // Installing hands back the port that was there before, and the destructor restores it.
    // Editors must therefore be destroyed in the reverse order of their creation, as local
    // variables are.
    ScriptedGoalEditor() : m_previous(install(this)) {}
    ~ScriptedGoalEditor() override { install(m_previous); }
    void Show(cGoal& goal, EditorMode mode) override
    {
        modes.push_back(mode);
        // Calling an empty std::function throws, so an editor without an action only records the
        // mode.
        if (action)
            action(goal, mode);
    }
    std::function<void(cGoal&, EditorMode)> action;
    // Gains one entry for each Show, so its size tells how often the editor was opened.
    std::vector<EditorMode> modes;

private:
    // Kept only to be put back; this class does not own it.
    GoalEditorPort* m_previous;
};

TEST_F(GoalRecord, AddAndEditAnswerWhatTheEditorLeaves)
{
    auto confirm = [](cGoal& g, EditorMode mode) {
        g.Title = QStringLiteral("Learn Spanish");
        mode == EditorMode::Add ? g.AddToDatabase() : g.Update();
        // Without this the third case, which starts with the flag set, would still count as
        // cancelled: Add answers by the flag as the editor leaves it.
        g.WasCancelled = false;
    };
    // The editor sets WasCancelled as it opens, so its close box answers
    // as Cancel does.
    auto cancel = [](cGoal& g, EditorMode) { g.WasCancelled = true; };
    struct Case {
        const char* name;
        std::function<void(cGoal&, EditorMode)> action;
        bool wasCancelledBefore;
        bool expected;
        int rowsAfter;
    };
    const Case cases[] = {
        {"confirmed stores the goal", confirm, false, true, 1},
        {"cancelled stores nothing", cancel, false, false, 0},
        {"confirmed after an earlier cancellation", confirm, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            db::Database db = db::Database::open(file);
            // Each case starts with an empty table, so rowsAfter counts only its own work. One row
            // after a confirmed add, not two, shows that Add leaves the storing to the editor.
            db.execute(QStringLiteral("DELETE FROM Goals"));
        }
        ScriptedGoalEditor editor;
        editor.action = c.action;
        cGoal g;
        g.SetDefaults();
        g.FileName = file;
        g.WasCancelled = c.wasCancelledBefore;
        EXPECT_EQ(g.Add(), c.expected);
        EXPECT_EQ(Count(QStringLiteral("Goals")), c.rowsAfter);
        ASSERT_EQ(editor.modes.size(), 1u);
        EXPECT_EQ(editor.modes[0], EditorMode::Add);
    }

    ScriptedGoalEditor editor;
    editor.action = confirm;
    cGoal g = Loaded(AddGoal(0, d(2008, 6, 1)));
    EXPECT_TRUE(g.Edit());
    EXPECT_EQ(editor.modes.at(0), EditorMode::Edit);
    EXPECT_EQ(Loaded(g.Id).Title, QStringLiteral("Learn Spanish"));
}


} // namespace
