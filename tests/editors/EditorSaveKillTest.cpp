// The goal editor's OK with its three lists and a picture, and the task and
// appointment editor's OK on a new recurring item, run in a child process
// that is killed at each of their file-changing calls in turn, and then run
// with the disk full from each call on. Every run leaves the routine as it
// was before OK or as the whole save leaves it, and the routine opens
// without a box; on a full disk the editor stays open with one message and
// nothing of the item is stored. With the syncs failing from each of the
// save's syncs on, the editor closes only when the routine holds the item,
// and stays open only when it holds nothing of it; a second OK then stores
// it once. With the disk gone from each of the save's syncs, where nothing
// can tell whether the routine holds the item, the editor stays open with
// that message; once the disk is back, the second OK and closing leave the
// item once.

#include "RowsAsStored.h"
#include "testsupport/KillPoint.h"
#include "testsupport/RoutineKillLoop.h"
#include "testsupport/TableRows.h"

#include "../items/GoalTestSupport.h"

#include "platform/db/Query.h"
#include "testsupport/RoutineBuilder.h"

namespace {

const QString kChild = QStringLiteral(VANTREL_EDITOR_SAVE_CHILD);
constexpr int kBudget = 30;
// The tables an editor's OK writes.
constexpr const char* kTables[] = {"Goals",       "Events",    "Recurrences", "Occurrences",
                                   "Resources",   "Challenges", "Requirements"};

struct Save {
    const char* name;
    const char* what;          // the child's argument
    int rowsAdded;             // rows the whole save adds over all the tables
};
const Save kSaves[] = {
    {"a goal with a resource, two challenges, a requirement and a picture", "goal", 5},
    {"a new weekly task with its recurrence and its next occurrence", "weekly-task", 3},
    {"a new daily appointment with its recurrence and three occurrences", "daily-appointment", 5},
};

class EditorSaveKill : public goaltest::GoalRoutine {
protected:
    // Every row of the tables OK writes, in Id order.
    QStringList Rows() { return TableRows(file, kTables); }

    // Opens the routine as the user would: it is open, and nothing is shown.
    void ExpectOpens()
    {
        messages.clear();
        cRoutine& routine = cRoutine::instance();
        routine.OpenThisRoutine(file);
        EXPECT_EQ(routine.FileName, file);
        EXPECT_EQ(messages.count(), 0) << (messages.count() ? messages.last().prompt.toStdString() : std::string());
        routine.FileName.clear();
    }

    void SetUp() override
    {
        GoalRoutine::SetUp();
        const QString templ = tmp.file(QStringLiteral("Before.vtr"));
        ASSERT_TRUE(QFile::copy(file, templ));
        m_template = templ;
    }
    void Restore()
    {
        QFile::remove(file);
        QFile::remove(file + QStringLiteral("-journal"));
        ASSERT_TRUE(QFile::copy(m_template, file));
    }

