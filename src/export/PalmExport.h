#pragma once
// An item sent to the handheld exchange database beside the routine: an
// appointment as a row of tblDateBook, a task as a row of tblToDo, each
// with RecordAdded false for the add-in to move on. The file is made when
// it is missing.
//
// Each row is stored under the key of what it was exported from (KeyOf):
// a row stored again under its key replaces the one waiting there, or
// leaves the one the add-in already moved. So an export repeated after a
// crash or a failed store of the routine's marks (the row sent, the item
// not yet marked) sends nothing twice. An item the user exports again
// after it was marked is sent once more, under a key of its own.

#include "export/ExportedItem.h"
#include "platform/db/Database.h"
#include "routine/ExchangeDatabase.h"

#include <exception>

namespace PalmExport {

// The rows an item gives; nothing for a kind other than task or
// appointment.
ExchangeDatabase::DateBookRow DateBookRowOf(const ExportedItem& item);
ExchangeDatabase::ToDoRow ToDoRowOf(const ExportedItem& item);

// The key an item's row is stored under: the routine's file name, the
// source ("E12" a stored task or appointment, "O34" a stored occurrence,
// "R5" a predicted occurrence of event 5) and the day.
QString KeyOf(const QString& routineFile, const QString& source, DayNumber day);

// Stores the item's row in the open exchange database under the key, or
// when `again` (the item was marked exported before) under the first
// unused key made from it. Answers false for a kind that gives no row.
// Throws what fails.
bool Store(db::Database& exchange, const ExportedItem& item, const QString& key, bool again);

// Stores the item's row in the routine's exchange database and answers
// whether a row was stored. Outside a batch, a failing step is tried once
// more and a second failure is reported under the label (answering
// false); within a batch (Batch) the row joins the batch and a failure ends
// the run.
bool Send(const ExportedItem& item, const QString& key, bool again, const QString& routineFile,
          const char* traceLabel);

// The rows of one export run: the exchange database is held open for
// them, and they are stored together by Commit or not at all. Made before the rows
// are sent and committed before the routine's marks are stored, so no
// item is marked that is not in the file; a run that ends before its
// marks are stored leaves rows that a second export replaces.
class Batch {
public:
    // Makes the exchange database ready and opens it (a file another
    // program holds is tried once more). Throws what fails.
    explicit Batch(const QString& routineFile);
    // A batch not committed stores none of its rows.
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    // Stores the batch's rows. Throws what fails; nothing is stored then.
    void Commit();

    const QString& Path() const { return m_path; }
    // The failure of a row's store, which ended the run; null when none did.
    std::exception_ptr Failure() const { return m_failure; }

    // The batch in progress, or nullptr.
    static Batch* Current();

private:
    friend bool Send(const ExportedItem&, const QString&, bool, const QString&, const char*);
    QString m_path;
    db::Database m_exchange;
    std::exception_ptr m_failure;
    Batch* m_outer = nullptr;
    bool m_done = false;
};

// The one message of a run whose rows did not reach the exchange database:
// none was sent, none was marked.
void ReportNotSent(const QString& exchangePath, const std::exception_ptr& failure);

} // namespace PalmExport
