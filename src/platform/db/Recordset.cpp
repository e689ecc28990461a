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

// The text with its quoted parts blanked, so keywords inside literals and
// quoted names do not count.
QString withoutLiterals(const QString& sql)
{
    QString out = sql;
    QChar quote;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        if (quote.isNull()) {
            if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('['))
                quote = c == QLatin1Char('[') ? QLatin1Char(']') : c;
        } else if (c == quote) {
            quote = QChar();
        } else {
            out[i] = QLatin1Char(' ');
        }
    }
    return out;
}

// The one table whose rows a SELECT returns one for one, or empty. Only
// "SELECT <columns> FROM <table> [WHERE ...] [ORDER BY ...]" qualifies: a
// grouped, distinct, joined or compound query has rows that stand for
// several rows or none, and writing "the current row" back would change an
// arbitrary one of them.
QString rowSourceTable(const QString& sql)
{
    static const QRegularExpression shape(
        QStringLiteral("^\\s*SELECT\\s+(?!DISTINCT\\b|ALL\\b)(.+?)\\s+FROM\\s+([A-Za-z_][A-Za-z0-9_]*)"
                       "(\\s+(WHERE|ORDER\\s+BY)\\b.*)?\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression forbidden(
        QStringLiteral("\\b(GROUP|HAVING|UNION|INTERSECT|EXCEPT|JOIN|DISTINCT|WINDOW|OVER)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    const QString plain = withoutLiterals(sql);
    const auto m = shape.match(plain);
    if (!m.hasMatch() || forbidden.match(plain).hasMatch())
        return {};
    return m.captured(2);
}

// Whether every returned column (from the first) is a plain column of the
// table.
bool columnsComeFrom(const Statement& st, int first, const QString& table)
{
    for (int i = first; i < st.columnCount(); ++i) {
        if (st.columnTable(i).compare(table, Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

DbError recordDeleted()
{
    return DbError(ErrRecordDeleted, QStringLiteral("Record is deleted."));
}
} // namespace

Recordset::Recordset(std::shared_ptr<Connection> conn, const QString& sqlOrTable, const QVariantList& params)
    : m_conn(std::move(conn))
{
    std::unique_ptr<Statement> st;
    bool withRowid = false;

    if (isTableName(sqlOrTable)) {
        m_table = sqlOrTable.trimmed();
        st = std::make_unique<Statement>(
            *m_conn, QStringLiteral("SELECT rowid AS %1, * FROM %2 ORDER BY rowid").arg(kRowidColumn, quoteIdentifier(m_table)));
        withRowid = true;
    } else if (const QString table = rowSourceTable(sqlOrTable); !table.isEmpty()) {
        // Prepared once, with each row's rowid in front so the row can be
        // written back.
        static const QRegularExpression selectRe(QStringLiteral("^\\s*SELECT\\s+"), QRegularExpression::CaseInsensitiveOption);
        const QString rewritten = QStringLiteral("SELECT %1.rowid AS %2, ").arg(quoteIdentifier(table), kRowidColumn)
            + sqlOrTable.mid(selectRe.match(sqlOrTable).capturedEnd());
        try {
            st = std::make_unique<Statement>(*m_conn, rewritten);
            withRowid = true;
            if (columnsComeFrom(*st, 1, table))
                m_table = table;
        } catch (const DbError&) {
            // A table without a rowid and the like: the plain text, read-only.
        }
    }
    if (!st)
        st = std::make_unique<Statement>(*m_conn, sqlOrTable);
    st->bindAll(params);

    const int first = withRowid ? 1 : 0;
    const int count = st->columnCount();
    for (int i = first; i < count; ++i)
        m_names << st->columnName(i);
    while (st->step()) {
        QVariantList row;
        row.reserve(m_names.size());
        for (int i = first; i < count; ++i)
            row << st->value(i);
        m_rows.push_back(std::move(row));
        m_rowids.push_back(withRowid ? sqlite3_column_int64(st->raw(), 0) : 0);
    }
    m_deleted.assign(m_rows.size(), false);
    m_live = int(m_rows.size());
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
    m_deleted.clear();
    m_live = 0;
    m_conn.reset();
}

bool Recordset::isBOF() const
{
    return m_live == 0 || m_pos < 0;
}

bool Recordset::isEOF() const
{
    return m_live == 0 || m_pos >= int(m_rows.size());
}

// Deleted rows are passed over by every move, as they are gone from the set.
int Recordset::liveFrom(int pos, int step) const
{
    while (pos >= 0 && pos < int(m_rows.size()) && m_deleted[size_t(pos)])
        pos += step;
    return pos;
}

void Recordset::MoveFirst()
{
    if (m_live == 0)
        throw DbError(ErrNoCurrentRecord, QStringLiteral("No current record."));
    CancelUpdate();
    m_pos = liveFrom(0, 1);
}

void Recordset::MoveLast()
{
    if (m_live == 0)
        throw DbError(ErrNoCurrentRecord, QStringLiteral("No current record."));
    CancelUpdate();
    m_pos = liveFrom(int(m_rows.size()) - 1, -1);
}

void Recordset::MoveNext()
{
    if (isEOF())
        throw DbError(ErrNoCurrentRecord, QStringLiteral("No current record."));
    CancelUpdate();
    m_pos = liveFrom(m_pos + 1, 1);
}

void Recordset::MovePrevious()
{
    if (isBOF())
        throw DbError(ErrNoCurrentRecord, QStringLiteral("No current record."));
    CancelUpdate();
    m_pos = liveFrom(m_pos - 1, -1);
}

int Recordset::indexOf(const QString& name) const
{
    // The engine matches field names without regard to case; the first
    // field of a name answers. A row read field by field by name (the
    // preferences' 178) looks each up in a table made at the first lookup.
    constexpr qsizetype kLookedUpByTable = 16;
    if (m_names.size() <= kLookedUpByTable) {
        for (int i = 0; i < m_names.size(); ++i) {
            if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }
    if (m_nameIndex.isEmpty()) {
        m_nameIndex.reserve(m_names.size());
        // Last to first, so a name's first field is the one kept.
        for (int i = int(m_names.size()) - 1; i >= 0; --i)
            m_nameIndex.insert(m_names.at(i).toCaseFolded(), i);
    }
    return m_nameIndex.value(name.toCaseFolded(), -1);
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
    if (m_deleted[size_t(m_pos)])
        throw recordDeleted();
    return m_rows[size_t(m_pos)];
}

QVariant Recordset::value(const QString& name) const
{
    const int i = requireField(name);
    if (m_editMode != EditMode::None)
        return m_buffer.at(i);
    return currentRow().at(i);
}

namespace {

bool isWholeNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isNullValue(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

} // namespace

bool Recordset::holds(const QString& name, const QVariant& value) const
{
    const QVariant held = currentRow().at(requireField(name));
    if (isNullValue(held) || isNullValue(value))
        return isNullValue(held) && isNullValue(value);
    if (isWholeNumber(held) || isWholeNumber(value)) {
        if (!isWholeNumber(held) || !isWholeNumber(value))
            return false;
        // A Yes/No is stored as -1 for true.
        const qlonglong stored = value.typeId() == QMetaType::Bool ? (value.toBool() ? -1 : 0) : value.toLongLong();
        return held.typeId() != QMetaType::Bool && held.toLongLong() == stored;
    }
    const auto isFraction = [](const QVariant& v) {
        return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
    };
    if (isFraction(held) || isFraction(value))
        return isFraction(held) && isFraction(value) && held.toDouble() == value.toDouble();
    if (held.typeId() == QMetaType::QByteArray || value.typeId() == QMetaType::QByteArray)
        return held.typeId() == value.typeId() && held.toByteArray() == value.toByteArray();
    // A text read back; any other value is stored as its text.
    return held.typeId() == QMetaType::QString && held.toString() == value.toString();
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

void Recordset::requireUpdatable() const
{
    if (!isUpdatable())
        throw DbError(ErrReadOnly, QStringLiteral("Cannot update. Database or object is read-only."));
}

void Recordset::AddNew()
{
    requireUpdatable();
    m_editMode = EditMode::AddNew;
    m_buffer = QVariantList(m_names.size());
    m_changed.assign(size_t(m_names.size()), false);
}

void Recordset::Edit()
{
    requireUpdatable();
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
            cols << m_names.at(i);
            params << m_buffer.at(i);
        }
    }

    if (m_editMode == EditMode::AddNew) {
        QStringList quoted;
        for (const auto& c : cols)
            quoted << quoteIdentifier(c);
        const QString sql = cols.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdentifier(m_table))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quoteIdentifier(m_table), quoted.join(QStringLiteral(", ")),
                       QStringList(cols.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        {
            Statement st(*m_conn, sql);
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
        m_deleted.push_back(false);
        ++m_live;
        if (wasAtEnd)
            m_pos = int(m_rows.size());
    } else {
        // Edit is refused without a current row, so an edit has one.
        Q_ASSERT(m_pos >= 0 && m_pos < int(m_rows.size()));
        const qint64 rowid = m_rowids[size_t(m_pos)];
        // A nested operation may have deleted the row since it was read;
        // an update that finds nothing to write is a failure, not a success.
        int changed = 0;
        if (cols.isEmpty()) {
            Statement st(*m_conn, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE rowid = ?").arg(quoteIdentifier(m_table)));
            st.bind(1, rowid);
            changed = st.step() ? st.value(0).toInt() : 0;
        } else {
            QStringList sets;
            for (const auto& c : cols)
                sets << quoteIdentifier(c) + QStringLiteral(" = ?");
            Statement st(*m_conn, QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                      .arg(quoteIdentifier(m_table), sets.join(QStringLiteral(", "))));
            params << rowid;
            st.bindAll(params);
            st.step();
            changed = sqlite3_changes(h);
        }
        if (changed == 0) {
            CancelUpdate();
            m_deleted[size_t(m_pos)] = true;
            --m_live;
            throw recordDeleted();
        }
        m_rows[size_t(m_pos)] = m_buffer;
    }
    CancelUpdate();
}

void Recordset::Delete()
{
    requireUpdatable();
    currentRow();
    CancelUpdate();
    Statement st(*m_conn, QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteIdentifier(m_table)));
    st.bind(1, m_rowids[size_t(m_pos)]);
    st.step();
    const bool wasThere = sqlite3_changes(m_conn->handle()) > 0;
    // The deleted row stays current until the next move; reading it fails.
    m_deleted[size_t(m_pos)] = true;
    --m_live;
    if (!wasThere)
        throw recordDeleted();
}

} // namespace db
