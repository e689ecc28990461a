// A cut or copy of a goal's branch and of a recurring appointment pasted
// into another file, killed (SIGKILL) at each of its file-changing calls in
// turn: the target holds no copy or the whole copy, and the source loses
// nothing (a cut's source goes only once its copy is kept). The same paste
// with the disk failing from each call on ends in a message, never in the
// program's end.

#include "GoalBranchFixture.h"

#include "platform/db/Query.h"
#include "testsupport/KillPoint.h"
#include "testsupport/TableRows.h"

#include <QRegularExpression>

namespace {

const QString kChild = QStringLiteral(VANTREL_PASTE_CHILD);
constexpr int kBudget = 40;
// The tables a paste writes.
constexpr const char* kItemTables[] = {"Goals",       "Events",    "Enhancements", "Recurrences",
                                       "Occurrences", "Resources", "Challenges",   "Requirements"};

// Every test pastes from a copy of the branch's routine into a copy of
// that routine with none of its items, both made anew before each run.
class PasteKill : public goalbranch::GoalBranch {
protected:
    void SetUp() override
    {
        GoalBranch::SetUp();
        source = tmp.file(QStringLiteral("Source.vtr"));
        target = tmp.file(QStringLiteral("Target.vtr"));
        emptyTarget = tmp.file(QStringLiteral("Empty.vtr"));
        ASSERT_TRUE(QFile::copy(file, emptyTarget));
        db::Database db = db::Database::open(emptyTarget);
        for (const char* table : kItemTables)
            db.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }

    // The source and the target as they were before any paste, with no
    // journal a killed run left beside them.
    void layOutFiles()
    {
        KillPoint::LayOutCopy(file, source);
        KillPoint::LayOutCopy(emptyTarget, target);
    }

    // Every row of the tables a paste writes, in Id order.
    static QString Digest(const QString& path) { return TableRows(path, kItemTables).join(QLatin1Char('\n')); }

    // The digests of the source and the target before the paste and after
    // it ran to its end.
    struct Ends {
        QString sourceBefore;
        QString targetBefore;
        QString sourceAfter;
        QString targetAfter;
    };

    // What a paste stopped part way left: the target holds no copy or the
    // whole copy, and with no copy the source has lost nothing. True where
    // the target holds no copy.
    bool noneOrWhole(const Ends& ends) const
    {
        const QString targetNow = Digest(target);
        const QString sourceNow = Digest(source);
        EXPECT_TRUE(targetNow == ends.targetBefore || targetNow == ends.targetAfter);
        if (targetNow == ends.targetBefore) {
            EXPECT_EQ(sourceNow, ends.sourceBefore) << "nothing copied, nothing removed";
            return true;
        }
        EXPECT_TRUE(sourceNow == ends.sourceBefore || sourceNow == ends.sourceAfter);
        return false;
    }

