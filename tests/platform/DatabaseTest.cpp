/*
 * Checks the db layer by driving SQLite files in temporary folders, and one in-memory database,
 * through the layer's own handles, recordsets and transactions. Most checks start from a small
 * sample file, act on it through one or more handles, then open it anew or ask the raw connection
 * what was kept. Failures are compared by DbError number, so the tests pin the numbers callers act
 * on as well as the fact of a refusal. The lifetime of handles matters throughout: locks, shared
 * connections and last commits end when the last handle goes, so inner blocks and explicit closes
 * are part of what is tested.
 */
#include "platform/db/BatchHold.h"
#include "platform/db/CommitFailurePort.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/DbError.h"
#include "platform/db/ReadOnlyMark.h"
#include "platform/db/ScratchFileOwner.h"
#include "services/FailureWords.h"
#include "services/cKVError.h"
#include "testsupport/ForeignSchema.h"
#include "testsupport/OtherProcess.h"
#include "testsupport/TempFolder.h"
#include "testsupport/TemplateRoutine.h"
#include "testsupport/TriggersRun.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <sqlite3.h>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>
#include <optional>

using namespace db;

namespace {

// Hands back an open handle to a new file with one table, Things, made of a key and a Name of at
// most 60 characters. Creating refuses an existing path, so a caller that reuses a path removes
// the old file first. Callers that want just the file on disk close the result at once, because a
// live handle locks other processes out and makes compact throw.
Database makeSample(const QString& path)
{
    Database d = Database::create(path);
    d.appendTable(TableDef(QStringLiteral("Things")).key().text(QStringLiteral("Name"), 60));
    return d;
}

} // namespace

TEST(Database, AnotherProcessIsLockedOutWhileAnyHandleIsOpen)
{
    TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("r.vtr"));
    makeSample(path).close();

    {
        // The question is put from a second process because handles within this one share a
        // connection, so another open here would succeed whether or not the file was locked.
        Database outer = Database::open(path);
        {
            Database inner = Database::open(path);
            EXPECT_EQ(openFromOtherProcess(path), OtherProcessOpen::Locked);
        }
        // The inner close is not the last: the file stays locked.
        EXPECT_EQ(openFromOtherProcess(path), OtherProcessOpen::Locked);
    }
    // Both handles are gone while this process still runs, so the lock is shown to end with the
    // last handle and not with the process.
    EXPECT_EQ(openFromOtherProcess(path), OtherProcessOpen::Opened);
}

TEST(Database, SharedAccessLetsOtherProcessesReadAlongside)
{
    TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("strings.vtt"));
    makeSample(path).close();

    Database reader = Database::open(path, Access::Shared);
    EXPECT_EQ(reader.scalar(QStringLiteral("SELECT COUNT(*) FROM Things")).toInt(), 0);
    EXPECT_EQ(openFromOtherProcess(path, true), OtherProcessOpen::Opened);
    // Asked again after the other process has opened the file, to show that the visit left this
    // reader's connection working.
    EXPECT_EQ(reader.scalar(QStringLiteral("SELECT COUNT(*) FROM Things")).toInt(), 0);
}

TEST(Database, NestedOpensShareOneConnection)
{
    TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("r.vtr"));
    makeSample(path).close();

    Database a = Database::open(path);
    // The same file under another spelling: the extra "/./" makes the strings differ, so sharing
    // that went by the text of the path would open a second connection here.
    Database b = Database::open(tmp.path() + QStringLiteral("/./r.vtr"));
    // Equal raw pointers mean one sqlite3 connection behind both handles. That is why the row b
    // inserts shows up through a at once, without a commit in between being needed.
    EXPECT_EQ(a.raw(), b.raw());
    b.execute(QStringLiteral("INSERT INTO Things (Name) VALUES (?)"), {QStringLiteral("x")});
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM Things")).toInt(), 1);
    // Closing one of two handles must leave the connection up for the other. The file counts as
    // open in the process until a goes as well.
    b.close();
    EXPECT_TRUE(Database::isOpenInProcess(path));
    a.close();
    EXPECT_FALSE(Database::isOpenInProcess(path));
}

// Read-only openings share a held reading, and only while it is held: a
// file replaced after it went is read anew.
TEST(Database, ReadOnlyOpeningsShareAHeldReadingOnlyWhileItIsHeld)
{
    TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("r.vtr"));
    const QString other = tmp.file(QStringLiteral("other.vtr"));
    makeSample(path).close();
    makeSample(other).execute(QStringLiteral("INSERT INTO Things (Name) VALUES ('x')"));

    // makeSample has already opened the file, so the count may not start at zero; the check below
    // uses the difference from this baseline.
    const int before = Database::openingsOf(path);
    {
        Database held = Database::holdForReading(path);
        Database a = Database::open(path, Access::ReadOnly);
        Database b = Database::open(tmp.path() + QStringLiteral("/./r.vtr"), Access::ReadOnly);
        EXPECT_EQ(a.raw(), held.raw());
        EXPECT_EQ(b.raw(), held.raw());
        // Three handles but one opening: a and b were served by the held connection, the second in
        // spite of its different spelling of the path.
        EXPECT_EQ(Database::openingsOf(path) - before, 1);
        // The shared connection is a reading one, so a write through a handle that borrowed it has
        // to fail.
        EXPECT_THROW(a.execute(QStringLiteral("INSERT INTO Things (Name) VALUES ('y')")), DbError);
    }
    {
        Database a = Database::open(path, Access::ReadOnly);
        Database b = Database::open(path, Access::ReadOnly);
        // With nothing held, two read-only handles alive at the same moment each get a connection
        // of their own, unlike the writable handles of the nested-open test.
        EXPECT_NE(a.raw(), b.raw());
    }
    // The replaced file has no rows and its replacement has one, so the count of 1 below can only
    // come from reading the new file. A connection left over from the earlier handles would answer
    // 0.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::copy(other, path));
    EXPECT_EQ(Database::open(path, Access::ReadOnly).scalar(QStringLiteral("SELECT COUNT(*) FROM Things")).toInt(), 1);
    // A writable opening is not handed the held reading.
    Database held = Database::holdForReading(path);
    Database writer = Database::open(path);
    EXPECT_NE(writer.raw(), held.raw());
}

