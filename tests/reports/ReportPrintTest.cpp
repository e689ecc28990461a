// A generated report of five pages printed into PDF files: the page plan
// the print follows, the pages a range gives, the footer of each page, no
// tag column printed, greys when colour is off, the stop box and a printer
// that does not start. Checked with poppler's tools.

#include "ReportSampleRows.h"

#include "PagePlanText.h"

#include "ui/ReportLayout.h"
#include "ui/ReportPrint.h"
#include "ui/frmPrint.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/ui/PdfPictures.h"
#include "ui/UiTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QProgressDialog>
#include <QTimer>
#include <QFontMetricsF>
#include <QTextLayout>
#include <QImage>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace reporttest;

constexpr qint32 ValueColour = 0x000000FF;   // red

void SetUpPdf(QPrinter& printer, const QString& pdf)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

class FivePageReport : public ::testing::Test {
protected:
    // The ids in the tag columns, which no printed text may show.
    static constexpr int TagIdBase = 900000;

    // A title, data rows, a memo taller than a page, and as many data rows
    // after it as make the report five pages long.
    void Compose(int rowsAfter)
    {
        const RoutinePreferences styles = NewRoutineStyles();
        ReportComposer c(document, styles);
        c.ClearReport();
        c.AddTitle(QStringLiteral("Sample"));
        c.AddTitleHeader(QStringLiteral("Goal:"), QStringLiteral("Run a marathon"), ItemTypeCode::Goal, 1, 0,
                         ValueColour);
        for (int i = 0; i < 20; ++i)
            c.AddData(QStringLiteral("Before:"), QString::number(i), 4, ItemTypeCode::Task, TagIdBase + i, false, 0, 0);
        memoRow = AddMemoRow(document, styles, QStringLiteral("Notes:"), Words(4000), ItemTypeCode::Goal, 977777);
        for (int i = 0; i < rowsAfter; ++i)
            c.AddData(QStringLiteral("After:"), QString::number(i), 4, ReportRowKind::PerformanceRecord,
                      TagIdBase + 500 + i, false, 0, 0);
    }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        uitest::useBuiltStrings(strings);
        SetUpPdf(printer, dir.filePath(QStringLiteral("sizing.pdf")));
        Compose(1);
        const double pageHeight = ReportPrint(document, printer, QStringLiteral("Sample")).Plan().PageHeight();
        // The rows after the memo are alike: the plan says how many make
        // five pages.
        std::vector<double> heights = ReportLayout(document).RowHeights();
        const double after = heights.back();
        int rowsAfter = 1;
        while (PagePlan(heights, pageHeight, {}).PageCount() < 5 && rowsAfter < 1000) {
            heights.push_back(after);
            ++rowsAfter;
        }
        document.Clear();
        Compose(rowsAfter + 3);
    }

    TempFolder strings;
    QTemporaryDir dir;
    QPrinter printer;
    ReportDocument document;
    int memoRow = 0;
};

TEST_F(FivePageReport, ItsPagePlan)
{
    const ReportPrint print(document, printer, QStringLiteral("Sample"));
    const PagePlan& plan = print.Plan();
    ASSERT_EQ(plan.PageCount(), 5);
    const std::vector<double> heights = ReportLayout(document).RowHeights();
    ASSERT_GT(heights[memoRow - 1], plan.PageHeight()) << "the memo is taller than a page";
    int memoParts = 0;
    for (const PlannedPage& page : plan.Pages()) {
        SCOPED_TRACE(page.Number);
        EXPECT_EQ(page.Footer, QStringLiteral("Sample - Page %1 of 5").arg(page.Number));
        for (const PlannedSlice& s : page.Slices) {
            if (s.Row == memoRow)
                ++memoParts;
            else {
                EXPECT_DOUBLE_EQ(s.Height, heights[s.Row - 1]) << "row " << s.Row << " is split";
            }
        }
    }
    EXPECT_GE(memoParts, 2);
    EXPECT_EQ(plan.RowsStartingOn(1).front(), 1);
}

