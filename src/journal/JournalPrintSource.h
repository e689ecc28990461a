#pragma once
// Where journal printing reads entries from: the routine file, the table,
// its date column and its rich-text column. One set, set together by the
// journal window when it loads, so that printing never pairs the file of
// one routine with the columns of another.

#include <QString>

struct JournalPrintSource {
    QString FileName;
    QString Table;
    QString DateField;
    QString ContentsField;

    // The journal of a routine file: table Journal, EntryDate, FContents.
    static JournalPrintSource ForRoutine(const QString& routineFile);

    // The set in force; empty until the journal window first loads.
    static JournalPrintSource& current();
};
