// The calendar's stores a user repeats after a message, with the disk gone
// from each of their syncs (the kill-point library, in a child process):
// the task box's Enter and an appointment typed into the day view. Where
// nothing could tell whether the routine kept the store the user is told
// "perhaps"; the same text entered again once the disk is back finds out
// first, and the routine holds the item exactly once.

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/KillPoint.h"
#include "testsupport/RoutineKillLoop.h"
#include "testsupport/TableRows.h"
#include "testsupport/TemplateRoutine.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString kChild = QStringLiteral(VANTREL_CALENDAR_REPEAT_CHILD);

// The tables the stores write.
constexpr const char* kTables[] = {"Events", "Recurrences", "Occurrences"};

QStringList Rows(const QString& path)
{
    return TableRows(path, kTables);
}

TEST(CalendarRepeat, WithTheDiskGoneTheSameEntryAgainLeavesTheItemOnce)
{
    const SuiteTemplate suite;
    const QString model = suite.templatePath();
    ASSERT_TRUE(QFile::exists(model));
    const QString routine = suite.file(QStringLiteral("Plan.vtr"));
    const QString perhaps = QStringLiteral("box\tPerhaps Not Saved");
    for (const char* what : {"task", "grid"}) {
        SCOPED_TRACE(what);
        KillPoint::Runner child(kChild, {routine, QString::fromLatin1(what), QStringLiteral("again")});
        KillPoint::ExpectDiskGoneThenStoredOnce(
            child, [&] { KillPoint::LayOutCopy(model, routine); }, [&] { return Rows(routine); },
            [&](const KillPoint::Outcome& outcome) { return outcome.output.contains(perhaps); });
    }
}

} // namespace
