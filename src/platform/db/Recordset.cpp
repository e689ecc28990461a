#include "platform/db/Recordset.h"

#include "platform/db/Connection.h"
#include "platform/db/SqliteCall.h"
#include "platform/db/TableDef.h"

#include <QRegularExpression>

namespace db {

using detail::Statement;

namespace {
const QString kRowidColumn = QStringLiteral("__vt_rowid");

bool isTableName(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(s.trimmed()).hasMatch();
}

// The table every column of a prepared query comes from, or empty when the
// columns come from several tables or from expressions.
QString singleSourceTable(const Statement& st)
{
    QString table;
    for (int i = 0; i < st.columnCount(); ++i) {
        const QString t = st.columnTable(i);
        if (t.isEmpty())
            return {};
        if (table.isEmpty())
            table = t;
        else if (table.compare(t, Qt::CaseInsensitive) != 0)
            return {};
    }
    return table;
}
} // namespace

Recordset::Recordset(std::shared_ptr<Connection> conn, const QString& sqlOrTable, const QVariantList& params)
    : m_conn(std::move(conn))
{
    sqlite3* h = m_conn->handle();
    std::unique_ptr<Statement> st;
    bool withRowid = false;

    if (isTableName(sqlOrTable)) {
        st = std::make_unique<Statement>(
            h, QStringLiteral("SELECT rowid AS %1, * FROM %2 ORDER BY rowid").arg(kRowidColumn, quoteIdentifier(sqlOrTable.trimmed())));
        m_table = sqlOrTable.trimmed();
        withRowid = true;
    } else {
        st = std::make_unique<Statement>(h, sqlOrTable);
        const QString table = singleSourceTable(*st);
        static const QRegularExpression selectRe(QStringLiteral("^\\s*SELECT\\s+"), QRegularExpression::CaseInsensitiveOption);
        const auto m = selectRe.match(sqlOrTable);
        if (!table.isEmpty() && m.hasMatch()) {
            // Carry each row's rowid, so the row can be written back.
            const QString rewritten = QStringLiteral("SELECT %1.rowid AS %2, ").arg(quoteIdentifier(table), kRowidColumn)
                + sqlOrTable.mid(m.capturedEnd());
            try {
                auto withId = std::make_unique<Statement>(h, rewritten);
                st = std::move(withId);
                m_table = table;
                withRowid = true;
            } catch (const DbError&) {
                // Aliases, DISTINCT and the like: the rows stay read-only.
            }
        }
    }
    st->bindAll(params);

    const int first = withRowid ? 1 : 0;
    for (int i = first; i < st->columnCount(); ++i)
        m_names << st->columnName(i);
    while (st->step()) {
        QVariantList row;
        row.reserve(m_names.size());
        for (int i = first; i < st->columnCount(); ++i)
            row << st->value(i);
        m_rows.push_back(std::move(row));
        m_rowids.push_back(withRowid ? st->value(0).toLongLong() : 0);
    }
    m_pos = 0;
}

Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::~Recordset() = default;

void Recordset::Close()
{
    m_editMode = EditMode::None;
    m_rows.clear();
    m_rowids.clear();
    m_conn.reset();
}

bool Recordset::isBOF() const
{
    return m_rows.empty() || m_pos < 0;
}

bool Recordset::isEOF() const
{
    return m_rows.empty() || m_pos >= int(m_rows.size());
}

void Recordset::MoveFirst()
{
    if (m_rows.empty())
        throw DbError(ErrNoCurrentRecord, QStringLiteral("No current record."));
    CancelUpdate();
    m_pos = 0;
}

void Recordset::MoveLast()
{
    if (m_rows.empty())
        throw DbError(ErrNoCurrentRecord, QStringLiteral("No current record."));
    CancelUpdate();
    m_pos = int(m_rows.size()) - 1;
}

void Recordset::MoveNext()
{
    if (isEOF())
        throw DbError(ErrNoCurrentRecord, QStringLiteral("No current record."));
    CancelUpdate();
    ++m_pos;
}

void Recordset::MovePrevious()
{
    if (isBOF())
        throw DbError(ErrNoCurrentRecord, QStringLiteral("No current record."));
    CancelUpdate();
    --m_pos;
}

int Recordset::indexOf(const QString& name) const
{
    // The engine matches field names without regard to case.
    for (int i = 0; i < m_names.size(); ++i) {
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int Recordset::requireField(const QString& name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw DbError(ErrMissingField, QStringLiteral("Item not found in this collection: '%1'.").arg(name));
    return i;
}

const QVariantList& Recordset::currentRow() const
{
    if (isBOF() || isEOF())
        throw DbError(ErrNoCurrentRecord, QStringLiteral("No current record."));
    return m_rows[size_t(m_pos)];
}

QVariant Recordset::value(const QString& name) const
{
    const int i = requireField(name);
    if (m_editMode != EditMode::None)
        return m_buffer.at(i);
    return currentRow().at(i);
}

bool Recordset::isNull(const QString& name) const
{
    const QVariant v = value(name);
    return !v.isValid() || v.isNull();
}

QString Recordset::text(const QString& name) const
{
    const QVariant v = value(name);
    return v.isValid() ? v.toString() : QString(QLatin1String(""));
}

int Recordset::toInt(const QString& name, int ifNull) const
{
    const QVariant v = value(name);
    return v.isValid() ? v.toInt() : ifNull;
}

double Recordset::toDouble(const QString& name, double ifNull) const
{
    const QVariant v = value(name);
    return v.isValid() ? v.toDouble() : ifNull;
}

bool Recordset::toBool(const QString& name) const
{
    const QVariant v = value(name);
    return v.isValid() && v.toLongLong() != 0;
}

void Recordset::setValue(const QString& name, const QVariant& value)
{
    if (m_editMode == EditMode::None)
        throw DbError(ErrUpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    const int i = requireField(name);
    m_buffer[i] = value;
    m_changed[size_t(i)] = true;
}

void Recordset::AddNew()
{
    if (!isUpdatable())
        throw DbError(ErrReadOnly, QStringLiteral("Cannot update. Database or object is read-only."));
    m_editMode = EditMode::AddNew;
    m_buffer = QVariantList(m_names.size());
    m_changed.assign(size_t(m_names.size()), false);
}

void Recordset::Edit()
{
    if (!isUpdatable())
        throw DbError(ErrReadOnly, QStringLiteral("Cannot update. Database or object is read-only."));
    m_buffer = currentRow();
    m_changed.assign(size_t(m_names.size()), false);
    m_editMode = EditMode::Edit;
}

void Recordset::CancelUpdate()
{
    m_editMode = EditMode::None;
    m_buffer.clear();
    m_changed.clear();
}

void Recordset::Update()
{
    if (m_editMode == EditMode::None)
        throw DbError(ErrUpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    sqlite3* h = m_conn->handle();
    QStringList cols;
    QVariantList params;
    for (int i = 0; i < m_names.size(); ++i) {
        if (m_changed[size_t(i)]) {
            cols << quoteIdentifier(m_names.at(i));
            params << m_buffer.at(i);
        }
    }

    if (m_editMode == EditMode::AddNew) {
        const QString sql = cols.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdentifier(m_table))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quoteIdentifier(m_table), cols.join(QStringLiteral(", ")),
                       QStringList(cols.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        {
            Statement st(h, sql);
            st.bindAll(params);
            st.step();
        }
        const qint64 rowid = sqlite3_last_insert_rowid(h);
        m_lastAddedId = rowid;
        // The new row joins the end of the set, as the original engine's
        // dynasets show it; the current row stays where it was.
        QVariantList row = m_buffer;
        const int idIndex = indexOf(QStringLiteral("Id"));
        if (idIndex >= 0 && !m_changed[size_t(idIndex)])
            row[idIndex] = QVariant(rowid <= std::numeric_limits<int>::max() ? QVariant(int(rowid)) : QVariant(qlonglong(rowid)));
        const bool wasAtEnd = m_pos >= int(m_rows.size());
        m_rows.push_back(std::move(row));
        m_rowids.push_back(rowid);
        if (wasAtEnd)
            m_pos = int(m_rows.size());
    } else {
        if (!cols.isEmpty()) {
            QStringList sets;
            for (const auto& c : cols)
                sets << c + QStringLiteral(" = ?");
            Statement st(h, QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(quoteIdentifier(m_table), sets.join(QStringLiteral(", "))));
            params << m_rowids[size_t(m_pos)];
            st.bindAll(params);
            st.step();
        }
        m_rows[size_t(m_pos)] = m_buffer;
    }
    CancelUpdate();
}

void Recordset::Delete()
{
    if (!isUpdatable())
        throw DbError(ErrReadOnly, QStringLiteral("Cannot update. Database or object is read-only."));
    currentRow();
    CancelUpdate();
    Statement st(m_conn->handle(), QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteIdentifier(m_table)));
    st.bind(1, m_rowids[size_t(m_pos)]);
    st.step();
    m_rows.erase(m_rows.begin() + m_pos);
    m_rowids.erase(m_rowids.begin() + m_pos);
    // MoveNext after a delete lands on the row that followed it.
    --m_pos;
}

} // namespace db
