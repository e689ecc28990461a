// The journal's and the scratch pad's user actions (an entry stored new and
// edited, a topic added, renamed and deleted, a page added), run in a child
// process that is killed at each of their file-changing calls in turn, and
// then run with the disk full from each call on. A kill leaves every table
// of the routine as it was before the action or as the whole action leaves
// it; a full disk gives one plain message saying what was not saved, and
// the action never answers stored for what the file does not hold; once the
// space is back, the same action from the same window stores it. A sync
// failing from each call on is told as the file holds the action, and the
// next try leaves it once. With the disk gone from each of a naming
// dialog's syncs, the dialog's next OK, once the disk is back, finds out
// what the file holds and leaves the topic or the page once.

#include "JournalFixture.h"

#include "platform/db/CommitStamp.h"
#include "routine/cRoutine.h"
#include "services/cTranslator.h"
#include "testsupport/KillPoint.h"
#include "testsupport/RoutineKillLoop.h"

namespace {

const QString kChild = QStringLiteral(VANTREL_JOURNAL_ACTION_CHILD);
constexpr int kBudget = 30;

struct Action {
    const char* verb;      // the child's action
    const char* argument;  // "today" for the pinned day
    const char* named;     // what the message names
};
const Action kActions[] = {
    {"entry", "today", "The journal entry for Wed. Mar. 12, 2025"},
    {"edit", "today", "The journal entry for Wed. Mar. 12, 2025"},
    {"topic", "Health", "The journal topic \"Health\""},
    {"rename", "1", "The journal topic \"Fitness\""},
    {"deletetopic", "1", "The removal of the journal topic \"Work\""},
    {"page", "Ideas", "The scratch pad page \"Ideas\""},
};

class JournalActionWhole : public journaltest::JournalRoutine, public ::testing::WithParamInterface<Action> {
protected:
    void SetUp() override
    {
        JournalRoutine::SetUp();
        exec(QStringLiteral("INSERT INTO JournalTopics (Topic, ParentId, ParentType) VALUES ('Work', 0, 10)"));
        const QString insert = QStringLiteral(
            "INSERT INTO Journal (EntryDate, FContents, Contents, JournalTopicId) VALUES (?, '', ?, ?)");
        exec(insert, {kToday - 1, QStringLiteral("yesterday"), 0});
        exec(insert, {kToday - 2, QStringLiteral("meeting"), 1});
        exec(insert, {kToday, QStringLiteral("standup"), 1});
        // The entry edited must be the only one of its day.
        if (QLatin1String(GetParam().verb) == QLatin1String("edit"))
            exec(QStringLiteral("UPDATE Journal SET JournalTopicId = 0, Contents = 'Ran' WHERE EntryDate = ?"),
                 {kToday});
        model = tmp.file(QStringLiteral("Model.vtr"));
        ASSERT_TRUE(QFile::copy(file, model));
        path = tmp.file(QStringLiteral("Acted.vtr"));
    }
    void TearDown() override { cRoutine::instance().FileName.clear(); }

    QStringList ArgumentsOf(const Action& action) const
    {
        const QString argument = QString::fromLatin1(action.argument);
        return {QString::fromLatin1(action.verb), path,
                argument == QLatin1String("today") ? QString::number(kToday) : argument};
    }

    // Every row of every table of the routine at `path`.
    QStringList Digest()
    {
        QStringList all;
        db::Database d = db::Database::open(path);
        for (const QString& table : d.tableNames()) {
            // Each commit's mark is a value of its own: the stamp by its count.
            const QString columns =
                table == QLatin1String(db::kCommitStampTable) ? QStringLiteral("Commits") : QStringLiteral("*");
            db::Query q(d, QStringLiteral("SELECT %2 FROM %1 ORDER BY 1").arg(db::quoteIdentifier(table), columns));
            while (q.next()) {
                QStringList cells{table};
                for (int c = 0; c < q.columnCount(); ++c)
                    cells << (q.isNull(c) ? QStringLiteral("<null>") : q.value(c).toString());
                all << cells.join(QLatin1Char('|'));
            }
        }
        return all;
    }

    void LayOut()
    {
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-journal"));
        ASSERT_TRUE(QFile::copy(model, path));
    }

