// The import file's writes killed (SIGKILL) at each of their file-changing
// calls in turn: the creation, the field upgrade, the properties' store and
// the closing's compaction. After every kill the file's name holds a whole
// import file (or, for a creation, none) that passes the file-type test,
// with each step's writes all there or none of them.

#include "ImportTestSupport.h"

#include "services/Goal.h"
#include "testsupport/KillPoint.h"
#include "testsupport/RoutineBuilder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace importtest;

namespace {

// Starts a separate child program, its path fixed at compile time, with a step name and a file
// path, and lets the KillPoint helpers interrupt it while the test process looks at what was left
// on disk. Two tests let the child create a file in a folder emptied before each run; the others
// build a finished model first, and killEachCall has the child work on copies of it. The checks
// run in this process as lambdas, some of which tally outcomes in local counters. A counter
// asserted after the loop proves that the interruptions reached that outcome.
const QString kChild = QStringLiteral(VANTREL_IMPORT_FILE_CHILD);
constexpr int kBudget = 40;

class ImportFileKill : public ImportFixture {
protected:
    int count(const QString& path, const QString& table)
    {
        return scalar(path, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }
    // A failed ASSERT leaves this helper alone and the caller goes on, so a file that fails the
    // type test skips the counts below. The three counts are expected to hold whether or not the
    // file has items in its other tables.
    void expectWholeFile(const QString& path)
    {
        ASSERT_TRUE(Goal::IsOurImportFileType(path));
        EXPECT_EQ(count(path, QStringLiteral("Priorities")), 17);
        EXPECT_EQ(count(path, QStringLiteral("Times")), 96);
        EXPECT_EQ(count(path, QStringLiteral("Preferences")), 1);
    }

    // The child runs `step` on copies of `model` at `path` (the further
    // arguments after it), killed at each of its calls in turn.
    void killEachCall(const QString& step, const QString& model, const QString& path,
                      const std::function<void()>& check, const std::function<void()>& ranToItsEnd = {},
                      const QStringList& further = {})
    {
        // The order is the step, the file and then the extras: the copy step, for one, gets the
        // routine's path and the key of the item after its own path.
        KillPoint::Runner child(kChild, QStringList{step, path} + further);
        KillPoint::KillOverCopiesOf(child, model, path, kBudget, check, ranToItsEnd);
    }
};

TEST_F(ImportFileKill, ACreationLeavesNoFileOrAWholeOne)
{
    const QString folder = tmp.file(QStringLiteral("files"));
    const QString path = folder + QStringLiteral("/Shared.vti");
    QDir().mkpath(folder);
    KillPoint::Runner child(kChild, {QStringLiteral("create"), path});
    // Counting runs the step to its end, which is why a whole file is expected at the path right
    // after it. An empty list would leave the loop below nothing to check, so the test stops
    // there.
    const auto calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    expectWholeFile(path);
    int none = 0;
    int whole = 0;
    KillPoint::KillAtEachPoint(
        child, calls, kBudget,
        [&] {
            // The folder is made anew before each run, so that neither the file of an earlier run,
            // nor one from the retry below, nor a leftover beside them can pass for this run's
            // result.
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
        },
        [&] {
            if (QFileInfo::exists(path)) {
                ++whole;
                expectWholeFile(path);
            } else {
                ++none;
                // The name is free for the next creation.
                EXPECT_TRUE(cImportFile::instance().CreateNew(path, QStringLiteral("Ann"), QStringLiteral("Lee"),
                                                              QString(), QString(), QString(), QString()));
                // A successful creation leaves the file open in this process, so it is closed
                // before its rows are counted and before the folder is removed for the next run.
                closeWindow();
                expectWholeFile(path);
            }
        });
    // Both outcomes must turn up, which shows that kills fell before the name appeared as well as
    // after it.
    EXPECT_GT(none, 0);
    EXPECT_GT(whole, 0);
}

// The disk gone from each sync of a creation on: a file made whole is told
// as made, never as another kind of file, and a creation under its name
// again opens it; a file not made is told so, and the next creation makes it.
TEST_F(ImportFileKill, ACreationIsToldAsItEndedAndTheNextOneUnderItsNameOpensTheFile)
{
    const QString folder = tmp.file(QStringLiteral("files"));
    const QString path = folder + QStringLiteral("/Shared.vti");
    QDir().mkpath(folder);
    // This step tries the same name twice in one run. Its output tells how each attempt ended,
    // with a line for a message box where one came up.
    KillPoint::Runner child(kChild, {QStringLiteral("create-again"), path});
    const auto calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    int toldMade = 0;
    KillPoint::DiskGoneFromEachSync(
        child, calls,
        [&] {
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
        },
        [&](const KillPoint::Outcome& outcome) {
            const std::string said = outcome.output.toStdString();
            // The child is not killed here: with the disk gone it must still report and exit
            // normally.
            ASSERT_EQ(outcome.exitCode, 0) << said;
            EXPECT_FALSE(outcome.output.contains(QStringLiteral("Not an Import File"))) << said;
            // Whichever way the first attempt went, the second finds the file or makes it, so it
            // must be there at the end.
            ASSERT_TRUE(QFileInfo::exists(path)) << said;
            expectWholeFile(path);
            // Three endings are allowed. In this one the first attempt succeeded outright, so the
            // second meets a taken name and is refused.
            if (outcome.output.startsWith(QStringLiteral("first made\nagain"))) {
                // Opened at once; the name is taken from then on.
                EXPECT_TRUE(outcome.output.contains(QStringLiteral("again not made\nbox Import File Not Created"))) << said;
                return;
            }
            // Here the file was finished but not opened, so the first attempt is told as not made
            // and the second opens what is there.
            if (outcome.output.startsWith(QStringLiteral("first not made\nbox Import File Not Opened\n"))) {
                ++toldMade;
                EXPECT_TRUE(outcome.output.endsWith(QStringLiteral("again made\ndone\n"))) << said;
                return;
            }
            // What remains is a first attempt that left no file under the name, told by a
            // different box title.
            EXPECT_TRUE(outcome.output.startsWith(QStringLiteral("first not made\nbox Import File Not Created\n")))
                << said;
            EXPECT_TRUE(outcome.output.endsWith(QStringLiteral("again made\ndone\n"))) << said;
        });
    // Without this check the test could pass with the ending in between, a file made but not
    // opened, left unvisited.
    EXPECT_GT(toldMade, 0);
}

TEST_F(ImportFileKill, EachUpgradeAdditionIsWholeOrNotMade)
{
    const QString model = make(QStringLiteral("Model.vti"));
    // Two rows in each table give the added fields something to fill, so a field added without its
    // values shows as a count of 2 Nulls.
    exec(model, QStringLiteral("INSERT INTO Events (Event) VALUES ('one'), ('two')"));
    exec(model, QStringLiteral("INSERT INTO Recurrences (EventId) VALUES (1), (2)"));
    exec(model, QStringLiteral("ALTER TABLE Events DROP COLUMN SDate"));
    exec(model, QStringLiteral("ALTER TABLE Events DROP COLUMN SDatePreset"));
    exec(model, QStringLiteral("ALTER TABLE Recurrences DROP COLUMN MaxContribution"));
    const QString path = tmp.file(QStringLiteral("Old.vti"));
    const struct {
        const char* table;
        const char* field;
    } added[] = {{"Events", "SDate"}, {"Events", "SDatePreset"}, {"Recurrences", "MaxContribution"}};
    killEachCall(QStringLiteral("upgrade"), model, path, [&] {
        ASSERT_TRUE(Goal::IsOurImportFileType(path));
        db::Database d = db::Database::open(path);
        for (const auto& f : added) {
            // A missing field means that the run ended before that addition, which is allowed. One
            // that is present must already have its value in both rows.
            if (!d.hasField(QString::fromLatin1(f.table), QString::fromLatin1(f.field)))
                continue;
            SCOPED_TRACE(f.field);
            EXPECT_EQ(d.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NULL")
                                   .arg(QLatin1String(f.table), QLatin1String(f.field)))
                          .toInt(),
                      0);
        }
    });
}

TEST_F(ImportFileKill, TheStoreOfThePropertiesLeavesTheOldRowOrTheNew)
{
    const QString model = make(QStringLiteral("Model.vti"));
    const QString path = tmp.file(QStringLiteral("Shared.vti"));
    int oldRows = 0;
    int newRows = 0;
    killEachCall(QStringLiteral("save"), model, path, [&] {
        expectWholeFile(path);
        // Joining two fields into one text catches a half-written row: Bea/Kestova Works matches
        // neither the old row nor the new one and fails.
        const QString row = scalar(path, QStringLiteral("SELECT First || '/' || Company FROM Preferences")).toString();
        if (row == QLatin1String("Ann/Kestova Works"))
            ++oldRows;
        else if (row == QLatin1String("Bea/New Company"))
            ++newRows;
        else
            ADD_FAILURE() << row.toStdString();
    });
    EXPECT_GT(oldRows, 0);
}

TEST_F(ImportFileKill, ThePropertiesDialogsOkOnAMarkedFileLeavesTheOldRowOrTheNew)
{
    const QString model = make(QStringLiteral("Model.vti"));
    // The old row carries the read-only mark, so the step has to store over a marked file and
    // clear the mark along with the other changes.
    markInFile(model, true);
    const QString path = tmp.file(QStringLiteral("Shared.vti"));
    // The passwords are reduced to 1 for set and 0 for not set, so their stored text need not be
    // known. COALESCE keeps a Null password from turning the whole joined text Null.
    const QString row = QStringLiteral(
        "SELECT First || '/' || Company || '/' || (COALESCE(Password, '') <> '') || '/' "
        "|| (COALESCE(SettingsPassword, '') <> '') || '/' || IsReadOnly FROM Preferences");
    int oldRows = 0;
    killEachCall(
        QStringLiteral("properties"), model, path,
        [&] {
            expectWholeFile(path);
            const QString found = scalar(path, row).toString();
            if (found == QLatin1String("Ann/Kestova Works/0/0/-1"))
                ++oldRows;
            else if (found != QLatin1String("Bea/New Company/1/1/0"))
                ADD_FAILURE() << found.toStdString();
        },
        // Run to its end, the new row whole.
        [&] { EXPECT_EQ(scalar(path, row).toString(), QStringLiteral("Bea/New Company/1/1/0")); });
    EXPECT_GT(oldRows, 0);
}

TEST_F(ImportFileKill, TheClosingsCompactionLeavesTheFileWhole)
{
    const QString model = make(QStringLiteral("Model.vti"));
    // One item beyond the first rows, so that a compaction that lost it would show as a count of
    // 0.
    exec(model, QStringLiteral("INSERT INTO Goals (Title, ParentId) VALUES ('An objective', 0)"));
    const QString path = tmp.file(QStringLiteral("Shared.vti"));
    killEachCall(QStringLiteral("close"), model, path, [&] {
        expectWholeFile(path);
        EXPECT_EQ(count(path, QStringLiteral("Goals")), 1);
    });
}

TEST_F(ImportFileKill, ABranchDroppedFromTheSuccessTreeArrivesWholeOrNotAtAll)
{
    const QString routine = tmp.file(QStringLiteral("Plan.vtr"));
    lifecycle::makeRoutine(routine);
    const int objective = RoutineBuilder::AddObjective(routine, {.title = QStringLiteral("Fitness")});
    const int goal = RoutineBuilder::AddGoal(routine, {.title = QStringLiteral("Run 10k"), .parentId = objective});
    // A parentType of 2 goes with a goal as the parent, for this task and for the question below.
    const int task = RoutineBuilder::AddTask(
        routine, {.text = QStringLiteral("Run"), .parentId = goal, .parentType = 2, .recurring = true});
    RoutineBuilder::AddRecurrence(routine, {.eventId = task, .recStyle = 1, .recSubStyle = 1, .every = 7});
    RoutineBuilder::AddQuestion(routine, {.text = QStringLiteral("Did I run?"), .parentId = goal, .parentType = 2});
    const QString model = make(QStringLiteral("Model.vti"));
    const QString path = tmp.file(QStringLiteral("Shared.vti"));
    // Goals holds both the objective and the goal, and the question lands in Enhancements, so the
    // full branch reads 2 1 1 1.
    const auto rows = [&] {
        return QStringLiteral("%1 %2 %3 %4")
            .arg(count(path, QStringLiteral("Goals")))
            .arg(count(path, QStringLiteral("Events")))
            .arg(count(path, QStringLiteral("Recurrences")))
            .arg(count(path, QStringLiteral("Enhancements")));
    };
    killEachCall(
        QStringLiteral("copy"), model, path,
        [&] {
            expectWholeFile(path);
            const QString now = rows();
            // A text such as 2 1 0 0 would mean a task that arrived without its recurrence and
            // question, and it fails.
            EXPECT_TRUE(now == QLatin1String("0 0 0 0") || now == QLatin1String("2 1 1 1")) << now.toStdString();
        },
        [&] { EXPECT_EQ(rows(), QStringLiteral("2 1 1 1")); }, {routine, QStringLiteral("G%1").arg(objective)});
}

} // namespace
