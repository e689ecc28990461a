// The tests' Jet writer, read back by the mdbtools command-line tools (not
// by our reader), so that the files the reader tests use are Jet files
// another program reads as written: every column type with and without
// Null, text beyond ASCII, memos inline, on one long-value page and over
// several, an empty table, a table over several data pages, and Jet 3 rows
// long enough to need the jump table.

#include "testsupport/JetWriter.h"
#include "testsupport/Edition5JetFile.h"
#include "testsupport/TempFolder.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

using T = db::FieldType;
using V = JetWriter::Version;

// Files made by JetWriter are given to the mdbtools programs, and what these print is compared
// with the values put in. `Run` starts a program and returns its exit code and output here;
// `UserTables` and `Export` turn that output into lines. The tests share a fixture that gets the
// Jet version as its parameter, so each of them runs for both formats.
struct Tool {
    // Keeps -1 when the program is not found or does not finish, so that a check for 0 fails in
    // these cases too.
    int exitCode = -1;
    QString out;
};

// A missing program is recorded as a failure and not skipped, but the test goes on with an empty
// result. What the program writes to its error channel is not part of `out`.
Tool Run(const QString& program, const QStringList& arguments)
{
    Tool result;
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        ADD_FAILURE() << program.toStdString() << " is missing: scripts/install-deps.sh installs Debian's mdbtools";
        return result;
    }
    QProcess p;
    // Both variables change the character sets mdbtools works with. A value set on the developer's
    // machine would alter the non-ASCII texts, and the output is decoded as UTF-8 below.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("MDBICONV"));
    env.remove(QStringLiteral("MDB_JET3_CHARSET"));
    p.setProcessEnvironment(env);
    p.start(path, arguments);
    // The limit is 30 seconds, so a program that hangs can't block the whole test run.
    if (!p.waitForFinished(30000))
        return result;
    result.exitCode = p.exitCode();
    result.out = QString::fromUtf8(p.readAllStandardOutput());
    return result;
}

// Lines compared as one text, so a failure shows the lines that differ.
std::string Lines(const QStringList& lines) { return lines.join(QLatin1Char('\n')).toStdString(); }

std::string UserTables(const QString& file)
{
    return Lines(Run(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), file})
                     .out.split(QLatin1Char('\n'), Qt::SkipEmptyParts));
}

// The table as CSV lines, Null shown as <null>, date and time in one form.
std::string Export(const QString& file, const QString& table)
{
    const Tool t = Run(QStringLiteral("mdb-export"),
        {QStringLiteral("-0"), QStringLiteral("<null>"), QStringLiteral("-T"), QStringLiteral("%Y-%m-%d %H:%M:%S"),
            file, table});
    EXPECT_EQ(t.exitCode, 0) << table.toStdString();
    return Lines(t.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts));
}

// mdb-export shows an empty text like a Null: it goes by the value's length.
QString Csv(const QString& text)
{
    // Quotes within the text are not doubled as in real CSV, so this suits the plain runs of
    // letters used here but not a text with quotes.
    return text.isEmpty() ? QStringLiteral("<null>") : QStringLiteral("\"%1\"").arg(text);
}

const char* Name(V v) { return v == V::Jet3 ? "Jet 3" : "Jet 4"; }

class JetWriterReadBack : public ::testing::TestWithParam<V> {
protected:
    // Uses EXPECT_TRUE because a helper that returns a value can't use the ASSERT macros. The file
    // name is fixed, so a second call in one test writes to the same path.
    QString written(const JetWriter& w)
    {
        const QString path = tmp.file(QStringLiteral("written.mdb"));
        EXPECT_TRUE(w.write(path));
        return path;
    }
    TempFolder tmp;
};