    QString source;
    QString target;
    // The routine with none of its items: where the paste goes.
    QString emptyTarget;
};

TEST_F(PasteKill, TheTargetHoldsNoCopyOrTheWholeCopy)
{
    struct Case {
        const char* name;
        short type;
        int id;
        const char* action;
    };
    const Case cases[] = {
        {"a goal's branch copied", ItemTypeCode::Goal, G, "copy"},
        {"a goal's branch cut", ItemTypeCode::Goal, G, "cut"},
        {"a recurring appointment copied", ItemTypeCode::Appointment, E1, "copy"},
        {"a recurring appointment cut", ItemTypeCode::Appointment, E1, "cut"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        layOutFiles();
        Ends ends{Digest(source), Digest(target), {}, {}};
        KillPoint::Runner child(kChild, {source, target, QString::number(c.type), QString::number(c.id),
                                         QString::fromLatin1(c.action)});
        const std::vector<KillPoint::Call> calls = child.CountCalls();
        ASSERT_FALSE(calls.empty());
        ends.sourceAfter = Digest(source);
        ends.targetAfter = Digest(target);
        ASSERT_NE(ends.targetAfter, ends.targetBefore);
        ASSERT_EQ(ends.sourceAfter == ends.sourceBefore, QLatin1String(c.action) == QLatin1String("copy"));

        int none = 0;
        int whole = 0;
        KillPoint::KillAtEachPoint(child, calls, kBudget, [&] { layOutFiles(); },
                                   [&] { ++(noneOrWhole(ends) ? none : whole); });
        EXPECT_GT(none, 0);
        EXPECT_GT(whole, 0);
    }
}

TEST_F(PasteKill, AFailingDiskFromEachCallEndsInOneMessageAndThePasteIsWholeOrNone)
{
    layOutFiles();
    Ends ends{Digest(source), Digest(target), {}, {}};
    KillPoint::Runner child(kChild, {source, target, QString::number(ItemTypeCode::Goal), QString::number(G),
                                     QStringLiteral("cut")});
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    ends.sourceAfter = Digest(source);
    ends.targetAfter = Digest(target);
    ASSERT_NE(ends.targetAfter, ends.targetBefore);

    // The boxes of a paste that meets no failure (the parent rules' own
    // messages about the branch's items): a failure adds one of its own.
    const auto boxesOf = [](const QString& output) {
        QStringList boxes = output.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^box\t")));
        return boxes;
    };
    layOutFiles();
    const QStringList usual = boxesOf(child.RunSyncsFailingFrom(int(calls.size()) + 1).output);

    using Run = KillPoint::Outcome (KillPoint::Runner::*)(int);
    const std::pair<const char*, Run> modes[] = {{"syncs failing", &KillPoint::Runner::RunSyncsFailingFrom},
                                                 {"disk gone", &KillPoint::Runner::RunDiskGoneFrom}};
    for (const auto& [mode, run] : modes) {
        for (const int n : KillPoint::PointsToStopAt(calls, kBudget)) {
            const KillPoint::Call& call = calls[size_t(n - 1)];
            SCOPED_TRACE(QStringLiteral("%1 from call %2 (%3 %4)")
                             .arg(QLatin1String(mode))
                             .arg(n)
                             .arg(call.kind, call.path)
                             .toStdString());
            layOutFiles();
            const KillPoint::Outcome outcome = (child.*run)(n);
            ASSERT_FALSE(outcome.killed) << "the program ended";
            ASSERT_EQ(outcome.exitCode, 0) << outcome.output.toStdString();
            ASSERT_TRUE(outcome.output.endsWith(QStringLiteral("done\n"))) << outcome.output.toStdString();
            QStringList boxes = boxesOf(outcome.output);
            for (const QString& box : usual)
                boxes.removeOne(box);
            if (noneOrWhole(ends))
                EXPECT_EQ(boxes.size(), 1) << "told once\n" << outcome.output.toStdString();
            else
                EXPECT_LE(boxes.size(), 1) << outcome.output.toStdString();
        }
    }
}

TEST_F(PasteKill, WithTheDiskGoneFromEachSyncTheSamePasteAgainLeavesEveryRowOnce)
{
    // The titles the child's boxes carry, from the strings table.
    const QString perhaps = QStringLiteral("Perhaps Not Saved");
    const QString notMoved = QStringLiteral("Copied, Not Moved");
    struct Case {
        const char* name;
        bool within;  // pasted into the file it came from
        const char* action;
    };
    const Case cases[] = {
        {"a goal's branch copied within its file", true, "copy"},
        {"a goal's branch copied into another file", false, "copy"},
        {"a goal's branch cut into another file", false, "cut"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString into = c.within ? source : target;
        KillPoint::Runner child(kChild, {source, into, QString::number(ItemTypeCode::Goal), QString::number(G),
                                         QString::fromLatin1(c.action), QStringLiteral("again")});
        layOutFiles();
        const QString sourceBefore = Digest(source);
        const std::vector<KillPoint::Call> calls = child.CountCalls();
        ASSERT_FALSE(calls.empty());
        const QString sourceAfter = Digest(source);
        const QString targetAfter = Digest(target);
        const bool cut = QLatin1String(c.action) == QLatin1String("cut");
        int toldPerhaps = 0;
        KillPoint::DiskGoneFromEachSync(child, calls, [&] { layOutFiles(); }, [&](const KillPoint::Outcome& outcome) {
            ASSERT_EQ(outcome.exitCode, 0) << outcome.output.toStdString();
            EXPECT_FALSE(outcome.output.contains(QStringLiteral("Error Trapping"))) << outcome.output.toStdString();
            toldPerhaps += outcome.output.contains(QStringLiteral("box\t") + perhaps) ? 1 : 0;
            // The copy is in the file it was pasted into exactly once.
            EXPECT_EQ(Digest(target), targetAfter) << outcome.output.toStdString();
            const QString sourceNow = Digest(source);
            if (!cut || sourceNow == sourceAfter) {
                EXPECT_EQ(sourceNow, sourceAfter) << outcome.output.toStdString();
                return;
            }
            // A cut whose source could not be changed after its copy was
            // kept: the item is still there, once, and the user was told.
            EXPECT_EQ(sourceNow, sourceBefore);
            EXPECT_TRUE(outcome.output.contains(QStringLiteral("box\t") + notMoved)
                        || outcome.output.contains(QStringLiteral("box\t") + perhaps))
                << outcome.output.toStdString();
        });
        EXPECT_GT(toldPerhaps, 0) << "the disk went where nothing could tell whether the file kept it";
    }
}

} // namespace