// A batch's openings share its hold, and what the batch wrote around a
// failure one of its steps reported is kept when the hold goes; a file that
// cannot be opened gives a closed hold, for the steps to meet and report.
TEST(Database, ABatchHoldKeepsWhatItsStepsWroteAroundAReportedFailure)
{
    TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("r.vtr"));
    makeSample(path).close();
    // Each call opens and drops its own handle, as a separate step of a batch would. Without a
    // surrounding hold, every call would be an opening of its own.
    const auto add = [&](const char* name) {
        Database::open(path).execute(QStringLiteral("INSERT INTO Things (Name) VALUES (?)"), {QString::fromLatin1(name)});
    };

    const int before = Database::openingsOf(path);
    {
        const Database hold = HoldForBatch(path);
        ASSERT_TRUE(hold.isOpen());
        add("before");
        // The name has more than 60 characters, so the column refuses it and the step throws. The
        // rows added before and after it must both survive, which means the failure may undo its
        // own statement but not the work the hold has gathered.
        EXPECT_THROW(add("a name longer than the sixty characters that the column of names can take"), DbError);
        add("after");
        // All three steps ran within the one opening the hold made, the failing one included.
        EXPECT_EQ(Database::openingsOf(path) - before, 1);
    }
    // The hold was the last handle, so its end must both keep the rows and close the file. The
    // next line then reads them through a new connection.
    EXPECT_FALSE(Database::isOpenInProcess(path));
    EXPECT_EQ(Database::open(path).scalar(QStringLiteral("SELECT GROUP_CONCAT(Name, '|') FROM Things")).toString(),
              QStringLiteral("before|after"));

    EXPECT_FALSE(HoldForBatch(tmp.file(QStringLiteral("none.vtr"))).isOpen());
}

TEST(Database, OpenFailuresCarryTheirNumbers)
{
    TempFolder tmp;
    const QString junk = tmp.file(QStringLiteral("junk.vtr"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // An SQLite file begins with a fixed header text, which a run of x bytes lacks, so the engine
    // rejects the content although the file itself can be read.
    f.write(QByteArray(4096, 'x'));
    f.close();

    struct Case { const char* name; QString path; int number; };
    const Case cases[] = {
        {"a file that is not a database", junk, ErrNotADatabase},
        {"a missing file", tmp.file(QStringLiteral("none.vtr")), ErrFileNotFound},
        {"a folder", tmp.path(), ErrCannotOpen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Database d = Database::open(c.path);
            // SQLite puts off reading a file until the first statement needs it, so a bad file may
            // pass the open and fail here. Both calls sit in the same try, and either place of
            // failure satisfies the case.
            d.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
            ADD_FAILURE() << "opened";
        } catch (const DbError& e) {
            EXPECT_EQ(e.number(), c.number);
        }
    }
}

// A write the file system refuses (the file or its folder is read-only)
// is told in the program's words, naming the file or the folder at fault;
// the file keeps every byte. The superuser writes past permission bits, so
// the writes run as an ordinary user then.
TEST(Database, AWriteToAReadOnlyFileOrFolderNamesTheOneThatCannotBeWritten)
{
    struct Case {
        const char* name;
        mode_t fileMode;
        mode_t folderMode;
        bool folderAtFault;
    };
    // The second case leaves the file itself writable. SQLite still cannot write it, because it
    // has to create its journal beside the file, and so the folder is the one to be named.
    const Case cases[] = {
        {"the file is read-only", 0444, 0777, false},
        {"its folder is read-only", 0666, 0555, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        const QString folder = tmp.file(QStringLiteral("shared"));
        ASSERT_TRUE(QDir().mkpath(folder));
        // Lets a user other than the owner pass through the temporary folder. Otherwise the
        // attempt made as user 65534 could fail on the way to the file, not at the file or folder
        // whose mode is under test.
        ASSERT_EQ(::chmod(QFile::encodeName(tmp.path()).constData(), 0755), 0);
        const QString path = folder + QStringLiteral("/r.vtr");
        {
            // The block closes the handle before the bytes are read, so the row is committed and
            // the snapshot is of a file at rest.
            Database d = makeSample(path);
            d.execute(QStringLiteral("INSERT INTO Things (Name) VALUES ('kept')"));
        }
        QFile original(path);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        const QByteArray before = original.readAll();
        original.close();
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.fileMode), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
        // Permission bits do not stop the superuser, so the effective user is lowered for the
        // attempt. Only the effective id changes, which is what allows seteuid(0) to bring it back
        // afterwards.
        const bool asRoot = ::geteuid() == 0;
        if (asRoot)
            ASSERT_EQ(::seteuid(65534), 0);
        // The failure is carried out of the try block and judged later, after the user and the
        // folder's mode are restored. An ASSERT that returned earlier would leave the whole test
        // process running as the lowered user.
        std::optional<DbError> failure;
        try {
            Database d = Database::open(path);
            d.execute(QStringLiteral("INSERT INTO Things (Name) VALUES ('new')"));
        } catch (const DbError& e) {
            failure = e;
        }
        if (asRoot)
            ASSERT_EQ(::seteuid(0), 0);
        ::chmod(QFile::encodeName(folder).constData(), 0700);
        ASSERT_TRUE(failure.has_value()) << "written";
        EXPECT_EQ(failure->number(), ErrFileReadOnly);
        // The path expected in the message depends on the case: the folder alone when the folder
        // refuses, the full file path when the file does. The quotes in the check below keep the
        // folder's name from being found inside the longer file path.
        const QString named = QDir::toNativeSeparators(c.folderAtFault ? folder : path);
        const QString text = failure->description();
        EXPECT_TRUE(text.contains(QStringLiteral("'%1'").arg(named))) << text.toStdString();
        EXPECT_TRUE(text.contains(c.folderAtFault ? QStringLiteral("folder") : QStringLiteral("file")));
        EXPECT_FALSE(text.contains(QStringLiteral("Database or object"))) << text.toStdString();
        // The program tells it in the layer's words, as no other failure's.
        EXPECT_EQ(InProgramWords(failure->number(), text), text);
        // The bytes are compared, not the rows, so even a change that left every row readable
        // would be noticed.
        QFile after(path);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), before);
        ::chmod(QFile::encodeName(path).constData(), 0600);
    }
}

TEST(Database, CreateRefusesAnExistingFile)
{
    TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("r.vtr"));
    makeSample(path).close();
    try {
        Database::create(path);
        ADD_FAILURE() << "created over an existing file";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), ErrDatabaseExists);
    }
}

