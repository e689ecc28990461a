/*
 * Turns a print choice into jobs of ready-to-print blocks. PlanJournalPrint reads the topic names
 * once, then takes either a date range in one query or the ticked entries one at a time. Both
 * paths build each block with Block and hand it to Place, which decides whether it opens a new
 * job.
 */
#include "journal/JournalPrintPlan.h"

#include "journal/JournalPrintRules.h"
#include "journal/basJournal.h"
#include "journal/cJournal.h"
#include "platform/db/Database.h"

#include <QHash>

namespace {

QHash<qint32, QString> TopicNames(db::Database& routine, const QString& defaultTopic)
{
    QHash<qint32, QString> names;
    for (const JournalPrintRules::TopicRow& row : JournalPrintRules::LoadTopicRows(routine, defaultTopic))
        names.insert(row.Id, row.Name);
    return names;
}

JournalPrintBlock Block(const cJournal& entry, const QHash<qint32, QString>& names)
{
    JournalPrintBlock block;
    block.Date = entry.EntryDate;
    block.TopicId = entry.JournalTopicId;
    block.Topic = names.value(block.TopicId);
    block.Contents = entry.FContents;
    return block;
}

// Puts the entries into one job, or one job each.
void Place(std::vector<JournalPrintJob>& jobs, JournalPrintBlock block, bool separatePages)
{
    // The empty check makes the first job, without which back() would have nothing to refer to.
    // Three entries give one job of three blocks, or three jobs of one block with separate pages.
    if (separatePages || jobs.empty())
        jobs.emplace_back();
    jobs.back().push_back(std::move(block));
}

} // namespace

std::vector<JournalPrintJob> PlanJournalPrint(const JournalPrintChoice& choice, const QString& defaultTopic)
{
    using namespace JournalPrintRules;
    std::vector<JournalPrintJob> jobs;
    // An unknown range ends here, before the file is opened.
    if (choice.Range < JournalDate || choice.Range > PreviousPeriod)
        return jobs;
    db::Database routine = db::Database::open(choice.FileName);
    const QHash<qint32, QString> names = TopicNames(routine, defaultTopic);

    // JournalDate and PreviousPeriod come through here as well as DateRange, so the caller must
    // have put their dates in FromDate and ToDate.
    if (choice.Range != TickedEntries) {
        const auto range = basJournal::BuildJournalQuery(basJournal::Between, choice.FromDate, choice.ToDate,
                                                         choice.TopicId);
        Q_ASSERT(range);
        // Empty at first, and so unequal to any date, which gives the first block its heading.
        // Dates 5, 5, 6 on shared pages get heading, none, heading.
        std::optional<DayNumber> lastDate;
        cJournal::ReadRange(routine, *range, cJournal::Texts::With, [&](const cJournal& entry) {
            JournalPrintBlock block = Block(entry, names);
            block.DateHeading = choice.SeparatePages || block.Date != lastDate;
            lastDate = block.Date;
            Place(jobs, std::move(block), choice.SeparatePages);
        });
        return jobs;
    }

    // Each ticked entry by its own Id: two entries of one date are two
    // entries, and another topic's entry never stands in for a ticked one.
    // An entry deleted since the list was read is left out.
    for (const qint32 id : choice.TickedEntryIds) {
        cJournal entry;
        entry.Id = id;
        if (!entry.LoadFromId(routine))
            continue;
        // 0 is a real topic, so only a negative TopicId lets every topic through.
        if (choice.TopicId >= 0 && entry.JournalTopicId != choice.TopicId)
            continue;
        JournalPrintBlock block = Block(entry, names);
        block.DateHeading = true;
        Place(jobs, std::move(block), choice.SeparatePages);
    }
    return jobs;
}
