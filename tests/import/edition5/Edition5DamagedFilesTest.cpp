// Edition-5 files damaged as a disk, a copy or another program leaves them,
// made from a sound file by the tests' Jet writer, in tables by version and
// kind of damage (over 300 files): cut at many lengths, a page garbled or
// zeroed, columns of another type, tables and columns missing. Import Now
// on each: no crash, no wait past the reader's time limit, one plain
// message and no error box, a cut or misshapen file refused, the routine
// unchanged unless the file was imported whole, and the Jet file unchanged
// byte for byte.
// And readers gone astray (silent without end, flooding their output or
// error stream, crashing) in the Jet reader's place: the file is refused as
// damaged within the limit, or the read is cancelled without a word. A
// reader's output the mirror cannot hold as it stands (a column without a
// name, a column or table twice, a table without columns, a value of another
// kind than its column's or outside its range, a key edition 5 never gives)
// is refused as damaged too.

#include "Edition5Fixture.h"

#include "import/edition5/Edition5ImportRules.h"
#include "testsupport/Edition5JetFile.h"
#include "testsupport/JetWriter.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <functional>
#include <iostream>
#include <map>
#include <optional>

using namespace edition5test;

namespace {

using V = JetWriter::Version;
using T = db::FieldType;
using Outcome = Edition5ImportRules::Outcome;

// Short for a test, long for a file of this size: a reader that has not
// ended by then is astray.
constexpr int kTimeLimitMs = 4000;
// What a wait may take beyond the limit: ending the reader, reading the
// file into a mirror, the run.
constexpr int kSlackMs = 4000;

const QString kTitle = QStringLiteral("Vantrel 5.0 Import Utility");

int PageSize(V version)
{
    return version == V::Jet3 ? 2048 : 4096;
}

// A sound file: rows in every table, a memo over several long-value pages.
QByteArray SoundFile(V version, const QString& path)
{
    const int d = Days::Make(2004, 3, 1);
    Edition5JetFile file(version);
    const Values goal{{"ParentId", 0},           {"Status", 1},         {"CreateDate", d}, {"ADate", d + 90},
                      {"GoalSupport", 1},        {"TaskSupport", 1},    {"Notice", 7},     {"Image", QStringLiteral("")},
                      {"Video", QStringLiteral("")}, {"Sound", QStringLiteral("")}, {"Link", QStringLiteral("")},
                      {"ExpandInGoalTree", -1}};
    file.add("Goals", With(goal, {{"Id", 1}, {"Goal", QStringLiteral("Be fit")}, {"Title", QStringLiteral("Health")},
                                  {"Notes", QString(5000, QLatin1Char('n'))}}));
    file.add("Goals", With(goal, {{"Id", 2}, {"ParentId", 1}, {"Goal", QStringLiteral("Run 10 km")},
                                  {"Title", QStringLiteral("Run")}}));
    for (const char* list : {"Resources", "Challenges", "Requirements"})
        file.add(list, {{"Id", 1}, {"GoalId", 2}, {"Contents", QStringLiteral("%1 of the run").arg(list)}});
    file.add("Tasks", {{"Id", 1}, {"ParentId", 2}, {"ParentType", 2}, {"Status", 1}, {"Task", QStringLiteral("Buy shoes")},
                       {"CreateDate", d}, {"ArchiveDate", d}, {"SDate", d}, {"ADate", d + 5}});
    file.add("AppointmentLog", {{"Id", 1}, {"ParentId", 2}, {"ParentType", 2}, {"Status", 1},
                                {"Appointment", QStringLiteral("Long run")}, {"CreateDate", d}, {"SDate", d},
                                {"ADate", d + 60}, {"TimeId", 33}, {"Hours", 1}, {"Minutes", 30},
                                {"ScheduleStyle", 3}, {"DoEvery", 1}, {"Schedule", QStringLiteral("Mon, Thu")}});
    for (int type : {5, 6, 7})
        file.add("Enhancements", EnhancementRow(type, type));
    for (int i = 0; i < 12; ++i)
        file.add("Journal", {{"Id", i + 1}, {"EntryDate", d + i}, {"JournalEntry", QStringLiteral("{\\rtf1 Day %1\\par}").arg(i)},
                             {"SearchText", QStringLiteral("Day %1 ").arg(i) + QString(300, QLatin1Char('j'))}});
    file.add("Settings", {{"Id", 1}, {"ScratchPad", QStringLiteral("Call the coach")}});
    EXPECT_TRUE(file.write(path));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// A value that a column of the type holds.
QVariant ValueFor(T type)
{
    switch (type) {
    case T::YesNo:
        return true;
    case T::Text:
    case T::Memo:
        return QStringLiteral("1");
    case T::DateTime:
        return 38000.0;
    default:
        return type == T(9) ? QVariant(QByteArray("\x01\x02", 2)) : QVariant(1);
    }
}

// The nine tables with a row each, every table and column passed through
// `change`, which answers the type to write (or nullopt to leave it out);
// tables named in `leftOut` are not written.
using Change = std::function<std::optional<T>(const QString& table, const Edition5Column& column)>;
QByteArray Reshaped(V version, const Change& change, const QStringList& leftOut = {})
{
    JetWriter w(version);
    for (const Edition5Table& t : Edition5Tables::All()) {
        const QString table = QString::fromLatin1(t.name);
        if (leftOut.contains(table))
            continue;
        std::vector<JetWriter::Column> columns;
        QVariantList row;
        for (const Edition5Column& c : t.columns) {
            const std::optional<T> type = change(table, c);
            if (!type)
                continue;
            columns.push_back({QString::fromLatin1(c.name), *type, *type == T::Text ? 50 : (*type == T(9) ? 8 : 0)});
            row << ValueFor(*type);
        }
        w.addTable(table, columns);
        w.addRow(table, row);
    }
    return w.bytes();
}

struct Damaged {
    QString name;
    QByteArray bytes;
    // Where given, the file must be refused with a message holding this.
    QString refusedWith;
    // A file that lost rows or columns must be refused; one with a page
    // garbled can read as a sound file (Jet keeps no checksums), and then
    // it is imported whole.
    bool mustRefuse = true;
};

// The kinds of damage, each a table of files of its own.
enum class Damage { Cut, Pages, Shape };

QString VersionName(V version)
{
    return version == V::Jet3 ? QStringLiteral("Jet 3") : QStringLiteral("Jet 4");
}

// Cut: at every page, in the middle of every page, and at random.
std::vector<Damaged> CutFiles(V version, const QByteArray& sound)
{
    const QString v = VersionName(version);
    const int pageSize = PageSize(version);
    const int pages = int(sound.size() / pageSize);
    QRandomGenerator random(117u + unsigned(pageSize));
    std::vector<Damaged> files;
    for (int p = 1; p < pages; ++p) {
        files.push_back({QStringLiteral("%1 cut after %2 pages").arg(v).arg(p), sound.left(p * pageSize), {}});
        files.push_back({QStringLiteral("%1 cut in page %2").arg(v).arg(p), sound.left(p * pageSize + pageSize / 2), {}});
    }
    for (int i = 0; i < 12; ++i) {
        const int length = random.bounded(1, int(sound.size()));
        files.push_back({QStringLiteral("%1 cut at byte %2").arg(v).arg(length), sound.left(length), {}});
    }
    return files;
}

// A later page garbled, zeroed, or hit by a few stray bytes.
std::vector<Damaged> PageFiles(V version, const QByteArray& sound)
{
    const QString v = VersionName(version);
    const int pageSize = PageSize(version);
    const int pages = int(sound.size() / pageSize);
    QRandomGenerator random(118u + unsigned(pageSize));
    std::vector<Damaged> files;
    for (int p = 1; p < pages; ++p) {
        QByteArray garbled = sound;
        for (int i = 0; i < pageSize; ++i)
            garbled[p * pageSize + i] = char(random.bounded(256));
        files.push_back({QStringLiteral("%1 page %2 garbled").arg(v).arg(p), garbled, {}, false});
        QByteArray zeroed = sound;
        zeroed.replace(p * pageSize, pageSize, QByteArray(pageSize, '\0'));
        files.push_back({QStringLiteral("%1 page %2 zeroed").arg(v).arg(p), zeroed, {}, false});
        QByteArray stray = sound;
        const int at = p * pageSize + random.bounded(pageSize - 8);
        for (int i = 0; i < 8; ++i)
            stray[at + i] = char(random.bounded(256));
        files.push_back({QStringLiteral("%1 page %2 with stray bytes at %3").arg(v).arg(p).arg(at), stray, {}, false});
    }
    return files;
}

// Columns of another type, tables and columns missing.
std::vector<Damaged> ShapeFiles(V version)
{
    const QString v = VersionName(version);
    std::vector<Damaged> files;
    const auto same = [](const QString&, const Edition5Column& c) -> std::optional<T> { return c.type; };
    files.push_back({QStringLiteral("%1 every column Long").arg(v),
                     Reshaped(version, [](const QString&, const Edition5Column&) -> std::optional<T> { return T::Long; }),
                     QStringLiteral("the column \"Goal\" of the table \"Goals\" as text")});
    struct Retyped {
        const char* table;
        const char* column;
        T type;
        const char* told;
    };
    const Retyped retyped[] = {
        {"Goals", "Title", T::Long, "the column \"Title\" of the table \"Goals\" as text"},
        {"Goals", "ExpandInGoalTree", T::Text, "the column \"ExpandInGoalTree\" of the table \"Goals\" as Yes/No values"},
        {"Tasks", "ADate", T::Text, "the column \"ADate\" of the table \"Tasks\" as dates"},
        {"AppointmentLog", "Hours", T::Double, "the column \"Hours\" of the table \"AppointmentLog\" as whole numbers"},
        {"Resources", "Contents", T(9), "the column \"Contents\" of the table \"Resources\" as text"},
        {"Enhancements", "AMReview", T::Integer, "the column \"AMReview\" of the table \"Enhancements\" as Yes/No values"},
        {"Journal", "EntryDate", T::Memo, "the column \"EntryDate\" of the table \"Journal\" as dates"},
        {"Settings", "ScratchPad", T::Long, "the column \"ScratchPad\" of the table \"Settings\" as text"},
    };
    for (const Retyped& r : retyped)
        files.push_back({QStringLiteral("%1 %2.%3 of another type").arg(v, QLatin1String(r.table), QLatin1String(r.column)),
                         Reshaped(version,
                                  [&r](const QString& table, const Edition5Column& c) -> std::optional<T> {
                                      return table == QLatin1String(r.table) && qstrcmp(c.name, r.column) == 0 ? r.type
                                                                                                                : c.type;
                                  }),
                         QString::fromLatin1(r.told)});
    for (const QString& table : Edition5Tables::Names())
        files.push_back({QStringLiteral("%1 without %2").arg(v, table), Reshaped(version, same, {table}),
                         QStringLiteral("it lacks the table \"%1\".").arg(table)});
    QStringList allButJournal = Edition5Tables::Names();
    allButJournal.removeAll(QStringLiteral("Journal"));
    files.push_back({QStringLiteral("%1 holding only Journal").arg(v), Reshaped(version, same, allButJournal),
                     QStringLiteral("it lacks the table \"Goals\", the table \"Tasks\"")});
    files.push_back({QStringLiteral("%1 holding no table").arg(v), JetWriter(version).bytes(),
                     QStringLiteral("and 2 more")});
    files.push_back({QStringLiteral("%1 Journal without SearchText").arg(v),
                     Reshaped(version,
                              [](const QString& table, const Edition5Column& c) -> std::optional<T> {
                                  if (table == QLatin1String("Journal") && qstrcmp(c.name, "SearchText") == 0)
                                      return std::nullopt;
                                  return c.type;
                              }),
                     QStringLiteral("it lacks the column \"SearchText\" of the table \"Journal\".")});
    return files;
}

class Edition5DamagedFiles : public Edition5Routine {
protected:
    // What a run can add to the routine, read in one query.
    QStringList counts()
    {
        QStringList selects;
        for (const char* table : {"Goals", "Events", "Recurrences", "Occurrences", "Enhancements", "Journal",
                                  "ScratchPad", "Resources", "Challenges", "Requirements"})
            selects << QStringLiteral("(SELECT COUNT(*) FROM %1)").arg(QString::fromLatin1(table));
        return rows(QStringLiteral("SELECT ") + selects.join(QLatin1Char(',')));
    }

    // Import Now on the file with the reader's wait as given: one message,
    // no error box, the file unchanged, the routine unchanged unless the
    // run was complete. Answers the outcome.
    Outcome importOnce(const QString& path, const JetReader::Waiting& waiting, qint64* elapsedMs = nullptr)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        f.close();
        const QStringList before = counts();
        messages.clear();
        QElapsedTimer clock;
        clock.start();
        const Outcome outcome = Edition5ImportRules::ImportNow(path, {}, routine, waiting);
        if (elapsedMs)
            *elapsedMs = clock.elapsed();
        EXPECT_EQ(errorBoxes(), QStringList());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll() == bytes) << "the Jet file was changed";
        if (outcome == Outcome::Cancelled) {
            EXPECT_EQ(messages.count(), 0);
        } else {
            EXPECT_EQ(messages.count(), 1);
        }
        if (outcome != Outcome::Completed)
            EXPECT_EQ(counts(), before) << "the routine was changed";
        return outcome;
    }
};