// A second in-memory database of a name in use is refused, and the one in
// use goes on holding its rows.
TEST(Database, AnInMemoryDatabaseOfANameInUseIsRefused)
{
    Database held = Database::createInMemory(QStringLiteral("stand-in"));
    held.execute(QStringLiteral("CREATE TABLE Things (Name TEXT)"));
    held.execute(QStringLiteral("INSERT INTO Things VALUES ('kept')"));
    // Several attempts in a row, because a refused one could disturb the bookkeeping of the name
    // and let the next through, or take down the database in use. The row read at the end covers
    // the second possibility.
    for (int attempt = 0; attempt < 3; ++attempt) {
        try {
            Database::createInMemory(QStringLiteral("stand-in"));
            ADD_FAILURE() << "a second database of the name";
        } catch (const DbError& e) {
            EXPECT_EQ(e.number(), ErrDatabaseExists);
        }
    }
    EXPECT_EQ(held.scalar(QStringLiteral("SELECT Name FROM Things")).toString(), QStringLiteral("kept"));
}

TEST(Database, FieldValuesFollowTheFieldTypes)
{
    TempFolder tmp;
    Database d = Database::create(tmp.file(QStringLiteral("t.vtr")));
    d.appendTable(TableDef(QStringLiteral("T"))
                      .key()
                      .text(QStringLiteral("Name"), 60)
                      .field(QStringLiteral("Small"), FieldType::Integer)
                      .field(QStringLiteral("Flag"), FieldType::YesNo)
                      .field(QStringLiteral("Notes"), FieldType::Memo)
                      .field(QStringLiteral("Amount"), FieldType::Single));

    // An error of 0 means the value is stored and read back as readBack; any other number is what
    // Update must throw, and readBack is then unused.
    struct Case { const char* name; const char* field; QVariant value; int error; QVariant readBack; };
    const Case cases[] = {
        {"Text(60) takes 60 characters", "Name", QString(60, QLatin1Char('a')), 0, QString(60, QLatin1Char('a'))},
        {"Text(60) refuses 61", "Name", QString(61, QLatin1Char('a')), ErrFieldTooSmall, {}},
        {"Integer takes 32767", "Small", 32767, 0, 32767},
        {"Integer takes -32768", "Small", -32768, 0, -32768},
        {"Integer refuses 32768", "Small", 32768, ErrNumericOverflow, {}},
        {"Integer refuses -32769", "Small", -32769, ErrNumericOverflow, {}},
        {"Yes/No stores true as -1", "Flag", true, 0, -1},
        {"Yes/No stores false as 0", "Flag", false, 0, 0},
        {"a quote is stored literally", "Name", QStringLiteral("O'Neil \"x\" '; DROP TABLE T; --"), 0,
         QStringLiteral("O'Neil \"x\" '; DROP TABLE T; --")},
        {"an empty text is not Null", "Notes", QString(QLatin1String("")), 0, QString(QLatin1String(""))},
        {"a Single", "Amount", 2.5, 0, 2.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recordset rs = d.openRecordset(QStringLiteral("T"));
        rs.AddNew();
        // An unsuitable value is accepted here and refused by Update: a throw from this line would
        // escape the try below and fail the test. Text(60) given 61 characters, for example, gets
        // through setValue and then meets ErrFieldTooSmall.
        rs.setValue(QString::fromLatin1(c.field), c.value);
        if (c.error) {
            try {
                rs.Update();
                ADD_FAILURE() << "stored";
            } catch (const DbError& e) {
                EXPECT_EQ(e.number(), c.error);
            }
            continue;
        }
        rs.Update();
        const qint64 id = rs.lastAddedId();
        // Read through a second recordset selected by the new row's Id, so the value comes from
        // the table and not from what the first recordset still holds.
        Recordset back = d.openRecordset(QStringLiteral("SELECT * FROM T WHERE Id = ?"), {id});
        ASSERT_FALSE(back.isEOF());
        EXPECT_EQ(back.value(QString::fromLatin1(c.field)), c.readBack);
    }
    // Fields left out of a row read as Null, not as "".
    Recordset rs = d.openRecordset(QStringLiteral("SELECT * FROM T ORDER BY Id"));
    // The first row by Id came from the 60-character Name case, which set no other field.
    // QString's == treats a null string and an empty one as equal, so it is isNull that tells the
    // two apart, not the text comparison after it.
    EXPECT_TRUE(rs.isNull(QStringLiteral("Notes")));
    EXPECT_EQ(rs.text(QStringLiteral("Notes")), QString());
    EXPECT_TRUE(d.hasTable(QStringLiteral("T")));
}

TEST(Database, TextComparesSortsAndMatchesWithoutCase)
{
    TempFolder tmp;
    Database d = makeSample(tmp.file(QStringLiteral("t.vtr")));
    for (const char* n : {"banana", "Apple", "cherry", "APPLE pie"})
        d.execute(QStringLiteral("INSERT INTO Things (Name) VALUES (?)"), {QString::fromLatin1(n)});

    // Equality ignores case but still takes the whole text: "apple" finds "Apple" and not "APPLE
    // pie". The LIKE below, with its trailing %, finds both.
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Things WHERE Name = ?"), {QStringLiteral("apple")}).toInt(), 1);
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Things WHERE Name LIKE ?"), {QStringLiteral("apple%")}).toInt(), 2);
    Recordset rs = d.openRecordset(QStringLiteral("SELECT Name FROM Things ORDER BY Name"));
    QStringList order;
    for (; !rs.isEOF(); rs.MoveNext())
        order << rs.text(QStringLiteral("Name"));
    // Without regard to case "Apple" is the beginning of "APPLE pie" and so comes first. Plain
    // byte order would give "APPLE pie" first, since capital P sorts before small p.
    EXPECT_EQ(order, (QStringList{QStringLiteral("Apple"), QStringLiteral("APPLE pie"), QStringLiteral("banana"),
                                  QStringLiteral("cherry")}));
}

// Jet's LIKE ignored the case of every letter; SQLite's own folds A to Z
// only, so the layer puts its own on every connection.
TEST(Database, LikeIgnoresTheCaseOfEveryLetterAndHonoursItsEscape)
{
    TempFolder tmp;
    Database d = makeSample(tmp.file(QStringLiteral("t.vtr")));
    // Patterns are written as C++ literals, so "a\\_c" reaches the engine as a\_c. With the escape
    // on, the underscore then stands for itself: "a_c" matches and "abc" does not. Square brackets
    // have no special meaning, so "[a]%" matches "[a] list" and not "a list". "%a%b" fails on
    // "xxaxxbxx" because text follows the last b, while "%a%b%" allows for it.
    const struct {
        const char* text;
        const char* pattern;
        bool escaped;
        int expected;
    } cases[] = {
        {"Business PLAN", "%plan%", false, 1},
        {"ÉLAN VITAL", "%élan%", false, 1},
        {"Ωmega", "ω%", false, 1},
        {"straße", "%STRASSE%", false, 0},  // one character folds to one
        {"abc", "a_c", false, 1},
        {"abc", "a\\_c", true, 0},
        {"a_c", "a\\_c", true, 1},
        {"100%", "100\\%", true, 1},
        {"1000", "100\\%", true, 0},
        {"a\\b", "a\\\\b", true, 1},
        {"xxaxxbxx", "%a%b%", false, 1},
        {"xxaxxbxx", "%a%b", false, 0},
        {"[a] list", "[a]%", false, 1},
        {"a list", "[a]%", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " LIKE " + c.pattern);
        // The backslash is an escape only when the statement says so with ESCAPE, so both forms of
        // the statement have to reach the layer's own matching.
        const QString sql = c.escaped ? QStringLiteral("SELECT ? LIKE ? ESCAPE '\\'") : QStringLiteral("SELECT ? LIKE ?");
        EXPECT_EQ(d.scalar(sql, {QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)}).toInt(), c.expected);
    }
    // A row's column against one bound pattern, and Null matching nothing.
    for (const char* n : {"Éclair", "éCLAIR tart", "eclair"})
        d.execute(QStringLiteral("INSERT INTO Things (Name) VALUES (?)"), {QString::fromUtf8(n)});
    d.execute(QStringLiteral("INSERT INTO Things (Name) VALUES (NULL)"));
    // Two of the four rows match: "Éclair" and "éCLAIR tart". Folding case does not drop accents,
    // so "eclair" stays out, and LIKE on a Null gives Null, which WHERE does not accept.
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Things WHERE Name LIKE ?"), {QStringLiteral("écl%")}).toInt(), 2);
}

