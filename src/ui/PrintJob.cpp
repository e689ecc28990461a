#include "ui/PrintJob.h"

#include "services/cTranslator.h"
#include "ui/frmPrint.h"
#include "ui/KeptPrinter.h"
#include "services/modFuncs.h"
#include "ui/DialogSupport.h"

#include <QPrinter>
#include <QProgressDialog>

void PrintJob::TellNotPrinted()
{
    cTranslator words;
    modFuncs::ShowErrorMessage(words.GetContents(QStringLiteral("PrintJob.NotPrintedMsg")),
                               words.GetContents(QStringLiteral("PrintJob.NotPrintedTitle")));
}

void PrintJob::Run(QWidget* parent, const QString& title, Form form, const PrintOn& print)
{
    frmPrint dialog(parent);
    if (form == Form::Whole)
        dialog.PrepareWholePrint();
    else
        dialog.PrepareRangePrint();
    DialogSupport::RunModal(dialog);
    if (dialog.pubWasCancelled)
        return;
    Pages pages;
    if (form == Form::Range)
        pages = {dialog.PrintAll(), dialog.FromPage(), dialog.ToPage(), dialog.PrintInColor()};
    Print(parent, dialog.Printer(), title, pages, print);
}

bool PrintJob::Print(QWidget* parent, QPrinter& printer, const QString& title, const Pages& pages,
                     const PrintOn& print)
{
    // Without a printer or a file the print could not even start: the user
    // would wait for pages that never come.
    if (!KeptPrinter::HasSomewhereToPrint(printer)) {
        TellNotPrinted();
        return false;
    }
    // The user kept the file: nothing printed, as answered.
    if (!KeptPrinter::MayWriteFile(printer))
        return false;
    printer.setDocName(title);

    // The box in which the user can stop the print; it is modal, so no
    // other command runs while the pages are drawn, and it lets window
    // events run between pages, so a click on Stop is seen.
    cTranslator words;
    QProgressDialog stopBox(parent);
    stopBox.setObjectName(QStringLiteral("PrintJobStopBox"));
    stopBox.setWindowTitle(title);
    stopBox.setCancelButtonText(words.GetContents(QStringLiteral("PrintJob.btnStop")));
    stopBox.setWindowModality(Qt::ApplicationModal);
    stopBox.setAutoClose(false);
    stopBox.setAutoReset(false);
    stopBox.setMinimumDuration(0);
    const QString progress = words.GetContents(QStringLiteral("PrintJob.Printing"));
    bool stopped = false;
    const PagePrinter::GoOn goOn = [&](int printed, int count) {
        // A job that learns its page count as it goes shows the page it is on.
        const int shown = std::max(count, printed + 1);
        stopBox.setMaximum(shown);
        stopBox.setLabelText(progress.arg(printed + 1).arg(shown));
        stopBox.setValue(printed);
        stopped = stopBox.wasCanceled();
        return !stopped;
    };
    const bool printed = print(printer, pages, goOn);
    stopBox.close();
    if (!printed && !stopped)
        TellNotPrinted();
    return printed;
}
