// Moving a goal under another parent of its file, and removing a goal with
// its whole branch: after a question, without one, and when the removal
// fails part way.

#include "GoalBranchFixture.h"

#include "platform/db/Query.h"
#include "routine/GoalBranch.h"
#include "testsupport/TriggersRun.h"

using goalbranch::d;

namespace {

// Tests moving a goal to another parent and deleting it with everything below it. Each test works
// on the fixture's ready-made tree, in which G is the goal acted upon and other items lie outside
// its branch. After each operation the helpers read the file afresh and compare the names of the
// surviving items with a fixed list, so both a leftover and a wrongly removed item show up. The
// fixture's base is itself called GoalBranch, so the tests must write ::GoalBranch to reach the
// class under test.
class GoalRemoval : public goalbranch::GoalBranch {
protected:
    // Table and condition are pasted into the SQL text, and only the values are bound, so changing
    // data belongs in values.
    int CountWhere(const QString& table, const QString& where, const QVariantList& values = {})
    {
        db::Database db = db::Database::open(file);
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), values).toInt();
    }
    // The names of the fixture's items whose rows are still there.
    std::string Remaining()
    {
        // Names come out in the order of Items(), and the tests compare the whole string, so the
        // lists below must keep that order.
        QStringList out;
        for (const auto& [name, where] : Items())
            if (Stored(where.first, where.second, QStringLiteral("Id")).isValid())
                out << QLatin1String(name);
        return out.join(QLatin1Char(' ')).toStdString();
    }
    void Date(const char* table, int id, DayNumber date)
    {
        // The preset is set to 17, the custom one that keeps the date, along with the date itself.
        Exec(QStringLiteral("UPDATE %1 SET ADate = ?, ADatePreset = 17 WHERE Id = ?").arg(QLatin1String(table)),
             {date, id});
    }
    // The condition is applied to three tables in turn, so it may name only columns that all of
    // them have, such as GoalId.
    int RORs(const QString& where = QStringLiteral("1 = 1"))
    {
        return CountWhere(QStringLiteral("Resources"), where) + CountWhere(QStringLiteral("Challenges"), where)
               + CountWhere(QStringLiteral("Requirements"), where);
    }
};

// The first thirteen names, G to C1c, are G and its branch; the rest must survive its removal.
const char kAll[] = "G QG QGc T QT TT TTa Tn C1 Q1 E1 GG C1c O S QS QO Creed Stim RQ";
const char kBeside[] = "O S QS QO Creed Stim RQ";

TEST_F(GoalRemoval, MoveToAnswersAsTheParentRulesDecide)
{
    const DayNumber june = d(2008, 6, 30), march = d(2008, 3, 1), sept = d(2008, 9, 1);
    struct Case {
        const char* name;
        bool datedBranch;   // G dated June, C1 below it dated September, S dated March
        const char* key;    // "S" stands for S's key, "C1" for C1's
        std::initializer_list<MsgAnswer> answers;
        bool moved;
        const char* parent; // G's ParentId afterwards
        DayNumber g, c1, s;
    };
    // In the dated rows G is June, C1 September and S March. At the root, Yes cuts C1 back to June
    // and No moves G out to September. Under S, Yes extends S to June and leaves C1 in September,
    // while No pulls both G and C1 in to March. MoveTo stores these dates, unlike the parent check
    // alone, which changes only the object.
    const Case cases[] = {
        {"undated, to the root: an objective without a question", false, "z0", {}, true, "0", 0, 0, 0},
        {"undated, under S", false, "S", {}, true, "S", 0, 0, 0},
        {"onto the current parent: checked and written", false, "O", {}, true, "O", 0, 0, 0},
        {"into its own branch: refused", false, "C1", {}, false, "O", 0, 0, 0},
        {"to the root, the branch later: Yes shortens the branch (2)", true, "z0", {MsgAnswer::Yes}, true, "0",
         june, june, march},
        {"to the root, the branch later: No moves the goal out (3)", true, "z0", {MsgAnswer::No}, true, "0", sept,
         sept, march},
        {"to the root, Cancel: refused (0)", true, "z0", {MsgAnswer::Cancel}, false, "O", june, sept, march},
        {"under an earlier S: Yes extends S (3)", true, "S", {MsgAnswer::Yes}, true, "S", june, sept, june},
        {"under an earlier S: No pulls the goal and branch in (2)", true, "S", {MsgAnswer::No}, true, "S", march,
         march, march},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tree is set up again for each row, since the row before may have moved G and
        // rewritten dates.
        Fresh();
        if (c.datedBranch) {
            Date("Goals", G, june);
            Date("Goals", C1, sept);
            Date("Goals", S, march);
        }
        const auto idOf = [&](const char* name) {
            const QString n = QLatin1String(name);
            // Any other name gives 0, which is what an expected parent of "0", the root, relies
            // on.
            return n == QLatin1String("S") ? S : n == QLatin1String("O") ? O : n == QLatin1String("C1") ? C1 : 0;
        };
        const QString key = QLatin1String(c.key) == QLatin1String("z0") ? QStringLiteral("z0")
                                                                        : QStringLiteral("G%1").arg(idOf(c.key));
        messages.script(c.answers);
        cGoal g = Loaded(G);
        EXPECT_EQ(::GoalBranch(g).MoveTo(key), c.moved);
        EXPECT_EQ(Stored(QStringLiteral("Goals"), G, QStringLiteral("ParentId")).toInt(), idOf(c.parent));
        if (c.datedBranch) {
            EXPECT_EQ(GoalDate(G), c.g);
            EXPECT_EQ(GoalDate(C1), c.c1);
            EXPECT_EQ(GoalDate(S), c.s);
        }
        EXPECT_EQ(Remaining(), kAll);
    }
}

