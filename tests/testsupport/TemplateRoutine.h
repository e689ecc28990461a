#pragma once
// A routine made once by the program's own creation code, for suites that
// copy it before each test instead of creating a routine every time.

#include <QString>

// Creates a new routine at `path` with quiet message and feedback ports and
// leaves no routine open. The caller checks that the file is there.
void CreateTemplateRoutine(const QString& path);
