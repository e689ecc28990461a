#pragma once
// The failures of a file itself, as against a fault of the program: the
// disk or the network under it failing or gone, the disk full, the file or
// its folder read-only, a folder on its path that cannot be entered, the
// file not there or not to be opened, a commit that could not be read back,
// a store refused by a rule only a damaged or changed file holds.
// Their descriptions are whole sentences that name the file and say what
// happened; the program tells them in those words, once for a command,
// never with the error box's number.

#include "platform/db/DbError.h"

#include <QString>

namespace db {

enum class FileFailure {
    None,
    DiskFailed,
    DiskFull,
    ReadOnly,
    Unreachable,
    Missing,
    CannotOpen,
    Access,  // a file or folder the system refused to copy, rename or make
    MayBeStored,
    Damaged,
};

// The kind of file failure a failure's number stands for; None for any
// other failure.
FileFailure FileFailureOf(int number);

// Whether a system error number (errno) says the disk under a file failed
// or went away (an input/output error, a device or a network gone).
bool IsDiskFailure(int systemError);

// Whether the file system lets the path be written (access's mode, W_OK
// with X_OK for a folder); a path that is not there can be. The permission
// bits count even for a user the system would let write through them (the
// superuser).
bool IsWritable(const QString& path, int accessMode);

// Walks the folders of the file's path from the root down to the first one
// that cannot be entered: answers the system error (errno) met there, 0
// when every one can be. `stoppedAt`, when given, is set to that folder,
// and `reached` to the deepest folder entered ("/" for none).
int WalkToFolder(const QString& file, QString* stoppedAt, QString* reached = nullptr);

// Syncs the file, or the folder (so that a name given in it lasts), to its
// disk: 0, or the system error (errno) met.
int SyncToDisk(const QString& path, bool folder = false);

// The failures of a file whose disk failed, or is full, in the words that
// name it (none where the file is not known).
DbError DiskFailedError(const QString& file);
DbError DiskFullError(const QString& file);

} // namespace db
