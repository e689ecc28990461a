#include "journal/JournalWindowRules.h"

#include "journal/JournalActions.h"
#include "journal/JournalTopicsList.h"
#include "journal/cJournal.h"
#include "platform/db/Database.h"
#include "services/UserAction.h"
#include "services/cKVError.h"
#include "services/modFuncs.h"

#include <QDate>

namespace JournalWindowRules {

bool IsBlank(const QString& plainText)
{
    return modFuncs::TrimSpaces(plainText).isEmpty();
}

void ResetEntry(cJournal& entry, const QString& routineFile, DayNumber day)
{
    entry.SetDefaults(day);
    entry.FileName = routineFile;
}

namespace {

void LoadStored(cJournal& entry, qint32 id)
{
    entry.Id = id;
    entry.LoadFromId();
}

} // namespace

void ChooseFirstEntry(cJournal& entry, const JournalTopicsList& topics, int selectedRow,
                      const QString& routineFile, DayNumber day)
{
    ResetEntry(entry, routineFile, day);
    if (selectedRow >= 0 && selectedRow < topics.Count()) {
        const qint32 id = topics.EntryIdOf(selectedRow);
        if (id > 0)
            LoadStored(entry, id);
        else
            entry.JournalTopicId = topics.Rows[size_t(selectedRow)].TopicId;
        return;
    }
    const int row = topics.FirstRowWithEntry();
    if (row >= 0)
        LoadStored(entry, topics.EntryIdOf(row));
}

void ChooseTopicEntry(cJournal& entry, const JournalTopicsList& topics, int row, const QString& routineFile,
                      DayNumber day)
{
    const qint32 id = topics.EntryIdOf(row);
    if (id > 0) {
        LoadStored(entry, id);
        return;
    }
    if (row < 0 || row >= topics.Count())
        return;
    ResetEntry(entry, routineFile, day);
    entry.JournalTopicId = topics.Rows[size_t(row)].TopicId;
}

EntryStore SaveEntry(cJournal& entry, const QString& richText, const QString& plainText, EntryInDoubt* doubt)
{
    if (doubt && doubt->store.Holds()) {
        switch (doubt->store.Settle()) {
        case db::CommitFate::Unknown: return EntryStore::Unsure;
        case db::CommitFate::Stored: entry.Id = doubt->idIfStored; break;
        case db::CommitFate::NotStored: break;
        }
    }
    const bool blank = IsBlank(plainText);
    if (blank && entry.Id <= 0)
        return EntryStore::Stored;
    // The entry as the file holds it until this store is kept: a store
    // that fails leaves the object standing for that, so the next store
    // adds what this one could not, rather than writing over a row the
    // file never kept. Its texts are none of that: the object's texts are
    // read only when an entry was loaded into it, and the window's editor
    // holds what failed. They are let go here, before the store makes its
    // own copies of the page (the text for the file, the engine's row), so
    // that a key at each store does not hold two pages at once and hand a
    // page's worth of memory back to the system to fault it in again at
    // the next.
    cJournal stored = entry;
    stored.FContents.clear();
    stored.Contents.clear();
    entry.FContents.clear();
    entry.Contents.clear();
    bool done = false;
    UnsureAction noTicket;
    UserAction action(doubt ? doubt->store : noTicket, entry.FileName, JournalActions::Entry(entry.EntryDate));
    action.Run([&] {
        if (blank) {
            entry.Delete();
            done = entry.Id == -1;
        } else {
            entry.FContents = richText;
            entry.Contents = plainText;
            done = entry.Id == -1 ? entry.AddToDatabase() : entry.Update();
        }
    });
    if (action.Finish())
        return done ? EntryStore::Stored : EntryStore::NotStored;
    if (doubt && action.MayBeStored() && !action.Unsure().isNull()) {
        // The window tells of it in its own way.
        doubt->store.Keep(action.Unsure(), {});
        doubt->idIfStored = entry.Id;
    }
    entry = stored;
    entry.FContents = richText;
    entry.Contents = plainText;
    return EntryStore::Failed;
}

QList<int> DaysWithEntries(const QString& routineFile, int month, int year, std::optional<qint32> topicId)
{
    QList<int> days;
    Trap("frmJournal - LoadDayInfo", [&] {
        const DayNumber first = Days::Make(year, month, 1);
        const DayNumber last = first + Days::DaysInMonth(first) - 1;
        db::Database d = db::Database::open(routineFile);
        DayNumber previous = 0;
        cJournal::ReadRange(d, JournalRange::Between(first, last, topicId), cJournal::Texts::Without,
                            [&](const cJournal& entry) {
                                if (entry.EntryDate == previous)
                                    return;
                                previous = entry.EntryDate;
                                days << Days::ToDate(entry.EntryDate).day();
                            });
    });
    return days;
}

std::optional<qint32> ColouringTopic(bool filterTicked, const JournalTopicsList& topics, int selectedRow)
{
    if (!filterTicked || selectedRow < 0 || selectedRow >= topics.Count())
        return std::nullopt;
    return topics.Rows[size_t(selectedRow)].TopicId;
}

DayNumber StepYears(DayNumber day, int years)
{
    return Days::AddYears(day, years);
}

QString Title(const QString& titleText, DayNumber day)
{
    return titleText + u' ' + modFuncs::FormatShortDate(day, QStringLiteral("ddd. MMM. dd, yyyy"));
}

QString DeleteQuestion(const QString& partA, const QString& topicName, const QString& partB)
{
    const QString breaks = QStringLiteral("\r\n\r\n");
    return partA + breaks + u'[' + modFuncs::TrimSpaces(topicName) + u']' + breaks + partB;
}

} // namespace JournalWindowRules
