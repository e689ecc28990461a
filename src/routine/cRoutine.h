#pragma once
// The open routine: one instance for the whole program, held by the program
// state. Its file, its Preferences row and its statistics are its
// properties (RoutineProperties); here are its life cycle and the
// preference functions built on them.

#include "routine/CloseStepObserver.h"
#include "routine/MotivationalImages.h"
#include "routine/RoutineProperties.h"
#include "services/DayNumber.h"
#include "services/RoutineTerms.h"

#include <QString>

namespace db {
class Database;
}

class cRoutine : public RoutineProperties {
public:
    static cRoutine& instance();

    // --- Routine database: creation (RoutineSession, with the tables and
    //     first rows of RoutineCreation) and the exchange database
    //     (ExchangeDatabase.cpp)

    // Creates the routine file theName with its tables and first rows and
    // makes it the open routine. The caller has trimmed the values and made
    // sure no file exists at theName. Costs the writing of the whole file,
    // and the closing of a routine that was open.
    void CreateNew(const QString& theFirst, const QString& theLast, const QString& theName,
                   const QString& thePassword);

    // The handheld exchange database beside the open routine. Creating it
    // costs the making of a file.
    QString GetPalmDBFilename();
    void CreatePalmDB(const QString& thePath);
    bool CreatePalmDateBookTable(db::Database& db);
    bool CreatePalmToDoTable(db::Database& db);

    // --- Preference functions (cRoutineDateFormats.cpp and the files below)

    // A day number written in the user's DateFormat.
    QString GetUserDateFormat(DayNumber theDate) const;
    // Sets ReportSDate and ReportEDate from ReportTimeFrame, counted from
    // ProgramState::current().TodayDate (codes 0 and 15 keep them).
    void UpdateReportTimeFrameDates();

    // The seven terms and the user's names as held in memory, and their
    // tokens ("[*_GOAL_*]", "[*_FIRST_*]"...) replaced in a text, token by
    // token in a fixed order (RoutineTerms::Replace).
    RoutineTerms Terms() const;
    QString ReplaceTerminology(const QString& text) const;

    // The one-character name and the colour of a priority, read from table
    // Priorities of theFile (the open routine when empty); "" and 0 for an id
    // without a row. Each costs one opening of the file, which shares the
    // connection of a caller that holds the file open.
    QString GetPriorityTerm(qint32 thePriorityId, const QString& theFile = QString());
    qint32 GetPriorityColor(qint32 thePriorityId, const QString& theFile = QString());

    // The motivating image of the GlimmoraSize: a random file of the image
    // lists, or one of the three built-in pictures of that size (see
    // MotivationalImages.h).
    MotivationalImages::Choice GetRandomImage() const;

    // --- Life cycle: opening, creating and closing (RoutineSession), daily
    //     checklist (cRoutineChecklist.cpp, with DailyChecklist)

    // Opens the file as the routine: file-type test, password, upgrade,
    // preferences, the day's login, the main window's steps and the
    // start-up window. A routine that is open must be closed first.
    // Afterwards FileName is the path, or empty when the opening was
    // refused or failed (the reason has been shown). Costs the upgrade's
    // check, the reading of the Preferences row and the day's login; a file
    // whose last closing did not finish is also read whole for its check.
    void OpenThisRoutine(const QString& theFile);
    // Lets the user choose a routine file (starting in theFolder, the
    // routine files folder when empty), closes the open routine and opens
    // the chosen one. Cancelling keeps the open routine.
    void OpenRoutine(const QString& theFolder);
    // Asks for the routine's password; true when it was given. A stored
    // password that cannot be read is never given.
    bool PasswordGood();
    // Closes the open routine: panel layout, the day's indicators, child
    // windows and selection, compaction, numbered backup, interface. Does
    // nothing while no routine is open. Costs the statistics' reads, a read
    // of the whole file for its check, a compacted copy and a backup copy.
    void CloseRoutine();
    // The user's name and the number of login days in the status bar.
    // Costs one opening of the file.
    void UpdateStatusBar();

    // The closing's steps, in order, as a CloseStepObserver is told them.
    using CloseStep = ::CloseStep;

    // The coach's daily checklist for ProgramState::current().TodayDate. The session tests
    // take a day, 0 meaning today.
    bool ChecklistArePastDueItemsManaged();
    bool ChecklistAreTodaysEventsCompleted();
    bool ChecklistWasJournalEntryMade();
    bool ChecklistIsSupportStructureMaintained();
    bool ChecklistWasAMSessionPerformed(DayNumber theDate);
    bool ChecklistWasPMSessionPerformed(DayNumber theDate);
    bool ChecklistWasWeekendSessionPerformed(DayNumber theDate);
};