TEST(Database, TablesAndFieldsAreDescribedBack)
{
    TempFolder tmp;
    Database d = Database::create(tmp.file(QStringLiteral("t.vtr")));
    TableDef def(QStringLiteral("Goals"));
    def.key().text(QStringLiteral("Goal"), 255).field(QStringLiteral("ParentId"), FieldType::Long)
        .field(QStringLiteral("Status"), FieldType::Integer).field(QStringLiteral("Memo"), FieldType::Memo)
        .field(QStringLiteral("IsArchived"), FieldType::YesNo).field(QStringLiteral("Amount"), FieldType::Single)
        .field(QStringLiteral("When"), FieldType::DateTime).field(QStringLiteral("Tiny"), FieldType::Byte)
        .field(QStringLiteral("Big"), FieldType::Double);
    d.appendTable(def);
    d.addField(QStringLiteral("Goals"), {QStringLiteral("Later"), FieldType::Text, 20, false});

    // The description read back has to equal the definition field by field and in order, with the
    // field added later at the end.
    std::vector<FieldDef> expected = def.fields();
    expected.push_back({QStringLiteral("Later"), FieldType::Text, 20, false});
    EXPECT_EQ(d.fields(QStringLiteral("Goals")), expected);
    EXPECT_TRUE(d.hasField(QStringLiteral("goals"), QStringLiteral("LATER")));
    EXPECT_FALSE(d.hasField(QStringLiteral("Goals"), QStringLiteral("Missing")));
    EXPECT_EQ(d.tableNames(), QStringList{QStringLiteral("Goals")});

    try {
        // The name differs from the existing field in case alone, and the type differs too, so the
        // clash must be found by name without regard to case.
        d.addField(QStringLiteral("Goals"), {QStringLiteral("later"), FieldType::Long, 0, false});
        ADD_FAILURE();
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), ErrFieldExists);
    }
}

TEST(Database, MissingTablesAndFieldsGiveTheirErrors)
{
    TempFolder tmp;
    Database d = makeSample(tmp.file(QStringLiteral("t.vtr")));
    struct Case { const char* name; QString sql; int number; };
    const Case cases[] = {
        {"missing table", QStringLiteral("SELECT * FROM Absent"), ErrMissingTable},
        {"missing field", QStringLiteral("SELECT Absent FROM Things"), ErrMissingField},
        {"missing field in an insert", QStringLiteral("INSERT INTO Things (Absent) VALUES (1)"), ErrMissingField},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            d.execute(c.sql);
            ADD_FAILURE();
        } catch (const DbError& e) {
            EXPECT_EQ(e.number(), c.number);
        }
    }
    Recordset rs = d.openRecordset(QStringLiteral("Things"));
    rs.AddNew();
    // An unknown field is refused as soon as it is set, before any Update, unlike a value that
    // does not fit its field.
    EXPECT_THROW(rs.setValue(QStringLiteral("Absent"), 1), DbError);
}

