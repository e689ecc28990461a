// Creating a routine: its schema against the reference file, its first rows,
// the main window's steps, and what a failing creation leaves behind.

#include "RoutineTestSupport.h"
#include "SchemaDump.h"

#include "platform/db/Recordset.h"
#include "routine/basNBBackup.h"
#include "routine/cRoutine.h"
#include "routine/RoutineCreation.h"
#include "schema/RoutineSchema.h"
#include "testsupport/PinnedToday.h"
#include "testsupport/ScriptedPorts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <sqlite3.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>

using routinetest::RecordingWindow;

namespace {

// These tests work on the shared routine instance, which outlives each fixture, so its state has
// to be put back by hand. The pinned clock is declared first and is therefore in force before the
// other members are built.
class RoutineCreate : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Some tests swap in altered texts; this brings the built ones back for the next test.
        routinetest::useBuiltStrings(tmp);
        // A name left over would make CreateNew close that routine first, with a backup and
        // possibly a message.
        routine.FileName.clear();
        path = tmp.file(QStringLiteral("Year Plan.vtr"));
    }
    // The temporary folder goes away with the fixture, so the instance must not keep a name that
    // points into it.
    void TearDown() override { routine.FileName.clear(); }

    void Create(const QString& file)
    {
        routine.CreateNew(QStringLiteral("Ann"), QStringLiteral("Lee"), file, QString());
    }

    int Count(const QString& table)
    {
        db::Database d = db::Database::open(path);
        return d.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::quoteIdentifier(table))).toInt();
    }

    // 29 February: the creation dates its first rows by this clock.
    PinnedToday pinned{Days::Make(2028, 2, 29), QTime(23, 59, 59)};
    TempFolder tmp;
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
    RecordingWindow window;
    cRoutine& routine = cRoutine::instance();
    QString path;
};

// Files of this process cannot grow beyond the limit while it lasts, as on
// a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it
        // leaves the write to fail with an error that the database engine can report.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        // Only the soft limit is lowered. The hard limit keeps its old value, because an ordinary
        // process could not raise it again and the destructor would fail to restore the size.
        const rlimit limit{bytes, m_old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
};

// Every database opened while it lasts refuses to create the named table.
class RefuseTable {
public:
    explicit RefuseTable(const QString& table)
    {
        // SQLite's callbacks get no pointer to this object, so the name is kept in a static, and
        // only one refusal can be in force at a time. It is set before the registration, which
        // makes every later open call install.
        s_table = table.toStdString();
        // SQLite declares the parameter as a function without arguments but calls it with the
        // three that install takes, hence the cast.
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&install));
    }
    // This drops every automatic extension registered in the process, not just the one added
    // above.
    ~RefuseTable() { sqlite3_reset_auto_extension(); }
    RefuseTable(const RefuseTable&) = delete;
    RefuseTable& operator=(const RefuseTable&) = delete;

private:
    static int install(sqlite3* db, char**, const sqlite3_api_routines*)
    {
        // An authorizer belongs to one connection, so it is set on each database as it opens.
        sqlite3_set_authorizer(db, &authorize, nullptr);
        return SQLITE_OK;
    }
    static int authorize(void*, int action, const char* name, const char*, const char*, const char*)
    {
        // For this action the first name is that of the table. A denial makes preparing the CREATE
        // TABLE statement fail, while all other statements pass.
        return action == SQLITE_CREATE_TABLE && name && s_table == name ? SQLITE_DENY : SQLITE_OK;
    }
    static inline std::string s_table;
};

QString text(const char* key)
{
    return cTranslator().GetContents(QString::fromLatin1(key));
}

} // namespace

TEST_F(RoutineCreate, SchemaMatchesTheReference)
{
    Create(path);
    // A wanted change of the schema needs the same change in routine-schema.txt, or this
    // comparison fails.
    EXPECT_SAME_LINES(schemadump::dump(path), schemadump::reference(QStringLiteral("routine-schema.txt")));
}

