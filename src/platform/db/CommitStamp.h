#pragma once
// The table of one row whose count, Commits, every commit that writes a
// durable file moves on by one inside the transaction it commits, and whose
// Marks hold each such commit's mark: a random value of the commit's own,
// never repeated, put before the marks of the commits before it (the newest
// kCommitMarksKept of them, kCommitMarkDigits hexadecimal digits each,
// separated by one space). What tells after a failed commit whether the
// file holds it is its mark: a count repeats (a retry of a commit the file
// lacks, an older copy of the file put back, another program's commit on
// top of a rolled-back one), a mark never. Made in a file by its first such
// commit; a file stamped before commits carried marks gets Marks at its
// next commit. The handheld add-in writes both as the program does.

#include "platform/db/TableDef.h"

#include <QString>

namespace db {

inline constexpr char kCommitStampTable[] = "CommitStamp";
inline constexpr char kCommitMarksField[] = "Marks";
inline constexpr int kCommitMarkDigits = 16;
inline constexpr int kCommitMarksKept = 128;

// The table as a commit makes it now.
inline TableDef CommitStampTable()
{
    return TableDef(QString::fromLatin1(kCommitStampTable))
        .field(QStringLiteral("Commits"), FieldType::Long)
        .field(QString::fromLatin1(kCommitMarksField), FieldType::Memo);
}

} // namespace db