// A table that numbers its rows itself and has given the largest number
// there is refuses every new row, and the engine calls that a full disk.
// The file has room: it is told as a list whose numbers are used up, in the
// program's own words, for each table of a routine that numbers its rows,
// whether its count or a row holding that number reached it, and whether
// the statement names the table quoted or bare. The file's other lists
// still take rows.
TEST(Database, ATableThatHasUsedUpItsRowNumbersIsToldSoNotAsAFullDisk)
{
    SuiteTemplate suite;
    const QString path = suite.file(QStringLiteral("Plan.vtr"));
    QStringList numbered;
    {
        // Opened for reading, because this template is the source of every copy made below and
        // must stay as it is. The tables are found by the word AUTOINCREMENT in their CREATE
        // statements, so a table added to the template with numbered rows joins the test and
        // changes the count expected below.
        Database d = Database::open(suite.templatePath(), Access::ReadOnly);
        for (Recordset rs = d.openRecordset(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                           "AND instr(sql, 'AUTOINCREMENT') > 0 ORDER BY name"));
             !rs.isEOF(); rs.MoveNext())
            numbered << rs.text(QStringLiteral("name"));
    }
    // Every table of a routine but Preferences, which has no Id.
    ASSERT_EQ(numbered.size(), 18);
    // This is 9223372036854775807, the largest rowid SQLite has. An AUTOINCREMENT table gives out
    // numbers above every one it has used, so once this one is taken there is no next, and the
    // engine answers SQLITE_FULL.
    const QString largest = QString::number(std::numeric_limits<qint64>::max());
    for (const QString& table : numbered) {
        // SQLite looks at two places for the last number used: the table's row in sqlite_sequence
        // and the largest rowid in the table. The first round puts the limit in sqlite_sequence;
        // the second stores a row with that number and deletes the sequence entry, so just the row
        // can reveal it.
        for (const bool byRow : {false, true}) {
            SCOPED_TRACE((table + (byRow ? QStringLiteral(", a row holding the largest number, INSERT INTO bare name")
                                         : QStringLiteral(", its count at the largest number, the append")))
                             .toStdString());
            // Every round begins from a new copy of the template, so a table exhausted in one
            // round cannot affect the next.
            QFile::remove(path);
            ASSERT_TRUE(QFile::copy(suite.templatePath(), path));
            const QString name = table;
            if (byRow)
                ForeignSchema::Run(path, QStringLiteral("INSERT INTO \"%1\" (rowid) VALUES (%2); "
                                                        "DELETE FROM sqlite_sequence WHERE name = '%1';")
                                             .arg(name, largest));
            else
                ForeignSchema::Run(path, QStringLiteral("DELETE FROM sqlite_sequence WHERE name = '%1'; "
                                                        "INSERT INTO sqlite_sequence (name, seq) VALUES ('%1', %2);")
                                             .arg(name, largest));
            {
                // Another list of the file takes a row.
                Database d = Database::open(path);
                // The neighbour in the list, wrapping at the end: for the last of 18 tables, (17 +
                // 1) % 18 is 0, the first one. It is thus a different table from the exhausted one
                // each time.
                const QString other = numbered.at((numbered.indexOf(table) + 1) % numbered.size());
                // No columns and no values makes a row of defaults. A positive id shows that the
                // row went in, so the exhaustion is confined to the one table.
                EXPECT_GT(d.append(other, {}, {}), 0) << other.toStdString();
            }
            Database d = Database::open(path);
            try {
                if (byRow)
                    d.execute(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table));
                else
                    d.append(table, {}, {});
                ADD_FAILURE() << "a row was added";
            } catch (const DbError& e) {
                EXPECT_EQ(e.number(), ErrRowNumbersUsedUp) << e.description().toStdString();
                EXPECT_TRUE(e.description().contains(QLatin1String("has room, but one of its lists has used up")))
                    << e.description().toStdString();
                int number = 0;
                QString told;
                // Has to be called inside the handler: std::current_exception gives a null pointer
                // once the catch block is left.
                cKVError::Describe(std::current_exception(), number, told);
                EXPECT_EQ(number, ErrRowNumbersUsedUp);
                EXPECT_EQ(told.toStdString(),
                          "The file has room, but one of its lists has used up the numbers it gives to new entries, "
                          "which happens only to a damaged file. Nothing more can be added to that list. Restore a "
                          "good backup copy of the file.");
            }
        }
    }
}

namespace {

void add(Database& d, const char* name)
{
    d.execute(QStringLiteral("INSERT INTO Things (Name) VALUES (?)"), {QString::fromLatin1(name)});
}

// Reads in order of Id, which is the order of adding here, so a case can list its expected rows in
// the order its steps ran.
QStringList names(Database& d)
{
    QStringList out;
    Recordset rs = d.openRecordset(QStringLiteral("SELECT Name FROM Things ORDER BY Id"));
    for (; !rs.isEOF(); rs.MoveNext())
        out << rs.text(QStringLiteral("Name"));
    return out;
}

// A nested procedure that fails: its trap reports, its transaction goes.
void failingProcedure(Database& d, const char* name)
{
    try {
        // The throw below destroys this transaction uncommitted before the handler is entered, so
        // its level is already rolled back when the caller carries on.
        Transaction t(d);
        add(d, name);
        throw DbError(ErrGeneric, QStringLiteral("the procedure failed"));
    } catch (const DbError&) {
    }
}

} // namespace

