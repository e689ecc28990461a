/*
 * Runs the print dialog modally, then hands the chosen printer to the caller's function and shows
 * an error message if that answers false.
 */
#include "calendar/ui/CalendarPrintDialog.h"

#include "services/cTranslator.h"
#include "services/modFuncs.h"
#include "services/ui/DialogSupport.h"

#include <QPrintDialog>
#include <QPrinter>

namespace CalendarPrintDialog {

void Run(QWidget* parent, const QString& documentName, const std::function<bool(QPrinter&)>& print,
         const QString& messageKey, const QString& titleKey)
{
    // Declared before the dialog, which keeps a pointer to it, so it is destroyed after the
    // dialog.
    QPrinter printer;
    printer.setDocName(documentName);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // Leaving here skips print, so a cancelled dialog brings up no error message.
    if (DialogSupport::RunModal(dialog) != QDialog::Accepted)
        return;
    if (!print(printer)) {
        cTranslator words;
        modFuncs::ShowErrorMessage(words.GetContents(messageKey), words.GetContents(titleKey));
    }
}

} // namespace CalendarPrintDialog
