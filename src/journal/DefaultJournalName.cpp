/*
 * Joins a possessive ending and a fixed word to a first name.
 */
#include "journal/DefaultJournalName.h"

QString DefaultJournalName(const QString& firstName)
{
    return firstName + (firstName.endsWith(u's') ? QStringLiteral("'") : QStringLiteral("'s"))
           + QStringLiteral(" Journal");
}
