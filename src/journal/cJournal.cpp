/*
 * Loads, lists and stores journal entries as rows of the Journal table, with Columns as the shared
 * mapping between fields and columns. Id ties an object to its row, and -1 means it has none.
 * LoadFromDate and Delete open FileName themselves, while ReadRange and one LoadFromId work on a
 * database the caller has open. SetDefaults clears FileName, so it has to be set again before the
 * entry is loaded or stored.
 */
#include "journal/cJournal.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/RowMap.h"
#include "schema/RoutineSchema.h"
#include "services/cKVError.h"
#include "services/RecordSteps.h"

const db::RowMap<cJournal>& cJournal::Columns()
{
    static const db::RowMap<cJournal> map(RoutineSchema::Journal().def, {
        VANTREL_COLUMN(cJournal, Contents),
        VANTREL_COLUMN(cJournal, FContents),
        VANTREL_COLUMN(cJournal, JournalTopicId),
        VANTREL_COLUMN(cJournal, EntryDate),
    });
    return map;
}

void cJournal::LoadFromDate()
{
    Trap("cJournal - LoadFromDate", [&] {
        db::Database d = db::Database::open(FileName);
        // Several entries may share a date (one per topic, or more); the
        // oldest is the one the date names. The row's own date is the one
        // asked for, so EntryDate stays as it is.
        cJournal found = *this;
        qint64 key = 0;
        if (!Columns().loadFirst(d, found, QStringLiteral("EntryDate"), EntryDate, key)) {
            // Only the Id tells that the date has no entry; the texts and topic held before stay
            // in the object.
            Id = -1;
            return;
        }
        Contents = found.Contents;
        FContents = found.FContents;
        JournalTopicId = found.JournalTopicId;
        Id = qint32(key);
    });
}

void cJournal::LoadFromId()
{
    RecordSteps::Load("cJournal - LoadFromId", *this);
}

bool cJournal::LoadFromId(db::Database& open)
{
    // Reading into a copy leaves the object untouched when the row is missing. Id and FileName are
    // not mapped columns and come through with the copy.
    cJournal found = *this;
    if (!Columns().load(open, found, Id))
        return false;
    *this = found;
    return true;
}

void cJournal::ReadRange(db::Database& open, const JournalRange& range, Texts texts,
                         const std::function<void(const cJournal&)>& each)
{
    QStringList conditions;
    QVariantList params;
    // Conditions and parameters are added in step because the placeholders bind by position. With
    // First 100 and Topic 3 the clause is "EntryDate >= ? AND JournalTopicId = ?", bound to 100
    // and 3.
    if (range.First) {
        conditions << QStringLiteral("EntryDate >= ?");
        params << *range.First;
    }
    if (range.Last) {
        conditions << QStringLiteral("EntryDate <= ?");
        params << *range.Last;
    }
    if (range.Topic) {
        conditions << QStringLiteral("JournalTopicId = ?");
        params << *range.Topic;
    }
    const bool withTexts = texts == Texts::With;
    QString sql = QStringLiteral("SELECT ")
                  + (withTexts ? Columns().selectList(QStringLiteral("Journal"))
                               : QStringLiteral("Id, EntryDate, JournalTopicId"))
                  + QStringLiteral(" FROM Journal");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // Entries of one date come in the order they were written.
    sql += QStringLiteral(" ORDER BY EntryDate, Id");
    db::Query q(open, sql, params);
    cJournal entry;
    while (q.next()) {
        if (withTexts) {
            entry = cJournal();
            qint64 key = 0;
            Columns().read(q, 0, entry, key);
            entry.Id = qint32(key);
        } else {
            // The indexes follow the short column list selected above; the texts stay empty in
            // this mode.
            entry.Id = q.toInt(0);
            entry.EntryDate = DayNumber(q.toInt(1));
            entry.JournalTopicId = q.toInt(2);
        }
        // The same object is reused for the next row, so a callback must copy what it wants to
        // keep.
        each(entry);
    }
}

void cJournal::SetDefaults(DayNumber entryDate)
{
    Contents.clear();
    FContents.clear();
    EntryDate = entryDate;
    JournalTopicId = 0;
    FileName.clear();
    Id = -1;
}

bool cJournal::Update()
{
    return RecordSteps::Update("cJournal - Update", FileName, *this, Id);
}

bool cJournal::AddToDatabase()
{
    return RecordSteps::Insert("cJournal - AddToDatabase", FileName, *this, Id);
}

void cJournal::Delete()
{
    Trap("cJournal - Delete", [&] {
        db::Database d = db::Database::open(FileName);
        Columns().remove(d, Id);
        // Let go here, so that a commit that fails is this step's failure.
        d.close();
        // Cleared only after the close went through: JournalWindowRules::SaveEntry takes Id -1 as
        // the sign that the row was deleted.
        Contents.clear();
        FContents.clear();
        Id = -1;
    });
}
