#pragma once
// The engine as the item classes reach it (items/RecurrenceEnginePort.h):
// each call hands the recurrence to its job in RecurrenceRange or
// Occurrences. The program installs it at start-up, the test support for
// every test.

// Installs the engine for the rest of the process.
void InstallRecurrenceEngine();
