#include "import/edition5/Edition5Import.h"

#include "import/edition5/Edition5Journal.h"
#include "import/edition5/Edition5Steps.h"
#include "platform/db/Database.h"
#include "services/UserAction.h"
#include "services/cTranslator.h"

#include <utility>

Edition5Import::Edition5Import(QString mirrorFile, QString routineFile, Edition5Options options)
    : m_mirror(std::move(mirrorFile)), m_routine(std::move(routineFile)), m_options(options)
{
}

bool Edition5Import::Run(UnsureAction& ticket, const QString& same)
{
    // The action holds the routine for the whole run: every opening of it
    // by the item classes shares its transaction.
    UserAction action(ticket, m_routine, cTranslator().GetContents(QStringLiteral("frmVantrel5Import.ImportWhat")),
                      UserAction::FileKind::Routine, same);
    const Edition5Target target{m_mirror, m_routine, &action};
    Edition5Steps steps(target, m_options);
    action.Run([&] {
        // The mirror is held too, shared, so that every step's opening (one
        // per goal and task of a branch) takes this connection, its schema
        // and its cached pages, instead of opening the file anew.
        db::Database mirror = db::Database::open(m_mirror, db::Access::Shared);
        if (m_options.ObjectiveBranches)
            steps.Goals.ImportObjectiveBranches();
        steps.Enhancements.ImportCreedItems();
        steps.Enhancements.ImportQuestionSupportItems(0, 0, 0, 0);
        steps.Enhancements.ImportStimulantItems();
        if (m_options.Journal)
            Edition5Journal::ImportJournalEntries(target);
        if (m_options.ScratchPad)
            Edition5Journal::ImportScratchPadContents(target);
    });
    const bool stored = action.Finish();
    m_unsure = action.Unsure();
    return stored;
}
