#pragma once
// The open routine as the windows and the routine's own folder reach it
// without the whole of cRoutine: its preferences, read-only (declared with
// OpenRoutinePort, so that the floors below reach them too), and the answer
// of OpenRoutinePort.

#include "routine/RoutineStatistics.h"
#include "schema/RoutinePreferences.h"
#include "services/OpenRoutinePort.h"

// The open routine's five success indicators as last computed, in whole
// per cent; reading them touches no file.
RoutineStatistics::Indicators OpenRoutineIndicators();

// Makes the program's routine the one OpenRoutinePort answers with. The
// program's start-up and every test main call it.
void InstallOpenRoutine();
