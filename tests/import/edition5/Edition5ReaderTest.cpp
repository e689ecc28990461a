// The reader of edition-5 files: the mirror's declared format, Jet 3 and
// Jet 4 files written by the tests' Jet writer copied into it column by
// column, and files that are no Jet database refused with a description
// before anything is made or imported.

#include "Edition5Fixture.h"

#include "import/edition5/Edition5ImportRules.h"
#include "import/edition5/Edition5Mirror.h"
#include "platform/JetReader.h"
#include "platform/db/DbError.h"
#include "testsupport/Edition5JetFile.h"
#include "testsupport/JetWriter.h"

#include <QFileInfo>
#include <QRandomGenerator>

using namespace edition5test;

namespace {

// Checks the two conversion rules on their own, with no file: MirrorField gives the type a Jet
// column is declared with in the mirror, and MirrorValue turns one value into what is stored
// there. The tests further down check the same rules through written files.
TEST(Edition5Reader, TheMirrorFormatOfEachJetType)
{
    using T = db::FieldType;
    struct Case {
        const char* name;
        T jet;
        QVariant value;
        T mirrorType;
        // An invalid QVariant here means Null is expected in the mirror.
        QVariant stored;
    };
    // Dates are cut toward zero, not rounded and not floored: 38000.75 becomes 38000, and -1.25
    // becomes -1 where a floor would give -2, a day too early. In a Jet date the whole part is the
    // day and the fraction, taken without its sign, is the time of day.
    const Case cases[] = {
        {"Yes", T::YesNo, true, T::YesNo, -1},
        {"No", T::YesNo, false, T::YesNo, 0},
        {"a byte", T::Byte, 200, T::Long, 200},
        {"a 16-bit integer", T::Integer, -32768, T::Long, -32768},
        {"a long", T::Long, 2147483647, T::Long, 2147483647},
        {"a date with a time of day: the whole day", T::DateTime, 38000.75, T::Long, 38000},
        {"a date at midnight", T::DateTime, 45728.0, T::Long, 45728},
        {"a date before 30 December 1899 keeps its day: -1.25 is 29 December, 6:00", T::DateTime, -1.25, T::Long, -1},
        {"currency", T::Currency, 12.5, T::Double, 12.5},
        {"a double", T::Double, 0.25, T::Double, 0.25},
        {"a text", T::Text, QStringLiteral("caf\u00e9 \u20ac"), T::Memo, QStringLiteral("caf\u00e9 \u20ac")},
        {"a memo", T::Memo, QStringLiteral("long"), T::Memo, QStringLiteral("long")},
        {"a Null text stays Null", T::Text, QVariant(), T::Memo, QVariant()},
        {"a Null date stays Null", T::DateTime, QVariant(), T::Long, QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JetReader::MirrorField(QStringLiteral("F"), c.jet).type, c.mirrorType);
        const QVariant stored = JetReader::MirrorValue(c.jet, c.value);
        // Validity is compared by itself first, because an invalid QVariant turns into an empty
        // string and a lost Null would otherwise pass for an empty text.
        EXPECT_EQ(stored.isValid(), c.stored.isValid());
        // Compared as text so that the integer width or number type inside the QVariant does not
        // matter, only the value: 200 from a byte equals 200 from a long.
        if (c.stored.isValid())
            EXPECT_EQ(stored.toString(), c.stored.toString());
    }
}

// The mirror's rows of a table in file order as "a|b|c" lines, Null shown
// as <null>, with the column names first.
std::string MirrorRows(const QString& mirror, const QString& table)
{
    db::Database d = db::Database::open(mirror);
    // The table name is put into the statement as it stands, since SQL takes no bound parameter
    // there, so callers pass plain names only. Ordering by rowid keeps the rows in the order the
    // copy stored them, without relying on an Id column.
    db::Query q(d, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
    // With the names as the first line, a table without rows still gives a line that proves its
    // columns were made.
    QStringList lines {q.columnNames().join(QLatin1Char('|'))};
    while (q.next()) {
        QStringList cells;
        // Null is asked for before the value is read, which keeps it apart from an empty text: an
        // empty last cell ends the line with a bare "|", a Null one with "|<null>".
        for (int c = 0; c < q.columnCount(); ++c)
            cells << (q.isNull(c) ? QStringLiteral("<null>") : q.value(c).toString());
        lines << cells.join(QLatin1Char('|'));
    }
    return lines.join(QLatin1Char('\n')).toStdString();
}

using V = JetWriter::Version;

// Tests of this class run once for each Jet version named in the instantiation below; GetParam()
// tells the writer which one to make.
class Edition5JetFiles : public ::testing::TestWithParam<V> {
protected:
    // Writes the file and copies the named tables into a new mirror, returning the mirror's path.
    // Both file names are fixed, so a test calls this once. The write is checked with EXPECT
    // because ASSERT cannot be used in a function that returns a value; a DbError from the copy is
    // not caught and fails the test.
    QString mirrorOf(const JetWriter& w, const QStringList& tables)
    {
        const QString file = tmp.file(QStringLiteral("routine.rtn"));
        EXPECT_TRUE(w.write(file));
        const QString mirror = tmp.file(QStringLiteral("mirror.vtr"));
        JetReader::CopyTables(file, tables, mirror);
        return mirror;
    }
    // GoogleTest builds a new fixture object for each test and version, so the fixed file names
    // never meet those of another run.
    TempFolder tmp;
};

TEST_P(Edition5JetFiles, EachColumnTypeWithAndWithoutNullInTheDeclaredFormat)
{
    using T = db::FieldType;
    JetWriter w(GetParam());
    // The order of the columns here is the order of the values in each addRow below.
    w.addTable(QStringLiteral("Kinds"),
        {{QStringLiteral("Id"), T::Long}, {QStringLiteral("Flag"), T::YesNo}, {QStringLiteral("Small"), T::Byte},
            {QStringLiteral("Whole"), T::Integer}, {QStringLiteral("Money"), T::Currency},
            {QStringLiteral("Single"), T::Single}, {QStringLiteral("Real"), T::Double},
            {QStringLiteral("When"), T::DateTime}, {QStringLiteral("Name"), T::Text, 50},
            {QStringLiteral("Notes"), T::Memo}});
    // The two memos differ in how much room they need: 907 characters, and 40006, which even at
    // one byte each cannot fit on a single page of 2048 bytes (Jet 3) or 4096 (Jet 4). Each ends
    // in non-ASCII or plain text after the filler, so a value cut short shows in the comparison.
    const QString longMemo = QString(900, QLatin1Char('a')) + QStringLiteral(" caf\u00e9 \u20ac");
    const QString chainedMemo = QString(40000, QLatin1Char('b')) + QStringLiteral(" \u20ac end");
    w.addRow(QStringLiteral("Kinds"),
        {-7, true, 200, -32768, 12.5, 0.25, -1.5, 38000.75, QStringLiteral("caf\u00e9 \u20ac"),
            QStringLiteral("short \u00e9\u20ac")});
    // Null goes into each column but Id and Flag. A Jet Yes/No column has no Null, so Flag gets
    // false and is expected as 0.
    w.addRow(QStringLiteral("Kinds"),
        {2147483647, false, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
            QVariant()});
    // Empty text and empty memo must not turn into Null: the expected line ends in "45728||", with
    // no "<null>" in it.
    w.addRow(
        QStringLiteral("Kinds"), {0, true, 0, 32767, -0.25, 0, 0, 45728.0, QStringLiteral(""), QStringLiteral("")});
    w.addRow(QStringLiteral("Kinds"), {1, false, 1, 1, 1, 1, 1, 1.0, QStringLiteral("a"), longMemo});
    w.addRow(QStringLiteral("Kinds"), {2, false, 1, 1, 1, 1, 1, 1.0, QStringLiteral("b"), chainedMemo});
    const QString mirror = mirrorOf(w, {QStringLiteral("Kinds")});

    EXPECT_EQ(MirrorRows(mirror, QStringLiteral("Kinds")),
        QStringList({
                        QStringLiteral("Id|Flag|Small|Whole|Money|Single|Real|When|Name|Notes"),
                        QStringLiteral("-7|-1|200|-32768|12.5|0.25|-1.5|38000|caf\u00e9 \u20ac|short \u00e9\u20ac"),
                        QStringLiteral("2147483647|0|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>"),
                        QStringLiteral("0|-1|0|32767|-0.25|0|0|45728||"),
                        QStringLiteral("1|0|1|1|1|1|1|1|a|") + longMemo,
                        QStringLiteral("2|0|1|1|1|1|1|1|b|") + chainedMemo,
                    })
            .join(QLatin1Char('\n'))
            .toStdString());
    // The declared types are read back from the mirror itself, as the row values alone would not
    // show whether 12.5 stands in a Double or a Memo column. Only name and type are carried over,
    // so other properties of a field do not decide the comparison.
    db::Database d = db::Database::open(mirror);
    std::vector<db::FieldDef> declared;
    for (const auto& f : d.fields(QStringLiteral("Kinds")))
        declared.push_back({f.name, f.type});
    const std::vector<db::FieldDef> expected {{QStringLiteral("Id"), T::Long}, {QStringLiteral("Flag"), T::YesNo},
        {QStringLiteral("Small"), T::Long}, {QStringLiteral("Whole"), T::Long}, {QStringLiteral("Money"), T::Double},
        {QStringLiteral("Single"), T::Double}, {QStringLiteral("Real"), T::Double}, {QStringLiteral("When"), T::Long},
        {QStringLiteral("Name"), T::Memo}, {QStringLiteral("Notes"), T::Memo}};
    EXPECT_TRUE(declared == expected) << "each column in the mirror's declared type";
}

TEST_P(Edition5JetFiles, AnEmptyTableATableOverManyPagesAndATableTheFileLacks)
{
    using T = db::FieldType;
    JetWriter w(GetParam());
    w.addTable(QStringLiteral("Blank"), {{QStringLiteral("Id"), T::Long}, {QStringLiteral("Name"), T::Text, 10}});
    w.addTable(QStringLiteral("Many"), {{QStringLiteral("Id"), T::Long}, {QStringLiteral("Name"), T::Text, 100}});
    QStringList many {QStringLiteral("Id|Name")};
    // Each name has 58 to 60 characters, within the declared 100, and 700 of them come to more
    // than 40000 characters, so the rows must spread over many pages in either version. The number
    // in each name shows a row that was lost, doubled or out of order.
    for (int i = 0; i < 700; ++i) {
        const QString name = QStringLiteral("row %1 \u00e9 ").arg(i) + QString(50, QLatin1Char('m'));
        w.addRow(QStringLiteral("Many"), {i, name});
        many << QStringLiteral("%1|%2").arg(i).arg(name);
    }
    // Asking for a table the file does not hold must not fail the copy; that table is simply left
    // out of the mirror, while a table that exists without rows is made with its columns.
    const QString mirror = mirrorOf(w, {QStringLiteral("Blank"), QStringLiteral("Many"), QStringLiteral("Missing")});
    EXPECT_EQ(MirrorRows(mirror, QStringLiteral("Blank")), "Id|Name");
    EXPECT_EQ(MirrorRows(mirror, QStringLiteral("Many")), many.join(QLatin1Char('\n')).toStdString());
    db::Database d = db::Database::open(mirror);
    EXPECT_FALSE(d.hasTable(QStringLiteral("Missing")));
}

// A column type the nine tables do not declare still reaches the mirror:
// Binary as hex text, read no further than its length.
TEST_P(Edition5JetFiles, ABinaryColumnAsHexText)
{
    JetWriter w(GetParam());
    // The text column after the binary one is there to show a misread length: bytes taken beyond
    // the four written, or too few, would disturb "end".
    w.addTable(QStringLiteral("Odd"), {{QStringLiteral("Id"), db::FieldType::Long},
                                       {QStringLiteral("Stamp"), db::FieldType(9), 8},
                                       {QStringLiteral("After"), db::FieldType::Text, 10}});
    // The length is given because the bytes contain a zero, at which a plain C string would end.
    // The four bytes 01 ff 00 and "z" (7a) are expected as 01ff007a, not padded to the declared 8.
    w.addRow(QStringLiteral("Odd"), {1, QByteArray("\x01\xff\x00z", 4), QStringLiteral("end")});
    w.addRow(QStringLiteral("Odd"), {2, QVariant(), QStringLiteral("end")});
    EXPECT_EQ(MirrorRows(mirrorOf(w, {QStringLiteral("Odd")}), QStringLiteral("Odd")),
        "Id|Stamp|After\n1|01ff007a|end\n2|<null>|end");
}

// A routine used for years holds deleted rows and rows that outgrew their
// place: a deleted row stays out, a moved row is read where its pointer
// leads, in the place of the pointer.
TEST_P(Edition5JetFiles, DeletedRowsStayOutAndMovedRowsAreReadThroughTheirPointer)
{
    using T = db::FieldType;
    using S = JetWriter::RowState;
    JetWriter w(GetParam());
    w.addTable(QStringLiteral("Goals"),
        {{QStringLiteral("Id"), T::Long}, {QStringLiteral("Title"), T::Text, 50}, {QStringLiteral("Notes"), T::Memo}});
    // Long enough that a deleted row and a moved row both carry a real memo, while the other moved
    // and deleted rows have Null there; both kinds of row are tried with and without one.
    const QString memo = QString(3000, QLatin1Char('n'));
    w.addRow(QStringLiteral("Goals"), {1, QStringLiteral("kept"), QVariant()});
    w.addRow(QStringLiteral("Goals"), {2, QStringLiteral("deleted"), memo}, S::Deleted);
    w.addRow(QStringLiteral("Goals"), {3, QStringLiteral("moved"), memo}, S::Moved);
    w.addRow(QStringLiteral("Goals"), {4, QStringLiteral("kept too"), QStringLiteral("x")});
    w.addRow(QStringLiteral("Goals"), {5, QStringLiteral("moved too"), QVariant()}, S::Moved);
    w.addRow(QStringLiteral("Goals"), {6, QStringLiteral("deleted too"), QVariant()}, S::Deleted);
    const QString mirror = mirrorOf(w, {QStringLiteral("Goals")});
    // Rows 2 and 6 are gone, and 3 and 5 stand between their neighbours instead of at the end,
    // which shows that a moved row takes the place of its pointer.
    EXPECT_EQ(MirrorRows(mirror, QStringLiteral("Goals")),
        (QStringList {QStringLiteral("Id|Title|Notes"), QStringLiteral("1|kept|<null>"),
             QStringLiteral("3|moved|") + memo, QStringLiteral("4|kept too|x"), QStringLiteral("5|moved too|<null>")})
            .join(QLatin1Char('\n'))
            .toStdString());
}

// Every column of the nine tables reaches the mirror by name, in the type
// the declaration gives it, with the value written.
TEST_P(Edition5JetFiles, EveryColumnOfTheNineTablesIsCopied)
{
    // One row is written to each table, with values that tell the columns apart, and then the
    // mirror is compared with the same declarations the file was built from.
    Edition5JetFile file(GetParam());
    for (const Edition5Table& t : Edition5Tables::All()) {
        Edition5JetFile::Values values;
        int n = 1;
        for (const Edition5Column& c : t.columns) {
            QVariant v;
            switch (c.type) {
            case db::FieldType::YesNo:
                v = -1;
                break;
            case db::FieldType::Text:
            case db::FieldType::Memo:
                v = QStringLiteral("%1 \u00e9\u20ac").arg(QString::fromLatin1(c.name));
                break;
            default:
                // The number comes from the column's position within its table, counting columns
                // of all types: a number in the third column is 1003. Two swapped columns
                // therefore show. In a date column it is a whole day, so cutting off the time
                // changes nothing.
                v = 1000 + n;
            }
            ++n;
            values.push_back({c.name, v});
        }
        file.add(t.name, values);
    }
    const QString path = tmp.file(QStringLiteral("routine.rtn"));
    ASSERT_TRUE(file.write(path));
    // Declared before the database that reads it, so the database is closed first when the test
    // ends and the mirror outlives its reader.
    const Edition5Mirror mirror(path);

    db::Database d = db::Database::open(mirror.path());
    for (const Edition5Table& t : Edition5Tables::All()) {
        SCOPED_TRACE(t.name);
        const db::TableDef def = Edition5Tables::MirrorDef(t);
        db::Query q(d, QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(t.name)));
        ASSERT_TRUE(q.next());
        // Must restart for each table and advance for each column exactly as in the writing loop,
        // or the expected numbers drift from those written.
        int n = 1;
        for (const Edition5Column& c : t.columns) {
            const QString name = QString::fromLatin1(c.name);
            const int col = q.column(name);
            // Stops here when the column is absent, since the value could not be read with a
            // negative index.
            ASSERT_GE(col, 0) << c.name;
            QString expected = QString::number(1000 + n);
            if (c.type == db::FieldType::YesNo)
                expected = QStringLiteral("-1");
            else if (c.type == db::FieldType::Text || c.type == db::FieldType::Memo)
                expected = name + QStringLiteral(" \u00e9\u20ac");
            EXPECT_EQ(q.value(col).toString().toStdString(), expected.toStdString()) << c.name;
            ++n;
        }
        // Exactly one row was written, so a second one would mean a row copied twice.
        EXPECT_FALSE(q.next());
        std::vector<db::FieldDef> declared;
        for (const auto& f : d.fields(QString::fromLatin1(t.name)))
            declared.push_back({f.name, f.type});
        std::vector<db::FieldDef> wanted;
        for (const auto& f : def.fields())
            wanted.push_back({f.name, f.type});
        // Equality of the vectors also fixes the order and the number of the columns, which the
        // lookup by name above leaves open.
        EXPECT_TRUE(declared == wanted);
    }
}

// Without this the parameterised tests would not run at all. The names it gives may hold only
// letters and digits, hence "Jet3" without a space.
INSTANTIATE_TEST_SUITE_P(Versions, Edition5JetFiles, ::testing::Values(V::Jet3, V::Jet4),
    [](const ::testing::TestParamInfo<V>& info) { return std::string(info.param == V::Jet3 ? "Jet3" : "Jet4"); });

// Tries the same set of unusable files at two levels: the reader, which must throw a DbError, and
// Import Now, which must turn that into an outcome and a message or a beep and leave the routine
// as it was.
class Edition5Refusals : public Edition5Routine {
protected:
    struct Refused {
        const char* name;
        QString path;
        // The error number the reader must throw; the Import Now test also uses it to tell the
        // missing file from the unreadable ones.
        int number;
    };
    // Files that are no edition-5 routine, made in the test's folder.
    std::vector<Refused> refusedFiles()
    {
        const QString sqlite = tmp.file(QStringLiteral("routine.rtn"));
        // QFile::copy does not overwrite, so a file left at this path would make the copy fail.
        QFile::remove(sqlite);
        EXPECT_TRUE(QFile::copy(routine, sqlite));
        const QString empty = tmp.file(QStringLiteral("empty.rtn"));
        // Opening for writing is enough to create the file with no bytes in it; the temporary
        // QFile closes it at the end of the statement.
        QFile(empty).open(QIODevice::WriteOnly);
        const QString noise = tmp.file(QStringLiteral("noise.rtn"));
        {
            // The inner block closes the file before the path is handed out, so its bytes are
            // written when a test reads it.
            QFile f(noise);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            QByteArray bytes(64 * 1024, '\0');
            // A fixed seed gives the same bytes in each run, so a failure can be repeated.
            QRandomGenerator generator(5);
            for (char& b : bytes)
                b = char(generator.bounded(256));
            f.write(bytes);
        }
        // A Jet header on a file too short to hold the pages behind it.
        const QString truncated = tmp.file(QStringLiteral("truncated.rtn"));
        {
            QFile f(truncated);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            // The explicit length keeps the zero bytes: 4 before the name, 15 for "Standard Jet
            // DB" and 2 after it make 21. With the 200 zeros the file has 221 bytes, far less than
            // one Jet page, so a check of the header alone would let it through.
            QByteArray head("\x00\x01\x00\x00Standard Jet DB\x00\x01", 21);
            head.append(QByteArray(200, '\0'));
            f.write(head);
        }
        return {
            {"a missing file", tmp.file(QStringLiteral("missing.rtn")), db::ErrFileNotFound},
            {"an empty file", empty, db::ErrNotADatabase},
            {"a routine of this edition", sqlite, db::ErrNotADatabase},
            {"random bytes", noise, db::ErrNotADatabase},
            {"a cut-off Jet file", truncated, db::ErrNotADatabase},
        };
    }
    // What an import could have added to the routine.
    QStringList counts()
    {
        // One count per table in a fixed order, so that two of these lists can be compared whole.
        QStringList all;
        for (const char* table : {"Goals", "Events", "Enhancements", "Journal", "ScratchPad", "Resources"})
            all << rows(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table)));
        return all;
    }
};

