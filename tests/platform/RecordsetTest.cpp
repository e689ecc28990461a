/*
 * Exercises Recordset, a movable position over the rows of a table or query, together with the
 * edits made through it. A change goes through Edit or AddNew, then setValue, and reaches the file
 * at Update; leaving the row before that drops it. Most checks read the result back through the
 * Database handle or a newly opened set, so they see what was stored and not what the set
 * remembers. The last test turns to how openings of one file share a connection.
 */
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "testsupport/TempFolder.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>

using namespace db;

namespace {
// Fills row i with the name "n" plus i and Count i. As the ids of a new table also run from 1, Id,
// Count and name all point to the same row: Id 2 has Count 2 and name n2.
Database makeThings(const QString& path, int rows)
{
    Database d = Database::create(path);
    d.appendTable(TableDef(QStringLiteral("Things")).key().text(QStringLiteral("Name"), 60)
                      .field(QStringLiteral("Count"), FieldType::Long));
    for (int i = 1; i <= rows; ++i)
        d.execute(QStringLiteral("INSERT INTO Things (Name, Count) VALUES (?, ?)"), {QStringLiteral("n%1").arg(i), i});
    return d;
}
} // namespace

TEST(Recordset, NewTableNumbersRowsOneTwoThree)
{
    TempFolder tmp;
    Database d = makeThings(tmp.file(QStringLiteral("t.vtr")), 0);
    Recordset rs = d.openRecordset(QStringLiteral("Things"));
    // An empty set stands before its first and after its last row at once, so a loop on isEOF()
    // doesn't run at all.
    EXPECT_TRUE(rs.isBOF());
    EXPECT_TRUE(rs.isEOF());
    std::vector<qint64> ids;
    for (int i = 0; i < 3; ++i) {
        rs.AddNew();
        rs.setValue(QStringLiteral("Name"), QStringLiteral("x"));
        rs.Update();
        // The id is asked for after Update, when the row has been written.
        ids.push_back(rs.lastAddedId());
    }
    EXPECT_EQ(ids, (std::vector<qint64>{1, 2, 3}));
    // Rows added through the set count in it without reopening.
    EXPECT_EQ(rs.RecordCount(), 3);
}

TEST(Recordset, NavigatesAndCountsExactly)
{
    TempFolder tmp;
    Database d = makeThings(tmp.file(QStringLiteral("t.vtr")), 5);
    Recordset rs = d.openRecordset(QStringLiteral("SELECT * FROM Things WHERE Count > ? ORDER BY Id"), {2});
    // Count > 2 leaves the rows 3, 4 and 5. The number is exact straight after opening, with no
    // MoveLast needed first.
    EXPECT_EQ(rs.RecordCount(), 3);
    // A set with rows opens on its first one, so it can be read before any move.
    EXPECT_EQ(rs.toInt(QStringLiteral("count")), 3);  // names without case
    rs.MoveLast();
    EXPECT_EQ(rs.toInt(QStringLiteral("Count")), 5);
    rs.MoveNext();
    EXPECT_TRUE(rs.isEOF());
    // The end is a position without a row: reading there fails, and the set stays usable, as the
    // moves after it show.
    EXPECT_THROW(rs.value(QStringLiteral("Count")), DbError);
    rs.MoveFirst();
    rs.MovePrevious();
    EXPECT_TRUE(rs.isBOF());
}

// A field is found by its name in any case, the first of a name answering,
// in a narrow row and in a wide one (looked up through its table of names).
TEST(Recordset, FieldsAreFoundByNameWithoutCaseTheFirstOfANameAnswering)
{
    TempFolder tmp;
    Database d = makeThings(tmp.file(QStringLiteral("t.vtr")), 1);
    for (const int width : {3, 40}) {
        QStringList columns;
        for (int i = 0; i < width; ++i)
            columns << QStringLiteral("%1 AS F%2").arg(i).arg(i);
        // The last column repeats the first's name in another case.
        columns << QStringLiteral("-1 AS f0");
        // For width 3 the query is SELECT 0 AS F0, 1 AS F1, 2 AS F2, -1 AS f0. Each value equals
        // its column's number, so a wrong lookup shows at once, and f0 must give 0 and not -1.
        Recordset rs = d.openRecordset(QStringLiteral("SELECT %1 FROM Things").arg(columns.join(QStringLiteral(", "))));
        SCOPED_TRACE(width);
        EXPECT_EQ(rs.toInt(QStringLiteral("f0")), 0);
        EXPECT_EQ(rs.toInt(QStringLiteral("F%1").arg(width - 1)), width - 1);
        EXPECT_EQ(rs.toInt(QStringLiteral("f%1").arg(width - 1)), width - 1);
        EXPECT_TRUE(rs.hasField(QStringLiteral("f1")));
        // The columns are numbered from 0, so F3 is the first absent name at width 3.
        EXPECT_FALSE(rs.hasField(QStringLiteral("F%1").arg(width)));
        EXPECT_THROW(rs.value(QStringLiteral("Missing")), DbError);
    }
}