// A line of the memo cut by a page break would print its top half at the
// foot of one page and its bottom half at the head of the next: the memo
// is cut between its lines.
TEST_F(FivePageReport, TheMemoTallerThanAPageIsCutOnlyBetweenItsLines)
{
    const ReportPrint print(document, printer, QStringLiteral("Sample"));
    const ReportLayout& layout = print.Layout();
    const ReportBlock& memo = document.Row(memoRow).Blocks.back();
    const double width =
        layout.CellRect(memo.FirstColumn, memoRow, memo.LastColumn(), memoRow).width() - 2 * ReportLayout::Padding;
    QTextLayout lines;
    layout.LayOutText(lines, memo, width);
    ASSERT_GT(lines.lineCount(), 20);
    int cuts = 0;
    for (const PlannedPage& page : print.Plan().Pages()) {
        for (const PlannedSlice& s : page.Slices) {
            if (s.Row != memoRow || s.Offset + s.Height >= layout.RowHeight(memoRow))
                continue;
            ++cuts;
            const double cut = s.Offset + s.Height - ReportLayout::Padding;
            for (int i = 0; i < lines.lineCount(); ++i) {
                const QTextLine line = lines.lineAt(i);
                EXPECT_FALSE(line.y() + 0.01 < cut && cut < line.y() + line.height() - 0.01)
                    << "page " << page.Number << " cuts line " << i;
            }
            EXPECT_GT(s.Height, print.Plan().PageHeight() - 2 * QFontMetricsF(layout.BlockFont(memo.Style)).height())
                << "the page is filled up to its last whole line";
        }
    }
    EXPECT_GE(cuts, 1);
}

TEST_F(FivePageReport, PrintsThePlannedPagesWithTheirFooters)
{
    const QString pdf = dir.filePath(QStringLiteral("all.pdf"));
    SetUpPdf(printer, pdf);
    ASSERT_TRUE(ReportPrint(document, printer, QStringLiteral("Sample")).Print(true, 0, 0, true));
    EXPECT_EQ(pdftools::PageCount(pdf), 5);
    for (int page = 1; page <= 5; ++page) {
        SCOPED_TRACE(page);
        const QString text = pdftools::Run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page),
                                                              QStringLiteral("-l"), QString::number(page), pdf,
                                                              QStringLiteral("-")});
        const QString footer = QStringLiteral("Sample - Page %1 of 5").arg(page);
        EXPECT_TRUE(text.contains(footer)) << qPrintable(text.right(200));
        EXPECT_EQ(text.count(QStringLiteral(" - Page ")), 1);
        // The ids of the hidden tag column never print.
        EXPECT_FALSE(text.contains(QStringLiteral("9000"))) << "a tag id printed";
        EXPECT_FALSE(text.contains(QStringLiteral("97777"))) << "a tag id printed";
    }
}

TEST_F(FivePageReport, PagesTwoToThreeThroughThePrintDialog)
{
    const QString pdf = dir.filePath(QStringLiteral("range.pdf"));
    uitest::ScriptedModal modal;
    modal.then([&](QDialog& d) {
        auto& dialog = static_cast<frmPrint&>(d);
        dialog.rdoPages->setChecked(true);
        dialog.txtFrom->setText(QStringLiteral("2"));
        dialog.txtTo->setText(QStringLiteral("3"));
        SetUpPdf(dialog.Printer(), pdf);
        dialog.Print();
    });
    ReportPrint::PrintWithDialog(nullptr, document, QStringLiteral("Sample"));
    ASSERT_EQ(modal.shown.size(), 1u);
    EXPECT_EQ(pdftools::PageCount(pdf), 2);
    const QString text = pdftools::Run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Sample - Page 2 of 5")));
    EXPECT_TRUE(text.contains(QStringLiteral("Sample - Page 3 of 5")));
    EXPECT_FALSE(text.contains(QStringLiteral("Page 4 of 5")));
}

