// The user actions between the routine and an import file, run in a child
// process that is killed at each of their file-changing calls in turn, then
// run with the disk full from each call on: a branch dropped onto the
// import tree, a branch and the whole import file dropped onto the success
// tree, and the creation of an import file. Every kill leaves both files,
// every row of every table, as before the action or as after it; a full
// disk leaves them as before with one plain message, or as after with none,
// never a box per step nor an answer of "stored" over rows that are not.
// With the syncs failing from each of the action's syncs on, it is told as
// stored only when both files hold it whole, and as not stored only when
// they hold nothing of it; doing it again then leaves it once. With the
// disk gone from each of a drop's syncs, where nothing can tell whether the
// file holds it, the same drop once the disk is back finds out first and
// leaves the branch once.

#include "ImportTestSupport.h"

#include "platform/db/Query.h"
#include "services/Goal.h"
#include "services/cTranslator.h"
#include "testsupport/KillPoint.h"
#include "testsupport/RoutineKillLoop.h"
#include "testsupport/TableRows.h"
#include "testsupport/RoutineBuilder.h"
#include "tree/TreeDrop.h"

#include <QDir>
#include <QFileInfo>

using namespace importtest;

namespace {

const QString kChild = QStringLiteral(VANTREL_IMPORT_ACTION_CHILD);
constexpr int kBudget = 40;

// Every row of every table of a file, table by table in Id order; a file
// that is not there has none. The file is opened as the program opens it,
// so a journal a kill left is rolled back first.
QStringList Rows(const QString& path)
{
    return AllTableRows(path);
}

struct Action {
    const char* name;
    QStringList arguments;  // the child's
    QStringList files;      // what the action may change
    QString target;         // the file a full disk's message names
    QString targetKind;     // its words in the message
};

class ImportActionKill : public ImportFixture {
protected:
    void SetUp() override
    {
        ImportFixture::SetUp();
        // The models: a routine with an objective's branch, an empty import
        // file and one that holds that branch and a creed.
        const QString routine = tmp.file(QStringLiteral("ModelPlan.vtr"));
        lifecycle::makeRoutine(routine);
        objective = RoutineBuilder::AddObjective(routine, {.title = QStringLiteral("Fitness")});
        const int goal =
            RoutineBuilder::AddGoal(routine, {.title = QStringLiteral("Run 10k"), .parentId = objective});
        const int task = RoutineBuilder::AddTask(
            routine, {.text = QStringLiteral("Run"), .parentId = goal, .parentType = 2, .recurring = true});
        RoutineBuilder::AddRecurrence(routine, {.eventId = task, .recStyle = 1, .recSubStyle = 1, .every = 7});
        RoutineBuilder::AddQuestion(routine,
                                    {.text = QStringLiteral("Did I run?"), .parentId = goal, .parentType = 2});
        models[QStringLiteral("Plan.vtr")] = routine;
        const QString empty = make(QStringLiteral("ModelEmpty.vti"));
        models[QStringLiteral("Empty.vti")] = empty;
        const QString filled = tmp.file(QStringLiteral("ModelFilled.vti"));
        ASSERT_TRUE(QFile::copy(empty, filled));
        cImportFile::instance().SetFileName(filled);
        const QString key = QStringLiteral("G%1").arg(objective);
        TreeDrop::Run(TreeDrop::Decide(TreeDrop::ImportTree, TreeDrop::SuccessTree, key, QStringLiteral("z0")), key,
                      filled, routine);
        cImportFile::instance().SetFileName(QString());
        RoutineBuilder::AddCreed(filled, {.text = QStringLiteral("I keep my word")});
        models[QStringLiteral("Filled.vti")] = filled;
        ASSERT_EQ(scalar(filled, QStringLiteral("SELECT COUNT(*) FROM Goals")).toInt(), 2);
        importedObjective = scalar(filled, QStringLiteral("SELECT Id FROM Goals WHERE ParentId = 0")).toInt();
        work = tmp.file(QStringLiteral("work"));
        messages.messages.clear();
    }

