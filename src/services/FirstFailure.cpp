#include "services/FirstFailure.h"

#include "services/cKVError.h"

#include <exception>

FirstFailure::FirstFailure()
    : m_outer(DivertFailures(this))
{
}

void FirstFailure::TakeCurrent() noexcept
{
    int theNumber = 0;
    QString theDescription;
    cKVError::Describe(std::current_exception(), theNumber, theDescription);
    Take(QString(), theNumber, theDescription);
}

void FirstFailure::Release()
{
    if (m_diverting)
        DivertFailures(m_outer);
    m_diverting = false;
}

void FirstFailure::Take(const QString&, int theNumber, const QString& theDescription) noexcept
{
    if (taken)
        return;
    taken = true;
    number = theNumber;
    description = theDescription;
}
