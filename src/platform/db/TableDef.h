#pragma once
// The definition of a table in the engine's field types: a name and its
// fields in order. A table exists in a file only once it is appended whole.

#include <QString>
#include <QStringList>
#include <vector>

namespace db {

// Codes of the original engine's field types.
enum class FieldType : int {
    YesNo = 1,
    Byte = 2,
    Integer = 3,  // 16-bit
    Long = 4,
    Currency = 5,
    Single = 6,
    Double = 7,
    DateTime = 8,
    Text = 10,    // with a size in characters
    Memo = 12,
};

struct FieldDef {
    QString name;
    FieldType type = FieldType::Long;
    int size = 0;              // Text only
    bool autoIncrement = false;

    bool operator==(const FieldDef&) const = default;
};

class TableDef {
public:
    explicit TableDef(QString name);

    // The auto-increment Long key, first in every table that has one.
    TableDef& key(const QString& name = QStringLiteral("Id"));
    TableDef& field(const QString& name, FieldType type, int size = 0);
    TableDef& text(const QString& name, int size) { return field(name, FieldType::Text, size); }

    const QString& name() const { return m_name; }
    const std::vector<FieldDef>& fields() const { return m_fields; }

    // SQL of the table and of one column, with the engine's rules built in.
    QString createSql() const;
    static QString columnSql(const FieldDef& f);
    // Declared type stored in the file, and back.
    static QString declaredType(const FieldDef& f);
    static FieldDef fromDeclared(const QString& name, const QString& declared);

private:
    QString m_name;
    std::vector<FieldDef> m_fields;
};

QString quoteIdentifier(const QString& name);

// The index the program makes on a table's columns, named after them; with
// `rows` (a condition on the table's columns) it holds only the rows that
// meet it, and its name ends with the condition's letters and digits. Its
// SQL is the text the file keeps of it.
QString indexName(const QString& table, const QStringList& columns, const QString& rows = {});
QString indexSql(const QString& table, const QStringList& columns, const QString& rows = {});

} // namespace db