    // Lays out the files of a run afresh from the models.
    void Prepare()
    {
        QDir(work).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(work));
        for (auto it = models.cbegin(); it != models.cend(); ++it)
            ASSERT_TRUE(QFile::copy(it.value(), file(it.key())));
    }
    QString file(const QString& name) const { return work + QLatin1Char('/') + name; }
    QList<QStringList> State(const Action& action) const
    {
        QList<QStringList> state;
        for (const QString& f : action.files)
            state << Rows(f);
        return state;
    }

    std::vector<Action> Actions() const
    {
        const QString routine = file(QStringLiteral("Plan.vtr"));
        const QString empty = file(QStringLiteral("Empty.vti"));
        const QString filled = file(QStringLiteral("Filled.vti"));
        const QString made = file(QStringLiteral("New.vti"));
        return {
            {"a branch dropped onto the import tree",
             {QStringLiteral("into-import"), empty, routine, QStringLiteral("G%1").arg(objective)},
             {routine, empty}, empty, QStringLiteral("import file")},
            {"a branch dropped onto the success tree",
             {QStringLiteral("into-routine"), filled, routine, QStringLiteral("G%1").arg(importedObjective)},
             {routine, filled}, routine, QStringLiteral("routine file")},
            {"the whole import file dropped onto the success tree",
             {QStringLiteral("into-routine"), filled, routine, QStringLiteral("z0")},
             {routine, filled}, routine, QStringLiteral("routine file")},
            {"the creation of an import file", {QStringLiteral("create"), made}, {made}, made,
             QStringLiteral("import file")},
        };
    }

    QMap<QString, QString> models;
    QString work;
    int objective = 0;
    int importedObjective = 0;
};

TEST_F(ImportActionKill, AKillLeavesBothFilesAsBeforeOrAfterTheWholeAction)
{
    for (const Action& action : Actions()) {
        SCOPED_TRACE(action.name);
        Prepare();
        const QList<QStringList> before = State(action);
        KillPoint::Runner child(kChild, action.arguments);
        const std::vector<KillPoint::Call> calls = child.CountCalls();
        ASSERT_FALSE(calls.empty());
        const QList<QStringList> after = State(action);
        ASSERT_NE(after, before);

        int none = 0;
        int whole = 0;
        KillPoint::KillAtEachPoint(child, calls, kBudget, [&] { Prepare(); }, [&] {
            const QList<QStringList> now = State(action);
            EXPECT_TRUE(now == before || now == after) << now.last().join(QLatin1Char('\n')).toStdString();
            ++(now == before ? none : whole);
            // An import file under its name is one the program opens.
            const QString import = action.arguments.at(1);
            if (QFileInfo::exists(import))
                EXPECT_TRUE(Goal::IsOurImportFileType(import));
        });
        EXPECT_GT(none, 0);
        EXPECT_GT(whole, 0);
    }
}

TEST_F(ImportActionKill, AFullDiskLeavesBothFilesAsBeforeWithOnePlainMessage)
{
    const QString notSaved = cTranslator().GetContents(QStringLiteral("UserAction.NotSavedTitle"));
    const QString notCreated = cTranslator().GetContents(QStringLiteral("cImportFile.CreateNew.NotCreatedTitle"));
    for (const Action& action : Actions()) {
        SCOPED_TRACE(action.name);
        Prepare();
        const QList<QStringList> before = State(action);
        KillPoint::Runner child(kChild, action.arguments);
        const std::vector<KillPoint::Call> calls = child.CountCalls();
        ASSERT_FALSE(calls.empty());
        const QList<QStringList> after = State(action);
        const bool creation = action.arguments.first() == QLatin1String("create");

        int refused = 0;
        KillPoint::DiskFullFromEachPoint(child, calls, kBudget, [&] { Prepare(); },
                                         [&](const KillPoint::Outcome& outcome) {
            const QStringList lines = outcome.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            ASSERT_FALSE(lines.isEmpty());
            EXPECT_EQ(lines.first(), QStringLiteral("done"));
            const QList<QStringList> now = State(action);
            if (lines.size() == 1) {
                // The disk filled after the action's last write: it is stored.
                EXPECT_EQ(now, after);
                return;
            }
            ++refused;
            EXPECT_EQ(now, before) << now.last().join(QLatin1Char('\n')).toStdString();
            ASSERT_EQ(lines.size(), 2) << "one message: " << outcome.output.toStdString();
            const QString message = lines.at(1);
            EXPECT_EQ(message.section(QLatin1Char('\t'), 0, 0), creation ? notCreated : notSaved);
            EXPECT_TRUE(message.contains(QDir::toNativeSeparators(action.target))) << message.toStdString();
            EXPECT_TRUE(message.contains(QStringLiteral("the disk that holds"))) << message.toStdString();
            EXPECT_TRUE(message.contains(QStringLiteral("nothing stored"))) << message.toStdString();
            if (!creation)
                EXPECT_TRUE(message.contains(action.targetKind)) << message.toStdString();
        });
        EXPECT_GT(refused, 0);
    }
}

