#pragma once
// Putting a numbered backup copy back in place of its routine, and copying a
// routine file into a folder the user picks. The routine manager offers both
// only while no routine is open.

#include <QDateTime>
#include <QString>

#include <vector>

namespace basBKRestore {

// The folder the user picks, ending in "/"; "" when nothing was chosen.
// The browser opens at theStartFolder when one is given.
QString BrowseForFolder(const QString& thePrompt, const QString& theStartFolder = QString());

// One copy in a routine's backup folder.
struct BackupEntry {
    int number = 0;
    QString fileName;      // without the folder
    QDateTime lastChange;  // the file's time of last change
};

// The numbered copies 1 to theMaximum of the routine, newest first. Other
// files of the folder, and copies numbered 0 or above theMaximum, are left
// out; a missing folder gives no copies. Costs a listing of the backup
// folder; no file is opened.
std::vector<BackupEntry> ListBackups(const QString& theRoutine, short theMaximum);

// Whether a program has the routine open: this one, another one holding its
// lock, or one in the middle of a write. Such a file is neither copied,
// replaced nor deleted.
bool RoutineInUse(const QString& path);

// Where a restore keeps the routine it replaces: beside it, with the
// extension "rto" ("Plan.vtr" gives "Plan.rto").
QString KeptRoutinePath(const QString& theRoutine);

// After the user confirms, replaces the routine by the copy named
// theBackupName of its backup folder, keeping the routine as it was under
// the kept name; tells the outcome in a message box. The routine's name
// holds the old routine or the restored copy at every moment, whatever step
// a kill interrupts. A kept routine whose data no numbered copy (nor the
// routine itself) holds is replaced only after the user agrees. A routine
// that a program holds (this one or another) is refused with the locked
// message. Through a symbolic link the file at the link's end is replaced
// and the link kept. A file step that fails (a file that cannot be copied)
// throws and leaves the routine in place. Costs a read of the routine's
// lock and one opening of the routine (to learn whether another program
// holds it), the comparison of KeptRoutineIsElsewhere
// when a kept routine is there, one copy of the backup, a second name for the
// routine (a copy where the file system has no links) and two renames.
void RestoreBackup(const QString& theRoutine, const QString& theBackupName);
// Whether the kept routine's bytes are also in the routine itself or in one
// of its numbered copies, so replacing it loses nothing. Costs a listing of
// the backup folder and, for the routine and each numbered copy of the kept
// routine's size, a read of both files up to their first difference.
bool KeptRoutineIsElsewhere(const QString& theRoutine);

// Results of CopyRoutineFile; any other value is the number of the failure
// that ended the copy.
enum CopyResult : qint32 {
    CopyDone = 1,                 // the target exists afterwards
    CopyTargetMissing = 2,        // the copy ran, but no file is at the target
    CopyNoRoutine = 3,            // the routine file does not exist
    CopyNoSpace = 4,              // not enough space, and no other folder wanted
    CopyTargetExistsCancel = 5,   // the target exists, and the user cancelled
    CopyNoFolder = 6,             // the folder browser was cancelled
    CopyOntoItselfCancel = 7,     // the target is the routine itself, and the user cancelled
};

// Asks for a folder and copies the routine file into it under its own name,
// with the questions for a target that is the routine itself, a target that
// exists, and too little free space; each question may send the user back
// to the folder browser. theTarget, when given, receives the path copied to.
// A routine that a program holds, or a file at the target that a program
// holds, is refused with the locked message, and the answer is the locked
// error's number. Costs a read of the routine's lock, one opening of the
// routine (to learn whether another program holds it), the same for a
// target that exists, and one copy of the whole file.
qint32 CopyRoutineFile(const QString& theRoutine, QString* theTarget = nullptr);

// Free bytes on the file system that holds the folder; 0 when unknown,
// which the copy treats as a full disk.
double GetFreeDiskSpace(const QString& theFolder);

} // namespace basBKRestore
