#pragma once
// An item sent to the handheld exchange database beside the routine: an
// appointment as a row of tblDateBook, a task as a row of tblToDo, each
// with RecordAdded false for the add-in to move on. The file is made when
// it is missing.
//
// Each row is stored under a key that names the routine by its identity
// (RoutineIdentity.h), what it was exported from and the day (KeyOf): a
// row stored again under its key replaces the one waiting there, or leaves
// the one the add-in already moved. The routine alone decides the key
// (KeyFor), so an export repeated after a crash or a failed store of the
// routine's marks stores under the key the failed one used and sends
// nothing twice. An item the user exports again after it was marked is sent
// once more, under the next key of its own ("#2", "#3"...), which is
// reserved in the routine with the marks (Reserve); while that row waits
// for the add-in, a further sending goes in its place.

#include "export/ExportedItem.h"
#include "platform/db/Database.h"
#include "routine/ExchangeDatabase.h"

#include <exception>

namespace PalmExport {

// The rows an item gives; nothing for a kind other than task or
// appointment.
ExchangeDatabase::DateBookRow DateBookRowOf(const ExportedItem& item);
ExchangeDatabase::ToDoRow ToDoRowOf(const ExportedItem& item);

// The key an item's row is stored under: the routine's identity, the
// source ("E12" a stored task or appointment, "O34" a stored occurrence,
// "R5" a predicted occurrence of event 5) and the day.
QString KeyOf(const QString& identity, const QString& source, DayNumber day);

// The key of this export of the source on the day, read from the routine:
// KeyOf for an item not marked exported (`again` false); for one marked,
// the key after the last one reserved for the source and day ("#2" after
// none). A retry of a run whose marks were not stored decides the same key
// again. Throws what fails.
QString KeyFor(const QString& routineFile, const QString& source, DayNumber day, bool again);

// The same for a source that carries no mark of its own (a predicted
// occurrence): sent before when it has a link to the handheld that day.
QString KeyForLinked(const QString& routineFile, const QString& source, DayNumber day);

// Reserves the key in the routine: the link of the source and day to the
// handheld, with the key as the target's own key of the entry. `reused`:
// the sending went under a key other than the one the routine decided (in
// place of a sending still waiting), which keeps the one row that reserved
// it (copies of that row are folded into the oldest). Stored with the
// marks, in the action that holds the routine. Failures are reported.
void Reserve(const QString& routineFile, const QString& source, DayNumber day, const QString& key, bool reused);

// Stores the item's row in the open exchange database under the key; a
// second or later sending ("#n") goes in place of the latest such sending
// of the source and day that still waits for the add-in, never beside it.
// Answers the key stored under, empty for a kind that gives no row. Throws
// what fails.
QString Store(db::Database& exchange, const ExportedItem& item, const QString& key);

// Stores the item's row in the routine's exchange database as Store does
// and answers the key it went under, empty when no row was stored. Outside
// a batch, a failing step is tried once more and a second failure is
// reported under the label (answering empty); within a batch (Batch) the
// row joins the batch and a failure ends the run.
QString Send(const ExportedItem& item, const QString& key, const QString& routineFile, const char* traceLabel);

// The rows of one export run: the exchange database is held open for
// them, and they are stored together by Commit or not at all. Made before the rows
// are sent and committed before the routine's marks are stored, so no
// item is marked that is not in the file; a run that ends before its
// marks are stored leaves rows that a second export replaces.
class Batch {
public:
    // Makes the exchange database ready and opens it (a file another
    // program holds is tried once more), and notes the routine as a sender
    // of its rows (RoutineIdentity::NoteSender). Throws what fails.
    explicit Batch(const QString& routineFile);
    // A batch not committed stores none of its rows.
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    // Stores the batch's rows. Throws what fails; nothing is stored then.
    void Commit();

    const QString& Path() const { return m_path; }
    // The routine's identity, read once for the batch's rows.
    const QString& Identity() const { return m_identity; }
    // The failure of a row's store, which ended the run; null when none did.
    std::exception_ptr Failure() const { return m_failure; }

    // The batch in progress, or nullptr.
    static Batch* Current();

private:
    friend QString Send(const ExportedItem&, const QString&, const QString&, const char*);
    QString m_path;
    QString m_identity;
    db::Database m_exchange;
    std::exception_ptr m_failure;
    Batch* m_outer = nullptr;
    bool m_done = false;
};

// The one message of a run whose rows did not reach the exchange database:
// none was sent, none was marked.
void ReportNotSent(const QString& exchangePath, const std::exception_ptr& failure);

// The one message of a run whose rows reached the exchange database and
// whose marks were not stored in the routine: the rows wait there for the
// handheld, and the next export of the items stores over them.
void ReportNotMarked(const QString& exchangePath, const QString& routineFile, int number, const QString& description);

} // namespace PalmExport
