#include "import/edition5/Edition5Mirror.h"

#include "import/edition5/Edition5Tables.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/ReadOnlyMark.h"
#include "services/cTranslator.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The most of what a file lacks that the message names one by one.
constexpr int kLackingNamed = 8;

[[noreturn]] void Refuse(const QString& message)
{
    throw db::DbError(db::ErrNotADatabase, message);
}

[[noreturn]] void RefuseDamaged(const QString& file)
{
    Refuse(cTranslator().GetContents(QStringLiteral("frmVantrel5Import.Reader.DamagedMsg"))
               .arg(QDir::toNativeSeparators(file)));
}

// The reader's refusal in the user's words; a cancelled read passes on.
[[noreturn]] void RefuseAsTold(const JetReader::Refused& refused, const QString& file, const JetReader::Waiting& waiting)
{
    using JetReader::Refusal;
    cTranslator words;
    const QString shown = QDir::toNativeSeparators(file);
    switch (refused.why()) {
    case Refusal::Cancelled:
        throw refused;
    case Refusal::NotFound:
    case Refusal::NotJet:
        Refuse(words.GetContents(QStringLiteral("frmVantrel5Import.Reader.NotARoutineMsg")).arg(shown));
    case Refusal::TimedOut: {
        const int limit = waiting.timeLimitMs > 0 ? waiting.timeLimitMs
                                                  : JetReader::DefaultTimeLimitMs(QFileInfo(file).size());
        Refuse(words.GetContents(QStringLiteral("frmVantrel5Import.Reader.TimedOutMsg"))
                   .arg(shown)
                   .arg((limit + 999) / 1000));
    }
    case Refusal::NoReader:
    case Refusal::UnsafeReader: {
        QString reader = JetReader::ReaderFor(waiting);
        if (reader.isEmpty())
            reader = QStringLiteral("VantrelJetReader");
        Refuse(words.GetContents(refused.why() == Refusal::NoReader
                                     ? QStringLiteral("frmVantrel5Import.Reader.NoReaderMsg")
                                     : QStringLiteral("frmVantrel5Import.Reader.UnsafeReaderMsg"))
                   .arg(QDir::toNativeSeparators(reader)));
    }
    case Refusal::Damaged:
        break;
    }
    RefuseDamaged(file);
}

} // namespace

Edition5Mirror::Edition5Mirror(const QString& edition5File, const JetReader::Waiting& waiting)
    : m_folder(std::make_unique<QTemporaryDir>())
{
    if (!m_folder->isValid())
        throw db::DbError(db::ErrCannotOpen,
                          QStringLiteral("No temporary folder could be made to read the Vantrel 5.0 routine in."));
    JetReader::Tables tables;
    try {
        tables = JetReader::ReadTables(edition5File, Edition5Tables::Names(), waiting);
    } catch (const JetReader::Refused& refused) {
        RefuseAsTold(refused, edition5File, waiting);
    }
    // Every table and column the run reads is there, in a type it reads,
    // before anything is imported.
    QStringList lacking = Edition5Tables::Lacking(tables);
    if (!lacking.isEmpty()) {
        cTranslator words;
        if (lacking.size() > kLackingNamed) {
            const auto more = lacking.size() - kLackingNamed + 1;
            lacking = lacking.mid(0, kLackingNamed - 1);
            lacking << words.GetContents(QStringLiteral("frmVantrel5Import.Reader.AndMore")).arg(more);
        }
        Refuse(words.GetContents(QStringLiteral("frmVantrel5Import.Reader.LacksMsg"))
                   .arg(QDir::toNativeSeparators(edition5File), lacking.join(QStringLiteral(", "))));
    }
    if (!Edition5Tables::KeysInRange(tables))
        RefuseDamaged(edition5File);
    m_path = m_folder->filePath(QStringLiteral("Edition5.vtr"));
    JetReader::WriteMirror(tables, m_path);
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