TEST_F(ImportActionKill, AFailingSyncIsToldAsBothFilesHoldTheActionAndDoingItAgainLeavesItOnce)
{
    for (const Action& action : Actions()) {
        SCOPED_TRACE(action.name);
        KillPoint::Runner child(kChild, action.arguments);
        KillPoint::ExpectFailingSyncsToldTruly(
            child, [&] { Prepare(); },
            [&] {
                QStringList all;
                for (const QStringList& rows : State(action))
                    all << rows << QStringLiteral("--");
                return all;
            },
            // A message is a refusal.
            [](const KillPoint::Outcome& outcome) {
                return outcome.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts) == QStringList{QStringLiteral("done")};
            });
    }
}

TEST_F(ImportActionKill, WithTheDiskGoneTheSameDropAgainFindsOutAndLeavesTheBranchOnce)
{
    const QString perhaps = cTranslator().GetContents(QStringLiteral("UserAction.MayBeStoredTitle"));
    for (const Action& action : Actions()) {
        if (action.arguments.first() == QLatin1String("create"))
            continue;
        SCOPED_TRACE(action.name);
        KillPoint::Runner child(kChild, QStringList(action.arguments) << QStringLiteral("again"));
        KillPoint::ExpectDiskGoneThenStoredOnce(
            child, [&] { Prepare(); },
            [&] {
                QStringList all;
                for (const QStringList& rows : State(action))
                    all << rows << QStringLiteral("--");
                return all;
            },
            [&](const KillPoint::Outcome& outcome) { return outcome.output.contains(perhaps); });
    }
}

// A drop told "perhaps" onto one routine is that routine's: while it cannot
// be read, the same drop onto another routine's tree is stored at once with
// no message, and the first routine's next drop still says "perhaps".
TEST_F(ImportActionKill, ADropInDoubtOntoOneRoutineNeverHoldsUpADropOntoAnother)
{
    const QString other = tmp.file(QStringLiteral("Other.vtr"));
    const auto prepare = [&] {
        Prepare();
        QFile::remove(other);
        ASSERT_TRUE(QFile::copy(models.value(QStringLiteral("Plan.vtr")), other));
    };
    const QString routine = file(QStringLiteral("Plan.vtr"));
    KillPoint::Runner child(kChild, {QStringLiteral("into-routine"), file(QStringLiteral("Filled.vti")), routine,
                                     QStringLiteral("G%1").arg(importedObjective), QStringLiteral("other"), other});
    prepare();
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    // What one drop leaves in a routine.
    const QStringList once = Rows(routine);
    int inDoubt = 0;
    KillPoint::DiskGoneFromEachSync(child, calls, prepare, [&](const KillPoint::Outcome& outcome) {
        ASSERT_EQ(outcome.exitCode, 0) << outcome.output.toStdString();
        if (!outcome.output.contains(QLatin1String("then\n")))
            return;
        ++inDoubt;
        EXPECT_TRUE(outcome.output.contains(QLatin1String("other, boxes 0\n"))) << outcome.output.toStdString();
        EXPECT_TRUE(outcome.output.contains(QLatin1String("first again, boxes 1\n"))) << outcome.output.toStdString();
        EXPECT_EQ(Rows(other), once);
    });
    EXPECT_GT(inDoubt, 0);
}

} // namespace
