#pragma once
// The number of a failure to reach a file because a folder on its path
// cannot be entered (no permission to open it, or a mount gone): no missing
// file, and told as the folder it is, in plain words, once for a command.

namespace db {

inline constexpr int ErrPathUnreachable = 3044;

} // namespace db
