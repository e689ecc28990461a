// Copying a goal's resources, challenges and requirements to another goal,
// in the same file and into another one.

#include "GoalBranchFixture.h"

#include "platform/db/Query.h"

using goalbranch::kQuoted;

namespace {

class GoalCopy : public goalbranch::GoalBranch {
protected:
    // "table:text" of every row of the goal in file, in table and Id order.
    QStringList RORsOf(const QString& inFile, int goalId)
    {
        QStringList out;
        db::Database db = db::Database::open(inFile);
        for (const char* table : {"Resources", "Challenges", "Requirements"}) {
            db::Query q(db, QStringLiteral("SELECT Contents FROM %1 WHERE GoalId = ? ORDER BY Id").arg(QLatin1String(table)),
                        {goalId});
            while (q.next())
                out << QLatin1String(table) + QLatin1Char(':') + q.text(0);
        }
        return out;
    }
};

TEST_F(GoalCopy, RORsArriveUnchangedInTheirOrderAndWithinOneFileOnce)
{
    const QStringList expected = RORsOf(file, G);
    ASSERT_EQ(expected.size(), 6);
    ASSERT_TRUE(expected.first().contains(kQuoted));

    // Into another file.
    const QString other = tmp.file(QStringLiteral("Other.vtr"));
    ASSERT_TRUE(QFile::copy(file, other));
    cGoal g = Loaded(G);
    g.CopyRORsTo(S, other);
    EXPECT_EQ(RORsOf(other, S), expected);
    EXPECT_TRUE(RORsOf(file, S).isEmpty()) << "the source file is not written";

    // Onto the goal itself: every row is read before any is added.
    g.CopyRORsTo(G, file);
    QStringList twice;
    for (const char* table : {"Resources", "Challenges", "Requirements"})
        for (const QString& row : expected)
            if (row.startsWith(QLatin1String(table)))
                twice << row << row;
    twice.sort();
    QStringList got = RORsOf(file, G);
    got.sort();
    EXPECT_EQ(got, twice);
    EXPECT_EQ(messages.count(), 0);
}

} // namespace
