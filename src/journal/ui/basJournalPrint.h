#pragma once
// Journal printing: the chosen entries composed into rich-text documents,
// one per entry with its date and topic headings and its own text as
// written, and rich-text documents printed one after another, page by page
// inside margins (the scratch pad prints its page here too).

#include "journal/JournalPrintPlan.h"
#include "ui/PagePrinter.h"

#include <QFont>
#include <functional>
#include <memory>
#include <vector>

class QPrinter;
class QTextDocument;

namespace basJournalPrint {

// One inch on every side, the margins of the journal and the scratch pad.
constexpr int OneInch = 1440;
constexpr PrintMargins OneInchMargins{OneInch, OneInch, OneInch, OneInch};

// The headings' font, plain Arial 9.
QFont HeadingFont();

// One job composed: a document per entry, printed in order as one text.
// Each entry is composed on its own, so a job costs in proportion to its
// entries however many there are.
using ComposedJob = std::vector<std::unique_ptr<QTextDocument>>;

// The documents of one job: for each entry its date heading (the long date
// in capitals, bold and underlined, then an empty line) where it has one,
// its topic heading ("Topic:" bold and underlined, then the name), then the
// entry's own rich text whole and an empty line; stored plain text comes in
// as plain text.
ComposedJob ComposeJob(const JournalPrintJob& job);

// Prints one composed job; false when it was not printed.
using PrintDocument = std::function<bool(const ComposedJob& job)>;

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
// The same for a composed job: its documents one after another, as if they
// were one, each page ending after a whole line.
bool PrintRichText(const ComposedJob& job, QPrinter& printer, const PrintMargins& margins,
                   const PagePrinter::GoOn& goOn = {});

} // namespace basJournalPrint
