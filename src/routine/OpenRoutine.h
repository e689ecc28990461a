#pragma once
// The open routine as the item classes and services reach it without the
// whole of cRoutine: its preferences, read-only, and the answer of
// OpenRoutinePort.

#include "routine/RoutinePreferences.h"

// The preferences of the program's routine (cRoutine::instance()).
const RoutinePreferences& OpenRoutinePreferences();

// Makes the program's routine the one OpenRoutinePort answers with. The
// program's start-up and every test main call it.
void InstallOpenRoutine();
