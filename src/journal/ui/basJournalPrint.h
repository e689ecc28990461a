#pragma once
// Journal printing: the chosen entries composed into rich-text documents,
// each date and topic under its heading and each entry's own text as
// written, and any rich-text document printed page by page inside margins
// (the scratch pad prints its page here too).

#include "journal/JournalPrintPlan.h"
#include "ui/PagePrinter.h"

#include <QFont>
#include <functional>
#include <memory>

class QPrinter;
class QTextDocument;

namespace basJournalPrint {

// One inch on every side, the margins of the journal and the scratch pad.
constexpr int OneInch = 1440;
constexpr PrintMargins OneInchMargins{OneInch, OneInch, OneInch, OneInch};

// The headings' font, plain Arial 9.
QFont HeadingFont();

// The document of one job: for each entry its date heading (the long date
// in capitals, bold and underlined, then an empty line) where it has one,
// its topic heading ("Topic:" bold and underlined, then the name), then the
// entry's own rich text whole; stored plain text comes in as plain text.
std::unique_ptr<QTextDocument> ComposeJob(const JournalPrintJob& job);

// Prints one composed document; false when it was not printed.
using PrintDocument = std::function<bool(const QTextDocument& document)>;

// Composes every job of the choice, then prints them one by one. Nothing
// found says "Date(s) not found" and prints nothing; a failure while
// composing is reported under "basJournalPrint - PrintJournal" and prints
// nothing, so no half-composed document reaches the printer.
void PrintJournal(const JournalPrintChoice& choice, const PrintDocument& print);

// Prints the whole document in portrait, page by page, inside the margins
// (twips from the paper's edges) through the one page printer; goOn is the
// stop box's question. A failure is reported under "basJournalPrint -
// PrintRichText". False when nothing or not everything was printed.
bool PrintRichText(const QTextDocument& document, QPrinter& printer, const PrintMargins& margins,
                   const PagePrinter::GoOn& goOn = {});

} // namespace basJournalPrint