    QString m_template;
};

TEST_F(EditorSaveKill, AKillLeavesTheRoutineAsBeforeOrAfterTheWholeSave)
{
    for (const Save& save : kSaves) {
        SCOPED_TRACE(save.name);
        Restore();
        const QStringList before = Rows();
        KillPoint::Runner child(kChild, {file, QString::fromLatin1(save.what)});
        const std::vector<KillPoint::Call> calls = child.CountCalls();
        ASSERT_FALSE(calls.empty());
        const QStringList after = Rows();
        ASSERT_EQ(after.size(), before.size() + save.rowsAdded) << after.join(QLatin1Char('\n')).toStdString();

        int none = 0;
        int whole = 0;
        KillPoint::KillAtEachPoint(child, calls, kBudget, [&] { Restore(); }, [&] {
            const QStringList now = Rows();
            EXPECT_TRUE(now == before || now == after) << now.join(QLatin1Char('\n')).toStdString();
            ++(now == before ? none : whole);
            ExpectOpens();
        });
        EXPECT_GT(none, 0);
        EXPECT_GT(whole, 0);
    }
}

TEST_F(EditorSaveKill, OnAFullDiskTheEditorStaysOpenWithOneMessageAndStoresNothing)
{
    for (const Save& save : kSaves) {
        SCOPED_TRACE(save.name);
        Restore();
        const QStringList before = Rows();
        KillPoint::Runner child(kChild, {file, QString::fromLatin1(save.what)});
        const std::vector<KillPoint::Call> calls = child.CountCalls();
        ASSERT_FALSE(calls.empty());
        const QStringList after = Rows();
        const QString title = cTranslator().GetContents(QStringLiteral("UserAction.NotSavedTitle"));
        // The disk-full message's own words: nothing stored before was lost.
        const QString fullDisk = QStringLiteral("nothing stored in the routine before was lost");

        int refused = 0;
        KillPoint::DiskFullFromEachPoint(child, calls, kBudget, [&] { Restore(); },
                                         [&](const KillPoint::Outcome& outcome) {
            EXPECT_EQ(outcome.exitCode, 0);
            const QStringList lines = outcome.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            ASSERT_FALSE(lines.isEmpty());
            const QStringList now = Rows();
            if (lines.first() == QLatin1String("accepted")) {
                // The disk filled after the last write of the save.
                EXPECT_EQ(now, after);
                EXPECT_EQ(lines.size(), 1) << outcome.output.toStdString();
            } else {
                ++refused;
                EXPECT_EQ(lines.first(), QStringLiteral("open"));
                EXPECT_EQ(now, before) << now.join(QLatin1Char('\n')).toStdString();
                ASSERT_EQ(lines.size(), 2) << "one message: " << outcome.output.toStdString();
                const QString message = lines.at(1);
                EXPECT_EQ(message.section(QLatin1Char('\t'), 0, 0), title);
                EXPECT_TRUE(message.contains(file)) << "it names the file: " << message.toStdString();
                EXPECT_TRUE(message.contains(fullDisk)) << message.toStdString();
            }
            ExpectOpens();
        });
        EXPECT_GT(refused, 0);
    }
}

TEST_F(EditorSaveKill, AFailingSyncIsToldAsTheRoutineHoldsTheItemAndASecondOkStoresItOnce)
{
    for (const Save& save : kSaves) {
        SCOPED_TRACE(save.name);
        KillPoint::Runner child(kChild, {file, QString::fromLatin1(save.what)});
        KillPoint::ExpectFailingSyncsToldTruly(child, [&] { Restore(); }, [&] { return Rows(); },
                                               [](const KillPoint::Outcome& outcome) {
                                                   return outcome.output.startsWith(QLatin1String("accepted"));
                                               });
    }
}

TEST_F(EditorSaveKill, WithTheDiskGoneTheSecondOkFindsOutAndLeavesTheItemOnce)
{
    const QString perhaps = cTranslator().GetContents(QStringLiteral("UserAction.MayBeStoredTitle"));
    for (const Save& save : kSaves) {
        SCOPED_TRACE(save.name);
        KillPoint::Runner child(kChild, {file, QString::fromLatin1(save.what), QStringLiteral("again")});
        // The second OK writes the item over what the first stored, the
        // rows that hang on it in place of those the first added.
        KillPoint::ExpectDiskGoneThenStoredOnce(
            child, [&] { Restore(); }, [&] { return RowsAsStored(file, [&] { return Rows(); }); },
            [&](const KillPoint::Outcome& outcome) {
                // Told stored at once or after the second OK, never left open.
                EXPECT_TRUE(outcome.output.startsWith(QLatin1String("accepted"))
                            || outcome.output.contains(QLatin1String("finally accepted")))
                    << outcome.output.toStdString();
                return outcome.output.contains(perhaps);
            });
    }
}

// The Recurrence button of an existing task stores the recurrence at once:
// with the disk gone from each of its syncs, pressed and confirmed again
// once the disk is back, the task has one recurrence and its occurrence
// once.
TEST_F(EditorSaveKill, WithTheDiskGoneTheRecurrenceButtonAgainLeavesOneRecurrence)
{
    Restore();
    RoutineBuilder::AddTask(file, {.text = QStringLiteral("Water the plants")});
    const QString withTask = tmp.file(QStringLiteral("WithTask.vtr"));
    ASSERT_TRUE(QFile::copy(file, withTask));
    const QString perhaps = cTranslator().GetContents(QStringLiteral("UserAction.MayBeStoredTitle"));
    KillPoint::Runner child(kChild, {file, QStringLiteral("task-recurrence"), QStringLiteral("again")});
    KillPoint::ExpectDiskGoneThenStoredOnce(
        child,
        [&] {
            QFile::remove(file);
            QFile::remove(file + QStringLiteral("-journal"));
            ASSERT_TRUE(QFile::copy(withTask, file));
        },
        [&] {
            QStringList rows = Rows();
            db::Database db = db::Database::open(file);
            rows << QStringLiteral("recurrences %1")
                        .arg(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Recurrences")).toInt());
            return rows;
        },
        [&](const KillPoint::Outcome& outcome) { return outcome.output.contains(perhaps); });
}

} // namespace
