#include "addin/ExchangeShape.h"

#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace ExchangeShape {

namespace {

// The field types of the program's tables, and the text its database layer
// writes of a column of each (the declared type names the program's type,
// with the range or length check and the collation the layer gives it).
enum class Kind { Key, YesNo, Integer, Long, DateTime, Text, Memo };

struct Column {
    const char* name;
    Kind kind;
    int size = 0;
};

QString quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString columnText(const Column& c)
{
    const QString name = quoted(QString::fromLatin1(c.name));
    switch (c.kind) {
    case Kind::Key:
        return name + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    case Kind::YesNo:
        return name + QStringLiteral(" YESNO_INT");
    case Kind::Integer:
        return name
            + QStringLiteral(" SHORT_INT CONSTRAINT %1 CHECK (%2 BETWEEN -32768 AND 32767)")
                  .arg(quoted(QStringLiteral("vt_range_") + QString::fromLatin1(c.name)), name);
    case Kind::Long:
        return name + QStringLiteral(" LONG_INT");
    case Kind::DateTime:
        return name + QStringLiteral(" DATETIME_DOUBLE");
    case Kind::Text:
        return name
            + QStringLiteral(" VARCHAR(%1) COLLATE NOCASE CONSTRAINT %2 CHECK (length(%3) <= %1)")
                  .arg(c.size)
                  .arg(quoted(QStringLiteral("vt_size_") + QString::fromLatin1(c.name)), name);
    case Kind::Memo:
        return name + QStringLiteral(" MEMO_TEXT COLLATE NOCASE");
    }
    return {};
}

QString tableText(const char* table, const std::vector<Column>& columns)
{
    QStringList texts;
    for (const Column& c : columns)
        texts << columnText(c);
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(QString::fromLatin1(table)), texts.join(QStringLiteral(", ")));
}

// A table of one of the known names, in each text it may have.
struct Known {
    QString name;
    QStringList texts;
};

const std::vector<Known>& knownTables()
{
    static const std::vector<Known> known = [] {
        const Column key{"ID", Kind::Key};
        const Column exportKey{"ExportKey", Kind::Memo};
        const std::vector<Column> dateBook{
            key, {"Alarm", Kind::YesNo}, {"AlarmUnit", Kind::Integer}, {"AlarmAdvanceTime", Kind::Integer},
            {"Description", Kind::Text, 255}, {"StartTime", Kind::DateTime}, {"EndTime", Kind::DateTime},
            {"Note", Kind::Memo}, {"RepeatType", Kind::Integer}, {"RepeatInterval", Kind::Integer},
            {"RepeatEndDate", Kind::DateTime}, {"RepeatExtraInfo", Kind::Integer}, {"ExceptionDate", Kind::DateTime},
            {"RecordAdded", Kind::YesNo},
        };
        const std::vector<Column> toDo{
            key, {"Category", Kind::Text, 50}, {"Completed", Kind::YesNo}, {"Description", Kind::Text, 255},
            {"DueDate", Kind::DateTime}, {"Note", Kind::Memo}, {"Priority", Kind::Integer}, {"RecordAdded", Kind::YesNo},
        };
        // Files made before rows carried their key lack it; the add-in and
        // the program add it last.
        const auto withKey = [&](std::vector<Column> columns) {
            columns.push_back(exportKey);
            return columns;
        };
        return std::vector<Known>{
            {QStringLiteral("tblDateBook"), {tableText("tblDateBook", withKey(dateBook)), tableText("tblDateBook", dateBook)}},
            {QStringLiteral("tblToDo"), {tableText("tblToDo", withKey(toDo)), tableText("tblToDo", toDo)}},
            {QStringLiteral("tblSenders"),
             {tableText("tblSenders", {key, {"RoutineIdentity", Kind::Text, 36}, {"Commits", Kind::Long}})}},
            // Files stamped before commits carried marks lack them; the
            // add-in and the program add them at their next commit.
            {QStringLiteral("CommitStamp"),
             {tableText("CommitStamp", {{"Commits", Kind::Long}, {"Marks", Kind::Memo}}),
              tableText("CommitStamp", {{"Commits", Kind::Long}})}},
            // The add-in's own (ExchangeFile::SettleHostKeys).
            {QStringLiteral("tblHostKeys"),
             {QStringLiteral("CREATE TABLE tblHostKeys (TableName TEXT NOT NULL, RowId INTEGER NOT NULL, "
                             "HostKey TEXT NOT NULL, PRIMARY KEY (TableName, RowId))")}},
        };
    }();
    return known;
}