TEST_F(RoutineCreate, NewRoutineHoldsExactlyItsFirstRows)
{
    Create(path);
    // The text after the assertion is evaluated only when it fails, so last() is not asked of an
    // empty port.
    ASSERT_EQ(messages.count(), 0) << messages.last().prompt.toStdString();
    EXPECT_EQ(routine.FileName, path);
    // Every start of the busy display must have been matched by an end.
    EXPECT_EQ(feedback.busyDepth, 0);
    const DayNumber today = pinned.day();
    EXPECT_EQ(ProgramState::current().TodayDate, today);
    EXPECT_EQ(ProgramState::current().CalendarCurrentDate, today);
    EXPECT_EQ(ProgramState::current().JournalCurrentDate, today);

    db::Database d = db::Database::open(path);

    struct Priority { int id; const char* name; qint64 color; };
    // Four numbered priorities followed by the thirteen letters A to M make the 17 rows; only the
    // first four have a colour other than 0.
    const Priority priorities[] = {
        {1, "1", 255}, {2, "2", 16711680}, {3, "3", 16711935}, {4, "4", 65280}, {5, "A", 0}, {6, "B", 0},
        {7, "C", 0}, {8, "D", 0}, {9, "E", 0}, {10, "F", 0}, {11, "G", 0}, {12, "H", 0}, {13, "I", 0},
        {14, "J", 0}, {15, "K", 0}, {16, "L", 0}, {17, "M", 0},
    };
    db::Recordset rs = d.openRecordset(QStringLiteral("SELECT * FROM Priorities ORDER BY Id"));
    ASSERT_EQ(rs.RecordCount(), 17);
    for (const auto& p : priorities) {
        SCOPED_TRACE(p.id);
        EXPECT_EQ(rs.toInt(QStringLiteral("Id")), p.id);
        EXPECT_EQ(rs.text(QStringLiteral("Name")), QString::fromLatin1(p.name));
        EXPECT_EQ(rs.value(QStringLiteral("Color")).toLongLong(), p.color);
        rs.MoveNext();
    }

    rs = d.openRecordset(QStringLiteral("SELECT * FROM Times ORDER BY Id"));
    ASSERT_EQ(rs.RecordCount(), 96);
    for (int n = 1; n <= 96; ++n, rs.MoveNext()) {
        EXPECT_EQ(rs.toInt(QStringLiteral("Id")), n);
        // The number is padded to two digits, so row 1 takes its text from the key Time01 and row
        // 96 from Time96.
        EXPECT_EQ(rs.text(QStringLiteral("Name")), cTranslator().GetContents(QStringLiteral("Time%1").arg(n, 2, 10, QLatin1Char('0'))));
    }
    // One literal text, because the loop compares the rows with the translator's own answers and
    // would not notice if those were wrong.
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT Name FROM Times WHERE Id = 1")).toString(), QStringLiteral("12:00 AM"));

    // The weekend switch decides all seven day columns: set, it expects Saturday and Sunday only,
    // otherwise Monday to Friday only. The steps are the report types in the order of their ids.
    struct Session { int id; const char* titleKey; bool weekend; QList<int> steps; };
    const Session sessions[] = {
        {1, "AM Session", false, {16, 11, 13, 16, 1, 4, 16}},
        {2, "PM Session", false, {16, 11, 13, 16, 5, 4, 16}},
        {3, "Weekend Session", true, {16, 11, 13, 16, 3, 16}},
    };
    rs = d.openRecordset(QStringLiteral("SELECT * FROM DRSessions ORDER BY Id"));
    ASSERT_EQ(rs.RecordCount(), 3);
    for (const auto& s : sessions) {
        SCOPED_TRACE(s.titleKey);
        EXPECT_EQ(rs.toInt(QStringLiteral("Id")), s.id);
        EXPECT_EQ(rs.text(QStringLiteral("Title")), text(s.titleKey));
        EXPECT_EQ(rs.toInt(QStringLiteral("DoSun")), s.weekend ? -1 : 0);
        EXPECT_EQ(rs.toInt(QStringLiteral("DoSat")), s.weekend ? -1 : 0);
        for (const char* day : {"DoMon", "DoTue", "DoWed", "DoThu", "DoFri"})
            EXPECT_EQ(rs.toInt(QString::fromLatin1(day)), s.weekend ? 0 : -1) << day;
        EXPECT_EQ(rs.toInt(QStringLiteral("TimesADay")), 1);
        EXPECT_EQ(rs.toInt(QStringLiteral("CreateDate")), today);
        rs.MoveNext();

        QList<int> steps;
        db::Recordset st = d.openRecordset(QStringLiteral("SELECT * FROM DRSteps WHERE DRSessionId = ? ORDER BY Id"), {s.id});
        for (; !st.isEOF(); st.MoveNext())
            steps << st.toInt(QStringLiteral("ReportType"));
        EXPECT_EQ(steps, s.steps);
    }
    // The ids run on from one session to the next: 7 + 7 + 6 steps give 1 to 20.
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT MIN(Id) || '-' || MAX(Id) FROM DRSteps")).toString(), QStringLiteral("1-20"));

    rs = d.openRecordset(QStringLiteral("ScratchPad"));
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("Title")), text("InitialScratchPadTitle"));
    EXPECT_EQ(rs.text(QStringLiteral("Contents")), text("InitialScratchPadNotice"));
    EXPECT_EQ(rs.toInt(QStringLiteral("IsDefault")), -1);

    rs = d.openRecordset(QStringLiteral("Preferences"));
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("First")), QStringLiteral("Ann"));
    EXPECT_EQ(rs.text(QStringLiteral("Last")), QStringLiteral("Lee"));

    rs = d.openRecordset(QStringLiteral("LogInfo"));
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.toInt(QStringLiteral("LoginDate")), today);

    // The tables a creation puts rows in. All others must be empty, so a table that newly gets
    // first rows has to be added here and given its own checks above.
    const QStringList filled{QStringLiteral("Preferences"), QStringLiteral("LogInfo"), QStringLiteral("Priorities"),
                             QStringLiteral("Times"), QStringLiteral("DRSessions"), QStringLiteral("DRSteps"),
                             QStringLiteral("ScratchPad")};
    for (const QString& table : d.tableNames()) {
        if (!filled.contains(table)) {
            EXPECT_EQ(d.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::quoteIdentifier(table))).toInt(), 0)
                << table.toStdString();
        }
    }
}

