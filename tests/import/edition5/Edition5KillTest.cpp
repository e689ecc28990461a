// An edition-5 import run killed (SIGKILL) at each of its file-changing
// calls in turn: afterwards the routine opens as the user would, without a
// message, and holds every row of the run or none of them. And the same run
// with the disk full from each call on: one plain message that nothing was
// imported and nothing stored before was lost, and the routine as before;
// "Import Complete" only with every row stored. With the syncs failing from
// each of the run's syncs on, "Import Complete" only when the routine holds
// every row and "Not Imported" only when it holds none; a second run then
// leaves every row once. With the disk gone from each of the run's syncs,
// where nothing can tell whether the routine holds the run, the next run
// once the disk is back finds out first and leaves every row once.

#include "Edition5Fixture.h"

#include "routine/cRoutine.h"
#include "services/cTranslator.h"
#include "testsupport/KillPoint.h"
#include "testsupport/RoutineKillLoop.h"

using namespace edition5test;

namespace {

const QString kChild = QStringLiteral(VANTREL_EDITION5_KILL_CHILD);
constexpr int kBudget = 40;

class Edition5Kill : public Edition5Routine {
protected:
    void TearDown() override { cRoutine::instance().FileName.clear(); }

    QStringList contents(const QString& file)
    {
        const QString kept = routine;
        routine = file;
        QStringList all;
        for (const char* table : {"Goals", "Events", "Recurrences", "Occurrences", "Enhancements", "Journal",
                                  "ScratchPad", "Resources"})
            all << QString::fromLatin1(table) << rows(QStringLiteral("SELECT * FROM %1 ORDER BY Id").arg(QString::fromLatin1(table)));
        routine = kept;
        return all;
    }

    // A goal with a resource and a daily appointment, a creed, a journal
    // entry and a scratch pad: every kind of row a run stores.
    void fillMirror()
    {
        const int d = Days::Make(2025, 3, 1);
        mirror->add("Goals", {{"Id", 1}, {"ParentId", 0}, {"Status", 1}, {"Goal", QStringLiteral("Be fit")},
                              {"Title", QStringLiteral("Health")}, {"CreateDate", d}, {"ADate", d}, {"GoalSupport", 1},
                              {"TaskSupport", 1}, {"Notice", 0}, {"Image", QStringLiteral("")}, {"Video", QStringLiteral("")},
                              {"Sound", QStringLiteral("")}, {"Link", QStringLiteral("")}, {"ExpandInGoalTree", -1}});
        mirror->add("Resources", {{"Id", 1}, {"GoalId", 1}, {"Contents", QStringLiteral("Shoes")}});
        mirror->add("AppointmentLog", {{"Id", 1}, {"ParentId", 1}, {"ParentType", 2}, {"Status", 1},
                                       {"Appointment", QStringLiteral("Run")}, {"CreateDate", d}, {"SDate", d},
                                       {"ADate", d + 30}, {"TimeId", 33}, {"Hours", 1}, {"Minutes", 0},
                                       {"ScheduleStyle", 2}, {"DoEvery", 1}, {"Schedule", QStringLiteral("")}});
        mirror->add("Enhancements", EnhancementRow(1, 5));
        mirror->add("Journal", {{"Id", 1}, {"EntryDate", d}, {"SearchText", QStringLiteral("Ran")}});
        mirror->add("Settings", {{"Id", 1}, {"ScratchPad", QStringLiteral("Notes")}});
    }

    void setUp()
    {
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-journal"));
        ASSERT_TRUE(QFile::copy(routine, path));
    }

    QStringList arguments() const
    {
        return {path, mirror->path(), QString::number(kToday), ProgramState::current().StringsDBPath};
    }

    // The routine opens as the user would, without a message.
    void expectOpens()
    {
        messages.clear();
        cRoutine::instance().OpenThisRoutine(path);
        EXPECT_EQ(cRoutine::instance().FileName, path);
        EXPECT_EQ(messages.count(), 0) << (messages.count() ? messages.last().prompt.toStdString() : std::string());
        cRoutine::instance().FileName.clear();
    }

