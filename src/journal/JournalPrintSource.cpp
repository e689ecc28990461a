/*
 * Keeps one program-wide print source, returned by reference so that a caller can replace the
 * whole set at once.
 */
#include "journal/JournalPrintSource.h"

JournalPrintSource JournalPrintSource::ForRoutine(const QString& routineFile)
{
    return {routineFile, QStringLiteral("Journal"), QStringLiteral("EntryDate"), QStringLiteral("FContents")};
}

JournalPrintSource& JournalPrintSource::current()
{
    static JournalPrintSource source;
    return source;
}
