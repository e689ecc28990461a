#pragma once
// The open routine as the windows and the routine's own folder reach it
// without the whole of cRoutine: its preferences, read-only (declared with
// OpenRoutinePort, so that the floors below reach them too), and the answer
// of OpenRoutinePort.

#include "schema/RoutinePreferences.h"
#include "services/OpenRoutinePort.h"

// Makes the program's routine the one OpenRoutinePort answers with. The
// program's start-up and every test main call it.
void InstallOpenRoutine();