TEST(Database, NestedTransactionsKeepWhatEachLevelKept)
{
    struct Case {
        const char* name;
        std::function<void(Database&)> run;   // throws where the caller must hear of it
        QStringList rows;                      // what the file holds afterwards
        bool throws;
    };
    const Case cases[] = {
        {"an inner rollback then the outer commit keeps the outer rows only",
         [](Database& d) {
             Transaction outer(d);
             add(d, "a");
             failingProcedure(d, "b");
             add(d, "c");
             outer.commit();
         },
         {QStringLiteral("a"), QStringLiteral("c")}, false},
        {"two inner levels, the deeper one failing",
         [](Database& d) {
             Transaction outer(d);
             add(d, "a");
             {
                 Transaction inner(d);
                 add(d, "b");
                 // Fails at the third level. Its row c must go while b, added at the second level
                 // before it, stays and is committed with d.
                 failingProcedure(d, "c");
                 add(d, "d");
                 inner.commit();
             }
             failingProcedure(d, "e");
             outer.commit();
         },
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("d")}, false},
        {"an inner commit is undone by the outer rollback",
         [](Database& d) {
             Transaction outer(d);
             add(d, "a");
             // Inner and outer leave scope in reverse order of declaration. The inner commit ends
             // just its own level; the outer, destroyed without a commit, takes both rows with it.
             Transaction inner(d);
             add(d, "b");
             inner.commit();
         },
         {}, false},
        {"a failing BEGIN leaves no level behind",
         [](Database& d) {
             // A BEGIN sent as plain SQL bypasses Transaction, so the engine is in a transaction
             // while the layer's depth is still 0. That is what makes the next Transaction's own
             // BEGIN fail.
             d.execute(QStringLiteral("BEGIN"));  // the engine is already in one
             try {
                 Transaction t(d);
                 ADD_FAILURE() << "BEGIN inside a transaction succeeded";
             } catch (const DbError&) {
                 // A constructor that throws gets no destructor call, so a level counted before
                 // the failing BEGIN would never be taken off again.
                 EXPECT_EQ(d.transactionDepth(), 0);
             }
             d.execute(QStringLiteral("ROLLBACK"));
             Transaction t(d);
             add(d, "after");
             t.commit();
         },
         {QStringLiteral("after")}, false},
        {"a failing COMMIT rolls back and throws",
         [](Database& d) {
             // A deferred check fails only at COMMIT, leaving the engine in
             // the transaction.
             d.execute(QStringLiteral("CREATE TABLE Kids (ParentId INTEGER REFERENCES Things(Id) "
                                      "DEFERRABLE INITIALLY DEFERRED)"));
             d.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
             Transaction t(d);
             add(d, "lost");
             // There is no Things row with Id 99. The check is deferred, so this insert passes and
             // the failure waits for the commit.
             d.execute(QStringLiteral("INSERT INTO Kids (ParentId) VALUES (99)"));
             t.commit();
         },
         {}, true},
        {"a commit after the engine rolled everything back throws",
         [](Database& d) {
             Transaction outer(d);
             add(d, "a");
             Transaction inner(d);
             add(d, "b");
             d.execute(QStringLiteral("ROLLBACK"));  // as the engine does on a full disk
             // A full ROLLBACK ends every nested level at once, so neither commit has anything
             // left to keep. The inner failure is caught here so that the outer commit is reached
             // too; its throw is the one the case expects to see outside.
             EXPECT_THROW(inner.commit(), DbError);
             outer.commit();
         },
         {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        Database d = makeSample(tmp.file(QStringLiteral("t.vtr")));
        bool threw = false;
        try {
            c.run(d);
        } catch (const DbError&) {
            threw = true;
        }
        EXPECT_EQ(threw, c.throws);
        EXPECT_EQ(d.transactionDepth(), 0);
        // SQLite reports autocommit as nonzero when no transaction is open. The layer's depth
        // alone would not show an engine left inside one.
        EXPECT_NE(sqlite3_get_autocommit(d.raw()), 0) << "the engine is still in a transaction";
        EXPECT_EQ(names(d), c.rows);
        // The connection goes on working.
        Transaction t(d);
        add(d, "next");
        t.commit();
        EXPECT_EQ(names(d).size(), c.rows.size() + 1);
    }
}

TEST(Database, ExecuteAnswersTheRowsOfItsOwnStatement)
{
    TempFolder tmp;
    Database d = makeSample(tmp.file(QStringLiteral("t.vtr")));
    struct Case { const char* name; QString sql; int changed; };
    // The cases run in order on one database. SQLite's own change count keeps the figure of the
    // last insert, update or delete, so the table creation after the four-row insert would answer
    // 4 if that count were passed on as it stands. The delete depends on the first case as well:
    // of Ids 1 to 4 it removes 1 and 2.
    const Case cases[] = {
        {"an insert of four rows", QStringLiteral("INSERT INTO Things (Name) VALUES ('a'), ('b'), ('c'), ('d')"), 4},
        {"a table creation changes none", QStringLiteral("CREATE TABLE Other (Id INTEGER)"), 0},
        {"a select changes none", QStringLiteral("SELECT * FROM Things"), 0},
        {"an update matching none", QStringLiteral("UPDATE Things SET Name = 'x' WHERE Id > 100"), 0},
        {"a delete of two", QStringLiteral("DELETE FROM Things WHERE Id <= 2"), 2},
        {"a pragma changes none", QStringLiteral("PRAGMA user_version = 3"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(d.execute(c.sql), c.changed);
    }
}

TEST(Database, CompactionKeepsEveryRowAndLeavesNoWorkFile)
{
    TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("r.vtr"));
    {
        Database d = makeSample(path);
        // Row i gets Id i + 1, so Id 499 holds "row 498". Deleting the even Ids leaves 250 of the
        // 500 rows and gaps for the compaction to close.
        for (int i = 0; i < 500; ++i)
            d.execute(QStringLiteral("INSERT INTO Things (Name) VALUES (?)"), {QStringLiteral("row %1").arg(i)});
        d.execute(QStringLiteral("DELETE FROM Things WHERE Id % 2 = 0"));
    }
    // The copy is handed over whole, while the name still holds the
    // original, and it is the file that then takes the name.
    const auto inodeOf = [](const QString& file) {
        // The inode number tells files apart whatever their names, so it can show which file
        // stands behind a path. A failed stat gives 0.
        struct stat st {};
        return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const ino_t original = inodeOf(path);
    ino_t handed = 0;
    compact(path, [&](const QString& copy) {
        handed = inodeOf(copy);
        EXPECT_EQ(inodeOf(path), original);
        // The temporary handle closes at the end of this statement, so the copy is no longer open
        // when compact goes on to give it the file's name.
        EXPECT_EQ(Database::open(copy).scalar(QStringLiteral("SELECT COUNT(*) FROM Things")).toInt(), 250);
    });
    // handed is still 0 if the callback did not run or could not stat its copy, so this check
    // keeps the next one from resting on nothing.
    EXPECT_NE(handed, ino_t(0));
    // The path now leads to the very file the callback was shown, so the copy was moved into place
    // and its bytes were not written back over the original.
    EXPECT_EQ(inodeOf(path), handed);
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{QStringLiteral("r.vtr")});
    Database d = Database::open(path);
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Things")).toInt(), 250);
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT Name FROM Things WHERE Id = 499")).toString(), QStringLiteral("row 498"));
    // An open file is not compacted.
    EXPECT_THROW(compact(path), DbError);
}

// Through a symbolic link the file at its end is compacted in its place;
// the link stays a link to it.
TEST(Database, CompactionThroughALinkKeepsTheLink)
{
    TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("r.vtr"));
    const QString link = tmp.file(QStringLiteral("other/link.vtr"));
    QDir().mkpath(tmp.file(QStringLiteral("other")));
    // The link is made first and points at nothing until makeSample creates the file at its end.
    ASSERT_TRUE(QFile::link(path, link));
    {
        Database d = makeSample(path);
        db::Transaction t(d);
        // 2000 names of 50 characters are about 100000 bytes. Deleting all but 10 rows leaves free
        // pages inside the file, which gives compaction something to return and makes the size
        // check below meaningful.
        for (int i = 0; i < 2000; ++i)
            d.execute(QStringLiteral("INSERT INTO Things (Name) VALUES (?)"), {QString(50, QLatin1Char('x'))});
        d.execute(QStringLiteral("DELETE FROM Things WHERE Id > 10"));
        t.commit();
    }
    const qint64 before = QFileInfo(path).size();
    compact(link);
    // Had the copy been moved onto the path as given, the link itself would have been replaced by
    // an ordinary file and the real one left at its old size.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_LT(QFileInfo(path).size(), before);
    // Both folders are listed, the file's and the link's, because a work file could have been left
    // beside either.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{QStringLiteral("r.vtr")});
    EXPECT_EQ(QDir(tmp.file(QStringLiteral("other"))).entryList(QDir::Files | QDir::System),
              QStringList{QStringLiteral("link.vtr")});
    Database d = Database::open(link);
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Things")).toInt(), 10);
}

TEST(Database, AnAppendThatATriggerSkipsAnswersNoId)
{
    TriggersRun triggersRun; // the failure is staged by a trigger
    TempFolder tmp;
    Database d = makeSample(tmp.file(QStringLiteral("r.vtr")));
    const qint64 first = d.append(QStringLiteral("Things"), {QStringLiteral("Name")}, {QStringLiteral("kept")});
    EXPECT_GT(first, 0);
    // RAISE(IGNORE) drops the insert without an error, so the statement appears to succeed.
    // SQLite's last inserted rowid still names the earlier row, which append must not pass on as
    // the new one.
    d.execute(QStringLiteral("CREATE TRIGGER Skip BEFORE INSERT ON Things WHEN NEW.Name = 'skipped' "
                             "BEGIN SELECT RAISE(IGNORE); END"));
    EXPECT_EQ(d.append(QStringLiteral("Things"), {QStringLiteral("Name")}, {QStringLiteral("skipped")}), 0)
        << "the earlier row's id would send the caller's later writes to that row";
    // The skipped insert used up no number: the next row follows directly on the first.
    EXPECT_EQ(d.append(QStringLiteral("Things"), {QStringLiteral("Name")}, {QStringLiteral("next")}), first + 1);
}

TEST(Database, AppendsPrepareOneStatementPerColumnSetAndKeepTheSetsApart)
{
    TempFolder tmp;
    Database d = Database::create(tmp.file(QStringLiteral("r.vtr")));
    d.appendTable(TableDef(QStringLiteral("Pairs")).key().text(QStringLiteral("A"), 10).text(QStringLiteral("B"), 10));
    const int before = d.cachedStatementCount();
    struct Case {
        QStringList columns;
        QVariantList values;
        QVariant a, b;
    };
    // The first two sets hold the same columns in opposite order. A cached statement found by the
    // columns without their order would put a2 into B and b2 into A. Leaving a column out must
    // give Null and not a value still bound from an earlier round.
    const Case cases[] = {
        {{QStringLiteral("A"), QStringLiteral("B")}, {QStringLiteral("a1"), QStringLiteral("b1")}, "a1", "b1"},
        {{QStringLiteral("B"), QStringLiteral("A")}, {QStringLiteral("b2"), QStringLiteral("a2")}, "a2", "b2"},
        {{QStringLiteral("B")}, {QStringLiteral("b3")}, QVariant(), "b3"},
        {{}, {}, QVariant(), QVariant()},
    };
    for (int round = 0; round < 50; ++round) {
        for (const Case& c : cases) {
            const qint64 id = d.append(QStringLiteral("Pairs"), c.columns, c.values);
            SCOPED_TRACE(c.columns.join(QLatin1Char(',')).toStdString());
            // The id is bound and not written into the text, so this lookup stays one cached
            // statement over all 200 calls. With its twin for B and the four inserts, that makes
            // six new statements.
            EXPECT_EQ(d.scalar(QStringLiteral("SELECT A FROM Pairs WHERE Id = ?"), {id}), c.a);
            EXPECT_EQ(d.scalar(QStringLiteral("SELECT B FROM Pairs WHERE Id = ?"), {id}), c.b);
        }
    }
    // One INSERT per column set and the two lookups, however many rows.
    EXPECT_EQ(d.cachedStatementCount(), before + int(std::size(cases)) + 2);
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Pairs")).toInt(), 50 * int(std::size(cases)));
}

// A read over many pages keeps few in the cache while it runs; rows written
// and not yet committed, more than the few pages hold, are neither lost nor
// kept when the transaction ends otherwise; the cache's own size comes back.
TEST(Database, APassingReadKeepsFewPagesAndLosesNoWrite)
{
    TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("r.vtr"));
    makeSample(path).close();
    // 8000 names of 60 characters are 480000 bytes, more than 117 pages of 4096 bytes. That is
    // well over the 64 pages allowed during the read, so changed pages have to leave the cache
    // before the transaction has ended.
    const QString name = QString(60, QLatin1Char('n'));
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "committed" : "rolled back");
        {
            Database d = Database::open(path);
            // A size of the test's own choosing, different from the 64 used during the read, so
            // that its return afterwards can be recognised.
            d.execute(QStringLiteral("PRAGMA cache_size = 500"));
            Transaction t(d);
            for (int i = 0; i < 8000; ++i)
                d.append(QStringLiteral("Things"), {QStringLiteral("Name")}, {name});
            {
                // The small cache lasts as long as this object does. The block ends it before the
                // commit, so the size is checked while the transaction is still open.
                const PassingRead read(d);
                EXPECT_EQ(d.scalar(QStringLiteral("PRAGMA cache_size")).toInt(), 64);
                EXPECT_EQ(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Things WHERE Name LIKE 'n%'")).toInt(), 8000);
            }
            EXPECT_EQ(d.scalar(QStringLiteral("PRAGMA cache_size")).toInt(), 500);
            if (keep)
                t.commit();
        }
        // A new handle after the first has gone. In the rolled-back round t was destroyed
        // uncommitted, so rows already pushed out of the cache must have been undone in the file.
        Database d = Database::open(path);
        EXPECT_EQ(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Things")).toInt(), keep ? 8000 : 0);
    }
}