TEST_F(RoutineCreate, MainWindowIsSetUpForTheNewRoutine)
{
    // The widths are kept in twips: 85 and 250 pixels at 15 twips a pixel.
    const QStringList before{
        QStringLiteral("ShowStatusBar Ann Lee 1"), QStringLiteral("UpdateTerminology"), QStringLiteral("UpdateInterface"),
        QStringLiteral("ResizeXs"), QStringLiteral("DrawTrees"), QStringLiteral("SetSettingCoachOption 1"),
        QStringLiteral("SetShowCoachChecked 1"), QStringLiteral("SetCurTab 2"), QStringLiteral("ResizeXs"),
    };
    const QStringList coach{QStringLiteral("SetCoachSections 1 0 0 0"), QStringLiteral("DrawCoach")};
    const QStringList after{QStringLiteral("SetSettingCoachOption 0"), QStringLiteral("CloseAllWindows 1"),
                            QStringLiteral("ShowGSWizard")};

    for (const bool visible : {true, false}) {
        SCOPED_TRACE(visible ? "coach visible" : "coach hidden");
        // The second round creates the same path again, and a creation refuses a file that is
        // already there.
        QFile::remove(path);
        // Cleared so that the second round starts with no open routine and does not run through
        // the closing of the first.
        routine.FileName.clear();
        window.steps.clear();
        window.coachVisible = visible;
        // Emptied so that the second round cannot pass on the layout and selection left by the
        // first.
        ProgramState::current().Panels = {};
        ProgramState::current().SelectedItem = {};
        Create(path);
        EXPECT_EQ(window.steps, before + (visible ? coach : QStringList()) + after);
        EXPECT_EQ(ProgramState::current().Panels, (PanelLayout{true, 1275, 3750}));
        EXPECT_EQ(ProgramState::current().SelectedItem, (ItemSelection{path, 1, 0, 0}));
    }
}