    QString path = tmp.file(QStringLiteral("Killed.vtr"));
};

TEST_F(Edition5Kill, ARunIsKeptWholeOrNotAtAll)
{
    fillMirror();
    setUp();
    const QStringList before = contents(path);
    KillPoint::Runner child(kChild, arguments());
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    const QStringList after = contents(path);
    ASSERT_NE(after, before);

    int whole = 0;
    int none = 0;
    KillPoint::KillAtEachPoint(child, calls, kBudget, [&] { setUp(); }, [&] {
        const QStringList found = contents(path);
        EXPECT_TRUE(found == before || found == after) << found.join(QLatin1Char('\n')).toStdString();
        (found == after ? whole : none) += 1;
        expectOpens();
    });
    EXPECT_GT(none, 0);
    EXPECT_GT(whole, 0);
}

TEST_F(Edition5Kill, OnAFullDiskOnePlainMessageAndNothingStored)
{
    fillMirror();
    setUp();
    const QStringList before = contents(path);
    KillPoint::Runner child(kChild, arguments());
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    const QStringList after = contents(path);
    const QString complete = QStringLiteral("Import Complete\tThe import from the Vantrel 5.0 routine is complete.");
    const QString notImported = QStringLiteral("Not Imported\t");

    int refused = 0;
    KillPoint::DiskFullFromEachPoint(child, calls, kBudget, [&] { setUp(); }, [&](const KillPoint::Outcome& outcome) {
        EXPECT_EQ(outcome.exitCode, 0);
        const QStringList lines = outcome.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 2) << "one message: " << outcome.output.toStdString();
        const QStringList now = contents(path);
        if (lines.first() == QLatin1String("completed")) {
            // The disk filled after the commit.
            EXPECT_EQ(now, after);
            EXPECT_EQ(lines.at(1), complete);
        } else {
            ++refused;
            EXPECT_EQ(lines.first(), QStringLiteral("failed"));
            EXPECT_EQ(now, before) << now.join(QLatin1Char('\n')).toStdString();
            const QString message = lines.at(1);
            EXPECT_TRUE(message.startsWith(notImported)) << message.toStdString();
            EXPECT_TRUE(message.contains(QStringLiteral("the disk that holds the routine is full")))
                << message.toStdString();
            EXPECT_TRUE(message.contains(QStringLiteral("before was lost"))) << message.toStdString();
            EXPECT_TRUE(message.contains(path)) << message.toStdString();
        }
        expectOpens();
    });
    EXPECT_GT(refused, 0);
}

TEST_F(Edition5Kill, AFailingSyncIsToldAsTheRoutineHoldsTheRunAndASecondRunLeavesEveryRowOnce)
{
    fillMirror();
    KillPoint::Runner child(kChild, arguments());
    KillPoint::ExpectFailingSyncsToldTruly(child, [&] { setUp(); }, [&] { return contents(path); },
                                           [](const KillPoint::Outcome& outcome) {
                                               return outcome.output.startsWith(QLatin1String("completed"));
                                           });
}

TEST_F(Edition5Kill, WithTheDiskGoneTheNextRunFindsOutAndLeavesEveryRowOnce)
{
    const QString perhaps = cTranslator().GetContents(QStringLiteral("frmVantrel5Import.MayBeImportedTitle"));
    fillMirror();
    KillPoint::Runner child(kChild, QStringList(arguments()) << QStringLiteral("again"));
    KillPoint::ExpectDiskGoneThenStoredOnce(child, [&] { setUp(); }, [&] { return contents(path); },
                                            [&](const KillPoint::Outcome& outcome) {
                                                EXPECT_TRUE(outcome.output.startsWith(QLatin1String("completed"))
                                                            || outcome.output.contains(QLatin1String("finally completed")))
                                                    << outcome.output.toStdString();
                                                return outcome.output.contains(perhaps);
                                            });
}

// A run told "perhaps" into one routine is that routine's: while it cannot
// be read, a run into another routine is stored at once with no message,
// and the first routine's next run still says "perhaps" again.
TEST_F(Edition5Kill, ARunInDoubtOfOneRoutineNeverHoldsUpARunIntoAnother)
{
    fillMirror();
    const QString other = tmp.file(QStringLiteral("Other.vtr"));
    const auto setUpBoth = [&] {
        setUp();
        QFile::remove(other);
        QFile::remove(other + QStringLiteral("-journal"));
        ASSERT_TRUE(QFile::copy(routine, other));
    };
    setUpBoth();
    KillPoint::Runner child(kChild, QStringList(arguments()) << QStringLiteral("other") << other);
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    // What one run leaves in a routine.
    const QStringList once = contents(path);
    int inDoubt = 0;
    KillPoint::DiskGoneFromEachSync(child, calls, [&] { setUpBoth(); }, [&](const KillPoint::Outcome& outcome) {
        ASSERT_EQ(outcome.exitCode, 0) << outcome.output.toStdString();
        if (!outcome.output.contains(QLatin1String("then\n")))
            return;
        ++inDoubt;
        EXPECT_TRUE(outcome.output.contains(QLatin1String("other completed, boxes 1\n")))
            << "stored, with only its own \"completed\"\n" << outcome.output.toStdString();
        EXPECT_TRUE(outcome.output.contains(QLatin1String("first again failed, boxes 1\n")))
            << outcome.output.toStdString();
        EXPECT_EQ(contents(other), once);
    });
    EXPECT_GT(inDoubt, 0);
}

} // namespace
