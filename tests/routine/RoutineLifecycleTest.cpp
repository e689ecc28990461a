// Opening and closing a routine: the steps in order, the day's login row,
// the indicators stored at closing, compaction and backup, the refusals
// that leave the file untouched, and the failures of the closing.

#include "LifecycleFixture.h"

#include "routine/RoutineLock.h"
#include "routine/basNBBackup.h"
#include "routine/cLogin.h"
#include "services/DayNumber.h"
#include "services/PasswordHash.h"
#include "services/cWindow.h"
#include "items/cRecurrence.h"
#include "testsupport/OtherProcess.h"
#include "testsupport/PinnedToday.h"
#include "testsupport/ScriptedPorts.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QProcess>
#include <csignal>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace lifecycle;

namespace {

class RoutineLifecycle : public ::testing::Test {
protected:
    void SetUp() override
    {
        useStringsCopy(tmp);
        path = tmp.file(QStringLiteral("Plan.vtr"));
        makeRoutine(path);
        window.steps.clear();
        messages.clear();
    }
    void TearDown() override
    {
        routine.FileName.clear();
        cWindow::instance().reset();
    }

    QStringList stepsStartingWith(const QStringList& prefixes) const
    {
        QStringList out;
        for (const QString& s : window.steps) {
            for (const QString& p : prefixes)
                if (s.startsWith(p))
                    out << s;
        }
        return out;
    }

    // The routine last logged into on lastLogin, so the next opening is the
    // day's first, with an objective and a task under it in three days.
    // Answers the objective's Id.
    int lastLoggedIntoOn(DayNumber lastLogin)
    {
        const DayNumber today = pinned.day();
        exec(path, QStringLiteral("DELETE FROM LogInfo"));
        addLogin(path, lastLogin);
        const int objective = addGoal(path, 0, 1, 0, today, false, 0, 1);
        addEvent(path, 3, objective, 2, 1, 1, today + 3);
        return objective;
    }

    // A Wednesday; every opening and creation takes today from this clock.
    PinnedToday pinned{Days::Make(2026, 3, 4)};
    TempFolder tmp;
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
    ScriptedPasswordPrompt prompt;
    Window window;
    cRoutine& routine = cRoutine::instance();
    QString path;
};

TEST_F(RoutineLifecycle, OpenCloseReopenKeepsEveryRowAndRecordsTheDay)
{
    const DayNumber today = pinned.day();
    // Yesterday's login only, so this opening is the day's first.
    const int objective = lastLoggedIntoOn(today - 1);
    const int done = addEvent(path, 3, objective, 2, 3, 1, today - 2);
    addOccurrence(path, done, today - 1, 4);
    exec(path, QStringLiteral("UPDATE Preferences SET StartUpWindow = 3, ShowCoach = -1, ListBarWidth = 80, "
                              "TreePanelWidth = 201"));

    routine.OpenThisRoutine(path);
    ASSERT_EQ(routine.FileName, path);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(feedback.busyDepth, 0);
    EXPECT_EQ(window.steps,
              (QStringList{QStringLiteral("ShowStatusBar Ann Lee| 2 "),
                           QStringLiteral("UpdateTerminology"), QStringLiteral("UpdateInterface"),
                           QStringLiteral("ResizeXs"), QStringLiteral("DrawTrees"),
                           QStringLiteral("SetSettingCoachOption 1"), QStringLiteral("SetShowCoachChecked 1"),
                           QStringLiteral("SetCurTab 2"), QStringLiteral("ResizeXs"),
                           QStringLiteral("SetCoachSections 1 1 0 0"), QStringLiteral("DrawCoach"),
                           QStringLiteral("SetSettingCoachOption 0"), QStringLiteral("ShowJournal")}));
    EXPECT_EQ(count(path, QStringLiteral("LogInfo")), 2);
    EXPECT_EQ(cLogin::instance().LastLoginDate, today - 1);
    // The window shows the routine's layout and its file as the selection's.
    EXPECT_EQ(ProgramState::current().Panels, (PanelLayout{true, 1200, 3015}));
    EXPECT_EQ(ProgramState::current().SelectedItem.FileName, path);
    EXPECT_EQ(ProgramState::current().SelectedItem.FileType, 1);

    // The closing stores its own indicators in the day's row: 2 of 2 login
    // days; the one active goal asks for one active task and has it; 1 of
    // the 2 past tasks and occurrences completed.
    window.steps.clear();
    ProgramState::current().SelectedItem = {path, 1, 7, 3};
    routine.CloseRoutine();
    EXPECT_TRUE(routine.FileName.isEmpty());
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(feedback.busyDepth, 0);
    EXPECT_EQ(ProgramState::current().SelectedItem, ItemSelection{});
    EXPECT_EQ(window.steps, (QStringList{QStringLiteral("ShowStatusBar |0"), QStringLiteral("UpdateInterface"),
                                         QStringLiteral("UpdateTerminology"), QStringLiteral("ResizeXs")}));
    {
        db::Database d = db::Database::open(path);
        db::Recordset rs = d.openRecordset(QStringLiteral("SELECT * FROM LogInfo ORDER BY Id"));
        rs.MoveLast();
        EXPECT_EQ(rs.toInt(QStringLiteral("LoginDate")), today);
        EXPECT_EQ(rs.toDouble(QStringLiteral("Motivation")), 100.0);
        EXPECT_EQ(rs.toDouble(QStringLiteral("Support")), 100.0);
        EXPECT_EQ(rs.toDouble(QStringLiteral("Efficiency")), 50.0);
    }
    EXPECT_EQ(QDir(tmp.path()).entryList({QStringLiteral("Plan*"), QStringLiteral("temp.*")}, QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("Plan.vtr")}))
        << "no work file beside the routine";
    EXPECT_TRUE(QFileInfo::exists(basNBBackup::BackupFolder(path) + QStringLiteral("Plan.001")));

