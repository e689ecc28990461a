#pragma once
// Which journal entries a print takes and how they fall into print jobs:
// the entries of a date range, or the entries the user ticked, under the
// topic filter, each with the headings it gets. The print composer turns
// each job into one document; this part reads the routine and nothing else.

#include "services/DayNumber.h"

#include <QString>
#include <vector>

// The dialog's choice. Range is a JournalPrintRules::JournalPrintRange.
struct JournalPrintChoice {
    QString FileName;          // the routine the journal shows
    int Range = 0;
    DayNumber FromDate = 0;    // the inclusive dates of the date ranges
    DayNumber ToDate = 0;
    qint32 TopicId = -1;       // a topic, 0 the user's own journal, -1 all
    std::vector<qint32> TickedEntryIds;  // the ticked entries, in list order
    bool SeparatePages = false;
};

// One printed entry: its date heading when it opens a date, its topic's
// name and its rich text as stored.
struct JournalPrintBlock {
    bool DateHeading = false;
    DayNumber Date = 0;
    qint32 TopicId = 0;
    QString Topic;
    QString Contents;
};

// One print job's entries, in order.
using JournalPrintJob = std::vector<JournalPrintBlock>;

// The jobs of a choice: one job of every entry, or a job per entry with
// separate pages. Entries of a date range share a date heading while their
// date stays the same (each entry has its own with separate pages); each
// ticked entry prints once, with its own date heading, unless the topic
// filter leaves it out. No job when nothing is found or the range is
// unknown. defaultTopic names topic 0; a topic without its row is named "".
// Costs one query for a date range and one indexed read per ticked entry,
// with the topics' names read once.
std::vector<JournalPrintJob> PlanJournalPrint(const JournalPrintChoice& choice, const QString& defaultTopic);
