// The one print job every window prints through: what its dialog hands the
// window's print, which outcomes the one message tells, and the stop box
// that ends a print between two pages.

#include "ui/PagePrinter.h"
#include "ui/frmPrint.h"
#include "ui/PrintJob.h"
#include "testsupport/PdfTools.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/TempFolder.h"
#include "ui/UiTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

namespace {

// Each test gets a new fixture, and so an empty message list. Within one test the rows or passes
// share it, so the loops clear messages themselves before each Run.
class PrintJobRun : public ::testing::Test {
protected:
    void SetUp() override { uitest::useBuiltStrings(strings); }

    // Pages drawn by the page printer, each with its number as text.
    static bool PrintPages(QPrinter& printer, int count, const PagePrinter::GoOn& goOn)
    {
        // False comes back on two paths, a Begin that fails and a NextPage that answers no. Both
        // leave before End, so a caller cannot tell them apart from the result alone.
        PagePrinter pages(printer);
        pages.SetGoOn(goOn);
        if (!pages.Begin(true, count))
            return false;
        for (int n = 1; n <= count; ++n) {
            // NextPage has to answer yes before anything is drawn, since the text below goes on
            // the page it opened. It is also where goOn gets its say: the stop test counts one
            // question for each of its 4 pages.
            if (!pages.NextPage())
                return false;
            pages.Painter().drawText(QPointF(100, 100), QStringLiteral("Sheet %1").arg(n));
        }
        return pages.End();
    }

