#pragma once
// The current row of a query on the edition-5 mirror, read by column name
// with the older edition's rules: a Null read where a value is needed fails
// with 94 "Invalid use of Null", as the edition-5 runtime did.

#include "platform/db/Query.h"

#include <QHash>
#include <QString>

class Edition5Row {
public:
    explicit Edition5Row(const db::Query& q)
        : m_q(q)
    {
    }

    bool IsNull(const char* column) const;
    // A text; a Null fails.
    QString Text(const char* column) const;
    // A text; a Null reads as the empty text.
    QString TextOrEmpty(const char* column) const;
    // A whole number (a day number too); a Null fails.
    qint32 Number(const char* column) const;
    // A Yes/No; a Null fails.
    bool YesNo(const char* column) const;

private:
    int Column(const char* column) const;
    void RequireValue(int col) const;

    const db::Query& m_q;
    mutable QHash<QString, int> m_columns;
};
