#pragma once
// What the edition-5 import window does, without the screen: where Browse
// opens, and the whole of Import Now from the file test to the closing
// message. frmVantrel5Import wires its controls to these.

#include "import/edition5/Edition5Import.h"
#include "platform/JetReader.h"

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
    Cancelled,   // the user cancelled the reading: no message, the window stays
    Completed,   // everything was stored: the completion message, refresh, close
    Failed,      // nothing was stored: one message, the window stays
};

// Import Now: checks the file, reads it into a mirror (waiting on the
// reader as `waiting` says), runs the ticked steps into the routine as one
// user action, and says how it went: the completion message after a run
// that stored everything (then every window is refreshed), one message
// saying what was not imported otherwise.
Outcome ImportNow(const QString& boxText, const Edition5Options& options, const QString& routineFile,
                  const JetReader::Waiting& waiting = {});
// The part of Import Now after the file was read: the run on its mirror,
// its message and the refresh. edition5File names the file in a message
// (the mirror when empty). Answers Completed or Failed.
Outcome RunAndReport(const QString& mirrorFile, const Edition5Options& options, const QString& routineFile,
                     const QString& edition5File = {});

} // namespace Edition5ImportRules