    // Holds the built strings and also the PDFs the tests print.
    TempFolder strings;
    ScriptedMessagePort messages;
};

TEST_F(PrintJobRun, TheDialogDecidesWhatThePrintGetsAndTheOneMessageTellsWhatFailed)
{
    const QString pdf = strings.file(QStringLiteral("job.pdf"));
    // Sends the job to a file, so no real printer is needed. It must run inside the dialog's step
    // and before Print(), while the dialog's printer can still be set up.
    const auto toPdf = [&](frmPrint& d) {
        d.Printer().setOutputFormat(QPrinter::PdfFormat);
        d.Printer().setOutputFileName(pdf);
    };
    struct Case {
        const char* name;
        PrintJob::Form form;
        std::function<void(frmPrint&)> answer;
        bool printResult;
        std::optional<PrintJob::Pages> handed;   // nothing: the print was not asked for
        bool told;
    };
    // The last row hands over the same pages as the whole print and differs just in the false its
    // print answers, so the message it expects can come from that answer alone.
    const Case cases[] = {
        {"cancelled", PrintJob::Form::Range, [](frmPrint& d) { d.Cancel(); }, true, std::nullopt, false},
        {"a whole print is every page in colour", PrintJob::Form::Whole,
         [&](frmPrint& d) {
             toPdf(d);
             d.Print();
         },
         true, PrintJob::Pages{true, 0, 0, true}, false},
        {"a range in greys", PrintJob::Form::Range,
         [&](frmPrint& d) {
             toPdf(d);
             d.rdoPages->setChecked(true);
             d.txtFrom->setText(QStringLiteral("2"));
             d.txtTo->setText(QStringLiteral("4"));
             d.chkColor->setChecked(false);
             d.Print();
         },
         true, PrintJob::Pages{false, 2, 4, false}, false},
        {"the range form's defaults", PrintJob::Form::Range,
         [&](frmPrint& d) {
             toPdf(d);
             d.Print();
         },
         true, PrintJob::Pages{true, 1, 999, true}, false},
        {"a printer that does not start", PrintJob::Form::Whole,
         [&](frmPrint& d) {
             toPdf(d);
             d.Print();
         },
         false, PrintJob::Pages{true, 0, 0, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        // The answer is queued before Run, because Run shows its dialog and returns only when the
        // job is over. The cast in the step is unchecked and relies on that dialog being a
        // frmPrint.
        uitest::ScriptedModal modal;
        modal.then([&](QDialog& d) { c.answer(static_cast<frmPrint&>(d)); });
        // Stays empty unless Run calls the print, which is how a cancelled dialog is told from one
        // that was accepted.
        std::optional<PrintJob::Pages> handed;
        QString documentName;
        PrintJob::Run(nullptr, QStringLiteral("Weekly Plan"), c.form,
                      [&](QPrinter& printer, const PrintJob::Pages& pages, const PagePrinter::GoOn&) {
                          // Pages and document name are copied out here, so the checks after Run
                          // do not lean on references that were handed to the callback.
                          handed = pages;
                          documentName = printer.docName();
                          return c.printResult;
                      });
        ASSERT_EQ(modal.shown.size(), 1u);
        // Both sides must agree before either is dereferenced below; a mismatch ends the test
        // here.
        ASSERT_EQ(handed.has_value(), c.handed.has_value());
        if (handed) {
            EXPECT_EQ(handed->All, c.handed->All);
            EXPECT_EQ(handed->InColour, c.handed->InColour);
            // The bounds are compared for a range only: the row from 2 to 4 checks them, while
            // rows with All set leave theirs uncompared.
            if (!c.handed->All) {
                EXPECT_EQ(handed->From, c.handed->From);
                EXPECT_EQ(handed->To, c.handed->To);
            }
            EXPECT_EQ(documentName, QStringLiteral("Weekly Plan"));
        }
        // A failure says so; a print that went says nothing.
        ASSERT_EQ(messages.count(), c.told ? 1 : 0);
        if (c.told) {
            // The expected words are looked up by key, so rewording the message does not break the
            // test.
            EXPECT_EQ(messages.last().title, uitest::text("PrintJob.NotPrintedTitle"));
            EXPECT_EQ(messages.last().prompt, uitest::text("PrintJob.NotPrintedMsg"));
        }
    }
}

// The stop box, titled with the job's title, counts the pages; Stop ends
// the print before the next page, leaves no finished document and is no
// failure to tell.
TEST_F(PrintJobRun, StopEndsThePrintBeforeTheNextPage)
{
    // The pass without a stop goes first and shows that the same job prints all 4 pages when
    // nobody interferes.
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop);
        messages.clear();
        // Each pass has its own file. With a shared name, the 4 pages left by the whole print
        // could be counted as the stopped one's.
        const QString pdf = strings.file(stop ? QStringLiteral("stopped.pdf") : QStringLiteral("whole.pdf"));
        uitest::ScriptedModal modal;
        modal.then(uitest::ScriptedModal::Step([&](QDialog& d) {
            auto& dialog = static_cast<frmPrint&>(d);
            dialog.Printer().setOutputFormat(QPrinter::PdfFormat);
            dialog.Printer().setOutputFileName(pdf);
            dialog.Print();
        }));
        QString title, label;
        // Remains -1 when no visible progress box was found, and the check for more than 0 then
        // fails.
        int stoppedAt = -1;
        // Queued before Run, which does not return until the print has ended. A zero timer fires
        // once events are processed, and the step counts on the box being on screen by then.
        if (stop)
            QTimer::singleShot(0, [&] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* box = qobject_cast<QProgressDialog*>(w); box && box->isVisible()) {
                        // Title, label and value are read before cancel(), which resets the box
                        // and with it the value.
                        title = box->windowTitle();
                        label = box->labelText();
                        stoppedAt = box->value();
                        box->cancel();
                    }
            });
        int asked = 0;
        bool printed = false;
        PrintJob::Run(nullptr, QStringLiteral("Weekly Plan"), PrintJob::Form::Whole,
                      [&](QPrinter& printer, const PrintJob::Pages&, const PagePrinter::GoOn& goOn) {
                          // The wrapper only counts: it passes the question on to Run's own goOn
                          // and returns that answer unchanged.
                          printed = PrintPages(printer, 4, [&](int done, int pages) {
                              ++asked;
                              return goOn(done, pages);
                          });
                          // After a stop this is false, as it is for a printer that does not
                          // start, yet no message may follow. Run therefore has to tell the two
                          // apart by more than this result.
                          return printed;
                      });
        // Neither the whole print nor a stop tells anything.
        EXPECT_EQ(messages.count(), 0);
        if (!stop) {
            EXPECT_TRUE(printed);
            EXPECT_EQ(asked, 4);
            EXPECT_EQ(pdftools::PageCount(pdf), 4);
            continue;
        }
        EXPECT_FALSE(printed);
        EXPECT_EQ(title, QStringLiteral("Weekly Plan"));
        // The stop must fall between two pages, but which two depends on when events are
        // processed, so only the limits are fixed.
        EXPECT_GT(stoppedAt, 0);
        EXPECT_LT(stoppedAt, 4);
        // The value counts finished pages and the label names the next one. Stopped at 1, the
        // label reads "Printing page 2 of 4..." and goOn was asked twice, before page 1 and before
        // page 2.
        EXPECT_EQ(label, QStringLiteral("Printing page %1 of 4...").arg(stoppedAt + 1));
        EXPECT_EQ(asked, stoppedAt + 1) << "no page asked for after the stop";
        EXPECT_NE(pdftools::PageCount(pdf), 4);
    }
}

} // namespace