TEST_F(FivePageReport, WithoutColourThePrintIsInGreys)
{
    int coloured[2] = {};
    for (const bool inColour : {true, false}) {
        const QString pdf = dir.filePath(inColour ? QStringLiteral("colour.pdf") : QStringLiteral("greys.pdf"));
        SetUpPdf(printer, pdf);
        ASSERT_TRUE(ReportPrint(document, printer, QStringLiteral("Sample")).Print(false, 1, 1, inColour));
        EXPECT_EQ(pdftools::PageCount(pdf), 1);
        const QImage page = pdftools::PagePicture(pdf, 1);
        ASSERT_FALSE(page.isNull());
        coloured[inColour ? 0 : 1] = pdftools::ColouredPixels(page);
    }
    EXPECT_GT(coloured[0], 20) << "the coloured print shows its colours";
    EXPECT_EQ(coloured[1], 0);
}

// The page plan of this report, recorded once with its row heights and
// reviewed: the paginator's own test replays it (PagePlanTest). Written
// again with VANTREL_WRITE_PAGE_PLAN set to the file to write.
TEST_F(FivePageReport, ItsPagePlanMatchesTheRecordedReference)
{
    const ReportPrint print(document, printer, QStringLiteral("Sample"));
    const QString text = PagePlanText::Write(ReportLayout(document).RowHeights(), print.Plan().PageHeight(),
                                             QStringLiteral("Sample"));
    if (const QByteArray out = qgetenv("VANTREL_WRITE_PAGE_PLAN"); !out.isEmpty()) {
        QFile f(QString::fromLocal8Bit(out));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(PagePlanText::Header.toUtf8() + text.toUtf8());
    }
    // The plan replayed from the recorded heights, with the print's clean
    // cuts of a row taller than a page, is the plan of the print.
    const PagePlanText::Recorded recorded = PagePlanText::Read(text);
    const PagePlan replayed(recorded.Heights, recorded.PageHeight, recorded.Caption, 1,
                            [&print](int row) { return print.Layout().CleanCuts(row); });
    EXPECT_EQ(PagePlanText::Pages(replayed), PagePlanText::Pages(print.Plan()));
}

TEST_F(FivePageReport, TheStopBoxTitledWithTheCaptionEndsThePrint)
{
    ScriptedMessagePort messages;
    const QString pdf = dir.filePath(QStringLiteral("stopped.pdf"));
    uitest::ScriptedModal modal;
    modal.then([&](QDialog& d) {
        auto& dialog = static_cast<frmPrint&>(d);
        SetUpPdf(dialog.Printer(), pdf);
        dialog.Print();
    });
    // The box lets window events run between pages: the user stops there.
    QString title;
    int stoppedAt = 0;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QProgressDialog*>(w); box && box->isVisible()) {
                title = box->windowTitle();
                stoppedAt = box->value();
                box->cancel();
            }
    });
    ReportPrint::PrintWithDialog(nullptr, document, QStringLiteral("Sample"));
    EXPECT_EQ(title, QStringLiteral("Sample"));
    EXPECT_GT(stoppedAt, 0);
    EXPECT_LT(stoppedAt, 5);
    EXPECT_NE(pdftools::PageCount(pdf), 5) << "the print ended early";
    EXPECT_TRUE(messages.messages.empty()) << "a stopped print is no failure";

    // A printer that does not start is reported.
    modal.then([&](QDialog& d) {
        auto& dialog = static_cast<frmPrint&>(d);
        SetUpPdf(dialog.Printer(), dir.filePath(QStringLiteral("no-such-folder/x.pdf")));
        dialog.Print();
    });
    ReportPrint::PrintWithDialog(nullptr, document, QStringLiteral("Sample"));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].title, QStringLiteral("Not Printed"));
}

TEST(ReportPrint, ACancelledPrintPrintsNothing)
{
    TempFolder strings;
    uitest::useBuiltStrings(strings);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("none.pdf"));
    ReportDocument document;
    const RoutinePreferences styles = NewRoutineStyles();
    ReportComposer(document, styles).AddTitle(QStringLiteral("Sample"));
    uitest::ScriptedModal modal;
    modal.then([&](QDialog& d) {
        auto& dialog = static_cast<frmPrint&>(d);
        SetUpPdf(dialog.Printer(), pdf);
        dialog.Cancel();
    });
    ReportPrint::PrintWithDialog(nullptr, document, QStringLiteral("Sample"));
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace
