#pragma once
// The strings database the build makes, for tests that look texts up.

#include <QString>

// The built strings database (read it; never write to it).
QString BuiltStringsPath();
// A writable copy of the built strings database at `path`, replacing what
// is there. Returns `path`.
QString CopyBuiltStrings(const QString& path);