TEST_F(Edition5Refusals, AFileThatIsNoJetDatabaseFailsWithADescription)
{
    for (const Refused& c : refusedFiles()) {
        SCOPED_TRACE(c.name);
        // Each case gets a mirror path of its own, such as mirror-an-empty-file.vtr, so a file
        // left by one case cannot be taken for that of the next.
        const QString mirrorPath
            = tmp.file(QStringLiteral("mirror-%1.vtr")
                           .arg(QString::fromLatin1(c.name).simplified().replace(QLatin1Char(' '), QLatin1Char('-'))));
        // Caught by hand because the number and the description are both examined; the failure
        // inside is reached only when the copy throws nothing.
        try {
            JetReader::CopyTables(c.path, Edition5Tables::Names(), mirrorPath);
            ADD_FAILURE() << "no failure";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_TRUE(e.description().contains(c.path)) << e.description().toStdString();
        }
        // A refused file must leave no half-made mirror behind.
        EXPECT_FALSE(QFileInfo::exists(mirrorPath));
        EXPECT_THROW(Edition5Mirror{c.path}, db::DbError);
    }
}

TEST_F(Edition5Refusals, ImportNowRefusesAnUnreadableFileWithOneMessageAndImportsNothing)
{
    // Taken once for all cases: as none of them may add a row, the same counts must hold after
    // each.
    const QStringList before = counts();
    for (const Refused& c : refusedFiles()) {
        SCOPED_TRACE(c.name);
        messages.clear();
        feedback.beeps = 0;
        // The blanks around the path stand for careless typing and must be trimmed. If they were
        // kept, the unreadable files would not be found and would end as NoFile instead of
        // Unreadable.
        const auto outcome
            = Edition5ImportRules::ImportNow(QStringLiteral("  ") + c.path + QStringLiteral(" "), {}, routine);
        if (c.number == db::ErrFileNotFound) {
            // No file at the box's path: the window's beep, no message.
            EXPECT_EQ(outcome, Edition5ImportRules::Outcome::NoFile);
            EXPECT_EQ(feedback.beeps, 1);
            EXPECT_EQ(messages.count(), 0);
        } else {
            EXPECT_EQ(outcome, Edition5ImportRules::Outcome::Unreadable);
            // ASSERT, not EXPECT, because last() below needs a message to be there.
            ASSERT_EQ(messages.count(), 1);
            EXPECT_TRUE(messages.last().prompt.contains(c.path)) << messages.last().prompt.toStdString();
            EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("not a Vantrel 5.0 routine")));
        }
        EXPECT_EQ(counts(), before);
    }

    // Cleared once more because the loop's last case, the cut-off file, leaves one message behind.
    messages.clear();
    feedback.beeps = 0;
    EXPECT_EQ(Edition5ImportRules::ImportNow(QStringLiteral(""), {}, routine), Edition5ImportRules::Outcome::NoFile);
    EXPECT_EQ(feedback.beeps, 1);
    EXPECT_EQ(messages.count(), 0);
}

} // namespace
