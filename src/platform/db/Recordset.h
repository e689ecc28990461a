#pragma once
// A recordset: the rows of a query or a table, read when opened, with a
// current row, for the small sets that are edited (lists are read with a
// db::Query). It is writable when opened on a table name or on a SELECT of
// plain columns of one table whose rows stand each for one row of it
// ("SELECT * FROM Goals WHERE Id = ?"); other SQL text (grouped, distinct,
// joined, computed) is read-only and an edit fails with 3027. Because the
// rows are read up front, writes made by nested operations while it is
// being walked do not disturb the walk; an update or delete of a row that
// such an operation removed fails with 3167, as does reading the current
// row after Delete.

#include "platform/db/DbError.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <vector>

namespace db {

class Connection;

class Recordset {
public:
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    ~Recordset();  // an AddNew or Edit that was not updated is dropped

    bool isBOF() const;
    bool isEOF() const;
    bool isEmpty() const { return m_live == 0; }
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    int RecordCount() const { return m_live; }
    int position() const { return m_pos; }

    const QStringList& fieldNames() const { return m_names; }
    bool hasField(const QString& name) const { return indexOf(name) >= 0; }

    // Reading a field: Null is an invalid QVariant, "" an empty text.
    QVariant value(const QString& name) const;
    QVariant operator[](const QString& name) const { return value(name); }
    bool isNull(const QString& name) const;
    QString text(const QString& name) const;             // Null reads as ""
    int toInt(const QString& name, int ifNull = 0) const;
    double toDouble(const QString& name, double ifNull = 0) const;
    bool toBool(const QString& name) const;              // non-zero is true
    // Whether the current row as read already holds the value as storing it
    // would leave it (a Yes/No as -1 or 0, any whole number as one integer,
    // a date as its text). Unsure pairs, such as a whole number beside a
    // fraction or a number beside a text, answer false.
    bool holds(const QString& name, const QVariant& value) const;

    // Writing, between AddNew/Edit and Update.
    void setValue(const QString& name, const QVariant& value);
    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();
    bool isUpdatable() const { return !m_table.isEmpty(); }
    bool isEditing() const { return m_editMode != EditMode::None; }
    // The Id of the row stored by the last AddNew + Update.
    qint64 lastAddedId() const { return m_lastAddedId; }

    void Close();

private:
    friend class Database;
    Recordset(std::shared_ptr<Connection> conn, const QString& sqlOrTable, const QVariantList& params);

    enum class EditMode { None, Edit, AddNew };
    int indexOf(const QString& name) const;
    int requireField(const QString& name) const;
    const QVariantList& currentRow() const;
    int liveFrom(int pos, int step) const;
    void requireUpdatable() const;

    std::shared_ptr<Connection> m_conn;
    QString m_table;          // empty when read-only
    QStringList m_names;      // the visible fields
    mutable QHash<QString, int> m_nameIndex;  // case-folded name -> first field, made when needed
    std::vector<QVariantList> m_rows;
    std::vector<qint64> m_rowids;
    std::vector<bool> m_deleted;
    int m_live = 0;           // rows not deleted
    int m_pos = 0;            // -1 before the first row, size() after the last
    EditMode m_editMode = EditMode::None;
    QVariantList m_buffer;
    std::vector<bool> m_changed;
    qint64 m_lastAddedId = 0;
};

} // namespace db