TEST(Recordset, EditNotUpdatedLeavesTheRowUnchanged)
{
    TempFolder tmp;
    Database d = makeThings(tmp.file(QStringLiteral("t.vtr")), 2);
    {
        // The set goes out of scope with its edit still pending; its end must not write the
        // change.
        Recordset rs = d.openRecordset(QStringLiteral("SELECT * FROM Things WHERE Id = 1"));
        rs.Edit();
        rs.setValue(QStringLiteral("Name"), QStringLiteral("changed"));
    }  // dropped
    {
        Recordset rs = d.openRecordset(QStringLiteral("Things"));
        rs.AddNew();
        rs.setValue(QStringLiteral("Name"), QStringLiteral("never"));
        rs.MoveNext();  // moving away drops the pending row too
    }
    // Asked of the database, because the sets that held the pending changes are gone.
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT Name FROM Things WHERE Id = 1")).toString(), QStringLiteral("n1"));
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Things")).toInt(), 2);
}

TEST(Recordset, EditUpdateAndDeleteWriteTheRow)
{
    TempFolder tmp;
    Database d = makeThings(tmp.file(QStringLiteral("t.vtr")), 3);
    // Id is not among the selected columns, yet the set must still be able to find the row it
    // writes.
    Recordset rs = d.openRecordset(QStringLiteral("SELECT Name, Count FROM Things ORDER BY Id"));
    ASSERT_TRUE(rs.isUpdatable());
    rs.Edit();
    rs.setValue(QStringLiteral("Count"), 42);
    rs.Update();
    rs.MoveNext();
    rs.Delete();
    // Delete leaves the set on the place of the removed row, so a move is needed to reach n3.
    rs.MoveNext();
    EXPECT_EQ(rs.text(QStringLiteral("Name")), QStringLiteral("n3"));
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT Count FROM Things WHERE Id = 1")).toInt(), 42);
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Things")).toInt(), 2);

    // Rows of several tables or of expressions are read-only.
    Recordset counted = d.openRecordset(QStringLiteral("SELECT COUNT(*) AS N FROM Things"));
    EXPECT_FALSE(counted.isUpdatable());
    EXPECT_THROW(counted.Edit(), DbError);
}

