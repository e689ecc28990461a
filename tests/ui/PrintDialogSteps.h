#pragma once
// A step of a scripted modal run for the print job's dialog: it prints into
// a PDF file and closes the dialog through its Print button, past the
// dialog's own reading of its fields.

#include "ui/frmPrint.h"
#include "ui/UiTestSupport.h"

#include <QPrinter>

namespace uitest {

inline ScriptedModal::Step PrintIntoPdf(const QString& pdf)
{
    return [pdf](QDialog& dialog) {
        auto& print = static_cast<frmPrint&>(dialog);
        print.Printer().setOutputFormat(QPrinter::PdfFormat);
        print.Printer().setOutputFileName(pdf);
        print.Print();
    };
}

} // namespace uitest
