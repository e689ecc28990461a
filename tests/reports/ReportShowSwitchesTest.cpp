// The report switches that show completed, not-completed and archived items,
// over one objective whose goals, tasks and questions take every state: the
// support walk lists exactly the items the switches let through, at every
// level, while the rows that count items (the performance report's
// statistics, an objective's actual support) count the same whatever the
// switches say.

#include "GoalReportFixture.h"

#include <array>

namespace goalreports {
namespace {

struct ItemState {
    const char* Suffix;
    short Status;
    bool Archived;
};

// Archived items are completed or not completed; the states are ordered so
// their names sort as they are made.
constexpr std::array<ItemState, 5> kStates{{
    {"1 active", ItemStatus::Active, false},
    {"2 completed", ItemStatus::Completed, false},
    {"3 not completed", ItemStatus::NotCompleted, false},
    {"4 completed archived", ItemStatus::Completed, true},
    {"5 not completed archived", ItemStatus::NotCompleted, true},
}};

struct Switches {
    bool Completed, NotCompleted, Archived;
};

// Whether the support walk lists an item: active ones always, the others
// when a switch of their status or of their archive mark is on.
bool Listed(const ItemState& s, const Switches& on)
{
    return s.Status == ItemStatus::Active || (s.Status == ItemStatus::Completed && on.Completed) ||
           (s.Status == ItemStatus::NotCompleted && on.NotCompleted) || (s.Archived && on.Archived);
}

class ShowSwitches : public GoalReports {
protected:
    // The objective asks for more support than its active items give; each
    // goal, task and question below it is due before today in one state.
    void SetUp() override
    {
        GoalReports::SetUp();
        objective = Goal(QStringLiteral("O"), 0, [](cGoal& g) {
            g.GoalSupport = 3;
            g.EventSupport = 3;
        });
        const DayNumber past = kToday - 10;
        for (const ItemState& s : kStates) {
            const auto state = [&](auto& item) {
                item.Status = s.Status;
                item.IsArchived = s.Archived;
            };
            const int goal = Goal(QStringLiteral("g") + QLatin1String(s.Suffix), objective, [&](cGoal& g) {
                state(g);
                g.ADatePreset = DatePreset::Custom;
                g.ADate = past;
            });
            // A question under each goal, listed only with its goal.
            Question(QStringLiteral("q under g") + QLatin1String(s.Suffix), goal, ItemTypeCode::Goal);
            Task(QStringLiteral("t") + QLatin1String(s.Suffix), objective, ItemTypeCode::Goal, [&](cEvent& e) {
                state(e);
                e.ADatePreset = DatePreset::Custom;
                e.ADate = past;
            });
            Question(QStringLiteral("q") + QLatin1String(s.Suffix), objective, ItemTypeCode::Goal, state);
        }
    }

    // The support report's items, one name each, after its title.
    QStringList SupportListed()
    {
        composer.ClearReport();
        bodies.AddObjectiveSupport(true);
        QStringList names;
        for (const QString& line : Sections().mid(1))
            names << line.section(QLatin1Char(':'), 1);
        return names;
    }

    // The texts of every row of two or four blocks: the statistics rows and
    // the support comparisons.
    QStringList CountRows() const
    {
        QStringList rows;
        for (const ReportRow& row : document.Rows()) {
            if (row.Blocks.size() != 2 && row.Blocks.size() != 4)
                continue;
            QStringList texts;
            for (const ReportBlock& block : row.Blocks)
                texts << block.Text;
            rows << texts.join(QLatin1Char(' '));
        }
        return rows;
    }

    QStringList Counts()
    {
        composer.ClearReport();
        bodies.AddPerformanceReport();
        bodies.AddInsufficientSupport();
        return CountRows();
    }

    int objective = 0;
};

TEST_F(ShowSwitches, TheSupportWalkListsWhatTheSwitchesLetThroughAndNoCountChanges)
{
    // Counted once: archived items never come due, and only active items
    // are steps or support, archived or not.
    const QStringList expectedCounts{
        "Total Active Steps: 2",
        "Total Active Steps Sufficiently Supported: 1",
        "Total Steps Come Due: 3",
        "Total Steps Completed: 1",
        "Total Chores and Meetings Come Due: 3",
        "Total Chores and Meetings Completed: 1",
    };
    for (int bits = 0; bits < 8; ++bits) {
        const Switches on{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
        SCOPED_TRACE(testing::Message() << "completed " << on.Completed << ", not completed " << on.NotCompleted
                                        << ", archived " << on.Archived);
        policy.prefs.ShowCompletedItemsInReports = on.Completed;
        policy.prefs.ShowNotCompletedItemsInReports = on.NotCompleted;
        policy.prefs.ShowArchivedItemsInReports = on.Archived;

        // Goals with their questions, then tasks, then the objective's own
        // questions.
        QStringList expected{QStringLiteral("O@0")};
        for (const ItemState& s : kStates) {
            if (Listed(s, on))
                expected << QStringLiteral("g%1@1").arg(QLatin1String(s.Suffix))
                         << QStringLiteral("q under g%1@2").arg(QLatin1String(s.Suffix));
        }
        for (const char* kind : {"t", "q"}) {
            for (const ItemState& s : kStates) {
                if (Listed(s, on))
                    expected << QStringLiteral("%1%2@1").arg(QLatin1String(kind), QLatin1String(s.Suffix));
            }
        }
        EXPECT_EQ(Lines(SupportListed()), Lines(expected));

        const QStringList counts = Counts();
        for (const QString& line : expectedCounts)
            EXPECT_TRUE(counts.contains(line)) << line.toStdString() << "\n" << Lines(counts);
        // The objective's comparison: three asked, one active goal and one
        // active task given.
        const QStringList support = counts.filter(QStringLiteral("Actual Support"));
        ASSERT_EQ(support.size(), 2) << Lines(counts);
        for (const QString& row : support)
            EXPECT_TRUE(row.endsWith(QLatin1String(": 3 Actual Support: 1"))) << row.toStdString();
    }
}

} // namespace
} // namespace goalreports
