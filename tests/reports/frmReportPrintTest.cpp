// The print buttons of the reports window and the item viewer over a
// routine: the print dialog's state on each click, the display shown
// deciding between the grid, the graph and nothing, the caption in every
// page's footer, and colour only when the box is ticked, also after a
// colour print from the same window. Printed into PDF files and read back
// with poppler's tools.

#include "reports/ItemReportFixture.h"

#include "reports/ReportWindowRules.h"
#include "reports/frmReport.h"
#include "reports/frmViewer.h"
#include "reports/ui/GraphChart.h"
#include "services/cWindow.h"
#include "ui/frmPrint.h"
#include "testsupport/PdfTools.h"
#include "testsupport/ui/PdfPictures.h"
#include "ui/UiTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QRadioButton>
#include <QToolButton>

namespace {

using namespace itemreporttest;
using namespace ReportWindowRules;

void ToPdf(frmPrint& dialog, const QString& pdf)
{
    dialog.Printer().setOutputFormat(QPrinter::PdfFormat);
    dialog.Printer().setOutputFileName(pdf);
    dialog.Printer().setPageSize(QPageSize(QPageSize::A4));
}

// Pixels of page 1 whose channels differ: none on a print in greys.
int ColouredPixels(const QString& pdf)
{
    const QImage page = pdftools::PagePicture(pdf, 1);
    return page.isNull() ? -1 : pdftools::ColouredPixels(page);
}

class ReportPrintButtons : public ReportWindowRoutine {
protected:
    // The print button clicked, the dialog answered by `answer`.
    void Click(QToolButton& button, const std::function<void(frmPrint&)>& answer)
    {
        modal.then([answer](QDialog& d) { answer(static_cast<frmPrint&>(d)); });
        button.click();
    }

    uitest::ScriptedModal modal;
};

TEST_F(ReportPrintButtons, EachClickOpensTheDialogOnItsDefaultsAndTheDisplayShownDecidesWhatPrints)
{
    frmReport& w = Loaded(ReportType::Objectives);
    ASSERT_TRUE(w.btnPrint->isEnabled());
    EXPECT_EQ(w.btnPrint->toolTip(), QStringLiteral("Print this report"));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(w.btnPrint, &enter);
    EXPECT_EQ(w.pubTips, w.pubTipsPrint);

    // The first click, then a second one after the user changed every
    // choice and cancelled: the same defaults each time.
    for (int click = 1; click <= 2; ++click) {
        SCOPED_TRACE(click);
        Click(*w.btnPrint, [](frmPrint& d) {
            EXPECT_TRUE(d.rdoAll->isChecked());
            EXPECT_EQ(d.txtFrom->text(), QStringLiteral("001"));
            EXPECT_EQ(d.txtTo->text(), QStringLiteral("999"));
            EXPECT_TRUE(d.chkColor->isChecked());
            EXPECT_TRUE(d.chkColor->isEnabled());
            const QColor greyed = d.txtFrom->palette().color(QPalette::Base);
            d.rdoPages->setChecked(true);
            EXPECT_NE(d.txtFrom->palette().color(QPalette::Base), greyed) << "greyed while all pages print";
            d.txtFrom->setText(QStringLiteral("2"));
            d.chkColor->setChecked(false);
            d.Cancel();
        });
        EXPECT_EQ(modal.shown.size(), size_t(click));
    }

    // A graph: pages and colour are not offered, and one page prints.
    w.ChooseReport(ListPosition(ReportType::SuccessIndicatorsGraph));
    ASSERT_FALSE(w.chtGraph->isHidden());
    const QString graph = tmp.file(QStringLiteral("graph.pdf"));
    Click(*w.btnPrint, [&](frmPrint& d) {
        for (QWidget* control : std::initializer_list<QWidget*>{d.rdoAll, d.rdoPages, d.lblPageRange, d.txtFrom,
                                                                 d.txtTo, d.lblTo, d.chkColor})
            EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
        ToPdf(d, graph);
        d.Print();
    });
    EXPECT_EQ(modal.shown.size(), 3u);
    EXPECT_EQ(pdftools::PageCount(graph), 1);

    // The motivating image: no dialog, nothing printed.
    w.ChooseReport(ListPosition(ReportType::MotivatingImage));
    ASSERT_FALSE(w.picMotImageBack->isHidden());
    w.btnPrint->click();
    EXPECT_EQ(modal.shown.size(), 3u);
    EXPECT_FALSE(w.btnPrint->isDown());
}

TEST_F(ReportPrintButtons, TheGridPrintsWithTheCaptionInEveryFooterAndInColourOnlyWhenTicked)
{
    // A tracked task with forty recorded contributions.
    const int event = Recurring(ItemTypeCode::Task, true);
    for (int d = 1; d <= 40; ++d)
        Recorded(event, kToday - d, d);
    frmReport& w = Loaded(ReportType::IndividualItem, event, 3);
    const QString caption = w.windowTitle();
    ASSERT_FALSE(caption.isEmpty());

    const QString colour = tmp.file(QStringLiteral("colour.pdf"));
    Click(*w.btnPrint, [&](frmPrint& d) {
        ToPdf(d, colour);
        d.Print();
    });
    const int pages = pdftools::PageCount(colour);
    ASSERT_GE(pages, 2) << "forty records fill more than a page";
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(pdftools::Text(colour, page).trimmed().endsWith(
            QStringLiteral("%1 - Page %2 of %3").arg(caption).arg(page).arg(pages)));
    }
    EXPECT_GT(ColouredPixels(colour), 20);
    if (const QByteArray keep = qgetenv("VANTREL_KEEP_PDF"); !keep.isEmpty())
        QFile::copy(colour, QString::fromLocal8Bit(keep) + QStringLiteral("/item-report.pdf"));

    // The same window, the box unticked: greys.
    const QString greys = tmp.file(QStringLiteral("greys.pdf"));
    Click(*w.btnPrint, [&](frmPrint& d) {
        d.chkColor->setChecked(false);
        d.rdoPages->setChecked(true);
        d.txtFrom->setText(QStringLiteral(" 1 "));
        d.txtTo->setText(QStringLiteral("1"));
        ToPdf(d, greys);
        d.Print();
    });
    EXPECT_EQ(pdftools::PageCount(greys), 1);
    EXPECT_EQ(ColouredPixels(greys), 0);
}

TEST_F(ReportPrintButtons, TheViewerPrintsItsGridUnderItsOwnCaption)
{
    frmViewer viewer;
    viewer.pubItemId = Goal(0);
    viewer.pubItemType = 1;
    viewer.Load();
    const QString pdf = tmp.file(QStringLiteral("viewer.pdf"));
    Click(*viewer.btnPrint, [&](frmPrint& d) {
        EXPECT_TRUE(d.rdoAll->isChecked());
        EXPECT_TRUE(d.chkColor->isChecked());
        ToPdf(d, pdf);
        d.Print();
    });
    ASSERT_EQ(pdftools::PageCount(pdf), 1);
    EXPECT_TRUE(pdftools::Text(pdf, 1).trimmed().endsWith(QStringLiteral("Item Viewer - Page 1 of 1")));
    EXPECT_TRUE(pdftools::Text(pdf, 1).contains(QStringLiteral("Run a marathon")));
}

} // namespace