// holds() lets a caller skip a write that would change nothing. A false answer for an equal value
// costs one needless write, but a wrong true would lose a change, so doubtful cases must answer
// false.
TEST(Recordset, HoldsAnswersWhetherStoringTheValueWouldChangeTheRow)
{
    TempFolder tmp;
    Database d = Database::create(tmp.file(QStringLiteral("t.vtr")));
    d.appendTable(TableDef(QStringLiteral("Kept")).key()
                      .field(QStringLiteral("Flag"), FieldType::YesNo)
                      .field(QStringLiteral("Whole"), FieldType::Long)
                      .field(QStringLiteral("Fraction"), FieldType::Double)
                      .field(QStringLiteral("Day"), FieldType::DateTime)
                      .text(QStringLiteral("Name"), 20)
                      .text(QStringLiteral("Empty"), 20)
                      .text(QStringLiteral("Nothing"), 20));
    {
        Recordset rs = d.openRecordset(QStringLiteral("Kept"));
        // "Nothing" is left out on purpose and stays Null, while "Empty" gets a text of no length;
        // the cases below keep the two apart.
        rs.AddNew();
        rs.setValue(QStringLiteral("Flag"), true);
        rs.setValue(QStringLiteral("Whole"), 250);
        rs.setValue(QStringLiteral("Fraction"), 2.5);
        rs.setValue(QStringLiteral("Day"), QDate(2026, 12, 14));
        rs.setValue(QStringLiteral("Name"), QStringLiteral("Ann"));
        rs.setValue(QStringLiteral("Empty"), QString(QLatin1String("")));
        rs.Update();
    }
    struct Case { const char* field; QVariant value; bool held; };
    // A yes is kept as -1, so true and -1 match the stored flag while 1 does not. Whole-number
    // types of another width match 250, but the double 250.0 and the text "250" count as
    // different. A null QString is stored as an empty text, so it matches "Empty" and not
    // "Nothing".
    const Case cases[] = {
        {"Flag", true, true},
        {"Flag", false, false},
        {"Flag", -1, true},
        {"Flag", 1, false},
        {"Whole", 250, true},
        {"Whole", qlonglong(250), true},
        {"Whole", short(250), true},
        {"Whole", 251, false},
        {"Whole", 250.0, false},          // unsure: written again
        {"Whole", QStringLiteral("250"), false},
        {"Whole", QVariant(), false},
        {"Fraction", 2.5, true},
        {"Fraction", 2.25, false},
        {"Day", QDate(2026, 12, 14), true},
        {"Day", QDate(2026, 12, 15), false},
        {"Name", QStringLiteral("Ann"), true},
        {"Name", QStringLiteral("ann"), false},
        {"Empty", QString(QLatin1String("")), true},
        {"Empty", QVariant(), false},
        {"Nothing", QVariant(), true},
        {"Nothing", QString(), false},    // a null text is stored as ""
        {"Empty", QString(), true},
        {"Nothing", QString(QLatin1String("")), false},
    };
    // Stays open through both loops: it answers holds() in the first and is the reference for the
    // rewritten row in the second.
    Recordset rs = d.openRecordset(QStringLiteral("Kept"));
    rs.MoveFirst();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.value.toString().toStdString());
        EXPECT_EQ(rs.holds(QString::fromLatin1(c.field), c.value), c.held);
    }

    // Every answer of true is borne out: storing the value leaves the row
    // as it was read.
    for (const auto& c : cases) {
        // Only true is a promise. False is not tested by writing, since a value such as 250.0 may
        // well store the same number.
        if (!c.held)
            continue;
        Recordset again = d.openRecordset(QStringLiteral("Kept"));
        again.MoveFirst();
        again.Edit();
        again.setValue(QString::fromLatin1(c.field), c.value);
        again.Update();
        // Opened after the write, so that it reads the row from the table and not from the set
        // that wrote it.
        Recordset after = d.openRecordset(QStringLiteral("Kept"));
        after.MoveFirst();
        SCOPED_TRACE(c.field);
        EXPECT_EQ(after.value(QString::fromLatin1(c.field)), rs.value(QString::fromLatin1(c.field)));
    }
}

TEST(Recordset, WalkIsNotDisturbedByNestedWrites)
{
    TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("t.vtr"));
    // Closed at once, so that the opening below is the outermost one and the nested handles come
    // on top of it.
    makeThings(path, 3).close();

    Database d = Database::open(path);
    Recordset rs = d.openRecordset(QStringLiteral("SELECT * FROM Things ORDER BY Id"));
    int seen = 0;
    for (; !rs.isEOF(); rs.MoveNext()) {
        ++seen;
        // A nested operation opens the same file and adds and deletes rows.
        Database nested = Database::open(path);
        nested.execute(QStringLiteral("INSERT INTO Things (Name, Count) VALUES ('extra', 0)"));
        // Row 3 goes during the first pass, before the walk gets there, and every pass adds a row
        // at the end. A walk over the live table would miss the one and keep running into the
        // others; the set still gives the three rows it had when opened.
        nested.execute(QStringLiteral("DELETE FROM Things WHERE Id = 3"));
    }
    EXPECT_EQ(seen, 3);
}

