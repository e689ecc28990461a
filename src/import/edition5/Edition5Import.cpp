#include "import/edition5/Edition5Import.h"

#include "platform/AppError.h"
#include "platform/db/Database.h"
#include "services/UserAction.h"
#include "services/cTranslator.h"

#include <utility>

Edition5Import::Edition5Import(QString mirrorFile, QString routineFile, Edition5Options options)
    : m_mirror(std::move(mirrorFile)), m_routine(std::move(routineFile)), m_options(options)
{
}

bool Edition5Import::Run()
{
    // The action holds the routine for the whole run: every opening of it
    // by the item classes shares its transaction.
    UserAction action(m_routine, cTranslator().GetContents(QStringLiteral("frmVantrel5Import.ImportWhat")));
    m_action = &action;
    action.Run([&] {
        // The mirror is held too, shared, so that every step's opening (one
        // per goal and task of a branch) takes this connection, its schema
        // and its cached pages, instead of opening the file anew.
        db::Database mirror = db::Database::open(m_mirror, db::Access::Shared);
        if (m_options.ObjectiveBranches)
            ImportObjectiveBranches();
        ImportCreedItems();
        ImportQuestionSupportItems(0, 0, 0, 0);
        ImportStimulantItems();
        ImportJournalEntries();
        ImportScratchPadContents();
    });
    m_action = nullptr;
    return action.Finish();
}

void Edition5Import::GoOn() const
{
    if (m_action && m_action->Failed())
        throw AppError(db::ErrGeneric, QStringLiteral("The import stopped at an earlier failure."));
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
