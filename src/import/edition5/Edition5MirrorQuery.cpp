/*
 * Reads the mirror through a connection and statement replaced together, the statement always
 * dropped before the connection it runs on.
 */
#include "import/edition5/Edition5MirrorQuery.h"

void Edition5MirrorQuery::Open(const QString& mirror, const QString& sql, const QVariantList& params)
{
    m_query.reset();
    m_mirror = db::Database::open(mirror, db::Access::ReadOnly);
    m_query.emplace(m_mirror, sql, params);
}

void Edition5MirrorQuery::Close()
{
    m_query.reset();
    m_mirror = db::Database();
}
