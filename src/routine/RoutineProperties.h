#pragma once
// The open routine's file and what is held of it in memory: its path, the
// fields of its Preferences row and its statistics. cRoutine adds the life
// cycle on top; the routine's own workers (the session, the login) take
// this part of it, so that none of them reaches back up to cRoutine.

#include "schema/RoutinePreferences.h"

#include <QString>

#include <exception>

class RoutineProperties : public RoutinePreferences {
public:
    QString FileName;
    bool IsOpen() const { return !FileName.isEmpty(); }
    // Whether the properties hold the open routine's Preferences row (read
    // by Load, or stored by the creation). Until then they hold reset
    // values, and nothing of the window's layout is written into FileName.
    bool IsLoaded() const { return IsOpen() && m_loadedFile == FileName; }

    // --- Routine database: upgrade (RoutineUpgrade)

    // Adds to the open routine every field that older routines lack, with
    // its value in the rows already there, and its identity; changes
    // nothing else. One whole, stored before it answers: false when it
    // could not be stored (the file left as it was), with the failure in
    // `failure` when given; nothing is reported here.
    bool UpdateDb(std::exception_ptr* failure = nullptr);

    // --- Preferences: new row, defaults, load and save (PreferencesRow)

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

    // --- Login, performance and success-indicator statistics
    //     (RoutineStatistics)

    // Callers run them in this order: login, performance, indicators, then
    // read the Stat values. Objective 0 counts the whole routine, an
    // objective's Id its branch only.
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

private:
    // The session opens and makes routines, and says when the properties
    // are the file's.
    friend class RoutineSession;
    // The file whose Preferences row the properties hold.
    QString m_loadedFile;
};

// The program's routine (cRoutine::instance()) as its workers below cRoutine
// reach it. Defined beside cRoutine::instance(), whose object it answers:
// the one place that knows both.
RoutineProperties& OpenRoutineProperties();
