#pragma once
// The start the pictures programs share: the built strings copied into the
// program's own folder and used, a routine made from the template there, and
// no routine opened at start-up, so the main window opens the one given.
#include <QString>

class QTemporaryDir;

// Returns the new routine's path, "My Plan.vtr" in the folder.
QString MakePictureRoutine(const QTemporaryDir& folder);
