#pragma once
// The making of a routine file: its 19 tables, its first rows (priorities,
// times, the daily-review sessions, the Preferences row and the first
// scratch pad page), built whole under a work name beside the routine and
// given the routine's name in one rename. cRoutine::CreateNew comes here
// through the routine session; failures are reported under the labels the
// error box has always shown.

#include "schema/RoutinePreferences.h"
#include "schema/RoutineSchema.h"

#include <QString>

#include <functional>

namespace db {
class Database;
}

class RoutineCreation {
public:
    // Appends one table with its indexes to a database being created. A
    // failure is reported under the table's trace label and leaves the
    // table out; the answer tells whether the table was made.
    static bool AppendTable(db::Database& db, const RoutineSchema::RoutineTable& table);

    // First rows of a new file; each appends a full set in one transaction
    // and answers whether every row was stored. Each costs one opening of
    // the file; the times also read 96 texts of the strings database.
    static bool LoadWithPriorities(const QString& theFilename);
    static bool LoadWithTimes(const QString& theFilename);
    // The three daily-review sessions with their steps, in the open
    // routine's file (the sessions store themselves there).
    static bool LoadWithDailyReviewSessions(const QString& theOpenFile);

    // A creation of the routine theName.
    explicit RoutineCreation(QString theName);
    // A routine that was not moved into place leaves no work file behind.
    ~RoutineCreation();
    RoutineCreation(const RoutineCreation&) = delete;
    RoutineCreation& operator=(const RoutineCreation&) = delete;

    // Builds the routine with the names and password given, into the
    // preferences, and moves it into place. openFile is the open routine's
    // file name: it names the work file while the routine is built (the
    // first rows reach the routine through it) and theName once the routine
    // is in place. lastStep runs on the whole work file, still without
    // syncs, just before it takes the routine's name (the new routine's
    // first login), so what it writes reaches the disk with the rest. Throws
    // when a file named theName exists or a step fails outside a creator
    // (lastStep's failures too); answers false, the failure reported, when a
    // table creator or first-row loader failed. Costs the writing of the
    // whole new file and one sync of it.
    bool Build(RoutinePreferences& preferences, QString& openFile, const QString& theFirst,
               const QString& theLast, const QString& thePassword, const std::function<void()>& lastStep);

private:
    QString m_name;
    QString m_work;
    bool m_inPlace = false;
};
