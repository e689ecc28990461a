// An edition-5 import run killed (SIGKILL) at each of its file-changing
// calls in turn: afterwards the routine opens as the user would, without a
// message, and holds every row of the run or none of them.

#include "Edition5Fixture.h"

#include "routine/cRoutine.h"
#include "testsupport/KillPoint.h"

using namespace edition5test;

namespace {

// Shows that an import run interrupted at any of the tried points leaves a routine with its old
// rows or with the complete result. A full run of the child process first yields the list of calls
// and the finished contents. The child is then killed at chosen calls, on a fresh copy of the
// routine, and what it left is compared with both states before the program opens the file.
const QString kChild = QStringLiteral(VANTREL_EDITION5_KILL_CHILD);
constexpr int kBudget = 40;

class Edition5Kill : public Edition5Routine {
protected:
    // The routine object is shared by the tests of the process, so the name is cleared here too,
    // in case a failed assertion ended the test early.
    void TearDown() override { cRoutine::instance().FileName.clear(); }

    // rows reads the file named by the fixture's routine member, so that is pointed at path for
    // the queries and put back afterwards. Table names between the rows and the order by Id make
    // two results comparable as plain lists.
    QStringList contents(const QString& path)
    {
        const QString kept = routine;
        routine = path;
        QStringList all;
        for (const char* table : {"Goals", "Events", "Recurrences", "Occurrences", "Enhancements", "Journal",
                                  "ScratchPad", "Resources"})
            all << QString::fromLatin1(table) << rows(QStringLiteral("SELECT * FROM %1 ORDER BY Id").arg(QString::fromLatin1(table)));
        routine = kept;
        return all;
    }
};

TEST_F(Edition5Kill, ARunIsKeptWholeOrNotAtAll)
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

    const QString path = tmp.file(QStringLiteral("Killed.vtr"));
    // QFile::copy does not overwrite, so the old file must go first. A journal left by a killed
    // run must go as well, or SQLite could apply it to the fresh copy.
    const auto setUp = [&] {
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-journal"));
        ASSERT_TRUE(QFile::copy(routine, path));
    };
    setUp();
    const QStringList before = contents(path);
    KillPoint::Runner child(kChild, {path, mirror->path(), QString::number(kToday), ProgramState::current().StringsDBPath});
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    const QStringList after = contents(path);
    // If the import changed nothing, whole and none could not be told apart below.
    ASSERT_NE(after, before);

    int whole = 0;
    int none = 0;
    KillPoint::KillAtEachPoint(child, calls, kBudget, setUp, [&] {
        const QStringList found = contents(path);
        EXPECT_TRUE(found == before || found == after) << found.join(QLatin1Char('\n')).toStdString();
        (found == after ? whole : none) += 1;
        messages.clear();
        cRoutine::instance().OpenThisRoutine(path);
        EXPECT_EQ(cRoutine::instance().FileName, path);
        EXPECT_EQ(messages.count(), 0) << (messages.count() ? messages.last().prompt.toStdString() : std::string());
        cRoutine::instance().FileName.clear();
    });
    // Both outcomes must turn up; otherwise the kills would all have fallen on one side of the
    // point where the import takes effect.
    EXPECT_GT(none, 0);
    EXPECT_GT(whole, 0);
}

} // namespace
