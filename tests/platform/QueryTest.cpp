/*
 * Checks reading through Query and writing through Database::append against a real file made anew
 * in a temporary folder for each test. The usual path is to resolve column names to indexes once,
 * then call next() for each row and read by index. The tests also look beneath the results:
 * StatementLog records which SQL reaches the engine, and cachedStatementCount shows whether a
 * statement was prepared again or reused.
 */
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace db;

namespace {

// Hands back the open handle of a new file whose table is empty, so the ids of rows added by a
// test start at 1.
Database makeFixture(const QString& path)
{
    Database d = Database::create(path);
    d.appendTable(TableDef(QStringLiteral("Things"))
                      .key()
                      .text(QStringLiteral("Name"), 60)
                      .field(QStringLiteral("Count"), FieldType::Long)
                      .field(QStringLiteral("Amount"), FieldType::Double)
                      .field(QStringLiteral("Flag"), FieldType::YesNo)
                      .field(QStringLiteral("Notes"), FieldType::Memo));
    return d;
}

// The SQL texts the engine runs on a connection, as it runs them.
struct StatementLog {
    // The engine keeps the address of this object as the callback's context, so the log must stay
    // where it is and end before its connection closes. Declaring it after the Database gives that
    // order.
    explicit StatementLog(sqlite3* h)
        : handle(h)
    {
        sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, &StatementLog::onStatement, this);
    }
    // Switches the trace off; otherwise the next statement would call into a destroyed object.
    ~StatementLog() { sqlite3_trace_v2(handle, 0, nullptr, nullptr); }
    static int onStatement(unsigned, void* self, void* stmt, void*)
    {
        // sqlite3_sql gives the text with its placeholders, so bound values don't show up in the
        // log.
        static_cast<StatementLog*>(self)->texts << QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)));
        return 0;
    }
    sqlite3* handle;
    QStringList texts;
};

} // namespace

TEST(Query, ReadsEveryKindOfValueByColumnIndex)
{
    TempFolder tmp;
    Database d = makeFixture(tmp.file(QStringLiteral("q.vtr")));
    // 3000000000 is above 2147483647, the largest 32-bit int, so the count comes back right only
    // if it stays 64 bits wide from binding to reading.
    d.append(QStringLiteral("Things"),
             {QStringLiteral("Name"), QStringLiteral("Count"), QStringLiteral("Amount"), QStringLiteral("Flag"),
              QStringLiteral("Notes")},
             {QStringLiteral("Ann"), 3000000000LL, 2.5, true, QString(QLatin1String(""))});
    // Bob sets the name alone, which leaves the other four columns Null for the second half of the
    // test.
    d.append(QStringLiteral("Things"), {QStringLiteral("Name")}, {QStringLiteral("Bob")});

    Query q(d, QStringLiteral("SELECT * FROM Things ORDER BY Id"));
    const int name = q.column(QStringLiteral("name"));  // names without case
    const int count = q.column(QStringLiteral("Count"));
    const int amount = q.column(QStringLiteral("Amount"));
    const int flag = q.column(QStringLiteral("Flag"));
    const int notes = q.column(QStringLiteral("Notes"));

    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text(name), QStringLiteral("Ann"));
    EXPECT_EQ(q.toInt64(count), 3000000000LL);
    EXPECT_DOUBLE_EQ(q.toDouble(amount), 2.5);
    EXPECT_TRUE(q.toBool(flag));
    // A yes reads as -1 when taken as a number, so code comparing it with 1 would miss it.
    EXPECT_EQ(q.toInt(flag), -1);
    // An empty text is a value, not Null.
    EXPECT_FALSE(q.isNull(notes));
    EXPECT_TRUE(q.value(notes).isValid());
    EXPECT_EQ(q.value(notes).toString(), QString());

    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text(name), QStringLiteral("Bob"));
    // The typed readers turn Null into 0 or false without an error; just isNull or an invalid
    // value tells Null from a stored zero.
    for (int col : {count, amount, flag, notes}) {
        EXPECT_TRUE(q.isNull(col));
        EXPECT_FALSE(q.value(col).isValid());
        EXPECT_EQ(q.toInt(col), 0);
        EXPECT_FALSE(q.toBool(col));
    }
    EXPECT_EQ(q.text(notes), QString(QLatin1String("")));

    EXPECT_FALSE(q.next());
    EXPECT_FALSE(q.next());  // stays at the end
    // Past the end there is no current row, and reading fails instead of repeating Bob.
    EXPECT_THROW(q.text(name), DbError);
}

