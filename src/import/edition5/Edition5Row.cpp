/*
 * Reads the row its query stands on by column name. The readers that need a value check for Null
 * before they convert, so a missing value cannot pass for 0, No or an empty text.
 */
#include "import/edition5/Edition5Row.h"

#include "platform/AppError.h"

int Edition5Row::Column(const char* column) const
{
    const QString name = QString::fromLatin1(column);
    auto it = m_columns.constFind(name);
    // Asks the query for a name's index only once per object; the index holds while the same
    // statement runs.
    if (it == m_columns.constEnd())
        it = m_columns.insert(name, m_q.column(name));
    return it.value();
}

void Edition5Row::RequireValue(int col) const
{
    if (m_q.isNull(col))
        throw AppError(94, QStringLiteral("Invalid use of Null"));
}

bool Edition5Row::IsNull(const char* column) const
{
    return m_q.isNull(Column(column));
}

QString Edition5Row::Text(const char* column) const
{
    const int col = Column(column);
    RequireValue(col);
    return m_q.text(col);
}

QString Edition5Row::TextOrEmpty(const char* column) const
{
    return m_q.text(Column(column));
}

qint32 Edition5Row::Number(const char* column) const
{
    const int col = Column(column);
    RequireValue(col);
    return qint32(m_q.toInt64(col));
}

bool Edition5Row::YesNo(const char* column) const
{
    const int col = Column(column);
    RequireValue(col);
    return m_q.toBool(col);
}
