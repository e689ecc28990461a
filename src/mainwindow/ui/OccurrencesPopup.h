#pragma once
// The occurrences pop-up menu shown by the main window: the entries take
// the states the table gave, the roll-over entries the captions of the
// item's date, then the menu pops up at the point.

// Installs the main window's shower of the menu for the program's run.
void InstallOccurrencesPopup();