namespace {

// An owner of one scratch file at a time, noting what reached it.
class NotingOwner : public ScratchFileOwner {
public:
    // An exact comparison of strings, so file has to be spelled as the layer passes it; the test
    // sets it to the absolute path.
    bool Owns(const QString& path) const override { return path == file; }
    void LostCommit(const DbError& failure) noexcept override { lost << failure.number(); }
    QString file;
    QList<int> lost;
};

class NotingReport : public CommitFailurePort {
public:
    void Report(const DbError& failure) noexcept override { reported << failure.number(); }
    QList<int> reported;
};

} // namespace

// A commit that fails as the last handle goes, with nobody to throw to: a
// scratch file's goes to its owner alone, whether the handle went as a step
// unwound or in the normal way; any other file's is reported, once.
TEST(Database, ALostCommitOfAScratchFileGoesToItsOwnerAndAnyOtherToTheReport)
{
    TempFolder tmp;
    // Static because Register takes it by reference and the test does not withdraw it, so it has
    // to outlive the test.
    static NotingOwner owner;
    ScratchFileOwner::Register(owner);
    // Registered a second time on purpose: each lost commit is still expected to reach the owner
    // once, so a repeated registration must not double the notice.
    ScratchFileOwner::Register(owner);
    NotingReport report;
    CommitFailurePort::Override installed(report);
    const QString scratch = tmp.file(QStringLiteral("sort.srt"));
    const QString routine = tmp.file(QStringLiteral("Plan.vtr"));
    makeSample(scratch).close();
    makeSample(routine).close();
    owner.file = QFileInfo(scratch).absoluteFilePath();

    // The file refuses the commit's own write: the rows written stay
    // uncommitted when the last handle goes.
    const auto loseCommit = [](const QString& path, bool unwinding) {
        try {
            Database d = Database::open(path);
            d.execute(QStringLiteral("INSERT INTO Things (Name) VALUES ('x')"));
            // Set after the insert and before the handle goes, so the insert itself succeeds and
            // the failure falls to the commit made by the last handle.
            SetReadOnlyMark(path, true);
            // With the throw, d is destroyed while an exception is already in flight; a second
            // exception leaving its destructor would end the process. The commit's failure
            // therefore has to travel by the owner or the report.
            if (unwinding)
                throw DbError(ErrDiskFailed, QStringLiteral("a step failed"));
        } catch (const DbError&) {
        }
        // Lifted again so that the next round can open and write the same file.
        SetReadOnlyMark(path, false);
    };
    for (const bool unwinding : {false, true}) {
        SCOPED_TRACE(unwinding ? "as a failure unwinds" : "the handle let go");
        owner.lost.clear();
        report.reported.clear();
        loseCommit(scratch, unwinding);
        // The number is that of the failed commit, not the ErrDiskFailed thrown by the step, and
        // it is the same whether or not the handle went during unwinding.
        EXPECT_EQ(owner.lost, QList<int>{ErrReadOnly});
        EXPECT_TRUE(report.reported.isEmpty());
        loseCommit(routine, unwinding);
        // Unchanged by the second loss: the owner keeps its single entry from the scratch file and
        // hears nothing of the routine's.
        EXPECT_EQ(owner.lost, QList<int>{ErrReadOnly});
        EXPECT_EQ(report.reported, QList<int>{ErrReadOnly});
    }
    // The owner stays registered after the test, so it is made to give up the scratch path.
    owner.file.clear();
}