TEST_F(RoutineCreate, AnOpenRoutineIsClosedFirst)
{
    Create(path);
    ASSERT_EQ(routine.FileName, path);
    const QString backup = basNBBackup::BackupFolder(path) + basNBBackup::BackupFileName(QStringLiteral("Year Plan"), 1);
    // Shows that the creation itself makes no backup, so the one found later comes from the
    // closing.
    ASSERT_FALSE(QFileInfo::exists(backup));

    // Closing the first routine makes its numbered backup.
    const QString second = tmp.file(QStringLiteral("Second.vtr"));
    Create(second);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(routine.FileName, second);
    EXPECT_TRUE(QFileInfo::exists(backup)) << backup.toStdString();

    // A closing that fails leaves that routine open, and nothing is created.
    routine.FileName = tmp.file(QStringLiteral("Vanished.vtr"));
    const QString third = tmp.file(QStringLiteral("Third.vtr"));
    Create(third);
    EXPECT_EQ(routine.FileName, tmp.file(QStringLiteral("Vanished.vtr")));
    EXPECT_FALSE(QFileInfo::exists(third));
}

TEST_F(RoutineCreate, FailureReportsOnceAndLeavesNoRoutineBehind)
{
    // The conditions that make a creation fail are set up by a case's prepare and taken away
    // straight after Create, so neither the checks nor the next case run under them.
    std::optional<FileSizeLimit> diskFull;
    std::optional<RefuseTable> refuseGoals;
    struct Case {
        const char* name;
        const char* label;  // none: a failure of the file, told in plain words naming it
        std::function<QString()> prepare;  // answers the path to create
    };
    const Case cases[] = {
        {"the folder does not exist", nullptr,
         [&] { return tmp.file(QStringLiteral("missing/Plan.vtr")); }},
        {"the engine cannot make the work file", "cRoutine - CreateNew",
         [&] {
             // A folder takes the name of the work file, which is the wanted name with ".create~"
             // added, so the engine cannot open a file there.
             QDir(tmp.path()).mkdir(QStringLiteral("NoWork.vtr.create~"));
             return tmp.file(QStringLiteral("NoWork.vtr"));
         }},
        {"the disk fills up while the tables are written", nullptr,
         [&] {
             // 24576 bytes: room to start the file, but not for all the tables.
             diskFull.emplace(6 * 4096);
             return tmp.file(QStringLiteral("DiskFull.vtr"));
         }},
        {"the engine refuses one table", "cRoutine - NewGoalsTable",
         [&] {
             refuseGoals.emplace(QStringLiteral("Goals"));
             return tmp.file(QStringLiteral("NoGoals.vtr"));
         }},
        {"a time's text does not fit its field", "cRoutine - LoadWithTimes",
         [&] {
             routinetest::useStringsWith(tmp, QStringLiteral("Time50"), QStringLiteral("half past midday, exactly"));
             return tmp.file(QStringLiteral("LongTime.vtr"));
         }},
        {"a session title does not fit its field", "cDRManager - AddToDatabase",
         [&] {
             // The title is built with 61 characters, more than the field takes.
             routinetest::useStringsWith(tmp, QStringLiteral("PM Session"), QString(61, QLatin1Char('x')));
             return tmp.file(QStringLiteral("LongTitle.vtr"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        routine.FileName.clear();
        // Each case a command of its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Messages and window steps are counted per case, so both lists start empty each time.
        messages.clear();
        window.steps.clear();
        const QString file = c.prepare();
        Create(file);
        diskFull.reset();
        refuseGoals.reset();
        // Stops the test here if nothing was reported, since last() needs a message.
        ASSERT_EQ(messages.count(), 1);
        const QString told = messages.last().prompt;
        if (c.label) {
            EXPECT_TRUE(told.contains(QString::fromLatin1(c.label))) << told.toStdString();
        } else {
            // Trouble with the file itself is told with the file's name, without the internal
            // label that the other failures carry.
            EXPECT_TRUE(told.contains(QFileInfo(file).fileName())) << told.toStdString();
            EXPECT_FALSE(told.contains(QLatin1String("cRoutine - "))) << told.toStdString();
        }
        // No half-made file may stay, no routine may be open, the busy display must be over and
        // the main window must not have been touched.
        EXPECT_FALSE(QFileInfo::exists(file));
        EXPECT_TRUE(routine.FileName.isEmpty());
        EXPECT_EQ(feedback.busyDepth, 0);
        EXPECT_TRUE(window.steps.isEmpty());
    }
}

TEST_F(RoutineCreate, AFileAlreadyThereIsNeverRemoved)
{
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("someone's notes");
    }
    Create(path);
    // The creation must refuse with one message. The content is then read back, since a file that
    // was emptied and left in place would still exist.
    EXPECT_EQ(messages.count(), 1);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("someone's notes"));
    EXPECT_TRUE(routine.FileName.isEmpty());
}

TEST_F(RoutineCreate, ASessionThatCannotBeStoredGetsNoSteps)
{
    // The evening title does not fit its field: the morning and weekend
    // sessions are stored (as 1 and 2), each with its own steps only.
    routinetest::useStringsWith(tmp, QStringLiteral("PM Session"), QString(61, QLatin1Char('x')));
    {
        // The sessions are loaded directly and not through CreateNew, which leaves no file after a
        // failure, so the rows stored before and after the failing one could not be looked at. Two
        // tables are all this needs.
        db::Database d = db::Database::create(path);
        ASSERT_TRUE(RoutineCreation::AppendTable(d, RoutineSchema::DRSessions()));
        ASSERT_TRUE(RoutineCreation::AppendTable(d, RoutineSchema::DRSteps()));
    }
    routine.FileName = path;
    // The result is false as soon as one session fails, although the other two are stored.
    EXPECT_FALSE(RoutineCreation::LoadWithDailyReviewSessions(routine.FileName));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("cDRManager - AddToDatabase")));

    db::Database d = db::Database::open(path);
    QStringList sessions;
    for (db::Recordset rs = d.openRecordset(QStringLiteral("SELECT * FROM DRSessions ORDER BY Id")); !rs.isEOF(); rs.MoveNext())
        sessions << QStringLiteral("%1 %2").arg(rs.toInt(QStringLiteral("Id"))).arg(rs.text(QStringLiteral("Title")));
    // The weekend session gets id 2 and not 3, so its steps must follow the id really given and
    // not its place in the list.
    EXPECT_EQ(sessions.join(QStringLiteral(", ")).toStdString(),
              (QStringLiteral("1 ") + text("AM Session") + QStringLiteral(", 2 ") + text("Weekend Session")).toStdString());
    QStringList steps;
    for (db::Recordset rs = d.openRecordset(QStringLiteral("SELECT * FROM DRSteps ORDER BY Id")); !rs.isEOF(); rs.MoveNext())
        steps << QStringLiteral("%1:%2").arg(rs.toInt(QStringLiteral("DRSessionId"))).arg(rs.toInt(QStringLiteral("ReportType")));
    // Seven steps belong to session 1 and six to session 2. The evening session's report type 5
    // appears nowhere, so none of its steps slipped under a neighbour.
    EXPECT_EQ(steps.join(QLatin1Char(' ')).toStdString(), "1:16 1:11 1:13 1:16 1:1 1:4 1:16 2:16 2:11 2:13 2:16 2:3 2:16");
}

