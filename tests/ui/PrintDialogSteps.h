#pragma once
// A step of a scripted modal run for the system's print dialog: it prints
// into a PDF file and closes the dialog as accepted, past the dialog's own
// reading of its fields.

#include "ui/UiTestSupport.h"

#include <QPrintDialog>
#include <QPrinter>

namespace uitest {

inline ScriptedModal::Step PrintIntoPdf(const QString& pdf)
{
    return [pdf](QDialog& dialog) {
        QPrinter* printer = static_cast<QPrintDialog&>(dialog).printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        dialog.done(QDialog::Accepted);
    };
}

} // namespace uitest