    QString model;
    QString path;
};

TEST_P(JournalActionWhole, AKillLeavesEveryTableAsBeforeOrAsAfterTheWholeAction)
{
    KillPoint::ExpectRoutineWholeOrNothing(kChild, ArgumentsOf(GetParam()), model, path, kBudget,
                                           [&] { return Digest(); });
}

TEST_P(JournalActionWhole, AFullDiskGivesOneMessageStoresNothingAndTheActionStoresOnceSpaceIsBack)
{
    const QString title = cTranslator().GetContents(QStringLiteral("UserAction.NotSavedTitle"));
    const Action& action = GetParam();
    LayOut();
    const QStringList before = Digest();
    KillPoint::Runner child(kChild, ArgumentsOf(action));
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    const QStringList after = Digest();
    ASSERT_NE(after, before);

    int refused = 0;
    KillPoint::DiskFullFromEachPoint(child, calls, kBudget, [&] { LayOut(); },
                                     [&](const KillPoint::Outcome& outcome) {
        EXPECT_EQ(outcome.exitCode, 0);
        const QStringList lines = outcome.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        if (lines.first() == QLatin1String("stored")) {
            // The disk filled after the action's last write.
            EXPECT_EQ(Digest(), after);
            EXPECT_EQ(lines.size(), 1) << outcome.output.toStdString();
        } else {
            ++refused;
            ASSERT_EQ(lines.first(), QLatin1String("refused")) << outcome.output.toStdString();
            ASSERT_EQ(lines.size(), 3) << "one message, then the second try: " << outcome.output.toStdString();
            const QStringList message = lines.at(1).split(QLatin1Char('\t'));
            ASSERT_EQ(message.size(), 3) << lines.at(1).toStdString();
            EXPECT_EQ(message.at(0), QLatin1String("message"));
            EXPECT_EQ(message.at(1), title);
            const QString prompt = message.at(2);
            EXPECT_TRUE(prompt.startsWith(QString::fromUtf8(action.named))) << prompt.toStdString();
            EXPECT_TRUE(prompt.contains(path)) << prompt.toStdString();
            EXPECT_TRUE(prompt.contains(QLatin1String("nothing stored in the routine before was lost")))
                << prompt.toStdString();
            // Space came back: the same click stores the action whole.
            EXPECT_EQ(lines.at(2), QLatin1String("again stored"));
            EXPECT_EQ(Digest(), after);
        }
        messages.clear();
        cRoutine& routine = cRoutine::instance();
        routine.OpenThisRoutine(path);
        EXPECT_EQ(routine.FileName, path);
        EXPECT_EQ(messages.count(), 0) << (messages.count() ? messages.last().prompt.toStdString() : std::string());
        routine.FileName.clear();
    });
    EXPECT_GT(refused, 0);
}

TEST_P(JournalActionWhole, AFailingSyncFromEachCallIsToldAsTheFileHoldsItAndTheNextSaveLeavesEveryRowOnce)
{
    // The engine's commit point (the journal's header zeroed) lies before
    // its last sync: a sync failing after it leaves the action stored, and
    // only then may it be told so. Stored or not, the second try (the next
    // save, the user's retry) leaves the action once.
    const QString notSaved = cTranslator().GetContents(QStringLiteral("UserAction.NotSavedTitle"));
    LayOut();
    KillPoint::Runner child(kChild, ArgumentsOf(GetParam()));
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    const QStringList after = Digest();
    int stored = 0;
    int refused = 0;
    KillPoint::SyncsFailingFromEachSync(child, calls, [&] { LayOut(); }, [&](const KillPoint::Outcome& outcome) {
        EXPECT_EQ(outcome.exitCode, 0);
        const QStringList lines = outcome.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        if (lines.first() == QLatin1String("stored")) {
            ++stored;
            EXPECT_EQ(lines.size(), 1) << outcome.output.toStdString();
        } else {
            ++refused;
            ASSERT_EQ(lines.size(), 3) << outcome.output.toStdString();
            EXPECT_EQ(lines.at(0), QLatin1String("refused"));
            EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("message\t") + notSaved)) << lines.at(1).toStdString();
            EXPECT_EQ(lines.at(2), QLatin1String("again stored"));
        }
        EXPECT_EQ(Digest(), after);
    });
    // The syncs before the commit point refuse the action, those after it
    // leave it stored.
    EXPECT_GT(stored, 0);
    EXPECT_GT(refused, 0);
}

INSTANTIATE_TEST_SUITE_P(Actions, JournalActionWhole, ::testing::ValuesIn(kActions),
                         [](const ::testing::TestParamInfo<Action>& info) {
                             return std::string(info.param.verb);
                         });

// The naming dialogs: a topic added and renamed, a page added.
class NamingDialogGone : public JournalActionWhole {};

TEST_P(NamingDialogGone, TheNextOkOnceTheDiskIsBackFindsOutAndLeavesEveryRowOnce)
{
    const QString perhaps = cTranslator().GetContents(QStringLiteral("UserAction.MayBeStoredTitle"));
    KillPoint::Runner child(kChild, ArgumentsOf(GetParam()));
    KillPoint::ExpectDiskGoneThenStoredOnce(
        child, [&] { LayOut(); }, [&] { return Digest(); },
        [&](const KillPoint::Outcome& outcome) {
            const QStringList lines = outcome.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            EXPECT_TRUE(lines.first() == QLatin1String("stored") || lines.contains(QLatin1String("again stored")))
                << outcome.output.toStdString();
            return outcome.output.contains(QStringLiteral("message\t") + perhaps);
        });
}

INSTANTIATE_TEST_SUITE_P(Dialogs, NamingDialogGone, ::testing::Values(kActions[2], kActions[3], kActions[5]),
                         [](const ::testing::TestParamInfo<Action>& info) {
                             return std::string(info.param.verb);
                         });

} // namespace
