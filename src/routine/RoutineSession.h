#pragma once
// The open routine's session: opening a file as the routine (file type,
// password, upgrade, preferences, the day's login, the main window),
// making a new routine and opening it, and closing (layout, the day's
// indicators, windows and selection, compaction, numbered backup, main
// window). It works on the open routine's properties, which cRoutine hands
// it; cRoutine's members of the same jobs delegate here, and failures are
// reported under their labels.

#include "routine/CloseStepObserver.h"

#include <QString>

class RoutineProperties;

class RoutineSession {
public:
    explicit RoutineSession(RoutineProperties& routine);

    // Opens the file as the routine. Afterwards the routine's FileName is
    // the path, or empty when the opening was refused or failed (the reason
    // has been shown). A routine that lost a table or its Preferences row
    // is refused as damaged before anything is written to it, and so is one
    // with a page the engine finds damaged while opening it. Costs the upgrade's check of the file, the reading of
    // its Preferences row and the day's login (see cLogin::Login).
    void Open(const QString& theFile);
    // Lets the user choose a routine file (starting in theFolder, the
    // routine files folder when empty), closes the open routine and opens
    // the chosen one. Cancelling keeps the open routine.
    void ChooseAndOpen(const QString& theFolder);
    // Asks for the routine's password; true when it was given. A stored
    // password that cannot be read is never given.
    bool PasswordGood();
    // The same for the file theFile, which the prompt names; the routine's
    // Password holds its stored form.
    bool PasswordGood(const QString& theFile);
    // Closes an open routine first, makes the routine file theName (see
    // RoutineCreation) and opens it with its first login.
    void Create(const QString& theFirst, const QString& theLast, const QString& theName,
                const QString& thePassword);
    // Closes the open routine; nothing while none is open. A routine opened
    // through a symbolic link is compacted and backed up as the file the
    // link names, and the link is kept. A full disk ends the closing's
    // writes at the first that finds no room, with one message. Costs the
    // statistics (see RoutineStatistics), a read of the whole file for its
    // check, the compaction's copy of the file and a backup copy.
    void Close();
    // The user's name and the number of login days in the status bar.
    // Costs one opening of the file for the count.
    void UpdateStatusBar();

private:
    RoutineProperties& m_routine;
};
