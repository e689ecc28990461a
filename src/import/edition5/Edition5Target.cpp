/*
 * Stops an import step with an AppError once the run's action has failed.
 */
#include "import/edition5/Edition5Target.h"

#include "platform/AppError.h"
#include "platform/db/DbError.h"
#include "services/UserAction.h"

void Edition5Target::GoOn() const
{
    if (Action && Action->Failed())
        throw AppError(db::ErrGeneric, QStringLiteral("The import stopped at an earlier failure."));
}