    // Reopened on the same day: every row is there and no login is added.
    const QStringList rows = dumpRows(path);
    routine.OpenThisRoutine(path);
    ASSERT_EQ(routine.FileName, path);
    EXPECT_EQ(dumpRows(path), rows);
    EXPECT_EQ(cLogin::instance().LoginNumber, 2);
    routine.CloseRoutine();
    EXPECT_EQ(dumpRows(path), rows);
}

// Today comes from the clock at the opening, whatever day or hour it is: a
// routine last opened three days before gets the day's row, and the
// occurrence engine catches up from that last login.
TEST_F(RoutineLifecycle, OpeningThreeDaysAfterTheLastLoginRecordsThePinnedDay)
{
    struct Case { const char* name; DayNumber day; QTime time; };
    const Case cases[] = {
        {"a Wednesday", Days::Make(2026, 3, 4), QTime(9, 0)},
        {"a Saturday, a second before midnight", Days::Make(2026, 3, 7), QTime(23, 59, 59)},
        {"31 December, just after midnight", Days::Make(2025, 12, 31), QTime(0, 0, 1)},
        {"29 February", Days::Make(2028, 2, 29), QTime(12, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PinnedToday day(c.day, c.time);
        const QString file = tmp.file(QStringLiteral("Day%1.vtr").arg(c.day));
        makeRoutine(file);
        exec(file, QStringLiteral("DELETE FROM LogInfo"));
        addLogin(file, c.day - 3);
        const int appointment = addEvent(file, 4, 0, 8, 1, 0, c.day - 30, false, true);
        exec(file,
             QStringLiteral("INSERT INTO Recurrences (EventId, RecStyle, RecSubStyle, Every, ADateStyle, ADatePreset, "
                            "SDate, ADate) VALUES (?, 1, 1, 1, 4, 0, ?, ?)"),
             {appointment, c.day - 30, c.day - 30});
        // Moved on from the creation's day: the opening takes the day anew.
        ProgramState::current().TodayDate = c.day - 100;

        routine.OpenThisRoutine(file);
        ASSERT_EQ(routine.FileName, file);
        EXPECT_EQ(ProgramState::current().TodayDate, c.day);
        EXPECT_EQ(ProgramState::current().CalendarCurrentDate, c.day);
        EXPECT_EQ(cLogin::instance().LastLoginDate, c.day - 3);
        {
            db::Database d = db::Database::open(file);
            // The daily appointment's dates after the last login are stored.
            QList<DayNumber> stored;
            for (db::Recordset rs = d.openRecordset(
                     QStringLiteral("SELECT OrigADate FROM Occurrences WHERE EventId = ? ORDER BY OrigADate"),
                     {appointment});
                 !rs.isEOF(); rs.MoveNext())
                stored << rs.toInt(QStringLiteral("OrigADate"));
            EXPECT_EQ(stored, (QList<DayNumber>{c.day - 2, c.day - 1, c.day}));
            db::Recordset rs = d.openRecordset(QStringLiteral("SELECT LoginDate FROM LogInfo ORDER BY Id"));
            QList<DayNumber> days;
            for (; !rs.isEOF(); rs.MoveNext())
                days << rs.toInt(QStringLiteral("LoginDate"));
            EXPECT_EQ(days, (QList<DayNumber>{c.day - 3, c.day}));
        }
        routine.CloseRoutine();
        EXPECT_TRUE(routine.FileName.isEmpty());
    }
}

TEST_F(RoutineLifecycle, StartUpWindowAndSidePaneFollowThePreferences)
{
    struct Case {
        const char* name;
        int startUpWindow;
        bool showCoach;
        const char* window;  // nullptr: none
    };
    const Case cases[] = {
        {"calendar, tree pane", 1, false, "ShowCalendar"}, {"reports", 2, true, "ShowReports"},
        {"list view", 4, true, "ShowListView"},             {"scratch pad", 5, true, "ShowScratchPad"},
        {"0 opens none", 0, true, nullptr},                 {"6 opens none", 6, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(path, QStringLiteral("UPDATE Preferences SET StartUpWindow = ?, ShowCoach = ?"),
             {c.startUpWindow, c.showCoach});
        window.steps.clear();
        routine.OpenThisRoutine(path);
        ASSERT_EQ(routine.FileName, path);
        EXPECT_EQ(stepsStartingWith({QStringLiteral("Show"), QStringLiteral("SetCurTab")}),
                  (QStringList{QStringLiteral("ShowStatusBar Ann Lee| 1 "),
                               QStringLiteral("SetCurTab %1").arg(c.showCoach ? 2 : 1)}
                   + (c.window ? QStringList{QString::fromLatin1(c.window)} : QStringList())));
        routine.FileName.clear();
    }
}

// What another process holding the routine open looks like: a helper that
// keeps it open until it is killed.
class OtherProcessHolding {
public:
    explicit OtherProcessHolding(const QString& path)
    {
        m_process.start(QStringLiteral(VANTREL_CLOSE_CRASH_HELPER), {QStringLiteral("hold"), path});
        m_process.waitForReadyRead(30000);
        held = m_process.readAll().startsWith("holding");
    }
    ~OtherProcessHolding()
    {
        m_process.kill();
        m_process.waitForFinished(30000);
    }
    bool held = false;

private:
    QProcess m_process;
};

TEST_F(RoutineLifecycle, RefusedOpeningsLeaveTheRoutineClosedAndTheFileUntouched)
{
    const QString stranger = tmp.file(QStringLiteral("notes.vtr"));
    {
        QFile f(stranger);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a routine at all");
    }
    const QString guarded = tmp.file(QStringLiteral("Guarded.vtr"));
    makeRoutine(guarded, QStringLiteral("Secret"));
    routine.Clear();

    struct Case {
        const char* name;
        QString file;
        std::initializer_list<std::optional<QString>> typed;
        const char* title;  // of the one box shown; nullptr: none, a beep
    };
    const Case cases[] = {
        {"a file that is not a routine", stranger, {}, "Not a Routine"},
        {"three wrong passwords", guarded, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, nullptr},
        {"the prompt cancelled", guarded, {std::nullopt}, nullptr},
        {"cancelled after one wrong try", guarded, {QStringLiteral("secrets"), std::nullopt}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray before = fileBytes(c.file);
        messages.clear();
        feedback.beeps = 0;
        prompt.script(c.typed);
        routine.OpenThisRoutine(c.file);
        EXPECT_TRUE(routine.FileName.isEmpty());
        EXPECT_TRUE(routine.Password.isEmpty());
        if (c.title) {
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
            EXPECT_EQ(messages.last().title, QString::fromLatin1(c.title));
        } else {
            EXPECT_EQ(messages.count(), 0);
            EXPECT_EQ(feedback.beeps, 1);
        }
        EXPECT_EQ(fileBytes(c.file), before);
    }

    // Held by another process: a routine all the same, reported as locked.
    const QByteArray before = fileBytes(path);
    {
        OtherProcessHolding other(path);
        ASSERT_TRUE(other.held);
        messages.clear();
        routine.OpenThisRoutine(path);
        EXPECT_TRUE(routine.FileName.isEmpty());
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().icon, MsgIcon::Information);
        EXPECT_EQ(messages.last().prompt,
                  QStringLiteral("File is locked! Someone else may be using this file right now.\n\n") + path);
        EXPECT_EQ(messages.last().title, QStringLiteral("Locked"));
    }
    EXPECT_EQ(fileBytes(path), before);
}

// A program that has the routine open holds it between its operations too:
// a second program is refused with the file named and writes nothing, and
// once the first is killed the routine opens again.
TEST_F(RoutineLifecycle, ARoutineOpenInAnotherProgramIsRefusedUntilThatProgramDies)
{
    const auto start = [&](QProcess& p) {
        p.start(QStringLiteral(VANTREL_CLOSE_CRASH_HELPER), {QStringLiteral("open"), path});
        EXPECT_TRUE(p.waitForStarted(30000));
    };
    QProcess first;
    start(first);
    ASSERT_TRUE(first.waitForReadyRead(60000));
    ASSERT_EQ(first.readAllStandardOutput(), QByteArray("opened\n"));
    const QByteArray before = fileBytes(path);

    QProcess second;
    start(second);
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_EQ(second.readAllStandardOutput(), QByteArray("refused\n"));
    const QString boxes = QString::fromLocal8Bit(second.readAllStandardError());
    EXPECT_TRUE(boxes.contains(QStringLiteral("[Locked]"))) << qPrintable(boxes);
    EXPECT_TRUE(boxes.contains(path)) << qPrintable(boxes);
    EXPECT_EQ(fileBytes(path), before);
    // Nor may this process have it.
    routine.OpenThisRoutine(path);
    EXPECT_TRUE(routine.FileName.isEmpty());
    EXPECT_EQ(messages.last().title, QStringLiteral("Locked"));
    EXPECT_EQ(fileBytes(path), before);

    ::kill(pid_t(first.processId()), SIGKILL);
    ASSERT_TRUE(first.waitForFinished(30000));
    QProcess third;
    start(third);
    ASSERT_TRUE(third.waitForReadyRead(60000));
    EXPECT_EQ(third.readAllStandardOutput(), QByteArray("opened\n"));
    third.kill();
    third.waitForFinished(30000);
}

TEST_F(RoutineLifecycle, PasswordIsAskedIgnoringCaseAndBlanksAreNone)
{
    const QString guarded = tmp.file(QStringLiteral("Guarded.vtr"));
    makeRoutine(guarded, QStringLiteral("Secret"));
    prompt.script({QStringLiteral("wrong"), QStringLiteral("sEcReT")});
    routine.OpenThisRoutine(guarded);
    EXPECT_EQ(routine.FileName, guarded);
    EXPECT_EQ(prompt.asked, 1);
    EXPECT_EQ(prompt.askedFor, guarded);  // the prompt names the routine
    routine.FileName.clear();

    // Made with a password of blanks: none is stored, none is asked.
    const QString open = tmp.file(QStringLiteral("Open.vtr"));
    makeRoutine(open, QStringLiteral("   "));
    prompt.asked = 0;
    routine.OpenThisRoutine(open);
    EXPECT_EQ(routine.FileName, open);
    EXPECT_EQ(prompt.asked, 0);
}

TEST_F(RoutineLifecycle, StoredPasswordThatCannotBeReadKeepsTheRoutineShutWithAMessage)
{
    // Another format, and the right beginning over a garbled body.
    for (const QString& stored : {QStringLiteral("Zm9v"), QStringLiteral("$argon2id$garbage")}) {
        SCOPED_TRACE(stored.toStdString());
        exec(path, QStringLiteral("UPDATE Preferences SET Password = ?"), {stored});
        const QByteArray before = fileBytes(path);
        messages.clear();
        prompt.script({stored});
        routine.OpenThisRoutine(path);
        EXPECT_TRUE(routine.FileName.isEmpty());
        EXPECT_EQ(prompt.asked, 0);
        EXPECT_EQ(feedback.beeps, 0);
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().title, cTranslator().GetContents(QStringLiteral("cRoutine.OpenThisRoutine.PasswordUnreadableTitle")));
        EXPECT_TRUE(messages.last().prompt.contains(path));
        EXPECT_EQ(fileBytes(path), before);
    }
}

TEST_F(RoutineLifecycle, FailureAfterTheFileTypeTestResetsAndShowsItsBox)
{
    // A failure with no box of its own: a duplicate, met while the opening
    // draws the trees (a file holding a unique index of its own is refused
    // before, as damaged). Everything the opening wrote before it (the rows
    // dated after today deleted) is rolled back, and one message in plain
    // words says the routine was not opened.
    struct FailingWindow : lifecycle::Window {
        void DrawTrees() override
        {
            throw db::DbError(db::ErrDuplicate, QStringLiteral("The changes you requested were not successful "
                                                               "because they would create duplicate values."));
        }
    } failing;
    lastLoggedIntoOn(pinned.day() - 1);
    // A row the deletion of later days takes (a value that sorts after
    // every day).
    exec(path, QStringLiteral("INSERT INTO LogInfo (LoginDate) VALUES (x'3939')"));
    const QByteArray before = fileBytes(path);
    routine.OpenThisRoutine(path);
    EXPECT_TRUE(routine.FileName.isEmpty());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
    EXPECT_EQ(messages.last().title, cTranslator().GetContents(QStringLiteral("cRoutine.OpenThisRoutine.NotOpenedTitle")));
    EXPECT_FALSE(messages.last().prompt.contains(QStringLiteral("cRoutine - OpenThisRoutine")));
    EXPECT_FALSE(QRegularExpression(QStringLiteral("\\(\\d+\\)")).match(messages.last().prompt).hasMatch());
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(feedback.busyDepth, 0);
}

TEST_F(RoutineLifecycle, ClosingStoresTheLayoutInPixelsAndHandsTheSelectionOver)
{
    struct Case {
        const char* name;
        QString selected;
        QString importFile;
        ItemSelection expected;
    };
    const QString other = tmp.file(QStringLiteral("Ideas.vti"));
    const Case cases[] = {
        {"routine item, import file open", path, other, {other, 2, 0, 9}},
        {"routine item, no import file", path, QString(), {}},
        {"import file item stays", other, other, {other, 2, 12, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        routine.OpenThisRoutine(path);
        ASSERT_EQ(routine.FileName, path);
        ProgramState& state = ProgramState::current();
        state.SelectedItem = {c.selected, short(c.selected == path ? 1 : 2), 12, 2};
        state.ImportFileName = c.importFile;
        // 370 twips are 24.67 pixels: 24 are stored.
        state.Panels = {false, 370, 3000};
        routine.CloseRoutine();
        EXPECT_EQ(state.SelectedItem, c.expected);
        db::Database d = db::Database::open(path);
        db::Recordset rs = d.openRecordset(QStringLiteral("Preferences"));
        EXPECT_FALSE(rs.toBool(QStringLiteral("ShowTreePanel")));
        EXPECT_EQ(rs.toInt(QStringLiteral("ListBarWidth")), 24);
        EXPECT_EQ(rs.toInt(QStringLiteral("TreePanelWidth")), 200);
    }
}

// The openings of the routine's file between two steps of the closing.
class OpeningsBetweenSteps : public CloseStepObserver {
public:
    OpeningsBetweenSteps(QString file, CloseStep from, CloseStep to)
        : m_file(std::move(file)), m_from(from), m_to(to)
    {
    }
    void StepReached(CloseStep step) override
    {
        if (step == m_from)
            m_start = db::Database::openingsOf(m_file);
        else if (step == m_to)
            openings = db::Database::openingsOf(m_file) - m_start;
    }
    int openings = -1;

private:
    QString m_file;
    CloseStep m_from;
    CloseStep m_to;
    int m_start = 0;
};

TEST_F(RoutineLifecycle, TheClosingsStatisticsReadTheRoutineInOneOpening)
{
    addGoal(path, 0, 3, 1, Days::Make(2026, 3, 1));
    addEvent(path, 3, 0, 8, 4, 1, Days::Make(2026, 3, 2));
    routine.OpenThisRoutine(path);
    ASSERT_EQ(routine.FileName, path);
    OpeningsBetweenSteps counted(path, CloseStep::Statistics, CloseStep::ChildWindows);
    CloseStepObserver::Override observing(counted);
    routine.CloseRoutine();
    // The statistics' reads, then the indicators stored in the day's row.
    EXPECT_EQ(counted.openings, 2);
    EXPECT_EQ(routine.StatPastNumGoalsCompleted, 1);
    EXPECT_EQ(routine.StatPastNumEventsOccsNotCompleted, 1);
    EXPECT_EQ(messages.count(), 0);
}

// The checks before the opening share one read-only opening, and the
// opening's steps (the password, the upgrade, the properties, the day's
// first login with its statistics and caught-up rows) one writable one, whose
// writes are all kept.
TEST_F(RoutineLifecycle, AnOpeningReadsTheFileThroughOneOpeningForItsChecksAndOneForItsSteps)
{
    const DayNumber today = pinned.day();
    lastLoggedIntoOn(today - 3);
    exec(path, QStringLiteral("UPDATE Preferences SET ShowCoach = -1"));
    const int before = db::Database::openingsOf(path);

    routine.OpenThisRoutine(path);
    ASSERT_EQ(routine.FileName, path);
    EXPECT_EQ(db::Database::openingsOf(path) - before, 2);
    EXPECT_FALSE(db::Database::isOpenInProcess(path));
    routine.CloseRoutine();

    db::Database d = db::Database::open(path);
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT COUNT(*) FROM LogInfo WHERE LoginDate = ?"), {today}).toInt(), 1);
    EXPECT_EQ(messages.count(), 0);
}

// A file that is no routine is read once, read-only, and left as it was.
TEST_F(RoutineLifecycle, AFileRefusedByTheChecksIsReadThroughOneOpening)
{
    exec(path, QStringLiteral("DROP TABLE Occurrences"));
    const QByteArray bytes = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const int before = db::Database::openingsOf(path);

    routine.OpenThisRoutine(path);
    EXPECT_TRUE(routine.FileName.isEmpty());
    EXPECT_EQ(db::Database::openingsOf(path) - before, 1);
    EXPECT_EQ(messages.count(), 1);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
}

// A child window of the routine, closed by the closing.
class ChildWindow : public QObject, public cWindowClient {
public:
    void Unload() override
    {
        cWindow::instance().CloseWindow(pubId);
        unloaded = true;
    }
    bool unloaded = false;
};

TEST_F(RoutineLifecycle, FailedCompactionKeepsTheRoutineAndStillBacksUpAndRefreshes)
{
    routine.OpenThisRoutine(path);
    ASSERT_EQ(routine.FileName, path);
    ChildWindow calendar;
    cWindow& windows = cWindow::instance();
    windows.SetCurrentWindow(&calendar);
    windows.SetCurrentKey(QStringLiteral("Calendar"));
    windows.SetWindowType(cWindow::DataWindow);
    windows.AddWindow();
    window.steps.clear();
    messages.clear();

    {
        // A handle still open in this process keeps the compaction out.
        db::Database held = db::Database::open(path);
        routine.CloseRoutine();
    }
    EXPECT_TRUE(calendar.unloaded);
    EXPECT_TRUE(routine.FileName.isEmpty());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("cRoutine - CloseRoutine")));
    EXPECT_TRUE(QFileInfo::exists(basNBBackup::BackupFolder(path) + QStringLiteral("Plan.001")));
    EXPECT_EQ(window.steps.value(0), QStringLiteral("ShowStatusBar |0"));
    EXPECT_EQ(feedback.busyDepth, 0);
    EXPECT_TRUE(Goal::IsOurFileType(path));
}

TEST_F(RoutineLifecycle, ClosingWithNothingOpenDoesNothing)
{
    const QByteArray before = fileBytes(path);
    const int busyCalls = feedback.busyCalls;
    routine.CloseRoutine();
    EXPECT_TRUE(window.steps.isEmpty());
    EXPECT_EQ(feedback.busyCalls, busyCalls);
    EXPECT_FALSE(QFileInfo::exists(basNBBackup::BackupFolder(path)));
    EXPECT_EQ(fileBytes(path), before);
}

TEST(PasswordTriesTest, ThreeTriesThenRefusedCancelAtAnyTime)
{
    const QString stored = PasswordHash::Store(QStringLiteral("Moon"));
    PasswordTries tries(stored);
    for (int strike = 1; strike <= 3; ++strike) {
        EXPECT_FALSE(tries.OkClicked(QStringLiteral("sun")));
        EXPECT_EQ(tries.pubStrikes, strike);
        EXPECT_EQ(tries.pubCurWizStep, PasswordTries::IncorrectPage);
        if (strike < 3) {
            EXPECT_FALSE(tries.OkClicked(QStringLiteral("sun")));  // back to the entry page
            EXPECT_EQ(tries.pubCurWizStep, PasswordTries::EntryPage);
        }
    }
    // OK on the third "Password Incorrect" page closes with the refusal,
    // even with the right text in the entry.
    EXPECT_TRUE(tries.OkClicked(QStringLiteral("Moon")));
    EXPECT_FALSE(tries.pubIsPasswordGood);

    PasswordTries right(stored);
    EXPECT_TRUE(right.OkClicked(QStringLiteral("mOON")));
    EXPECT_TRUE(right.pubIsPasswordGood);

    PasswordTries cancelled(stored);
    cancelled.CancelClicked();
    EXPECT_FALSE(cancelled.pubIsPasswordGood);
}

} // namespace
