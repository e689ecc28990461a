// Graphs with depth: where the display draws OpenGL they are 3-D graphs of
// the built data, shown in place of the 2-D chart and printed as a picture
// between their title and footnote; where it does not (the offscreen
// platform, or a display that reports no OpenGL), the shaded 2-D chart
// stands in without a crash or a message. ctest runs this file twice: under
// the offscreen platform, where the 3-D tests skip, and under Xvfb with
// VANTREL_EXPECT_3D set, where they must run.

#include "GraphFixture.h"

#include "reports/frmPerformanceTracking.h"
#include "reports/ui/Graph3DBars.h"
#include "reports/ui/Graph3DView.h"
#include "reports/ui/GraphChart.h"
#include "ui/frmPrint.h"
#include "testsupport/PdfText.h"
#include "testsupport/ScriptedPorts.h"
#include "ui/UiTestSupport.h"

#include <Q3DBars>
#include <QApplication>
#include <QBar3DSeries>
#include <QBarDataProxy>
#include <QCategory3DAxis>
#include <QChart>
#include <QChartView>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPageSize>
#include <QPrinter>
#include <QToolButton>

namespace {

using namespace graphtest;

class Graphs3D : public GraphRoutine {
protected:
    void SetUp() override
    {
        GraphRoutine::SetUp();
        m_threeD = cRoutine::instance().Show3DGraphs;
    }
    void TearDown() override
    {
        cRoutine::instance().Show3DGraphs = m_threeD;
        GraphRoutine::TearDown();
    }

    // Skips where the display draws no OpenGL, unless the run promises it.
    bool NeedsOpenGL()
    {
        if (Graph3DView::Renders())
            return true;
        if (qEnvironmentVariableIsSet("VANTREL_EXPECT_3D")) {
            ADD_FAILURE() << "no OpenGL on " << qPrintable(QGuiApplication::platformName());
            return false;
        }
        return false;
    }

    int ContributedEvent()
    {
        const int event = RoutineBuilder::AddTask(file, {.text = QStringLiteral("Read"), .recurring = true});
        AddRecurrence(event, QStringLiteral("How many pages did you read?"), 2);
        AddOccurrence(event, d(2025, 3, 1), 10, 8);
        AddOccurrence(event, d(2025, 3, 4), 10, 12);
        AddOccurrence(event, d(2025, 3, 9), 5, -30);
        return event;
    }

    static QString PrintWindow(frmPerformanceTracking& window, const QString& pdf)
    {
        uitest::ScriptedModal modal;
        modal.then([&](QDialog& d) {
            auto& dialog = static_cast<frmPrint&>(d);
            dialog.Printer().setOutputFormat(QPrinter::PdfFormat);
            dialog.Printer().setOutputFileName(pdf);
            dialog.Printer().setPageSize(QPageSize(QPageSize::A4));
            dialog.Print();
        });
        window.btnPrint->click();
        return pdf;
    }

