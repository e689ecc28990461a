#pragma once
// One print of a window, the same for every window that prints: the print
// dialog (run through the modal port), the printer it chose, a stop box
// while the pages are drawn, and one message when nothing could be printed.
// What goes on the pages is the window's; the pages go through PagePrinter.

#include "ui/PagePrinter.h"

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

class PrintJob {
public:
    // The dialog's two forms: the whole document on the chosen printer, or
    // also all pages or a range, in colour or in greys.
    enum class Form { Whole, Range };

    // The pages the user chose. A whole print is every page, in colour.
    struct Pages {
        bool All = true;
        double From = 0;
        double To = 0;
        bool InColour = true;
    };

    // Prints the window onto the printer; goOn is the stop box's question
    // for the page printer. False when the printer did not start.
    using PrintOn = std::function<bool(QPrinter& printer, const Pages& pages, const PagePrinter::GoOn& goOn)>;

    // The print command of a window. A cancelled dialog prints nothing and
    // says nothing; the job takes the title as its document name and as the
    // stop box's title. A printer that does not start, or neither a printer
    // nor a file to print to, is told; a print the user stopped is not. A
    // file that is there already is replaced only at the user's Yes, asked
    // by the dialog's Print (No goes back to the dialog), and a print to a
    // file says where it went.
    static void Run(QWidget* parent, const QString& title, Form form, const PrintOn& print);

    // The same print on a printer a window has set up itself (a window
    // with its own print and set-up buttons): no dialog, the stop box and
    // the message alone. Answers whether the pages were printed.
    static bool Print(QWidget* parent, QPrinter& printer, const QString& title, const Pages& pages,
                      const PrintOn& print);

    // The one message that says nothing was printed.
    static void TellNotPrinted();
};
