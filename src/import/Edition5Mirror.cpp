#include "import/Edition5Mirror.h"

#include "import/Edition5Tables.h"
#include "platform/JetReader.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/ReadOnlyMark.h"

Edition5Mirror::Edition5Mirror(const QString& edition5File)
    : m_folder(std::make_unique<QTemporaryDir>())
{
    if (!m_folder->isValid())
        throw db::DbError(db::ErrCannotOpen,
                          QStringLiteral("No temporary folder could be made to read the Vantrel 5.0 routine in."));
    m_path = m_folder->filePath(QStringLiteral("Edition5.vtr"));
    JetReader::CopyTables(edition5File, Edition5Tables::Names(), m_path);
    db::Database mirror = db::Database::open(m_path);
    Edition5Tables::AddIndexes(mirror);
    mirror.close();
    // The run holds the mirror with a writable, shared connection; the mark
    // makes the engine refuse any write to it.
    db::SetReadOnlyMark(m_path, true);
}

// The temporary folder takes the mirror with it; every handle on the
// mirror is gone by then, because the run that held it has ended.
Edition5Mirror::~Edition5Mirror()
{
    if (!m_path.isEmpty())
        db::SetReadOnlyMark(m_path, false);
}