// The program's index on each table's key, which a file may lack.
const QStringList& knownIndexes()
{
    static const QStringList indexes{
        QStringLiteral("CREATE INDEX \"ix_tblDateBook_ExportKey\" ON \"tblDateBook\" (\"ExportKey\")"),
        QStringLiteral("CREATE INDEX \"ix_tblToDo_ExportKey\" ON \"tblToDo\" (\"ExportKey\")"),
    };
    return indexes;
}

const Known* find(const QString& table)
{
    const auto& known = knownTables();
    const auto it = std::find_if(known.begin(), known.end(),
                                 [&](const Known& k) { return k.name.compare(table, Qt::CaseInsensitive) == 0; });
    return it == known.end() ? nullptr : &*it;
}

QString textOf(sqlite3_stmt* s, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, column)), sqlite3_column_bytes(s, column));
}

} // namespace

int Read(sqlite3* db, bool& fits)
{
    fits = false;
    sqlite3_stmt* s = nullptr;
    // The engine reads a row's type, name and table name as C texts, up to
    // their first NUL, a BLOB as the text it holds, and builds the object
    // its text makes when these agree with it so: "tblToDo" followed by a
    // NUL is no known name to the comparisons below, while the engine takes
    // that row as tblToDo all the same. The last column is 1 only for a row
    // whose type, name and table name are texts without a NUL, and whose
    // text is a text or Null; any other row is none of the program's.
    int rc = sqlite3_prepare_v2(db,
                                "SELECT type, name, tbl_name, sql, "
                                "typeof(type) = 'text' AND typeof(name) = 'text' AND typeof(tbl_name) = 'text' "
                                "AND typeof(sql) IN ('text', 'null') AND instr(type, char(0)) = 0 "
                                "AND instr(name, char(0)) = 0 AND instr(tbl_name, char(0)) = 0 "
                                "FROM sqlite_master",
                                -1, &s, nullptr);
    bool foreign = false;
    if (rc == SQLITE_OK) {
        while (!foreign && (rc = sqlite3_step(s)) == SQLITE_ROW) {
            if (sqlite3_column_type(s, 4) == SQLITE_NULL || sqlite3_column_int(s, 4) != 1) {
                foreign = true;
                continue;
            }
            // A row typed other than exactly "table" or "index" is none of
            // the program's: a trigger or a view in any case (the engine
            // builds "TRIGGER" as a trigger), and a table or an index in
            // another case, which the engine's own copy of a file (VACUUM)
            // would leave out.
            const char* type = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            if (!type) {
                foreign = true;
            } else if (std::strcmp(type, "table") == 0) {
                const Known* known = find(textOf(s, 1));
                foreign = known && !known->texts.contains(textOf(s, 3));
            } else if (std::strcmp(type, "index") == 0) {
                // An index the engine makes for a table's own keys has no
                // text: the table's text holds its keys.
                foreign = sqlite3_column_type(s, 3) != SQLITE_NULL && find(textOf(s, 2))
                    && !knownIndexes().contains(textOf(s, 3));
            } else {
                foreign = true;
            }
        }
        if (rc == SQLITE_ROW || rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    sqlite3_finalize(s);
    fits = rc == SQLITE_OK && !foreign;
    return rc;
}

} // namespace ExchangeShape