struct Table {
    V version;
    Damage damage;
};

class Edition5DamagedFileTables : public Edition5DamagedFiles, public ::testing::WithParamInterface<Table> {};

TEST_P(Edition5DamagedFileTables, EachIsRefusedInPlainWordsOrImportedWholeAndNoneIsChanged)
{
    const V version = GetParam().version;
    const QByteArray sound = SoundFile(version, tmp.file(QStringLiteral("Sound.rtn")));
    ASSERT_GT(sound.size(), 8 * PageSize(version));
    const std::vector<Damaged> files = GetParam().damage == Damage::Cut ? CutFiles(version, sound)
                                       : GetParam().damage == Damage::Pages ? PageFiles(version, sound)
                                                                            : ShapeFiles(version);
    std::map<Outcome, int> tally;
    std::map<Outcome, qint64> spent;
    QElapsedTimer all;
    all.start();
    for (const Damaged& d : files) {
        SCOPED_TRACE(d.name.toStdString());
        const QString path = tmp.file(QStringLiteral("Damaged.rtn"));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(d.bytes);
        }
        JetReader::Waiting waiting;
        waiting.timeLimitMs = kTimeLimitMs;
        qint64 elapsed = 0;
        const Outcome outcome = importOnce(path, waiting, &elapsed);
        ++tally[outcome];
        spent[outcome] += elapsed;
        EXPECT_LT(elapsed, kTimeLimitMs + kSlackMs);
        if (d.mustRefuse)
            EXPECT_EQ(outcome, Outcome::Unreadable);
        if (messages.count() != 1)
            continue;
        const RecordedMessage& m = messages.last();
        switch (outcome) {
        case Outcome::Unreadable:
            EXPECT_EQ(m.title, kTitle);
            EXPECT_EQ(m.icon, MsgIcon::Critical);
            EXPECT_TRUE(m.prompt.startsWith(QStringLiteral("The file \"%1\" ").arg(path))) << m.prompt.toStdString();
            EXPECT_TRUE(m.prompt.endsWith(QStringLiteral("Nothing was imported, and the routine is unchanged.")))
                << m.prompt.toStdString();
            if (!d.refusedWith.isEmpty())
                EXPECT_TRUE(m.prompt.contains(d.refusedWith)) << m.prompt.toStdString();
            break;
        case Outcome::Failed:
            EXPECT_EQ(m.title, QStringLiteral("Not Imported"));
            break;
        case Outcome::Completed:
            EXPECT_EQ(m.title, QStringLiteral("Import Complete"));
            break;
        default:
            ADD_FAILURE() << "outcome " << int(outcome);
        }
    }
    std::cout << files.size() << " damaged files in " << all.elapsed() << " ms: " << tally[Outcome::Unreadable]
              << " refused (" << spent[Outcome::Unreadable] << " ms), " << tally[Outcome::Failed] << " not imported, "
              << tally[Outcome::Completed] << " imported (" << spent[Outcome::Completed] << " ms)\n";
}

