#pragma once
// A read of the edition-5 mirror that a retried step may open again: the
// connection and its statement are kept together, and each Open drops what
// an earlier try left before it opens afresh.

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QString>
#include <QVariantList>

#include <optional>

class Edition5MirrorQuery {
public:
    // Opens mirror read-only and runs sql over it.
    void Open(const QString& mirror, const QString& sql, const QVariantList& params = {});
    // Ends the read and lets go of the file.
    void Close();

    db::Query& operator*()
    {
        Q_ASSERT(m_query);
        return *m_query;
    }
    db::Query* operator->() { return &**this; }

private:
    // The statement goes before its connection.
    db::Database m_mirror;
    std::optional<db::Query> m_query;
};
