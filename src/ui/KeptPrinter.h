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

// Whether the printer has somewhere to print, running the set-up first when
// it has not; a set-up the user cancels (setUp answers false) answers false.
bool SetUpToPrint(const QPrinter& printer, const std::function<bool()>& setUp);

} // namespace KeptPrinter
