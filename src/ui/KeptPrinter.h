#pragma once
// The printer the print dialogs start from, one for each resolution, kept
// for the program's run: the printer or the file the user chose in a set-up
// is where the next print goes too.

#include <functional>

class QPrinter;

namespace KeptPrinter {

enum class Resolution { Screen, High };

QPrinter& Of(Resolution resolution);

// Whether the printer has somewhere to print: one of the system's printers,
// or a file. On a machine without a printer a print dialog's Print runs the
// set-up first, where the user picks a file, rather than failing and
// sending the user to the set-up by a message.
bool HasSomewhereToPrint(const QPrinter& printer);

// Whether a print dialog's Print may go on: the printer has somewhere to
// print, the set-up run first when it has not (a set-up the user cancels,
// setUp answering false, answers false), and a file that is there already
// may be replaced (MayWriteFile asked here, while the dialog is still
// open: No answers false, and the dialog stays for another file or
// Cancel). The answer holds for the print that follows.
bool SetUpToPrint(const QPrinter& printer, const std::function<bool()>& setUp);

// A set-up the user confirmed: its own dialog asked before it named a file
// that is there already, so the next print to that file does not ask again.
void SetUpConfirmed(const QPrinter& printer);

// Whether a print may write the printer's file: a printer, a file not there
// yet, the file a set-up or the print dialog has just confirmed, or the
// user's Yes to replacing it. The question names the file and defaults to
// No, which keeps it.
bool MayWriteFile(const QPrinter& printer);

} // namespace KeptPrinter
