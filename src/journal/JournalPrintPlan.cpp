#include "journal/JournalPrintPlan.h"

#include "journal/JournalPrintRules.h"
#include "journal/basJournal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QHash>

namespace {

QHash<qint32, QString> TopicNames(db::Database& routine, const QString& defaultTopic)
{
    QHash<qint32, QString> names;
    for (const JournalPrintRules::TopicRow& row : JournalPrintRules::LoadTopicRows(routine, defaultTopic))
        names.insert(row.Id, row.Name);
    return names;
}

struct EntryColumns {
    explicit EntryColumns(const db::Query& q)
        : id(q.column(QStringLiteral("Id")))
        , date(q.column(QStringLiteral("EntryDate")))
        , topic(q.column(QStringLiteral("JournalTopicId")))
        , contents(q.column(QStringLiteral("FContents")))
    {
    }
    int id, date, topic, contents;
};

JournalPrintBlock Block(const db::Query& q, const EntryColumns& c, const QHash<qint32, QString>& names)
{
    JournalPrintBlock block;
    block.Date = q.toInt(c.date);
    block.TopicId = q.toInt(c.topic);
    block.Topic = names.value(block.TopicId);
    block.Contents = q.text(c.contents);
    return block;
}

// Puts the entries into one job, or one job each.
void Place(std::vector<JournalPrintJob>& jobs, JournalPrintBlock block, bool separatePages)
{
    if (separatePages || jobs.empty())
        jobs.emplace_back();
    jobs.back().push_back(std::move(block));
}

} // namespace

std::vector<JournalPrintJob> PlanJournalPrint(const JournalPrintChoice& choice, const QString& defaultTopic)
{
    using namespace JournalPrintRules;
    std::vector<JournalPrintJob> jobs;
    if (choice.Range < JournalDate || choice.Range > PreviousPeriod)
        return jobs;
    db::Database routine = db::Database::open(choice.FileName);
    const QHash<qint32, QString> names = TopicNames(routine, defaultTopic);

    if (choice.Range != TickedEntries) {
        const auto query = basJournal::BuildJournalQuery(basJournal::Between, choice.FromDate, choice.ToDate,
                                                         choice.TopicId);
        Q_ASSERT(query);
        db::Query q(routine, query->Sql, query->Params);
        const EntryColumns c(q);
        std::optional<DayNumber> lastDate;
        while (q.next()) {
            JournalPrintBlock block = Block(q, c, names);
            block.DateHeading = choice.SeparatePages || block.Date != lastDate;
            lastDate = block.Date;
            Place(jobs, std::move(block), choice.SeparatePages);
        }
        return jobs;
    }

    // Each ticked entry by its own Id: two entries of one date are two
    // entries, and another topic's entry never stands in for a ticked one.
    for (const qint32 id : choice.TickedEntryIds) {
        db::Query q(routine,
                    QStringLiteral("SELECT Id, EntryDate, JournalTopicId, FContents FROM Journal WHERE Id = ?"), {id});
        const EntryColumns c(q);
        if (!q.next())
            continue;
        JournalPrintBlock block = Block(q, c, names);
        if (choice.TopicId >= 0 && block.TopicId != choice.TopicId)
            continue;
        block.DateHeading = true;
        Place(jobs, std::move(block), choice.SeparatePages);
    }
    return jobs;
}
