#include "export/ExportedPredictions.h"

#include "items/cExportLink.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "services/cKVError.h"

ExportedPredictions::ExportedPredictions(QString file, short exportType, DayNumber first, DayNumber last)
    : m_file(std::move(file))
    , m_exportType(exportType)
    , m_first(first)
    , m_last(last)
{
}

// The key column compares without regard to case, as the single lookups.
QString ExportedPredictions::Folded(const QString& vantrelId)
{
    return vantrelId.toCaseFolded();
}

bool ExportedPredictions::Contains(qint32 eventId, DayNumber date)
{
    Q_ASSERT(date >= m_first && date <= m_last);
    if (!m_links)
        Read();
    return m_links->count(Key{Folded(cExportLink::PredictedOccurrenceKey(eventId)), date}) > 0;
}

void ExportedPredictions::Read()
{
    std::set<Key> links;
    // As the single lookups: one more try from a fresh connection, then the
    // failure is the caller's.
    RetryOnce step;
    step([&] {
        links.clear();
        db::Database d = db::Database::open(m_file);
        db::Query q(d,
                    QStringLiteral("SELECT VantrelId, ADate FROM ExportLinks WHERE ExportType = ? AND ADate >= ? AND "
                                   "ADate <= ?"),
                    {int(m_exportType), m_first, m_last});
        while (q.next()) {
            if (!q.isNull(0) && !q.isNull(1))
                links.emplace(Folded(q.text(0)), q.toInt(1));
        }
    });
    m_links = std::move(links);
}