INSTANTIATE_TEST_SUITE_P(
    Damage, Edition5DamagedFileTables,
    ::testing::Values(Table{V::Jet3, Damage::Cut}, Table{V::Jet3, Damage::Pages}, Table{V::Jet3, Damage::Shape},
                      Table{V::Jet4, Damage::Cut}, Table{V::Jet4, Damage::Pages}, Table{V::Jet4, Damage::Shape}),
    [](const ::testing::TestParamInfo<Table>& info) {
        const char* damage = info.param.damage == Damage::Cut ? "Cut" : info.param.damage == Damage::Pages ? "Pages" : "Shape";
        return std::string(info.param.version == V::Jet3 ? "Jet3" : "Jet4") + damage;
    });

// A sound file with readers gone astray in the Jet reader's place.
TEST_F(Edition5DamagedFiles, AReaderGoneAstrayIsEndedAndTheFileRefusedAsDamaged)
{
    const QString path = tmp.file(QStringLiteral("Sound.rtn"));
    SoundFile(V::Jet4, path);
    struct Case {
        const char* name;
        const char* mode;
        Outcome outcome;
        const char* told;  // in the message
        int withinMs;
    };
    const int limit = 1500;
    const Case cases[] = {
        {"silent without end: refused at the time limit", "sleep", Outcome::Unreadable, "did not end within 2 seconds",
         limit + kSlackMs},
        {"libmdb's warning without end on its error stream", "stderr", Outcome::Unreadable, "could not be read",
         limit},
        {"rows without end", "stdout", Outcome::Unreadable, "could not be read", limit + kSlackMs},
        {"a crash", "crash", Outcome::Unreadable, "could not be read", limit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qputenv("EDITION5_FAKE_READER", c.mode);
        JetReader::Waiting waiting;
        waiting.timeLimitMs = limit;
        waiting.program = QStringLiteral(VANTREL_EDITION5_FAKE_READER);
        qint64 elapsed = 0;
        EXPECT_EQ(importOnce(path, waiting, &elapsed), c.outcome);
        EXPECT_LT(elapsed, c.withinMs);
        ASSERT_EQ(messages.count(), 1);
        EXPECT_TRUE(messages.last().prompt.contains(QLatin1String(c.told))) << messages.last().prompt.toStdString();
    }

    // Cancelled while it waits: no message, nothing imported.
    qputenv("EDITION5_FAKE_READER", "sleep");
    JetReader::Waiting waiting;
    waiting.program = QStringLiteral(VANTREL_EDITION5_FAKE_READER);
    QElapsedTimer clock;
    clock.start();
    waiting.cancelled = [&clock] { return clock.elapsed() > 300; };
    qint64 elapsed = 0;
    EXPECT_EQ(importOnce(path, waiting, &elapsed), Outcome::Cancelled);
    EXPECT_LT(elapsed, 3000);
    qunsetenv("EDITION5_FAKE_READER");

    // The sound file itself is read by the real reader and imported whole.
    EXPECT_EQ(importOnce(path, {}), Outcome::Completed);
    EXPECT_EQ(count(QStringLiteral("Journal")), 12);
}

// The reader's output for the nine tables, each declared with its columns
// and holding the rows given.
struct DumpTable {
    QString name;
    QJsonArray columns;
    std::vector<QJsonArray> rows;
};

std::vector<DumpTable> DeclaredTables()
{
    std::vector<DumpTable> tables;
    for (const Edition5Table& t : Edition5Tables::All()) {
        DumpTable table{QString::fromLatin1(t.name), {}, {}};
        for (const Edition5Column& c : t.columns)
            table.columns.append(QJsonArray{QString::fromLatin1(c.name), int(c.type)});
        tables.push_back(table);
    }
    return tables;
}

QByteArray Written(const std::vector<DumpTable>& tables)
{
    QByteArray dump;
    const auto line = [&dump](const QJsonDocument& d) { dump += d.toJson(QJsonDocument::Compact) + '\n'; };
    for (const DumpTable& t : tables) {
        line(QJsonDocument(QJsonObject{{QStringLiteral("table"), t.name}, {QStringLiteral("columns"), t.columns}}));
        for (const QJsonArray& row : t.rows)
            line(QJsonDocument(row));
    }
    line(QJsonDocument(QJsonObject{{QStringLiteral("end"), true}}));
    return dump;
}

DumpTable& Named(std::vector<DumpTable>& tables, const char* name)
{
    for (DumpTable& t : tables) {
        if (t.name == QLatin1String(name))
            return t;
    }
    ADD_FAILURE() << "no table " << name;
    return tables.front();
}

// A row of the table with a value of its type in each column, `value` in
// the named one.
void AddRowWith(std::vector<DumpTable>& tables, const char* table, const char* column, const QJsonValue& value)
{
    DumpTable& t = Named(tables, table);
    QJsonArray row;
    for (const QJsonValue& c : t.columns) {
        const QJsonArray declared = c.toArray();
        row.append(declared.at(0).toString() == QLatin1String(column)
                       ? value
                       : QJsonValue::fromVariant(ValueFor(T(declared.at(1).toInt()))));
    }
    t.rows.push_back(row);
}

TEST_F(Edition5DamagedFiles, AReaderOutputTheMirrorCannotHoldIsRefusedAsDamaged)
{
    const QString path = tmp.file(QStringLiteral("Sound.rtn"));
    SoundFile(V::Jet4, path);
    using Tables = std::vector<DumpTable>;
    struct Case {
        const char* name;
        std::function<void(Tables&)> change;
    };
    const auto addColumn = [](const char* table, const QString& name, T type) {
        return [=](Tables& tables) { Named(tables, table).columns.append(QJsonArray{name, int(type)}); };
    };
    const auto valued = [](const char* table, const char* column, const QJsonValue& value) {
        return [=](Tables& tables) { AddRowWith(tables, table, column, value); };
    };
    const Case cases[] = {
        {"a column without a name", addColumn("Goals", QStringLiteral(""), T::Text)},
        {"a column twice", addColumn("Goals", QStringLiteral("Title"), T::Text)},
        {"a column twice in another case", addColumn("Journal", QStringLiteral("entrydate"), T::DateTime)},
        {"a table twice", [](Tables& tables) { tables.push_back(Named(tables, "Journal")); }},
        {"a table twice in another case",
         [](Tables& tables) {
             DumpTable again = Named(tables, "Resources");
             again.name = QStringLiteral("RESOURCES");
             tables.push_back(again);
         }},
        {"a table without columns", [](Tables& tables) { Named(tables, "Settings").columns = QJsonArray(); }},
        {"text in a whole-number column", valued("Goals", "Id", QStringLiteral("12"))},
        {"text in a date column", valued("Tasks", "ADate", QStringLiteral("2004-03-01"))},
        {"text in a Yes/No column", valued("Goals", "ExpandInGoalTree", QStringLiteral("yes"))},
        {"a number in a text column", valued("Goals", "Title", 5)},
        {"a fraction in a whole-number column", valued("AppointmentLog", "Hours", 1.5)},
        {"a list for a value", valued("Journal", "JournalEntry", QJsonArray{1})},
        // Numbers the column cannot hold, which would be stored cut or
        // wrapped, and keys edition 5 never gives: each leaves rows out.
        {"an Id of 1e300", valued("Goals", "Id", 1e300)},
        {"an Id of 2^63 + 5", valued("Goals", "Id", 9223372036854775813.0)},
        {"an Id of -5", valued("Goals", "Id", -5)},
        {"an Id of 0", valued("Tasks", "Id", 0)},
        {"a parent below 0", valued("Tasks", "ParentId", -1)},
        {"a goal below 0", valued("Resources", "GoalId", -1)},
        {"a Long past 2^31 - 1", valued("Goals", "ParentId", 2147483648.0)},
        {"an Integer past 32767", valued("AppointmentLog", "Hours", 32768)},
        {"an Integer below -32768", valued("Enhancements", "ParentType", -32769)},
        {"a date after 9999", valued("Tasks", "ADate", 2958466.0)},
        {"a date before the year 100", valued("Journal", "EntryDate", -657435.0)},
    };
    // The ends of each range, imported.
    const Case sound[] = {
        {"the largest Long", valued("Goals", "Id", 2147483647)},
        {"the least Integer", valued("AppointmentLog", "Hours", -32768)},
        {"late on 31 December 9999", valued("Tasks", "ADate", 2958465.9)},
        {"1 January 100", valued("Journal", "EntryDate", -657434.0)},
        {"a parent of 0: none", valued("Goals", "ParentId", 0)},
    };
    qputenv("EDITION5_FAKE_READER", "dump");
    JetReader::Waiting waiting;
    waiting.program = QStringLiteral(VANTREL_EDITION5_FAKE_READER);

    // The declared tables as they are: the output's form is sound.
    qputenv("EDITION5_FAKE_DUMP", Written(DeclaredTables()));
    EXPECT_EQ(importOnce(path, waiting), Outcome::Completed);
    for (const Case& c : sound) {
        SCOPED_TRACE(c.name);
        Tables tables = DeclaredTables();
        c.change(tables);
        qputenv("EDITION5_FAKE_DUMP", Written(tables));
        EXPECT_EQ(importOnce(path, waiting), Outcome::Completed);
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tables tables = DeclaredTables();
        c.change(tables);
        qputenv("EDITION5_FAKE_DUMP", Written(tables));
        EXPECT_EQ(importOnce(path, waiting), Outcome::Unreadable);
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().prompt,
                  QStringLiteral("The file \"%1\" could not be read as a Vantrel 5.0 routine: it is damaged, or it "
                                 "is not such a routine.\n\nNothing was imported, and the routine is unchanged.")
                      .arg(path));
    }
    qunsetenv("EDITION5_FAKE_DUMP");
    qunsetenv("EDITION5_FAKE_READER");
}

} // namespace
