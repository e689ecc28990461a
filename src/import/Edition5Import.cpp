#include "import/Edition5Import.h"

#include "items/ItemHierarchy.h"
#include "platform/db/Database.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"

#include <utility>

Edition5Import::Edition5Import(QString mirrorFile, QString routineFile, Edition5Options options)
    : m_mirror(std::move(mirrorFile)), m_routine(std::move(routineFile)), m_options(options)
{
}

bool Edition5Import::Run()
{
    return Trap("frmVantrel5Import - btnImport_Click", [&] {
        // One hold of the routine for the whole run: every row the steps
        // store goes into one transaction, kept when the run ends (after a
        // reported failure too) and lost whole if the process dies first.
        // The mirror is held too, shared, so that every step's opening (one
        // per goal and task of a branch) takes this connection, its schema
        // and its cached pages, instead of opening the file anew.
        db::Database routine = ItemHierarchy::HoldFile(m_routine);
        db::Database mirror = db::Database::open(m_mirror, db::Access::Shared);
        if (m_options.ObjectiveBranches)
            ImportObjectiveBranches();
        ImportCreedItems();
        ImportQuestionSupportItems(0, 0, 0, 0);
        ImportStimulantItems();
        ImportJournalEntries();
        ImportScratchPadContents();
    });
}

QString Edition5Import::WithLastDayText(QString schedule)
{
    const QString lastDay = QStringLiteral("Last Day");
    if (!schedule.contains(lastDay))
        return schedule;
    if (!m_haveLastDay) {
        // The lookup retries once itself and then fails to the caller.
        m_lastDay = cTranslator().GetContents(QStringLiteral("frmMonth.btnLastDay"));
        m_haveLastDay = true;
    }
    return schedule.replace(lastDay, m_lastDay);
}
