#pragma once
// The open routine: one instance for the whole program. FileName is the
// routine's path, empty while none is open; the fields of its Preferences
// row are its properties.

#include "routine/RoutinePreferences.h"

#include <QString>

namespace db {
class Database;
}

class cRoutine : public RoutinePreferences {
public:
    static cRoutine& instance();

    QString FileName;
    bool IsOpen() const { return !FileName.isEmpty(); }

    // --- Routine database: table creators, first rows, upgrade, creation
    //     (cRoutineTables.cpp, cRoutineCreate.cpp, cRoutineUpgrade.cpp,
    //     SortDatabase.cpp, ExchangeDatabase.cpp)

    // Table creators: each appends its empty table to a database being
    // created. A failure is reported under the creator's trace label and
    // leaves the table out; the answer tells whether the table was made.
    bool NewLogInfoTable(db::Database& db);
    bool NewPrioritiesTable(db::Database& db);
    bool NewTimesTable(db::Database& db);
    bool NewGoalsTable(db::Database& db);
    bool NewEventsTable(db::Database& db);
    bool NewRecurrencesTable(db::Database& db);
    bool NewOccurrencesTable(db::Database& db);
    bool NewEnhancementsTable(db::Database& db);
    bool NewChallengesTable(db::Database& db);
    bool NewRequirementsTable(db::Database& db);
    bool NewResourcesTable(db::Database& db);
    bool NewJournalTable(db::Database& db);
    bool NewJournalTopicsTable(db::Database& db);
    bool NewDailyReviewSessionsTable(db::Database& db);
    bool NewDailyReviewStepsTable(db::Database& db);
    bool NewDailyReviewResultsTable(db::Database& db);
    bool NewScratchPadTable(db::Database& db);
    bool NewExportLinkTable(db::Database& db);

    // First rows of a new file; each appends a full set and answers whether
    // every row was stored.
    bool LoadWithPriorities(const QString& theFilename);
    bool LoadWithTimes(const QString& theFilename);
    // The three daily-review sessions with their steps, in FileName.
    bool LoadWithDailyReviewSessions();

    // Creates the routine file theName with its tables and first rows and
    // makes it the open routine. The caller has trimmed the values and made
    // sure no file exists at theName.
    void CreateNew(const QString& theFirst, const QString& theLast, const QString& theName,
                   const QString& thePassword);

    // Adds to the open routine every field that older routines lack, with
    // its value in the rows already there; changes nothing else.
    void UpdateDb();
    // Add one field to a table of the file at thePath unless a field of
    // exactly that name exists, and write theValue into every row.
    void UpdateDBAddFieldText(const QString& thePath, const QString& theTable, const QString& theField,
                              short theSize, const QString& theValue);
    void UpdateDBAddFieldBool(const QString& thePath, const QString& theTable, const QString& theField,
                              bool theValue);
    void UpdateDBAddFieldInt(const QString& thePath, const QString& theTable, const QString& theField,
                             short theValue);
    void UpdateDBAddFieldLng(const QString& thePath, const QString& theTable, const QString& theField,
                             qint32 theValue);
    void UpdateDBAddFieldSng(const QString& thePath, const QString& theTable, const QString& theField,
                             float theValue);

    // The sort database (Goal::SortDBPath): SortList for the calendar's task
    // list, SortList2 for the list view.
    void SortListPrepare(bool theListView);
    void SortListAddTo(const QString& ItemIdStr, short ItemType, const QString& Contents, const QString& ADateStr,
                       const QString& UserADateStr, short Status, qint32 PriorityId, bool IsRecurring,
                       bool IsException, bool IsPerformance, const QString& SubString, qint32 ItemColor);
    void SortListAddTo2(const QString& ItemIdStr, short ItemType, const QString& Contents, const QString& ADateStr,
                        const QString& UserADateStr, short Status, qint32 PriorityId, bool IsRecurring,
                        bool IsException, bool IsPerformance, const QString& SubString, qint32 ItemColor,
                        bool IsArchived, short IconId);
    void SortListDBCreate();
    bool SortListTableCreate(db::Database& db);
    bool SortListTable2Create(db::Database& db);

    // The handheld exchange database beside the open routine.
    QString GetPalmDBFilename();
    void CreatePalmDB(const QString& thePath);
    bool CreatePalmDateBookTable(db::Database& db);
    bool CreatePalmToDoTable(db::Database& db);

    // --- Preferences: new row, defaults, load and save, preference functions
    //     (cRoutinePreferences.cpp and the files it names)

    // Puts the seven terms and the user's names in place of their tokens
    // ("[*_GOAL_*]", "[*_FIRST_*]"...), token by token in a fixed order.
    QString ReplaceTerminology(const QString& text) const;

    // --- Life cycle: opening and closing (cRoutineLifecycle.cpp)
};
