#pragma once
// The three steps every record takes through its row map, each under its
// caller's trace label: reading its row by Id, writing it back, and adding
// it as a new row. A record is a class with `FileName`, `Id` and a static
// `Columns()` row map.
//
// Each step opens the record's file for its own statement (costs one file
// open, shared when the caller already holds the file). A step that writes
// lets go of the file itself, so that when it was the file's last handle a
// commit that fails is the step's failure, reported under its label, and
// the step never answers that a row was stored when it was not.

#include "platform/FeedbackPort.h"
#include "platform/db/Database.h"
#include "platform/db/RowMap.h"
#include "services/cKVError.h"

namespace RecordSteps {

// Reads row `record.Id` into the record. No such row beeps and gives Id -1;
// a failure is reported under the label. Answers whether the read ran to the
// end: a record read only in part must not be written back, and the caller
// says what it then stands for.
template <class Record>
bool Load(const char* traceLabel, Record& record)
{
    return Trap(traceLabel, [&] {
        db::Database d = db::Database::open(record.FileName);
        if (!Record::Columns().load(d, record, record.Id)) {
            FeedbackPort::current().beep();
            record.Id = -1;
        }
    });
}

// Writes `stored` over row `id` of the file; a row that has gone beeps and
// writes nothing. Answers whether the row was written.
template <class Record>
bool Update(const char* traceLabel, const QString& fileName, const Record& stored, qint64 id)
{
    bool written = false;
    Trap(traceLabel, [&] {
        db::Database d = db::Database::open(fileName);
        try {
            Record::Columns().update(d, stored, id);
            written = true;
        } catch (const db::RowVanished&) {
            FeedbackPort::current().beep();
        }
        try {
            d.close();
        } catch (...) {
            written = false;
            throw;
        }
    });
    return written;
}

// Adds `stored` as a new row of the open file d and gives its Id to `id`;
// a row the file gives no Id beeps. One statement stores the row and
// answers its key, so a failed add stores nothing. Failures are thrown.
template <class Record, class Key>
void InsertInto(db::Database& d, const Record& stored, Key& id)
{
    const qint64 newId = Record::Columns().insert(d, stored);
    if (newId > 0)
        id = Key(newId);
    else
        FeedbackPort::current().beep();
}

// InsertInto the file, reported under the label. Answers whether the add
// ran to the end.
template <class Record, class Key>
bool Insert(const char* traceLabel, const QString& fileName, const Record& stored, Key& id)
{
    return Trap(traceLabel, [&] {
        db::Database d = db::Database::open(fileName);
        const Key before = id;
        try {
            InsertInto(d, stored, id);
            d.close();
        } catch (...) {
            // The row is not in the file: the record keeps the Id it had.
            id = before;
            throw;
        }
    });
}

} // namespace RecordSteps
