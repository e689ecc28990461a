#pragma once
// Numbered backup copies of a routine file, and the program's path splitter.
// The copies lie in a folder beside the routine named after it ("Plan.vtr"
// keeps its copies in "Plan/"), as "Plan.001", "Plan.002"...; 001 is always
// the copy of the latest closing and a higher number an older copy, and at
// most the given count is kept.

#include <QString>

namespace basNBBackup {

// The parts of a path that GetPathPart answers.
enum PathPart : short {
    PathWhole = 0,
    PathDrive = 1,      // always empty: Linux paths have no drive
    PathFolder = 2,     // up to and including the last "/"
    PathBaseName = 3,   // the name after the last "/", cut at its first point
    PathExtension = 4,  // the point and 1 to 3 characters, or empty
};

// One part of a path (see PathPart); any other code answers the whole path.
// Every point of the file name cuts the base name; of the points followed by
// 1 to 3 characters, the leftmost gives the extension ("a.bc.vtr": "a" and
// ".bc"); 4 or more characters after a point give no extension.
QString GetPathPart(const QString& thePath, short thePart);

// The path with a new extension (given without its point): with theKeepFolder
// the folder, base name and new extension, else the base name and new
// extension alone.
QString ChangeFileExtension(const QString& thePath, const QString& theExtension, bool theKeepFolder);

// Copies the file into its backup folder as copy 001, moves the others up
// one number and drops the oldest beyond theCount. Only files named like
// numbered copies count; other files are left alone, and a gap closes up. A count of 0 or less does
// nothing. Failures are reported under "basNBBackup - CreateBackup"; a
// backup that fails leaves the copies already there as they were. Costs one
// copy of the whole file with a flush to disk, a listing of the backup
// folder and one rename for each copy that moves up.
void CreateBackup(const QString& theFile, short theCount);
// The same, with a failure thrown to the caller instead of reported (a full
// disk as RoutineFiles::IsDiskFull tells it).
void MakeBackup(const QString& theFile, short theCount);

// The number of copies that closing a routine keeps.
inline constexpr short MaxBackups = 20;

// --- Names of the backup copies, shared with the restore.

// The name the copies of a routine are named after: its whole file name
// without its last extension ("Plan.old.vtr" gives "Plan.old"), so two
// routines never share a backup folder. A symbolic link is named after the
// file at its end, and its backup folder is beside that file.
QString BackupBaseName(const QString& theFile);
// The backup folder of a routine, ending in "/".
QString BackupFolder(const QString& theFile);
// The file name of copy number theNumber: "Plan.001".
QString BackupFileName(const QString& theBase, int theNumber);
// The number of a copy named like one of theBase's numbered copies (the base,
// a point and three digits), else -1.
int BackupNumber(const QString& theFileName, const QString& theBase);

} // namespace basNBBackup