// A store the engine refuses for a rule another program put in the file (a
// unique index, an index on an expression that overflows, on a table or on
// the commit's own stamp) or for a value the file's key will not take is
// the file's failure, told in plain words that name it: never the engine's
// words or its generic number. A read that fails is no refused store.
TEST(Database, AStoreTheEngineRefusesIsToldAsADamagedFileNeverInItsWords)
{
    TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("Plan.vtr"));
    const QString insert = QStringLiteral("INSERT INTO Things (Name) VALUES ('same')");
    struct Case {
        const char* name;
        QString rule;  // run by another connection before the store
        QString store;
        bool closed;   // the store is the last handle's commit
        int number;
    };
    // -9223372036854775807 - 1 is the smallest 64-bit integer, whose abs has no 64-bit result, so
    // SQLite raises an overflow. The CASE gives 0 for the existing row, with Id 1, which lets the
    // index be created; the row with Id 2 then trips it. The index on the stamp works alike: with
    // Commits at n it can be built, and the commit that raises the value past n fails.
    const Case cases[] = {
        {"a unique index", QStringLiteral("CREATE UNIQUE INDEX OneOnly ON Things (Name)"), insert, false,
         ErrStoreRefused},
        {"an index on an expression that overflows",
         QStringLiteral("CREATE INDEX Over ON Things (abs(CASE WHEN Id > 1 THEN -9223372036854775807 - 1 ELSE 0 END))"),
         insert,
         false, ErrStoreRefused},
        {"an index on the commit stamp that overflows on the next commit",
         QStringLiteral("CREATE INDEX Over ON CommitStamp "
                        "(abs(CASE WHEN Commits > %1 THEN -9223372036854775807 - 1 ELSE 0 END))"),
         insert, true, ErrStoreRefused},
        {"a value the key will not take", QString(), QStringLiteral("INSERT INTO Things (Id, Name) VALUES ('x', 'y')"),
         false, ErrStoreRefused},
        {"a read that overflows", QString(), QStringLiteral("SELECT abs(-9223372036854775807 - 1)"), false, ErrGeneric},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        makeSample(path).close();
        {
            Database d = Database::open(path);
            // The first 'same' row. It is the row the unique index later clashes with, and the one
            // that must still be there, alone, at the end.
            d.execute(insert);
            d.close();
        }
        // Read after the first row's commit, so it is the stamp's present value. Put in place of
        // %1 in the rule, it makes the very next commit the one that overflows.
        const QString commits = Database::open(path).scalar(QStringLiteral("SELECT Commits FROM CommitStamp")).toString();
        ASSERT_FALSE(commits.isEmpty());
        if (!c.rule.isEmpty())
            ForeignSchema::Run(path, c.rule.contains(QLatin1String("%1")) ? c.rule.arg(commits) : c.rule);
        try {
            Database d = Database::open(path);
            d.execute(c.store);
            // Closed explicitly so that the failing commit can throw to this handler. Left to the
            // destructor, it would go to an owner or the report, as in the lost-commit test.
            if (c.closed)
                d.close();
            ADD_FAILURE() << "the store was taken";
        } catch (const DbError& e) {
            EXPECT_EQ(e.number(), c.number) << e.description().toStdString();
            // The failed read is held to its number alone. The checks on wording and the row count
            // after the handler concern refused stores.
            if (c.number != ErrStoreRefused)
                continue;
            EXPECT_TRUE(e.description().contains(path)) << e.description().toStdString();
            // Words from SQLite's own messages, such as "UNIQUE constraint failed", "integer
            // overflow" and "datatype mismatch". None of them may show through in the description.
            for (const char* engines : {"constraint", "UNIQUE", "overflow", "mismatch"})
                EXPECT_FALSE(e.description().contains(QLatin1String(engines))) << e.description().toStdString();
        }
        // The row stored before the rule was added is still the only one, so a refused store
        // leaves nothing behind, even when the refusal comes as late as the commit.
        EXPECT_EQ(Database::open(path).scalar(QStringLiteral("SELECT COUNT(*) FROM Things")).toInt(), 1);
    }
}
