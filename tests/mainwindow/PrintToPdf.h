#pragma once
// A pane's print button pressed with the print dialog scripted to print
// into a PDF file; the dialog can be looked at first. A copy of the file is
// kept under VANTREL_KEEP_PDF for a person to look at.

#include "ui/frmPrint.h"
#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QPrinter>

#include <functional>

inline void ExpectPrintedToPdf(QAbstractButton& button, const QString& pdf, const QString& keepName,
                               const std::function<void(frmPrint&)>& lookAtDialog = {})
{
    uitest::ScriptedModal modal;
    modal.then([&](QDialog& d) {
        auto& print = static_cast<frmPrint&>(d);
        if (lookAtDialog)
            lookAtDialog(print);
        print.Printer().setOutputFormat(QPrinter::PdfFormat);
        print.Printer().setOutputFileName(pdf);
        print.Print();
    });
    button.click();
    ASSERT_EQ(modal.shown.size(), 1u);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(4) == "%PDF");
    if (const QByteArray keep = qgetenv("VANTREL_KEEP_PDF"); !keep.isEmpty())
        QFile::copy(pdf, QString::fromLocal8Bit(keep) + u'/' + keepName);
}
