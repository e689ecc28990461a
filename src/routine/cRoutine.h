#pragma once
// The open routine: one instance for the whole program, held by the program
// state. FileName is the routine's path, empty while none is open; the
// fields of its Preferences row are its properties.

#include "routine/CloseStepObserver.h"
#include "routine/MotivationalImages.h"
#include "schema/RoutinePreferences.h"
#include "services/DayNumber.h"
#include "services/RoutineTerms.h"

#include <QString>

namespace db {
class Database;
}

class cRoutine : public RoutinePreferences {
public:
    static cRoutine& instance();

    QString FileName;
    bool IsOpen() const { return !FileName.isEmpty(); }
    // Whether the properties hold the open routine's Preferences row (read
    // by Load, or stored by the creation). Until then they hold reset
    // values, and nothing of the window's layout is written into FileName.
    bool IsLoaded() const { return IsOpen() && m_loadedFile == FileName; }

    // --- Routine database: creation (RoutineSession, with the tables and
    //     first rows of RoutineCreation), upgrade (RoutineUpgrade) and the
    //     exchange database (ExchangeDatabase.cpp)

    // Creates the routine file theName with its tables and first rows and
    // makes it the open routine. The caller has trimmed the values and made
    // sure no file exists at theName. Costs the writing of the whole file,
    // and the closing of a routine that was open.
    void CreateNew(const QString& theFirst, const QString& theLast, const QString& theName,
                   const QString& thePassword);

    // Adds to the open routine every field that older routines lack, with
    // its value in the rows already there; changes nothing else. Costs one
    // opening of the file and a read of each table's fields.
    void UpdateDb();

    // The handheld exchange database beside the open routine. Creating it
    // costs the making of a file.
    QString GetPalmDBFilename();
    void CreatePalmDB(const QString& thePath);
    bool CreatePalmDateBookTable(db::Database& db);
    bool CreatePalmToDoTable(db::Database& db);

    // --- Preferences: new row, defaults, load and save (PreferencesRow),
    //     preference functions (cRoutineDateFormats.cpp and the files below)

    // Gives the routine the trimmed names and password and every
    // preference its new-routine value, and stores the Preferences row and
    // the first scratch pad page in FileName. A failing step is tried once
    // more; a second failure is thrown to the caller (the creation). Costs
    // one opening of the file.
    void LoadWithUserInfoAndPassword(const QString& theFirst, const QString& theLast,
                                     const QString& thePassword);
    // The in-memory reset: no file, no names, no password, every preference
    // at its reset value, the terms in the interface's own words.
    void Clear();
    // Reads the Preferences row of FileName into the properties. A column
    // that is Null or missing gives the reset value (the number characters
    // and the default font have fallbacks of their own). Failures are
    // reported here; a missing column is reported once and the rest still
    // load. Costs one opening of the file.
    void Load();
    // Write the whole row, or one group of fields, from the properties into
    // the first row of FileName. They answer false after a failure, which
    // they have reported and which leaves the stored row unchanged; a
    // table without rows is left alone. Each costs one opening of the file.
    bool Save();
    bool SavePreferredSizes();
    bool SaveColorSettings();
    bool SaveInterfaceSettings();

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

    // --- Life cycle: opening, creating and closing (RoutineSession),
    //     login, performance and success-indicator statistics
    //     (RoutineStatistics.cpp), daily checklist (DailyChecklist.cpp)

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

    // The statistics. Callers run them in this order: login, performance,
    // indicators, then read the Stat values. Objective 0 counts the whole
    // routine, an objective's Id its branch only.
    void CalcLoginStatistics();
    void CalcPerformanceStatistics(qint32 theObjectiveId);
    void CalcSIStats();

    qint32 StatPotentialLoginDays = 0;
    qint32 StatActualLoginDays = 0;
    qint32 StatPotentialAMPMSessionDays = 0;
    qint32 StatActualAMSessionDays = 0;
    qint32 StatActualPMSessionDays = 0;
    qint32 StatPotentialWeekendSessionDays = 0;
    qint32 StatActualWeekendSessionDays = 0;
    qint32 StatPastNumGoalsActive = 0;
    qint32 StatPastNumGoalsCompleted = 0;
    qint32 StatPastNumGoalsNotCompleted = 0;
    qint32 StatPastNumEventsOccsActive = 0;
    qint32 StatPastNumEventsOccsCompleted = 0;
    qint32 StatPastNumEventsOccsNotCompleted = 0;
    qint32 StatNumActiveGoals = 0;
    qint32 StatNumActiveGoalsSufficientlySupported = 0;
    short StatSIMotivation = 0;
    short StatSIFocus = 0;
    short StatSISuccess = 0;
    short StatSISupport = 0;
    short StatSIEfficiency = 0;

    // The coach's daily checklist for ProgramState::current().TodayDate. The session tests
    // take a day, 0 meaning today.
    bool ChecklistArePastDueItemsManaged();
    bool ChecklistAreTodaysEventsCompleted();
    bool ChecklistWasJournalEntryMade();
    bool ChecklistIsSupportStructureMaintained();
    bool ChecklistWasAMSessionPerformed(DayNumber theDate);
    bool ChecklistWasPMSessionPerformed(DayNumber theDate);
    bool ChecklistWasWeekendSessionPerformed(DayNumber theDate);

private:
    // The session opens and makes routines, and says when the properties
    // are the file's.
    friend class RoutineSession;
    // The file whose Preferences row the properties hold.
    QString m_loadedFile;
};