TEST_F(RoutineCreate, WidenedFieldsHoldWhatTheProgramWrites)
{
    Create(path);
    db::Database d = db::Database::open(path);

    // A monthly schedule of every day and the last-day caption.
    QStringList days;
    // Gives "01" to "31"; joined with the caption by comma and blank, the text has 124 characters
    // before the caption starts.
    for (int day = 1; day <= 31; ++day)
        days << QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'));
    days << cTranslator().GetContents(QStringLiteral("frmMonth.btnLastDay"));
    const QString schedule = days.join(QStringLiteral(", "));
    d.execute(QStringLiteral("INSERT INTO Recurrences (EventId, MonthDOM) VALUES (1, ?)"), {schedule});
    d.execute(QStringLiteral("INSERT INTO Enhancements (Schedule) VALUES (?)"), {schedule});
    // Read back whole, so a field that cut the text without an error would fail as well.
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT MonthDOM FROM Recurrences")).toString(), schedule);

    // A goal under a goal numbered beyond the 16-bit range.
    d.execute(QStringLiteral("INSERT INTO Goals (Title, ParentId) VALUES ('Deep', 40000)"));
    // 40000 lies above 32767, the largest signed 16-bit number, so a narrower column would refuse
    // or change it.
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT ParentId FROM Goals")).toInt(), 40000);
}