TEST_P(JetWriterReadBack, EveryColumnTypeWithAndWithoutNull)
{
    JetWriter w(GetParam());
    w.addTable(QStringLiteral("Kinds"),
        {{QStringLiteral("Id"), T::Long}, {QStringLiteral("Flag"), T::YesNo}, {QStringLiteral("Small"), T::Byte},
            {QStringLiteral("Whole"), T::Integer}, {QStringLiteral("Money"), T::Currency},
            {QStringLiteral("Single"), T::Single}, {QStringLiteral("Real"), T::Double},
            {QStringLiteral("When"), T::DateTime}, {QStringLiteral("Name"), T::Text, 50},
            {QStringLiteral("Notes"), T::Memo}});
    // The date is a count of days with the time as its fraction: 38000.75 is 2004-01-14 and three
    // quarters of a day, 18:00. Small is 200 to show that the byte is unsigned.
    w.addRow(QStringLiteral("Kinds"),
        {-7, true, 200, -32768, 12.5, 0.25, -1.5, 38000.75, QStringLiteral("caf\u00e9 \u20ac \"q\""),
            QStringLiteral("short \u00e9\u20ac")});
    // Flag is given as false and not as Null, so it is exported as 0 while the eight columns after
    // it are shown as <null>.
    w.addRow(QStringLiteral("Kinds"),
        {2147483647, false, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
            QVariant()});
    // Zeros must not turn into Null. The -0.0001 is one step of the currency type, which has four
    // decimals. The two empty texts do appear as <null>, but that comes from mdb-export.
    w.addRow(
        QStringLiteral("Kinds"), {0, true, 0, 32767, -0.0001, 0, 0, 45728.0, QStringLiteral(""), QStringLiteral("")});
    const QString file = written(w);

    EXPECT_EQ(UserTables(file), "Kinds") << "the catalog lists the table, not itself";
    EXPECT_EQ(Export(file, QStringLiteral("Kinds")),
        Lines({
            QStringLiteral("Id,Flag,Small,Whole,Money,Single,Real,When,Name,Notes"),
            QStringLiteral("-7,1,200,-32768,12.5000,0.25,-1.5,\"2004-01-14 "
                           "18:00:00\",\"caf\u00e9 \u20ac \"\"q\"\"\","
                           "\"short \u00e9\u20ac\""),
            QStringLiteral("2147483647,0,<null>,<null>,<null>,<null>,<null>,<"
                           "null>,<null>,<null>"),
            QStringLiteral("0,1,0,32767,-0.0001,0,0,\"2025-03-12 00:00:00\",<null>,<null>"),
        }))
        << Name(GetParam());
}

TEST_P(JetWriterReadBack, MemosOfEveryLengthAnEmptyTableAndRowsOverManyPages)
{
    JetWriter w(GetParam());
    w.addTable(QStringLiteral("Long"), {{QStringLiteral("Id"), T::Long}, {QStringLiteral("Body"), T::Memo}});
    // The lengths are 6, 701 and 9005 characters. The longest can't fit on one page of 2048 or
    // 4096 bytes, while the middle one fits on a single page in both formats. The special
    // characters stand at or near the end, where a wrongly joined or cut text would show.
    const QStringList bodies {QStringLiteral("inline"), QString(700, QLatin1Char('a')) + QStringLiteral("\u00e9"),
        QString(9000, QLatin1Char('b')) + QStringLiteral("\u20ac end")};
    for (int i = 0; i < bodies.size(); ++i)
        w.addRow(QStringLiteral("Long"), {i, bodies[i]});
    w.addTable(QStringLiteral("Nothing"), {{QStringLiteral("Id"), T::Long}, {QStringLiteral("Name"), T::Text, 10}});
    w.addTable(QStringLiteral("Many"), {{QStringLiteral("Id"), T::Long}, {QStringLiteral("Name"), T::Text, 100}});
    // Each name has 46 to 48 characters, so 600 of them come to more than 27,000 and can't fit on
    // one data page.
    for (int i = 0; i < 600; ++i)
        w.addRow(QStringLiteral("Many"), {i, QStringLiteral("row %1 ").arg(i) + QString(40, QLatin1Char('m'))});
    const QString file = written(w);
    EXPECT_GT(QFileInfo(file).size(), 20 * (GetParam() == V::Jet3 ? 2048 : 4096)) << "the rows fill many pages";

    EXPECT_EQ(UserTables(file), "Long\nNothing\nMany");
    QStringList longRows {QStringLiteral("Id,Body")};
    for (int i = 0; i < bodies.size(); ++i)
        longRows << QStringLiteral("%1,\"%2\"").arg(i).arg(bodies[i]);
    EXPECT_EQ(Export(file, QStringLiteral("Long")), Lines(longRows));
    EXPECT_EQ(Export(file, QStringLiteral("Nothing")), "Id,Name");
    QStringList many {QStringLiteral("Id,Name")};
    // The first arg replaces both places marked %1, the id and the number within the name.
    for (int i = 0; i < 600; ++i)
        many << QStringLiteral("%1,\"row %1 %2\"").arg(i).arg(QString(40, QLatin1Char('m')));
    EXPECT_EQ(Export(file, QStringLiteral("Many")), Lines(many));
}

