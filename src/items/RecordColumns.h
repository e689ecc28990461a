#pragma once
// Reading and writing an entity's columns through one visitor over its
// column list: the reader copies each column that is not Null into its
// member (a Null keeps the member), the writer gathers the values for one
// UPDATE of the row or one INSERT of a new row.

#include "platform/AppError.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cmath>
#include <limits>

namespace RecordColumns {

// A stored value that does not fit its member fails like the runtime's
// conversions: 13 "Type mismatch" for no number, 6 "Overflow" for too big.
inline double number(const QVariant& v, const char* column)
{
    bool ok = false;
    const double n = v.toDouble(&ok);
    if (!ok)
        throw AppError(13, QStringLiteral("Type mismatch (%1)").arg(QLatin1String(column)));
    return n;
}

template <typename Whole>
Whole whole(const QVariant& v, const char* column)
{
    const double n = std::round(number(v, column));
    if (!(n >= std::numeric_limits<Whole>::min() && n <= std::numeric_limits<Whole>::max()))
        throw AppError(6, QStringLiteral("Overflow (%1)").arg(QLatin1String(column)));
    return Whole(n);
}

struct Reader {
    const db::Recordset& rs;
    void operator()(const char* c, int& m) const { if (auto v = get(c); v.isValid()) m = whole<int>(v, c); }
    void operator()(const char* c, short& m) const { if (auto v = get(c); v.isValid()) m = whole<short>(v, c); }
    void operator()(const char* c, bool& m) const { if (auto v = get(c); v.isValid()) m = number(v, c) != 0; }
    void operator()(const char* c, float& m) const { if (auto v = get(c); v.isValid()) m = float(number(v, c)); }
    void operator()(const char* c, QString& m) const { if (auto v = get(c); v.isValid()) m = v.toString(); }
    QVariant get(const char* column) const
    {
        const QVariant v = rs.value(QLatin1String(column));
        return v.isNull() ? QVariant() : v;
    }
};

struct Writer {
    QStringList columns;
    QVariantList values;
    template <typename T>
    void operator()(const char* column, const T& m)
    {
        columns << QLatin1String(column);
        if constexpr (std::is_same_v<T, short>)
            values << int(m);
        else if constexpr (std::is_same_v<T, float>)
            values << double(m);
        else
            values << QVariant::fromValue(m);
    }
    // False when no row has the key.
    bool update(db::Database& d, const QString& table, int key) const
    {
        QStringList sets;
        for (const auto& c : columns)
            sets << db::quoteIdentifier(c) + QStringLiteral(" = ?");
        QVariantList params = values;
        params << key;
        return d.execute(QStringLiteral("UPDATE %1 SET %2 WHERE Id = ?")
                             .arg(db::quoteIdentifier(table), sets.join(QStringLiteral(", "))),
                         params)
            > 0;
    }
    qint64 insert(db::Database& d, const QString& table) const { return d.append(table, columns, values); }
};

} // namespace RecordColumns
