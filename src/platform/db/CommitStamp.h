#pragma once
// The table of one row, with one column Commits, whose count every commit
// that writes a durable file moves on by one inside the transaction it
// commits: what tells after a failed commit whether the file kept it. Made
// in a file by its first such commit.

namespace db {

inline constexpr char kCommitStampTable[] = "CommitStamp";

} // namespace db