// Rows past 256 bytes: Jet 3 reaches their variable columns through the
// jump table, with a dummy entry when only the row's tail crosses a boundary.
TEST_P(JetWriterReadBack, LongRowsOfTextColumns)
{
    JetWriter w(GetParam());
    w.addTable(QStringLiteral("Wide"),
        {{QStringLiteral("Id"), T::Long}, {QStringLiteral("A"), T::Text, 255}, {QStringLiteral("B"), T::Text, 255},
            {QStringLiteral("C"), T::Text, 255}, {QStringLiteral("D"), T::Text, 10}});
    QStringList expected {QStringLiteral("Id,A,B,C,D")};
    int id = 0;
    // The three loops give 5 x 3 x 2 = 30 rows. The lengths of A lie close to 256 so that, with B
    // at 0 or 5, the columns after it start just before or just past that boundary. D always holds
    // "end" and would come out wrong if an offset before it were misread.
    for (int a : {0, 200, 240, 250, 255})
        for (int b : {0, 5, 255})
            for (int c : {0, 255}) {
                // B is Null at length 0, whereas A and C are then empty texts. The expected line
                // is the same for both, as Csv gives <null> for either.
                const QVariant bValue = b > 0 ? QVariant(QString(b, QLatin1Char('b'))) : QVariant();
                w.addRow(QStringLiteral("Wide"),
                    {id, QString(a, QLatin1Char('a')), bValue, QString(c, QLatin1Char('c')), QStringLiteral("end")});
                // The id is raised here, after addRow has used it, so both sides carry the same
                // number. The texts then fill %2 to %4 in one call.
                expected << QStringLiteral("%1,%2,%3,%4,\"end\"")
                                .arg(id++)
                                .arg(Csv(QString(a, QLatin1Char('a'))), Csv(QString(b, QLatin1Char('b'))),
                                    Csv(QString(c, QLatin1Char('c'))));
            }
    EXPECT_EQ(Export(written(w), QStringLiteral("Wide")), Lines(expected));
}

TEST_P(JetWriterReadBack, TheNineEdition5Tables)
{
    // Rows are added to two tables, yet all nine must be listed: tables without rows are written
    // as well.
    Edition5JetFile e5(GetParam());
    e5.add("Goals", {{"Id", 1}, {"Title", QStringLiteral("Fit")}, {"ExpandInGoalTree", -1}});
    e5.add("Settings", {{"Id", 1}, {"ScratchPad", QStringLiteral("pad")}});
    const QString file = tmp.file(QStringLiteral("routine.rtn"));
    ASSERT_TRUE(e5.write(file));
    EXPECT_EQ(UserTables(file),
        "Goals\nTasks\nAppointmentLog\nResources\nChallenges\nRequirements"
        "\nEnhancements\nJournal\nSettings");
    const QStringList goals = QString::fromStdString(Export(file, QStringLiteral("Goals"))).split(QLatin1Char('\n'));
    // Both lines are indexed below, so a wrong count has to stop the test here.
    ASSERT_EQ(goals.size(), 2);
    EXPECT_TRUE(goals[0].startsWith(QStringLiteral("Id,ParentId,Status,Goal,Title,"))) << goals[0].toStdString();
    // Columns that were not given a value are written as Null, here ParentId, Status and Goal.
    EXPECT_TRUE(goals[1].startsWith(QStringLiteral("1,<null>,<null>,<null>,\"Fit\","))) << goals[1].toStdString();
    EXPECT_TRUE(goals[1].endsWith(QStringLiteral(",1"))) << "Yes in the last column: " << goals[1].toStdString();
    EXPECT_EQ(Export(file, QStringLiteral("Settings")), "Id,ScratchPad\n1,\"pad\"");
}

// Test names in GoogleTest may not contain spaces, so the names are spelled out here and not taken
// from `Name`, which returns "Jet 3".
INSTANTIATE_TEST_SUITE_P(Versions, JetWriterReadBack, ::testing::Values(V::Jet3, V::Jet4),
    [](const ::testing::TestParamInfo<V>& info) { return std::string(info.param == V::Jet3 ? "Jet3" : "Jet4"); });

} // namespace
