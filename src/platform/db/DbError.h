#pragma once
// A failure of the database layer: a number in the range callers know from
// the original engine, and a description for the error box.

#include "platform/AppError.h"

namespace db {

// The numbers callers branch on.
enum ErrorNumber : int {
    ErrGeneric = 3000,
    ErrLocked = 3006,             // another process holds the file
    ErrTableExists = 3010,
    ErrUpdateWithoutEdit = 3020,
    ErrNoCurrentRecord = 3021,
    ErrDuplicate = 3022,
    ErrFileNotFound = 3024,
    ErrDiskFull = 3026,           // no room on the disk for what was written
    ErrReadOnly = 3027,
    ErrDiskFailed = 3043,         // the disk or the network under the file failed, or is gone
    ErrNoTransaction = 3034,      // the engine has no transaction left to commit
    ErrNotADatabase = 3049,       // not a database, or corrupt
    ErrCannotOpen = 3051,
    ErrSyntax = 3075,
    ErrMissingTable = 3078,
    ErrFieldTooSmall = 3163,
    ErrRecordDeleted = 3167,
    ErrMissingField = 3265,
    ErrFieldExists = 3380,
    ErrNumericOverflow = 3349,    // a value outside a 16-bit Integer or Byte
    ErrCannotCompact = 3356,
    ErrDatabaseExists = 3204,
    // Not one of the original engine's: a commit the engine reported
    // failed, after which the file could not be read to tell whether it
    // holds the transaction or not.
    ErrCommitUnknown = 3900,
    // Nor this: a write refused because the file, or the folder that holds
    // it, is read-only on the system (its mode, a disk mounted read-only),
    // as against a write the program or the engine refuses (ErrReadOnly).
    ErrFileReadOnly = 3901,
    // Nor this: a row refused because its table has given the largest row
    // number there is, which only a damaged file comes to and which the
    // engine reports as a full disk. Told as what it is, never as a full
    // disk.
    ErrRowNumbersUsedUp = 3902,
    // Nor this: a store the engine refused for a rule the program never
    // made (a unique index, a check, an index on an expression that fails
    // on the row, a value of a type the column will not take), which only a
    // damaged file, or one another program changed, holds. Told as that,
    // never in the engine's words.
    ErrStoreRefused = 3903,
};

class DbError : public AppError {
public:
    using AppError::AppError;
};

} // namespace db
