// The main window's commands that read the routine or close it, each run in
// a child with the main window while the routine's disk fails (gone: no file
// opens any more and nothing is synced; full: no write finds room): each
// command says so once, in plain words naming the file, and never with the
// error box's number or a routine's trace name.

#include "services/ProgramState.h"
#include "testsupport/KillPoint.h"
#include "testsupport/MainWindowFixture.h"
#include "testsupport/RoutineBuilder.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString kChild = QStringLiteral(VANTREL_FAILING_DISK_COMMAND_CHILD);

enum class Disk { Gone, Full };

struct Row {
    const char* command;
    Disk disk;
};

class FailingDiskCommands : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        today = Days::Today();
        // Something for each window to read: an appointment today and a
        // task under an objective's goal.
        const int objective = RoutineBuilder::AddObjective(plan, {.title = QStringLiteral("Fitness")});
        const int goal = RoutineBuilder::AddGoal(plan, {.title = QStringLiteral("Run 10k"), .parentId = objective});
        RoutineBuilder::AddTask(plan, {.text = QStringLiteral("Run"), .parentId = goal, .parentType = 2});
        RoutineBuilder::AddAppointment(plan, {.text = QStringLiteral("Swim"), .due = today, .status = ItemStatus::Active,
                                              .archived = false, .recurring = false, .priority = 5, .sTime = 37,
                                              .duration = 30});
        routine = tmp.file(QStringLiteral("Routine.vtr"));
        importFile = tmp.file(QStringLiteral("Shared.vti"));
    }

    KillPoint::Outcome Run(const Row& row)
    {
        QFile::remove(importFile);
        QFile::remove(routine + QStringLiteral(".lock"));
        KillPoint::LayOutCopy(plan, routine);
        KillPoint::Runner child(kChild, {routine, QString::number(today), QString::fromLatin1(row.command), importFile});
        return row.disk == Disk::Gone ? child.RunDiskGoneFrom(1) : child.RunDiskFullFrom(1);
    }

    DayNumber today = 0;
    QString routine;
    QString importFile;
};

} // namespace

TEST_F(FailingDiskCommands, EachCommandTellsTheFailingDiskOnceInPlainWords)
{
    const Row rows[] = {
        {"calendar", Disk::Gone},
        {"calendar-day", Disk::Gone},
        {"list-view", Disk::Gone},
        {"reports", Disk::Gone},
        {"journal", Disk::Gone},
        {"scratch-pad", Disk::Gone},
        {"import", Disk::Gone},
        {"export", Disk::Gone},
        {"preferences", Disk::Gone},
        {"exit", Disk::Gone},
        {"exit", Disk::Full},
    };
    const QRegularExpression number(QStringLiteral("\\(\\d+\\)|\\b\\d{2,}\\b"));
    const QRegularExpression traceName(QStringLiteral("<[^>]*>|\\b\\w+ - \\w+"));
    // One case; a fatal failure ends the case, not the table.
    const auto check = [&](const Row& row) {
        const KillPoint::Outcome outcome = Run(row);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.output.toStdString();
        const QStringList lines = outcome.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        ASSERT_EQ(lines.last(), QStringLiteral("done")) << outcome.output.toStdString();
        QStringList shown;
        for (const QString& line : lines) {
            if (line.startsWith(QLatin1String("message\t")))
                shown << line.mid(8);
        }
        ASSERT_EQ(shown.size(), 1) << outcome.output.toStdString();
        const QString message = shown.first();
        SCOPED_TRACE(message.toStdString());
        // The file the command met first: the one it reads, or the
        // program's own sort database, which the gone disk takes as well.
        const QString read = QFileInfo(QLatin1String(row.command) == QLatin1String("import") ? importFile : routine)
                                 .fileName();
        EXPECT_TRUE(message.contains(read) || message.contains(QLatin1String("Vantrel2008.srt")));
        EXPECT_TRUE(message.contains(row.disk == Disk::Gone ? QLatin1String("could not be read")
                                                             : QLatin1String("is full")));
        EXPECT_FALSE(message.contains(QLatin1String("Error Trapping")));
        EXPECT_FALSE(number.match(message).hasMatch());
        EXPECT_FALSE(traceName.match(message).hasMatch());
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.command) + (row.disk == Disk::Gone ? ", the disk gone" : ", the disk full"));
        check(row);
    }
}
