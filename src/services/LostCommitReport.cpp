/*
 * Hands a failed commit's number and description to cKVError and keeps the answer in ProgramState.
 */
#include "services/LostCommitReport.h"

#include "platform/db/DbError.h"
#include "services/ProgramState.h"
#include "services/cKVError.h"

void LostCommitReport::Report(const db::DbError& error) noexcept
{
    // An exception leaving a noexcept function would end the program.
    try {
        ProgramState::current().LastErrorAction =
            cKVError::instance().ErrorFile(QStringLiteral("Database - Close"), error.number(), error.description());
    } catch (...) {
    }
}
