/*
 * These tests pin how cKVError turns an error number, a routine label and a description into a
 * message, and when it stays quiet. ScriptedMessagePort captures the boxes and
 * RecordingFeedbackPort the beeps, so each check reads those records after a call to ErrorFile or
 * Trap. The reporter is one shared instance that remembers the file failures told in the current
 * event loop turn. The last two tests therefore deliver the pending deferred deletes to end a
 * turn, both within a case and before the next one begins.
 */
#include "platform/db/DbError.h"
#include "services/Goal.h"
#include "services/cKVError.h"
#include "testsupport/ScriptedPorts.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

TEST(cKVError, CategoryByNumberAtEveryBoundary)
{
    // The expected texts stop at the opening angle bracket because CategoryText gives just the
    // front of the message; the label and the closing bracket follow it in the full box text.
    const QString trapable = QStringLiteral("'Trapable Errors' from <");
    const QString grid = QStringLiteral("'Grid Control Error' from <");
    const QString ole = QStringLiteral("'OLE Error' from <");
    const QString dialog = QStringLiteral("'Common Dialog Error' from <");
    const QString odbc = QStringLiteral("'ODBC Error' from <");
    const QString data = QStringLiteral("'Data Access Error' from <");
    const QString unknown = QStringLiteral("'Unknown Error' from <");
    struct Case { int number; QString category; };
    // Most ranges are pinned by four numbers: the last one outside, the first and last inside, and
    // the next outside. For ODBC these are 599, 600, 648 and 649. The dialog category has two
    // separate ranges, 20476 to 28671 and 32751 to 32765, so both need their own four. A negative
    // number falls through to unknown.
    const Case cases[] = {
        {0, unknown}, {2, unknown}, {3, trapable}, {521, trapable}, {522, unknown},
        {599, unknown}, {600, odbc}, {648, odbc}, {649, unknown},
        {3000, unknown}, {3001, data}, {3299, data}, {3300, unknown},
        {20475, unknown}, {20476, dialog}, {28671, dialog}, {28672, unknown},
        {29999, unknown}, {30000, grid}, {30019, grid}, {30020, unknown},
        {31000, unknown}, {31001, ole}, {31039, ole}, {31040, unknown},
        {32750, unknown}, {32751, dialog}, {32765, dialog}, {32766, unknown},
        {-5, unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(cKVError::CategoryText(c.number), c.category);
    }
}

TEST(cKVError, BoxShowsTitleLabelAndTrimmedDescription)
{
    // Neither port is passed to ErrorFile, yet both record what it does, so they have to exist
    // before the first call.
    ScriptedMessagePort box;
    RecordingFeedbackPort feedback;

    struct Case { int number; QString label; QString description; QString title; QString text; };
    // The first case shows the whole assembly: 3078 lies within 3001 to 3299 and so reads as data
    // access, the label goes between the brackets, and the description loses its outer spaces
    // after a blank line. Empty label and description still leave the brackets and the two line
    // breaks in place.
    const Case cases[] = {
        {3078, QStringLiteral("cGoal - Load"), QStringLiteral("  No such table  "),
         QStringLiteral("Vantrel(tm) Error Trapping  (3078)"),
         QStringLiteral("'Data Access Error' from <cGoal - Load>\n\nNo such table")},
        {0, QString(), QString(), QStringLiteral("Vantrel(tm) Error Trapping  (0)"),
         QStringLiteral("'Unknown Error' from <>\n\n")},
        {-2147217900, QStringLiteral("x"), QStringLiteral("d"), QStringLiteral("Vantrel(tm) Error Trapping  (-2147217900)"),
         QStringLiteral("'Unknown Error' from <x>\n\nd")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        box.clear();
        // The box is emptied for each case but the beep counter keeps running, so the beep is
        // checked as a difference from this snapshot.
        const int beepsBefore = feedback.beeps;
        EXPECT_EQ(cKVError::instance().ErrorFile(c.label, c.number, c.description), 3);
        // A fatal assertion, because the checks below read the last message and mean nothing if
        // there is none.
        ASSERT_EQ(box.count(), 1);
        EXPECT_EQ(box.last().title, c.title);
        EXPECT_EQ(box.last().prompt, c.text);
        EXPECT_EQ(box.last().icon, MsgIcon::Critical);
        EXPECT_EQ(feedback.beeps, beepsBefore + 1);
    }
}

TEST(cKVError, TrapReportsTheFailureAndLeavesWithTheCurrentResult)
{
    ScriptedMessagePort box;
    RecordingFeedbackPort feedback;
    // The program state outlives this test, so it is zeroed first; a 3 left over from earlier
    // would let the check below pass without Trap having stored anything.
    ProgramState::current().LastErrorAction = 0;

    // The value marks how far the body got: 1 means it did not start, 2 that it reached the throw,
    // 3 that it ran on past it.
    int result = 1;
    const bool completed = Trap("cRoutine - CreateGoalsTable", [&] {
        result = 2;
        throw db::DbError(db::ErrMissingTable, QStringLiteral("Cannot find the input table or query 'Goals'."));
        result = 3;
    });
    EXPECT_FALSE(completed);
    EXPECT_EQ(result, 2);
    // This is the same 3 that ErrorFile returns, kept where the caller can read it after Trap has
    // swallowed the exception and returned false.
    EXPECT_EQ(ProgramState::current().LastErrorAction, 3);
    ASSERT_EQ(box.count(), 1);
    EXPECT_EQ(box.last().title, QStringLiteral("Vantrel(tm) Error Trapping  (3078)"));
    EXPECT_TRUE(box.last().prompt.startsWith(QStringLiteral("'Data Access Error' from <cRoutine - CreateGoalsTable>")));
    // Comparing the whole list proves one beep and no other feedback event.
    EXPECT_EQ(feedback.events, std::vector<QString>{QStringLiteral("beep")});

    // The box is not cleared here, so a count still at 1 shows that a body which succeeds adds no
    // message.
    EXPECT_TRUE(Trap("ok", [&] { result = 4; }));
    EXPECT_EQ(box.count(), 1);
}

// A failure of the file itself, whichever procedure meets it, is told in its
// own plain words under a plain title, without the box's number, the
// procedure's name or a beep, and once in a turn of the event loop however
// many steps of the command meet it; a fault of the program keeps the box,
// every time.
TEST(cKVError, AFailureOfTheFileIsToldOncePlainlyAndAFaultOfTheProgramInTheBox)
{
    ScriptedMessagePort box;
    RecordingFeedbackPort feedback;
    const QString words = QStringLiteral("The disk that holds '/data/Plan.vtr' could not be read.");
    struct Case {
        const char* name;
        int number;
        const char* plainTitle;  // none: the box
    };
    // Bare numbers stand beside the named ones where both must lead to a plain title: 61 shares
    // its title with ErrDiskFull. ErrFileReadOnly and ErrReadOnly must stay apart, the first being
    // told plainly and the second in the box.
    const Case cases[] = {
        {"the disk failed or gone", db::ErrDiskFailed, "Disk Cannot Be Read"},
        {"the disk full", db::ErrDiskFull, "Disk Full"},
        {"the disk full, as a copy meets it", 61, "Disk Full"},
        {"the file or its folder read-only", db::ErrFileReadOnly, "File Is Read-Only"},
        {"a folder on the path that cannot be entered", 3044, "Folder Cannot Be Reached"},
        {"the file not there", db::ErrFileNotFound, "File Not Found"},
        {"the file that cannot be opened", db::ErrCannotOpen, "File Cannot Be Opened"},
        {"a file the system would not copy or rename", 75, "File Cannot Be Used"},
        {"a commit that could not be read back", db::ErrCommitUnknown, "Perhaps Not Saved"},
        {"a write the program refuses", db::ErrReadOnly, nullptr},
        {"a missing table", db::ErrMissingTable, nullptr},
        {"a fault of the runtime", 5, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box.clear();
        feedback.beeps = 0;
        // Two routines meet the same failure with the same words. The differing label must not
        // make it a new failure, and the call that shows nothing still returns 3.
        for (const char* label : {"frmCalendar - LoadDayViewAppointments", "frmCalendar - LoadCalendarTasks"})
            EXPECT_EQ(cKVError::instance().ErrorFile(QString::fromLatin1(label), c.number, words), 3);
        // This branch has to come first, since a commit in doubt also has a plain title and would
        // otherwise be held to a single box.
        if (c.number == db::ErrCommitUnknown) {
            // Each "perhaps" is of a store of its own: never held back.
            ASSERT_EQ(box.count(), 2);
            EXPECT_EQ(box.last().title, QString::fromLatin1(c.plainTitle));
        } else if (c.plainTitle) {
            ASSERT_EQ(box.count(), 1);
            EXPECT_EQ(box.last().title, QString::fromLatin1(c.plainTitle));
            EXPECT_EQ(box.last().prompt, words);
            EXPECT_EQ(feedback.beeps, 0);
        } else {
            ASSERT_EQ(box.count(), 2);
            EXPECT_EQ(box.last().title, cKVError::Title(c.number));
            // Finding the second label in the last box shows that the second call got its own
            // message.
            EXPECT_TRUE(box.last().prompt.contains(QLatin1String("<frmCalendar - LoadCalendarTasks>")));
            EXPECT_EQ(feedback.beeps, 2);
        }
        // The next command tells it again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The flush above delivered the deferred deletes, which ends the turn without running an
        // event loop.
        box.clear();
        cKVError::instance().ErrorFile(QStringLiteral("frmCalendar - LoadDayViewAppointments"), c.number, words);
        EXPECT_EQ(box.count(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Once a turn means once for each file and kind: a second file's failure,
// another kind of failure of the same file, or a "perhaps" after any other
// failure is told in the same turn; only the same failure of the same file
// is held back. Told again in the next turn.
TEST(cKVError, EachFileAndKindIsToldOnceInATurn)
{
    ScriptedMessagePort box;
    // Each helper pairs a number with its message. The label stays the same throughout this test,
    // so the file can be told apart just by the name quoted in the words.
    const auto diskFull = [](const char* file) {
        return std::pair{int(db::ErrDiskFull), QStringLiteral("The disk that holds '%1' is full.").arg(QLatin1String(file))};
    };
    const auto diskGone = [](const char* file) {
        return std::pair{int(db::ErrDiskFailed),
                         QStringLiteral("The disk that holds '%1' could not be read or written.").arg(QLatin1String(file))};
    };
    const auto unreachable = [](const char* file) {
        return std::pair{3044, QStringLiteral("The folder of '%1' cannot be reached.").arg(QLatin1String(file))};
    };
    // These words contain the full disk sentence for the same file, and both places take the same
    // name. A commit in doubt must still count as a different kind from the full disk it quotes.
    const auto perhaps = [](const char* file) {
        return std::pair{int(db::ErrCommitUnknown),
                         QStringLiteral("The changes to '%1' may or may not have been stored: the file could not be "
                                        "written to the end (The disk that holds '%1' is full.), nor read back to tell.")
                             .arg(QLatin1String(file))};
    };
    struct Case {
        const char* name;
        std::vector<std::pair<int, QString>> failures;
        int told;
    };
    // The path "/d/./Plan.vtr" must match "/d/Plan.vtr", so three reports give one box. The
    // apostrophe cases guard how the quoted name is read: cut at the first apostrophe, "John's
    // Plan.vtr" and "John's Tasks.vtr" would both end at "/d/John" and the second would be wrongly
    // held back.
    const Case cases[] = {
        {"the same failure of one file, three steps", {diskFull("/d/Plan.vtr"), diskFull("/d/Plan.vtr"),
                                                       diskFull("/d/./Plan.vtr")}, 1},
        {"a full disk under the routine, then its backup copy's disk gone",
         {diskFull("/d/Plan.vtr"), diskGone("/b/Plan.vtr.bak1")}, 2},
        {"an unreachable folder, then a commit in doubt of another file",
         {unreachable("/n/Shared.vti"), perhaps("/d/Plan.vtr")}, 2},
        {"a full disk, then a commit in doubt of the same file", {diskFull("/d/Plan.vtr"), perhaps("/d/Plan.vtr")}, 2},
        {"a commit in doubt, then the same file's disk gone", {perhaps("/d/Plan.vtr"), diskGone("/d/Plan.vtr")}, 2},
        {"two commits in doubt of one file", {perhaps("/d/Plan.vtr"), perhaps("/d/Plan.vtr")}, 2},
        {"a name with an apostrophe, twice", {diskFull("/d/John's Plan.vtr"), diskFull("/d/John's Plan.vtr")}, 1},
        {"two names alike up to an apostrophe", {diskFull("/d/John's Plan.vtr"), diskFull("/d/John's Tasks.vtr")}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box.clear();
        for (const auto& [number, words] : c.failures)
            cKVError::instance().ErrorFile(QStringLiteral("frmCalendar - LoadCalendarTasks"), number, words);
        ASSERT_EQ(box.count(), c.told);
        // Boxes and failures line up one to one just when nothing was held back, so the words and
        // their order are compared in that case alone.
        if (c.told == int(c.failures.size())) {
            for (int i = 0; i < c.told; ++i)
                EXPECT_EQ(box.messages[size_t(i)].prompt, c.failures[size_t(i)].second);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        box.clear();
        // Repeating the first failure after the flush must give a box even where repeats were held
        // back a moment ago.
        cKVError::instance().ErrorFile(QStringLiteral("frmCalendar - LoadCalendarTasks"), c.failures.front().first,
                                       c.failures.front().second);
        EXPECT_EQ(box.count(), 1) << "the next turn";
        // Ends the turn again before the next case. Several cases open with the full disk of
        // "/d/Plan.vtr"; without this, the second would find it already told and count one box
        // instead of two.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