    // The images the PDF holds, one line of pdfimages' list each.
    static QStringList PdfImages(const QString& pdf)
    {
        QStringList lines = pdftext::Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                .split(u'\n', Qt::SkipEmptyParts);
        // The list's two heading lines.
        return lines.mid(2);
    }

private:
    bool m_threeD = false;
};

// The content as the 3-D graph holds it: each row's label, then its values.
struct BarsRow {
    QString label;
    std::vector<double> values;
    bool operator==(const BarsRow&) const = default;
};

void PrintTo(const BarsRow& row, std::ostream* out)
{
    *out << qPrintable(row.label) << ":";
    for (const double v : row.values)
        *out << " " << v;
}

std::vector<BarsRow> BarsData(const Q3DBars& bars)
{
    std::vector<BarsRow> rows;
    const QList<QBar3DSeries*> series = bars.seriesList();
    if (series.size() != 1)
        return rows;
    const QBarDataProxy& proxy = *series.front()->dataProxy();
    for (qsizetype r = 0; r < proxy.rowCount(); ++r) {
        BarsRow row{proxy.rowLabels().value(r), {}};
        for (const QBarDataItem& item : *proxy.rowAt(r))
            row.values.push_back(item.value());
        rows.push_back(row);
    }
    return rows;
}

TEST_F(Graphs3D, WhereOpenGLIsMissingTheShadedChartStandsInWithoutAMessage)
{
    ScriptedMessagePort messages;
    const int event = ContributedEvent();
    cRoutine::instance().Show3DGraphs = true;
    // The offscreen platform draws no OpenGL; elsewhere the seam says so.
    std::optional<Graph3DView::NoRendering> noOpenGL;
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        EXPECT_FALSE(Graph3DView::Renders());
    else
        noOpenGL.emplace();

    frmPerformanceTracking window(event);
    window.show();
    QApplication::processEvents();
    GraphChart& chart = *window.chtGraph;
    EXPECT_TRUE(chart.Shown().ThreeD);
    EXPECT_FALSE(chart.ShowsThreeD());
    EXPECT_EQ(chart.view3D(), nullptr);
    EXPECT_TRUE(chart.view()->isVisible());
    // The depth look of the 2-D chart.
    EXPECT_TRUE(chart.chart()->isDropShadowEnabled());
    EXPECT_EQ(messages.count(), 0);

    // Its print is the chart's lines and text, as without depth.
    const QString pdf = PrintWindow(window, tmp.file(QStringLiteral("flat.pdf")));
    EXPECT_EQ(pdftext::PageCount(pdf), 1);
    EXPECT_TRUE(pdftext::PageText(pdf, 1).contains(QStringLiteral("Mar. 04, 2025")));
    EXPECT_EQ(messages.count(), 0);
}

// The preference decides: on, the window shows the 3-D graph of the built
// data (series in rows, dates along the front, a negative value kept);
// off, the 2-D chart; and one chart goes from one to the other and back.
TEST_F(Graphs3D, ThePreferenceShowsThe3DGraphOfTheBuiltData)
{
    if (!NeedsOpenGL())
        GTEST_SKIP() << "no OpenGL on this display";
    const int event = ContributedEvent();

    cRoutine::instance().Show3DGraphs = true;
    frmPerformanceTracking deep(event);
    deep.show();
    QApplication::processEvents();
    GraphChart& chart = *deep.chtGraph;
    ASSERT_TRUE(chart.ShowsThreeD());
    ASSERT_NE(chart.view3D(), nullptr);
    EXPECT_FALSE(chart.view()->isVisible());
    auto* bars3D = dynamic_cast<Graph3DBars*>(chart.view3D());
    ASSERT_NE(bars3D, nullptr);
    const Q3DBars& bars = *bars3D->bars();
    EXPECT_TRUE(bars.hasContext());
    // Running totals, the last one below zero.
    const std::vector<BarsRow> expected = {{text("GraphPerformanceTracking.GoalColumn"), {10, 20, 25}},
                                           {text("GraphPerformanceTracking.ActualColumn"), {8, 20, -10}}};
    EXPECT_EQ(BarsData(bars), expected);
    EXPECT_EQ(bars.columnAxis()->labels(), QStringList({QStringLiteral("Mar. 01, 2025"),
                                                        QStringLiteral("Mar. 04, 2025"),
                                                        QStringLiteral("Mar. 09, 2025")}));
    EXPECT_EQ(chart.view3D()->title()->text(), QStringLiteral("How many pages did you read?"));
    EXPECT_EQ(chart.footnote()->text(), QStringLiteral("Mar. 12, 2025"));
    // The rows are told apart by colour, which the legend names.
    const QList<QColor> colours = bars.seriesList().front()->rowColors();
    ASSERT_EQ(colours.size(), 2);
    EXPECT_NE(colours[0], colours[1]);
    EXPECT_TRUE(chart.view3D()->legend()->isVisible());
    QStringList legend;
    for (const QLabel* label : chart.view3D()->legend()->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            legend << label->text();
    EXPECT_EQ(legend, QStringList({expected[0].label, expected[1].label}));

    cRoutine::instance().Show3DGraphs = false;
    frmPerformanceTracking flat(event);
    flat.show();
    QApplication::processEvents();
    EXPECT_FALSE(flat.chtGraph->ShowsThreeD());
    EXPECT_EQ(flat.chtGraph->view3D(), nullptr);

    // The same chart drawn without depth, then the indicators with depth:
    // the old rows are gone.
    GraphContent content = chart.Shown();
    content.ThreeD = false;
    chart.Draw(content);
    EXPECT_FALSE(chart.ShowsThreeD());
    EXPECT_TRUE(chart.view()->isVisible());
    cRoutine& routine = cRoutine::instance();
    routine.StatSIMotivation = 40;
    routine.StatSIEfficiency = 80;
    cGraph graph;
    graph.SetCurGraph(&chart);
    graph.Name = text("SuccessIndicatorsGraph");
    graph.Make3D = true;
    graph.Build();
    routine.StatSIMotivation = routine.StatSIEfficiency = 0;
    EXPECT_TRUE(chart.ShowsThreeD());
    EXPECT_EQ(BarsData(bars), (std::vector<BarsRow>{{QStringLiteral("Percentage"), {40, 0, 0, 0, 80}}}));
    EXPECT_EQ(bars.columnAxis()->labels().size(), 5);
    // No legend: the one row is named at its side.
    EXPECT_FALSE(chart.view3D()->legend()->isVisible());
    EXPECT_EQ(bars.rowAxis()->labels(), QStringList{QStringLiteral("Percentage")});
}

// A new graph window shows whatever its buffer held until it has drawn its
// first frame: a plain cover stands over it from the moment it is shown
// until a frame of the size it shows is on screen, and then goes.
TEST_F(Graphs3D, APlainCoverStandsOverTheGraphUntilItsFirstFrame)
{
    if (!NeedsOpenGL())
        GTEST_SKIP() << "no OpenGL on this display";
    cRoutine::instance().Show3DGraphs = true;
    frmPerformanceTracking window(ContributedEvent());
    window.resize(900, 600);
    window.show();
    auto* bars3D = dynamic_cast<Graph3DBars*>(window.chtGraph->view3D());
    ASSERT_NE(bars3D, nullptr);
    const QWidget* cover = bars3D->findChild<QWidget*>(QStringLiteral("Graph3DCover"));
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(bars3D->Covered()) << "covered before any frame";
    const QWidget* container = bars3D->findChild<QWidget*>(QStringLiteral("Graph3DContainer"));
    ASSERT_NE(container, nullptr);
    QElapsedTimer waited;
    waited.start();
    while (bars3D->Covered() && waited.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(bars3D->Covered()) << "the cover stayed after the graph drew";
    EXPECT_TRUE(bars3D->bars()->isExposed());
    EXPECT_EQ(cover->geometry(), container->geometry()) << "the cover lay over the graph";
}

// The 3-D graph prints through the print job as one page: a picture of the
// graph, in colour and as wide as the page allows, with its title, legend
// and footnote as text.
TEST_F(Graphs3D, The3DGraphPrintsAsAPictureWithItsTitleAndFootnote)
{
    if (!NeedsOpenGL())
        GTEST_SKIP() << "no OpenGL on this display";
    cRoutine::instance().Show3DGraphs = true;
    frmPerformanceTracking window(ContributedEvent());
    window.show();
    QApplication::processEvents();
    ASSERT_TRUE(window.chtGraph->ShowsThreeD());

    const QString pdf = PrintWindow(window, tmp.file(QStringLiteral("deep.pdf")));
    ASSERT_EQ(pdftext::PageCount(pdf), 1);
    const QString printed = pdftext::PageText(pdf, 1);
    EXPECT_TRUE(printed.contains(QStringLiteral("How many pages did you read?"))) << qPrintable(printed);
    EXPECT_TRUE(printed.contains(QStringLiteral("Mar. 12, 2025"))) << qPrintable(printed);
    EXPECT_TRUE(printed.contains(text("GraphPerformanceTracking.ActualColumn"))) << qPrintable(printed);
    const QStringList images = PdfImages(pdf);
    ASSERT_GE(images.size(), 1) << "no picture in the print";

    // The picture is the graph, not an empty frame: the page holds the
    // coloured bars over much of its width.
    const QString prefix = pdf + QStringLiteral("-page");
    pdftext::Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), pdf, prefix});
    const QImage page = QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());
    int left = page.width();
    int right = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c(page.pixel(x, y));
            if (c.saturation() > 100 && c.value() > 60) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    EXPECT_GT(right - left, page.width() / 3) << left << ".." << right << " of " << page.width();
}

} // namespace