// Each case runs an operation that has to throw a DbError with the given number. Most of them fail
// because the set can't tie its row to exactly one table row, or because that row is gone.
TEST(Recordset, WritesThatWouldHitTheWrongRowOrNoneFail)
{
    struct Case {
        const char* name;
        std::function<void(Database&)> run;
        int error;
    };
    const Case cases[] = {
        {"a grouped set is read-only",
         [](Database& d) {
             Recordset rs = d.openRecordset(QStringLiteral("SELECT Name FROM Things GROUP BY Name"));
             EXPECT_FALSE(rs.isUpdatable());
             // The refusal comes at Edit already, before any value is set.
             rs.Edit();
         },
         ErrReadOnly},
        {"a distinct set is read-only",
         [](Database& d) { d.openRecordset(QStringLiteral("SELECT DISTINCT Name FROM Things")).Edit(); }, ErrReadOnly},
        {"a joined set is read-only",
         [](Database& d) {
             // Count equals Id in the fixture, so every row finds its partner and the set isn't
             // empty; it is the join that makes it read-only.
             d.openRecordset(QStringLiteral("SELECT a.Name FROM Things a JOIN Things b ON a.Id = b.Count")).Edit();
         },
         ErrReadOnly},
        {"reading the current row after Delete",
         [](Database& d) {
             Recordset rs = d.openRecordset(QStringLiteral("SELECT * FROM Things ORDER BY Id"));
             rs.MoveNext();
             rs.Delete();
             // The set still stands on the deleted row, and its old values must not be handed out
             // as if it existed.
             rs.text(QStringLiteral("Name"));
         },
         ErrRecordDeleted},
        {"an update of a row a nested operation deleted",
         [](Database& d) {
             Recordset rs = d.openRecordset(QStringLiteral("SELECT * FROM Things WHERE Id = 2"));
             rs.Edit();
             rs.setValue(QStringLiteral("Count"), 7);
             // Removes the row between Edit and Update. An SQL UPDATE that matches no row is no
             // error to the engine, so the set has to notice it and report it.
             d.execute(QStringLiteral("DELETE FROM Things WHERE Id = 2"));
             rs.Update();
         },
         ErrRecordDeleted},
        {"an update without changes of a row that is gone",
         [](Database& d) {
             Recordset rs = d.openRecordset(QStringLiteral("Things"));
             // Id 1 is the row the set stands on. With no field set there is nothing to write, but
             // the caller must still learn that the row is gone.
             d.execute(QStringLiteral("DELETE FROM Things WHERE Id = 1"));
             rs.Edit();
             rs.Update();
         },
         ErrRecordDeleted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new file for each case, as some of them delete rows.
        TempFolder tmp;
        Database d = makeThings(tmp.file(QStringLiteral("t.vtr")), 3);
        try {
            c.run(d);
            ADD_FAILURE() << "no error";
        } catch (const DbError& e) {
            EXPECT_EQ(e.number(), c.error);
        }
        // Nothing was renamed or written by the refused operation.
        EXPECT_EQ(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Things WHERE Name LIKE 'n%'")).toInt(),
                  d.scalar(QStringLiteral("SELECT COUNT(*) FROM Things")).toInt());
        // 7 is the value of the refused update; the fixture's own counts are 1 to 3, so a single
        // hit would mean that it was written.
        EXPECT_EQ(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Things WHERE Count = 7")).toInt(), 0);
    }
}

// After a Delete the position is a gap between the neighbours. From the place of n3, MovePrevious
// lands on n2, MoveNext from there finds no further row, and MoveLast stops at n2 as well.
TEST(Recordset, DeletedRowIsPassedOverByTheMoves)
{
    TempFolder tmp;
    Database d = makeThings(tmp.file(QStringLiteral("t.vtr")), 3);
    Recordset rs = d.openRecordset(QStringLiteral("Things"));
    rs.MoveLast();
    rs.Delete();
    // The count drops with the Delete itself, before any move.
    EXPECT_EQ(rs.RecordCount(), 2);
    rs.MovePrevious();
    EXPECT_EQ(rs.text(QStringLiteral("Name")), QStringLiteral("n2"));
    rs.MoveNext();
    EXPECT_TRUE(rs.isEOF());
    rs.MoveLast();
    EXPECT_EQ(rs.text(QStringLiteral("Name")), QStringLiteral("n2"));
}

TEST(Recordset, ExclusiveOpeningOfAFileHeldSharedIsRefused)
{
    TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("s.vtt"));
    makeThings(path, 1).close();
    Database shared = Database::open(path, Access::Shared);
    try {
        // An opening without an access argument asks for the file exclusively, which can't be
        // granted while the shared handle lives, even within one process.
        Database::open(path);
        ADD_FAILURE() << "handed out the shared connection as exclusive";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), ErrLocked);
    }
    // Shared and read-only openings still share it.
    EXPECT_EQ(Database::open(path, Access::Shared).raw(), shared.raw());
    EXPECT_EQ(Database::open(path, Access::ReadOnly).raw(), shared.raw());
}
