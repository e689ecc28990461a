#pragma once
// The handheld exchange database: a file beside a routine, named by the
// routine's file name up to its first point with the extension "vtp",
// holding tblDateBook and tblToDo. The export stores rows in it and the
// handheld add-in moves them on. Each row carries the key of what it was
// exported from (ExportKey): a row stored again under its key replaces the
// one waiting there (or leaves one already moved), so an export repeated
// after a crash never sends a row twice; the add-in gives the key to the
// handheld's host, which keeps one record per key.

#include <QString>

namespace db {
class Database;
template <class Row>
class RowMap;
}

namespace ExchangeDatabase {

// The exchange database's path for a routine file: "/Plans/Year.Plan.vtr"
// and "/Plans/Year.vtr" both give "/Plans/Year.vtp".
QString PathFor(const QString& routineFile);

// The exchange database of a routine file, ready for the export: made
// readable by the user alone when it is missing, or given a table, the key
// column or its index an existing file lacks. Answers its path. A file that
// cannot be made is reported ("cRoutine - CreatePalmDB") and its path still
// answered.
QString GetPalmDBFilename(const QString& routineFile);

// As GetPalmDBFilename, throwing what fails. A missing file is built whole
// under a work name, readable by the user alone from its first byte (its
// journal too), and takes its name in one step: a kill leaves no exchange
// database or a whole one. An existing file gets what it lacks in one
// transaction.
QString Prepare(const QString& routineFile);

// One appointment for the handheld's Date Book: a row of tblDateBook. The
// date-and-time fields hold a day number plus minutes / 1440.
struct DateBookRow {
    bool Alarm = false;
    qint16 AlarmUnit = 0;
    qint16 AlarmAdvanceTime = 1;
    QString Description;
    double StartTime = 0;
    double EndTime = 0;
    QString Note;
    qint16 RepeatType = 0;
    qint16 RepeatInterval = 0;
    double RepeatEndDate = 0;
    qint16 RepeatExtraInfo = 0;
    double ExceptionDate = 0;
    bool RecordAdded = false;
    // Written when the row is added: a row written over keeps its key.
    QString ExportKey;

    static const db::RowMap<DateBookRow>& Columns();
};

// One task for the handheld's To Do list: a row of tblToDo.
struct ToDoRow {
    QString Category;
    bool Completed = false;
    QString Description;
    double DueDate = 0;
    QString Note;
    qint16 Priority = 0;
    bool RecordAdded = false;
    QString ExportKey;  // as in DateBookRow

    static const db::RowMap<ToDoRow>& Columns();
};

} // namespace ExchangeDatabase
