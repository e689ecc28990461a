#pragma once
// What the edition-5 import window does, without the screen: where Browse
// opens, and the whole of Import Now from the file test to the closing
// message. frmVantrel5Import wires its controls to these.

#include "import/Edition5Import.h"

#include <QString>

namespace Edition5ImportRules {

// Browse's filter and title.
QString BrowseFilter();
QString BrowseTitle();
// The folder Browse opens in: that of the file in the box when it exists,
// else the user's documents folder.
QString BrowseStartFolder(const QString& boxText);
// The box's new text after the dialog: the chosen file, or the box as it
// was when no file was chosen.
QString AfterBrowse(const QString& boxText, const QString& chosenFolder, const QString& chosenName);

enum class Outcome {
    NoFile,      // nothing at the path: a beep, the window stays
    Unreadable,  // the file could not be read: one message, the window stays
    Completed,   // every step ran: the completion message, refresh, close
    Failed,      // a step passed a failure up: reported once, refresh, close
};

// Import Now: checks the file, reads it into a mirror, runs the ticked
// steps into the routine, shows the completion message (not after a
// failure) and refreshes every window.
Outcome ImportNow(const QString& boxText, const Edition5Options& options, const QString& routineFile);
// The part of Import Now after the file was read: the run on its mirror,
// the completion message and the refresh. Answers Completed or Failed.
Outcome RunAndReport(const QString& mirrorFile, const Edition5Options& options, const QString& routineFile);

} // namespace Edition5ImportRules