TEST(Query, MissingColumnFailsOnceBeforeTheLoop)
{
    TempFolder tmp;
    Database d = makeFixture(tmp.file(QStringLiteral("q.vtr")));
    d.append(QStringLiteral("Things"), {QStringLiteral("Name")}, {QStringLiteral("a")});
    // Count exists in the table but isn't selected, so the lookup has to go by the columns of the
    // result.
    Query q(d, QStringLiteral("SELECT Id, Name FROM Things"));
    try {
        q.column(QStringLiteral("Count"));
        ADD_FAILURE() << "found a column the query does not return";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), ErrMissingField);
    }
    // The walk itself is untouched by the failed lookup.
    int rows = 0;
    while (q.next())
        ++rows;
    EXPECT_EQ(rows, 1);
}

TEST(Query, AppendRunsOneInsertAndAnswersTheNewIds)
{
    TempFolder tmp;
    Database d = makeFixture(tmp.file(QStringLiteral("q.vtr")));
    // Attached after the fixture is built, so the statements that create the table stay out of the
    // log.
    StatementLog log(d.raw());
    std::vector<qint64> ids;
    for (const char* n : {"a", "b", "c"})
        ids.push_back(d.append(QStringLiteral("Things"), {QStringLiteral("Name")}, {QString::fromLatin1(n)}));
    EXPECT_EQ(ids, (std::vector<qint64>{1, 2, 3}));
    // Three statements, each the one INSERT; the table is never read.
    ASSERT_EQ(log.texts.size(), 3);
    for (const auto& t : log.texts)
        EXPECT_TRUE(t.startsWith(QLatin1String("INSERT INTO \"Things\""))) << t.toStdString();

    // Outside text goes in bound, never pasted into the statement.
    const QString hostile = QStringLiteral("x'); DROP TABLE Things; --");
    // The quote in the text would end the literal if it were pasted in; reading the same text back
    // by its id shows that it was stored whole.
    const qint64 id = d.append(QStringLiteral("Things"), {QStringLiteral("Name")}, {hostile});
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT Name FROM Things WHERE Id = ?"), {id}).toString(), hostile);

    try {
        d.append(QStringLiteral("Things"), {QStringLiteral("Absent")}, {1});
        ADD_FAILURE() << "appended to a missing column";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), ErrMissingField);
    }
}

TEST(Query, StatementsArePreparedOncePerConnection)
{
    TempFolder tmp;
    Database d = makeFixture(tmp.file(QStringLiteral("q.vtr")));
    // Puts the INSERT into the cache before the count is taken, and leaves Count 0, 1, 2 in the
    // rows with Id 1, 2, 3.
    for (int i = 0; i < 3; ++i)
        d.append(QStringLiteral("Things"), {QStringLiteral("Count")}, {i});
    const int before = d.cachedStatementCount();
    const QString byCount = QStringLiteral("SELECT Id FROM Things WHERE Count = ?");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(d.scalar(byCount, {i}).toInt(), i + 1);  // rebound on reuse
    // Three runs of one text add one cached statement, not three.
    EXPECT_EQ(d.cachedStatementCount(), before + 1);

    // A walk nested in a walk of the same text gets its own statement.
    const QString all = QStringLiteral("SELECT Id FROM Things ORDER BY Id");
    Query outer(d, all);
    int pairs = 0;
    while (outer.next()) {
        Query inner(d, all);
        while (inner.next())
            ++pairs;
    }
    // Three outer rows times three inner rows; a shared statement would lose the outer walk's
    // place.
    EXPECT_EQ(pairs, 9);
}