TEST_F(GoalRemoval, DeleteAsksNamingTheGoalAndRemovesTheBranchOnlyOnYes)
{
    messages.script({MsgAnswer::No});
    cGoal g = Loaded(G);
    EXPECT_FALSE(::GoalBranch(g).Delete());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().question);
    EXPECT_EQ(messages.last().icon, MsgIcon::Question);
    EXPECT_EQ(messages.last().title, QStringLiteral("Confirm Delete"));
    EXPECT_TRUE(messages.last().prompt.endsWith(
        QLatin1Char('"') + g.Title
        + QStringLiteral("\"\n\nThis goal and everything that supports it will be deleted. Are you sure?")))
        << messages.last().prompt.toStdString();
    EXPECT_EQ(Remaining(), kAll);

    // Enter takes the default, which removes nothing.
    EXPECT_EQ(messages.last().defaultAnswer, MsgAnswer::No);
    EXPECT_FALSE(::GoalBranch(g).Delete());
    EXPECT_EQ(Remaining(), kAll);

    messages.script({MsgAnswer::Yes});
    EXPECT_TRUE(::GoalBranch(g).Delete());
    EXPECT_EQ(Remaining(), kBeside);
}

TEST_F(GoalRemoval, RemovingTakesTheWholeBranchAndLeavesEverythingElse)
{
    // Taken before the removal: 12 of these rows hang on G's branch, so exactly the remainder has
    // to be left.
    const int rorsOfOthers = RORs() - 12;
    cGoal g = Loaded(G);
    EXPECT_TRUE(::GoalBranch(g).RemoveMe());
    EXPECT_EQ(Remaining(), kBeside);
    EXPECT_EQ(RORs(), rorsOfOthers);
    // The recurrences and every occurrence of the removed events went with them.
    for (int id : {T, E1}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(CountWhere(QStringLiteral("Recurrences"), QStringLiteral("EventId = ?"), {id}), 0);
        EXPECT_EQ(Occurrences(id), 0);
    }
    // RemoveMe asks nothing; the confirmation belongs to Delete.
    EXPECT_EQ(messages.count(), 0);

    // Gone already: a beep, and nothing else is touched.
    EXPECT_FALSE(::GoalBranch(g).RemoveMe());
    EXPECT_EQ(feedback.beeps, 1);
    EXPECT_EQ(Remaining(), kBeside);
}

TEST_F(GoalRemoval, AGoalWhoseRowIsGoneBeepsAndRemovesNothingBelow)
{
    Exec(QStringLiteral("DELETE FROM Goals WHERE Id = ?"), {G});
    cGoal g;
    g.SetDefaults();
    g.FileName = file;
    // Set by hand, because loading a goal whose row is gone would turn its Id into -1 and the
    // removal would no longer be aimed at G.
    g.Id = G;
    EXPECT_FALSE(::GoalBranch(g).RemoveMe());
    EXPECT_EQ(feedback.beeps, 1);
    EXPECT_EQ(Remaining(), "QG QGc T QT TT TTa Tn C1 Q1 E1 GG C1c O S QS QO Creed Stim RQ");
}

TEST_F(GoalRemoval, ARemovalFailingPartWayKeepsTheGoalWithWhatIsStillUnderIt)
{
    TriggersRun triggersRun; // the failure is staged by a trigger
    // ABORT makes the delete of C1's row fail and undoes that statement only. The id is written
    // into the text because SQLite allows no bound parameters in a trigger.
    Exec(QStringLiteral("CREATE TRIGGER KeepC1 BEFORE DELETE ON Goals WHEN OLD.Id = %1 "
                        "BEGIN SELECT RAISE(ABORT, 'C1 stays'); END")
             .arg(C1));
    cGoal g = Loaded(G);
    EXPECT_FALSE(::GoalBranch(g).RemoveMe());
    // One report, although the failure arose a level below G.
    EXPECT_EQ(Reports("cGoal - RemoveMe"), 1);
    // C1's own branch went before its row refused; C1c, beside it, went too.
    EXPECT_EQ(Remaining(), "G C1 O S QS QO Creed Stim RQ");
    // C1 keeps its link to G, so a second attempt can still find it from there.
    EXPECT_EQ(Stored(QStringLiteral("Goals"), C1, QStringLiteral("ParentId")).toInt(), G);
    // Removal is not all or nothing: the rows hanging on G and C1 themselves are already gone
    // although both goals remain.
    EXPECT_EQ(RORs(QStringLiteral("GoalId = %1 OR GoalId = %2").arg(G).arg(C1)), 0);

    // Once the refusal is lifted, the rest goes.
    Exec(QStringLiteral("DROP TRIGGER KeepC1"));
    // The same object serves for the retry, as the failed attempt left it pointing at G.
    EXPECT_TRUE(::GoalBranch(g).RemoveMe());
    EXPECT_EQ(Remaining(), kBeside);
}

} // namespace
