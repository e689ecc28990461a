// The graphs on the screen and on paper: the chart after Build shows the
// built series, categories and labels, a graph without data after a full
// one shows none of the old values, the depth look changes pens, brushes
// and shadow and nothing of the data; the performance-tracking window on
// an event without contributions, its print into a PDF file and its
// cancelled print, its help and its Escape; the window without the chart
// module, and the loader of the graph modules; and the two commands that
// open it, in the running main window.

#include "GraphFixture.h"

#include "items/cEvent.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/ui/MainWindowShell.h"
#include "testsupport/ScriptedPorts.h"
#include "reports/frmPerformanceTracking.h"
#include "reports/ui/Graph2DView.h"
#include "reports/ui/Graph3DView.h"
#include "reports/ui/GraphChart.h"
#include "ui/LoadableModule.h"
#include "reports/ui/GraphPrint.h"
#include "selection/cCurItem.h"
#include "selection/cCurOcc.h"
#include "ui/frmPrint.h"
#include "testsupport/MainWindowFixture.h"
#include "testsupport/OpenSpy.h"
#include "testsupport/PdfText.h"
#include "ui/UiTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QCheckBox>
#include <QHorizontalBarSeries>
#include <QKeyEvent>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QToolButton>
#include <QUrl>

namespace {

using namespace graphtest;

// Waits up to a minute for the program and returns what it wrote to standard output. Neither a
// failed start nor the exit code is reported: a tool that cannot start gives an empty string,
// which the callers turn into their own failure value.
QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads the count from the "Pages:" line of pdfinfo, where mid(6) skips the six characters of that
// word and its colon. The result is -1 when there is no such line, as when the PDF does not exist,
// so a comparison with an expected count then fails.
int PdfPageCount(const QString& pdf)
{
    for (const QString& line : RunTool(QStringLiteral("pdfinfo"), {pdf}).split(u'\n'))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// Renders the page at 40 dots per inch, coarse but enough to measure areas: A4 comes out at about
// 331 by 468 pixels. With -singlefile the tool writes exactly prefix.png, without a page number in
// the name. If no picture was written the image is null, so callers test isNull before they
// measure.
QImage PdfPage(const QString& pdf)
{
    const QString prefix = pdf + QStringLiteral("-page");
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The rectangle around the page's coloured (not grey) pixels.
QRect ColouredArea(const QImage& image)
{
    // Starts as a null rectangle, which a union ignores, so the first coloured pixel sets it. A
    // pixel counts when two of its channels differ by more than 40: (200, 180, 170) differs by at
    // most 30 and passes for grey, (0, 90, 200) counts. Black text, grey grid lines and white
    // paper therefore stay out, and a page without colour gives width 0.
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c(image.pixel(x, y));
            if (std::max({std::abs(c.red() - c.green()), std::abs(c.green() - c.blue()),
                          std::abs(c.red() - c.blue())}) > 40)
                area |= QRect(x, y, 1, 1);
        }
    return area;
}

void SetUpPdf(QPrinter& printer, const QString& pdf)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

// Sends the pair straight to the widget and returns after both are handled, so the test needs
// neither keyboard focus nor an active window. A key press the widget does not accept goes on to
// its parent, as with real typing.
void press(QWidget& target, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&target, &up);
}

// The category labels as the user reads them (the invisible marks that
// keep equal labels apart removed).
QStringList AxisCategories(const QChart& chart)
{
    // Takes the first category axis and ignores value axes. A chart without a category axis gives
    // an empty list, the same answer as an axis without categories.
    for (QAbstractAxis* axis : chart.axes())
        if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis)) {
            QStringList labels = categories->categories();
            for (QString& label : labels)
                label.remove(QChar(0x200B));
            return labels;
        }
    return {};
}

// The y values of each line, or of each bar set.
std::vector<std::vector<double>> SeriesValues(const QChart& chart)
{
    // The outer vector has one entry per line or bar set, in the chart's order, and the inner one
    // runs over the categories. A series of another type is skipped without notice. A line without
    // points still gives an entry, an empty one.
    std::vector<std::vector<double>> out;
    for (QAbstractSeries* series : chart.series()) {
        if (auto* line = qobject_cast<QLineSeries*>(series)) {
            std::vector<double> ys;
            for (const QPointF& p : line->points())
                ys.push_back(p.y());
            out.push_back(ys);
        } else if (auto* bars = qobject_cast<QHorizontalBarSeries*>(series)) {
            for (QBarSet* set : bars->barSets()) {
                std::vector<double> ys;
                for (int i = 0; i < set->count(); ++i)
                    ys.push_back(set->at(i));
                out.push_back(ys);
            }
        }
    }
    return out;
}

QStringList SeriesNames(const QChart& chart)
{
    QStringList names;
    for (QAbstractSeries* series : chart.series()) {
        // For bars the legend name sits on each bar set and not on the series, so the sets are
        // asked; other series carry the name themselves.
        if (auto* bars = qobject_cast<QHorizontalBarSeries*>(series)) {
            for (QBarSet* set : bars->barSets())
                names << set->label();
        } else {
            names << series->name();
        }
    }
    return names;
}

// The warnings said on the log while it lives.
class LoggedWarnings {
public:
    // The handler is installed in the initialiser, before Current() is set, so a message from
    // another source in between finds a null pointer; Record tests for that.
    LoggedWarnings()
        : m_before(qInstallMessageHandler(Record))
    {
        Current() = this;
    }
    // Puts back the handler found at construction. Objects must not overlap: the end of an inner
    // one would clear Current(), and an outer one would then record nothing more.
    ~LoggedWarnings()
    {
        qInstallMessageHandler(m_before);
        Current() = nullptr;
    }
    // A copy would put the old handler back a second time and clear Current() while the first
    // object still listens.
    LoggedWarnings(const LoggedWarnings&) = delete;
    LoggedWarnings& operator=(const LoggedWarnings&) = delete;

    QStringList lines;

private:
    // Qt's message handler is a plain function without a context argument, so the static Record
    // reaches the living object through this pointer. The function-local static avoids a separate
    // definition outside the class.
    static LoggedWarnings*& Current()
    {
        static LoggedWarnings* current = nullptr;
        return current;
    }
    // Keeps warnings only. Messages of other types are dropped and nothing is passed on to the
    // earlier handler, so the log is silent while the object lives.
    static void Record(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtWarningMsg && Current())
            Current()->lines << text;
    }

    QtMessageHandler m_before;
};

class GraphOnScreen : public GraphRoutine {
protected:
    // Runs the same steps for each graph: the target chart and the settings are given first, then
    // Build draws. The cGraph ends with this call while the chart lives on in the test, so the
    // checks read what the chart itself holds. An eventId of 0 serves graphs that are not about
    // one event.
    void BuildOn(GraphChart& chart, const char* key, qint32 eventId = 0, bool make3D = false)
    {
        cGraph graph;
        graph.SetCurGraph(&chart);
        graph.Name = text(key);
        graph.EventId = eventId;
        graph.Make3D = make3D;
        graph.Build();
    }
    // The two occurrences on 4 March are deliberate: they give two equal category labels, and both
    // must stay on the axis as separate points.
    int ContributedEvent()
    {
        const int event = RoutineBuilder::AddTask(file, {.text = QStringLiteral("Run"), .recurring = true});
        AddRecurrence(event, QStringLiteral("How many pages did you read?"), 2);
        AddOccurrence(event, d(2025, 3, 1), 10, 8);
        AddOccurrence(event, d(2025, 3, 4), 10, 12);
        AddOccurrence(event, d(2025, 3, 4), 5, 1);
        return event;
    }
    // The occurrence carries the numbers 10 and 9 but passes false as its last argument, and the
    // tests expect no values from it. The question has spaces at both ends, so the title also
    // shows that they are trimmed.
    int EventWithoutContributions()
    {
        const int event = RoutineBuilder::AddTask(file, {.text = QStringLiteral("Run"), .recurring = true});
        AddRecurrence(event, QStringLiteral("  Laps swum today?  "), 2);
        AddOccurrence(event, d(2025, 3, 2), 10, 9, false);
        return event;
    }
};

TEST_F(GraphOnScreen, TheChartShowsTheBuiltSeriesCategoriesAndLabels)
{
    GraphChart chart;
    BuildOn(chart, "PerformanceTrackingGraph", ContributedEvent());
    QChart& c = *chart.chart();
    EXPECT_EQ(c.title(), QStringLiteral("How many pages did you read?"));
    EXPECT_EQ(chart.footnote()->text(), QStringLiteral("Mar. 12, 2025"));
    EXPECT_TRUE(c.legend()->isVisible());
    EXPECT_EQ(SeriesNames(c), QStringList({text("GraphPerformanceTracking.GoalColumn"),
                                           text("GraphPerformanceTracking.ActualColumn")}));
    EXPECT_EQ(AxisCategories(c), QStringList({QStringLiteral("Mar. 01, 2025"), QStringLiteral("Mar. 04, 2025"),
                                              QStringLiteral("Mar. 04, 2025")}));
    // The lines are running totals, not single values: the goals 10, 10 and 5 give 10, 20, 25, and
    // the actual values 8, 12 and 1 give 8, 20, 21.
    EXPECT_EQ(SeriesValues(c), (std::vector<std::vector<double>>{{10, 20, 25}, {8, 20, 21}}));

    cRoutine& routine = cRoutine::instance();
    // Five different values, so that a bar in the wrong place shows up in the comparison.
    routine.StatSIMotivation = 40;
    routine.StatSIFocus = 50;
    routine.StatSISupport = 60;
    routine.StatSISuccess = 70;
    routine.StatSIEfficiency = 80;
    BuildOn(chart, "SuccessIndicatorsGraph");
    // The routine object is shared by the whole test program, so its figures go back to zero for
    // later tests. This can happen before the checks because the chart has already been built from
    // them.
    routine.StatSIMotivation = routine.StatSIFocus = routine.StatSISupport = 0;
    routine.StatSISuccess = routine.StatSIEfficiency = 0;
    QChart& bars = *chart.chart();
    EXPECT_EQ(bars.title(), text("SuccessIndicatorsGraph"));
    EXPECT_FALSE(bars.legend()->isVisible());
    // The chart is not shown in this test, so isVisible would be false for any child. isVisibleTo
    // asks whether the label would appear if its parent did, which tells a hidden footnote from an
    // unshown window.
    EXPECT_FALSE(chart.footnote()->isVisibleTo(&chart));
    EXPECT_EQ(SeriesNames(bars), QStringList{QStringLiteral("Percentage")});
    EXPECT_EQ(AxisCategories(bars), QStringList({text("SIMotivation"), text("SIFocus"), text("SISupport"),
                                                 text("SISuccess"), text("SIEfficiency")}));
    EXPECT_EQ(SeriesValues(bars), (std::vector<std::vector<double>>{{40, 50, 60, 70, 80}}));
}

TEST_F(GraphOnScreen, AQuestionWithMarkupIsTheTitleAsTypedAndNothingItNamesIsRead)
{
    QTemporaryFile picture(QDir::tempPath() + QStringLiteral("/vXXXXXX"));
    ASSERT_TRUE(picture.open());
    // The test's own writing is finished and the file closed before the spy starts, so only an
    // opening caused by the chart is left to be noticed.
    picture.write("x");
    picture.close();
    OpenSpy spy(picture.fileName());
    ASSERT_TRUE(spy.watching());
    const QString question = QStringLiteral("<img src=%1>").arg(picture.fileName());
    const int event = RoutineBuilder::AddTask(file, {.text = QStringLiteral("Run"), .recurring = true});
    AddRecurrence(event, question, 2);
    AddOccurrence(event, d(2025, 3, 1), 10, 8);

    GraphChart chart;
    chart.resize(600, 400);
    // The title is laid out when the chart is painted, and a picture named in it would be loaded
    // then. Hence the chart is shown and grabbed, and waiting events are run before the spy is
    // asked; without painting, the check would prove little.
    chart.show();
    BuildOn(chart, "PerformanceTrackingGraph", event);
    (void)chart.grab();
    QApplication::processEvents();
    EXPECT_FALSE(spy.opened()) << "the picture the question names was read";
    // QChart reads its title as HTML, so the title is compared after the same reading. Only an
    // escaped question comes back as typed; an unescaped img tag would turn into an image and its
    // text would be lost.
    QTextDocument shown;
    shown.setHtml(chart.chart()->title());
    EXPECT_EQ(shown.toPlainText(), question);
}

TEST_F(GraphOnScreen, AnEmptyResultAfterAFullGraphShowsNoOldValues)
{
    GraphChart chart;
    BuildOn(chart, "PerformanceTrackingGraph", ContributedEvent());
    // Makes sure that the first build really left three points behind; otherwise the emptiness
    // checked below could not show that old values were removed.
    ASSERT_EQ(SeriesValues(*chart.chart()).front().size(), 3u);
    BuildOn(chart, "PerformanceTrackingGraph", EventWithoutContributions());
    QChart& c = *chart.chart();
    EXPECT_EQ(c.title(), QStringLiteral("Laps swum today?"));
    EXPECT_EQ(chart.footnote()->text(), QStringLiteral("Mar. 12, 2025"));
    EXPECT_TRUE(c.legend()->isVisible());
    EXPECT_TRUE(AxisCategories(c).isEmpty());
    // The series may remain, since the legend is still visible, but each one found must have no
    // points.
    for (const auto& values : SeriesValues(c))
        EXPECT_TRUE(values.empty());
}

TEST_F(GraphOnScreen, Make3DChangesTheLookAndNothingOfTheData)
{
    // The shaded 2-D chart, which a display with OpenGL replaces by the
    // 3-D graph (Graph3DTest).
    Graph3DView::NoRendering noOpenGL;
    const int event = ContributedEvent();
    // Gives the indicator graph a bar that is not zero, so the comparison of flat and deep covers
    // a real value there too.
    cRoutine::instance().StatSIFocus = 30;
    for (const char* key : {"PerformanceTrackingGraph", "SuccessIndicatorsGraph"}) {
        SCOPED_TRACE(key);
        GraphChart flat;
        GraphChart deep;
        BuildOn(flat, key, event, false);
        BuildOn(deep, key, event, true);
        EXPECT_EQ(SeriesValues(*flat.chart()), SeriesValues(*deep.chart()));
        EXPECT_EQ(SeriesNames(*flat.chart()), SeriesNames(*deep.chart()));
        EXPECT_EQ(AxisCategories(*flat.chart()), AxisCategories(*deep.chart()));
        EXPECT_EQ(flat.chart()->title(), deep.chart()->title());
        EXPECT_FALSE(flat.chart()->isDropShadowEnabled());
        EXPECT_TRUE(deep.chart()->isDropShadowEnabled());
        for (QAbstractSeries* series : deep.chart()->series()) {
            if (auto* line = qobject_cast<QLineSeries*>(series)) {
                EXPECT_EQ(line->pen().width(), GraphChart::LineWidth(true));
                // QBrush::gradient is null for a plain colour, so a pointer that is not null
                // proves the shading. The flat charts are tested for the opposite on their bars.
                EXPECT_NE(line->pen().brush().gradient(), nullptr);
            }
            if (auto* bars = qobject_cast<QHorizontalBarSeries*>(series)) {
                EXPECT_NE(bars->barSets().front()->brush().gradient(), nullptr);
            }
        }
        for (QAbstractSeries* series : flat.chart()->series()) {
            if (auto* line = qobject_cast<QLineSeries*>(series)) {
                EXPECT_EQ(line->pen().width(), GraphChart::LineWidth(false));
            }
            if (auto* bars = qobject_cast<QHorizontalBarSeries*>(series)) {
                EXPECT_EQ(bars->barSets().front()->brush().gradient(), nullptr);
            }
        }
    }
    cRoutine::instance().StatSIFocus = 0;
}

TEST_F(GraphOnScreen, TheWindowOnAnEventWithoutContributionsShowsTitleAndFootnoteOnly)
{
    // The window is not shown here: title, footnote and chart content must be in place once the
    // constructor returns.
    frmPerformanceTracking window(EventWithoutContributions());
    EXPECT_EQ(window.windowTitle(), text("frmPerformanceTracking.Caption"));
    EXPECT_EQ(window.btnPrint->toolTip(), text("frmPerformanceTracking.btnPrint.Tips"));
    EXPECT_EQ(window.chtGraph->chart()->title(), QStringLiteral("Laps swum today?"));
    EXPECT_EQ(window.chtGraph->footnote()->text(), QStringLiteral("Mar. 12, 2025"));
    EXPECT_TRUE(window.chtGraph->Shown().Values.empty());
    // No side below 4000 twips.
    EXPECT_EQ(window.minimumSize(), QSize(267, 267));
    EXPECT_GE(window.minimumWidth() * 15, 4000);
}

TEST_F(GraphOnScreen, ThePrintGivesOnePageHoldingTheChartAndCancelPrintsNothing)
{
    frmPerformanceTracking window(ContributedEvent());
    window.show();
    const QString pdf = tmp.file(QStringLiteral("graph.pdf"));
    uitest::ScriptedModal modal;
    // The answer to the dialog is queued before the click, because the click does not return until
    // the modal dialog has ended. The printer is pointed at the file before Print, as the job goes
    // to whatever output is set at that moment.
    modal.then([&](QDialog& d) {
        auto& dialog = static_cast<frmPrint&>(d);
        // Pages and colour do not apply to one graph.
        for (QWidget* control : std::initializer_list<QWidget*>{dialog.rdoAll, dialog.rdoPages, dialog.txtFrom,
                                                                 dialog.txtTo, dialog.chkColor})
            EXPECT_FALSE(control->isEnabled());
        SetUpPdf(dialog.Printer(), pdf);
        dialog.Print();
    });
    window.btnPrint->click();
    ASSERT_EQ(modal.shown.size(), 1u);
    EXPECT_EQ(PdfPageCount(pdf), 1);
    // The page holds the chart as the screen shows it: its coloured lines
    // fill much of the page's width.
    const QImage page = PdfPage(pdf);
    ASSERT_FALSE(page.isNull());
    const QRect drawn = ColouredArea(page);
    // On a page about 331 pixels wide the coloured part must be wider than 165. A chart printed at
    // its screen size in device dots would be a small spot on the paper and fail here.
    EXPECT_GT(drawn.width(), page.width() / 2) << drawn.width() << " of " << page.width();
    EXPECT_GT(drawn.height(), page.height() / 8);

    const QString none = tmp.file(QStringLiteral("none.pdf"));
    modal.then([&](QDialog& d) {
        auto& dialog = static_cast<frmPrint&>(d);
        SetUpPdf(dialog.Printer(), none);
        dialog.Cancel();
    });
    // The second click uses the same window, so it also shows that a finished print leaves the
    // button usable. The number of dialogs shown counts on from the first print and becomes 2.
    window.btnPrint->click();
    EXPECT_EQ(modal.shown.size(), 2u);
    EXPECT_FALSE(QFile::exists(none));
}

// A chart prints as lines and text, not as a picture: each kind of chart,
// printed through the print job, holds its title, its category and value
// axis labels and its footnote as text the PDF reader finds. The flat
// chart holds no image at all (the depth look's drop shadow is one).
TEST_F(GraphOnScreen, AChartPrintsAsVectorsWithItsAxisTextsAsText)
{
    // The field noImage is false for the chart with depth, whose shadow is printed as a picture;
    // for that case the image list is not judged.
    struct Case {
        const char* name;
        GraphContent::ChartKind kind;
        bool threeD;
        bool noImage;
    };
    const Case cases[] = {
        {"horizontal bars", GraphContent::ChartKind::HorizontalBars, false, true},
        {"lines", GraphContent::ChartKind::Lines, false, true},
        {"lines with depth", GraphContent::ChartKind::Lines, true, false},
    };
    // Depth as the shaded 2-D chart, even on a display with OpenGL.
    Graph3DView::NoRendering noOpenGL;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GraphContent content;
        content.Kind = c.kind;
        content.ThreeD = c.threeD;
        content.Title = QStringLiteral("Pages Read");
        content.Footnote = QStringLiteral("Contributions since March");
        content.ShowLegend = true;
        content.SeriesLabels = {QStringLiteral("Goal"), QStringLiteral("Actual")};
        content.Categories = {QStringLiteral("Mar 01"), QStringLiteral("Mar 04"), QStringLiteral("Mar 09")};
        // One row per category and one column per series: the row {10, 8} belongs to "Mar 01",
        // with 10 for "Goal" and 8 for "Actual". The largest value is 40, which the text check
        // below expects to find as a label of the value axis.
        content.Values = {{10, 8}, {10, 13}, {10, 40}};
        GraphChart chart;
        chart.resize(500, 300);
        chart.Draw(content);
        chart.show();

        // Kind and depth are both part of the name, because the two line charts share a kind; each
        // case thus reads its own PDF and not one left by an earlier case.
        const QString pdf = tmp.file(QStringLiteral("vectors-%1-%2.pdf").arg(int(c.kind)).arg(c.threeD));
        uitest::ScriptedModal modal;
        modal.then([&](QDialog& d) {
            auto& dialog = static_cast<frmPrint&>(d);
            SetUpPdf(dialog.Printer(), pdf);
            dialog.Print();
        });
        GraphPrint::PrintWithDialog(nullptr, chart);
        ASSERT_EQ(PdfPageCount(pdf), 1);
        const QString printed = pdftext::PageText(pdf, 1);
        for (const QString& t : {content.Title, content.Footnote, QStringLiteral("Mar 01"), QStringLiteral("Mar 04"),
                                 QStringLiteral("Mar 09"), QStringLiteral("Actual"), QStringLiteral("40")})
            EXPECT_TRUE(printed.contains(t)) << qPrintable(t) << " not in\n" << qPrintable(printed);
        // The list starts with two heading lines, the column names and a rule, and each image adds
        // one more. Empty parts are skipped so that the final line break does not count, and two
        // lines or fewer mean no image.
        const QStringList images = pdftext::Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                       .split(u'\n', Qt::SkipEmptyParts);
        if (c.noImage)
            EXPECT_LE(images.size(), 2) << "only the list's heading, no image:\n" << qPrintable(images.join(u'\n'));
        // The chart fills the page's width, as on the screen.
        const QImage page = PdfPage(pdf);
        ASSERT_FALSE(page.isNull());
        EXPECT_GT(ColouredArea(page).width(), page.width() / 2);
    }
}

// Where the chart module cannot be opened the window still opens: the
// graph's place gives the reason as plain text, the footnote stays, and a
// second drawing and the print go on without it, the print holding the
// reason as text.
TEST_F(GraphOnScreen, WithoutTheChartModuleTheWindowOpensAndSaysWhyInTheGraphsPlace)
{
    // The angle brackets are there on purpose: read as rich text, the word between them would be
    // taken for a tag and vanish from the message.
    const QString reason = QStringLiteral("libvantrel_charts.so: cannot open <shared> object file");
    // Has to exist before the window, whose constructor already draws the graph, and stays in
    // force for the second drawing and the print.
    Graph2DView::NoModule missing(reason);
    frmPerformanceTracking window(ContributedEvent());
    window.show();
    QApplication::processEvents();
    GraphChart& chart = *window.chtGraph;
    // The content is kept even though nothing can draw it, while chart() and view() are null; code
    // that uses either must be ready for that.
    EXPECT_EQ(chart.Shown().Title, QStringLiteral("How many pages did you read?"));
    EXPECT_EQ(chart.chart(), nullptr);
    EXPECT_EQ(chart.view(), nullptr);
    ASSERT_NE(chart.missing(), nullptr);
    EXPECT_TRUE(chart.missing()->isVisible());
    EXPECT_EQ(chart.missing()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(chart.missing()->text().contains(reason)) << qPrintable(chart.missing()->text());
    EXPECT_EQ(chart.footnote()->text(), QStringLiteral("Mar. 12, 2025"));

    BuildOn(chart, "PerformanceTrackingGraph", EventWithoutContributions());
    EXPECT_EQ(chart.Shown().Title, QStringLiteral("Laps swum today?"));
    EXPECT_TRUE(chart.missing()->isVisible());

    const QString pdf = tmp.file(QStringLiteral("missing.pdf"));
    QPrinter printer;
    SetUpPdf(printer, pdf);
    // Prints straight to the given printer, without the dialog, and must report success although
    // there is no chart to draw.
    ASSERT_TRUE(GraphPrint::PrintOn(printer, chart));
    // A long reason may be broken over several lines on the page. The white space is therefore
    // reduced to single spaces, and only the file name is looked for instead of the whole
    // sentence.
    const QString printed = pdftext::PageText(pdf, 1).simplified();
    EXPECT_TRUE(printed.contains(QStringLiteral("libvantrel_charts.so"))) << qPrintable(printed);
    EXPECT_TRUE(printed.contains(QStringLiteral("Mar. 12, 2025"))) << qPrintable(printed);
}

// The loader of the modules beside the window library: a library that
// opens gives its entry and says nothing; a missing file or a missing entry
// gives none and the loader's reason, and one line on the log with the
// failure text where the caller gives one (the media module tells its
// reason at each file played instead).
TEST(LoadableModules, AModuleThatCannotBeOpenedGivesNoEntryAndItsReason)
{
    // The field reason is a part of the expected error text, not all of it, since the full wording
    // comes from the system's loader. A null failure means that the caller wants no line on the
    // log.
    struct Case {
        const char* name;
        const char* file;
        const char* entry;
        const char* failure;
        const char* reason; // null where the entry is found
    };
    const Case cases[] = {
        {"a library with the entry", "libc.so.6", "strlen", "The test graphs are not drawn", nullptr},
        {"a missing file", "libvantrel_no_such_graphs.so", "VantrelNewGraph2DView", "The test graphs are not drawn",
         "libvantrel_no_such_graphs.so"},
        {"a library without the entry", "libc.so.6", "VantrelNoSuchGraphs", "The test graphs are not drawn",
         "VantrelNoSuchGraphs"},
        {"a missing file, said by its caller", "libvantrel_no_such_media.so", "VantrelNewMediaPlayback", nullptr,
         "libvantrel_no_such_media.so"},
    };
    using Entry = void (*)();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Listens before the module object is made, so that a warning given during its
        // construction is caught. It is new for each case, which keeps the lines of one case out
        // of the next.
        LoggedWarnings log;
        const LoadableModule module(c.file, c.entry, c.failure);
        if (!c.reason) {
            EXPECT_NE(module.Entry<Entry>(), nullptr);
            EXPECT_TRUE(module.Error().isEmpty()) << qPrintable(module.Error());
            EXPECT_TRUE(log.lines.isEmpty()) << qPrintable(log.lines.join(u'\n'));
            continue;
        }
        EXPECT_EQ(module.Entry<Entry>(), nullptr);
        EXPECT_TRUE(module.Error().contains(QLatin1String(c.reason))) << qPrintable(module.Error());
        // The whole list is compared, so a second line would fail as well. The line is the failure
        // text, a colon with a space, and the error, as in "The test graphs are not drawn: "
        // followed by the loader's reason.
        if (c.failure)
            EXPECT_EQ(log.lines, QStringList{QLatin1String(c.failure) + QStringLiteral(": ") + module.Error()});
        else
            EXPECT_TRUE(log.lines.isEmpty()) << qPrintable(log.lines.join(u'\n'));
    }
}

TEST_F(GraphOnScreen, F1OpensTheHelpTopicAndEscapeCloses)
{
    RecordingShellPort shell;
    // The program state is shared between tests, so the help path is kept here and put back at the
    // end.
    const QString helpBefore = ProgramState::current().HelpFilePath;
    ProgramState::current().HelpFilePath = QStringLiteral(VANTREL_BUILD_DIR "/help/");
    frmPerformanceTracking window(EventWithoutContributions());
    window.show();
    // The key goes to the chart inside the window and not to the window itself, which shows that
    // F1 also works when the graph has the focus.
    press(*window.chtGraph, Qt::Key_F1);
    ASSERT_EQ(shell.opened.size(), 1);
    EXPECT_TRUE(shell.opened[0].toLocalFile().endsWith(QStringLiteral("Vantrel6/Performance_Tracking_Graph.htm")));
    EXPECT_TRUE(window.isVisible());
    press(window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    ProgramState::current().HelpFilePath = helpBefore;
}

// The running program: View Performance Graph of the goals menu for a
// selected task, and of a calendar item by its stored or predicted
// occurrence, open the one window on the event.
class GraphCommands : public MainWindowFixture {
};

TEST_F(GraphCommands, TheGoalsMenuAndACalendarItemOpenTheWindowOnTheEvent)
{
    mdiMain window;
    ASSERT_EQ(window.Load(plan), mdiMain::StartOutcome::Started);
    ASSERT_TRUE(cRoutine::instance().IsOpen());
    EXPECT_TRUE(mdiMain::MissingStartPorts().isEmpty());
    // The task is stored through the program's own class first, because its Id is needed for the
    // rows written directly below.
    cEvent task;
    task.SetDefaults();
    task.FileName = plan;
    task.EventStyle = ItemTypeCode::Task;
    task.Contents = QStringLiteral("Row the lake");
    task.AddToDatabase();
    int occurrence = 0;
    {
        // The handle lives only within this block, so it is gone before the menu commands read the
        // plan.
        db::Database db = db::Database::open(plan);
        // A recurring task that tracks its performance.
        db.execute(QStringLiteral("UPDATE Events SET IsRecurrence = -1 WHERE Id = ?"), {task.Id});
        db.append(QStringLiteral("Recurrences"),
                  {QStringLiteral("EventId"), QStringLiteral("PerformanceTrack"), QStringLiteral("ContributionQuestion")},
                  {task.Id, -1, QStringLiteral("Lengths rowed?")});
        // The returned row number is kept because the key of a stored occurrence is made from it
        // further down.
        occurrence = int(db.append(QStringLiteral("Occurrences"),
                                   {QStringLiteral("EventId"), QStringLiteral("OccStyle"), QStringLiteral("ADate")},
                                   {task.Id, 3, ProgramState::current().TodayDate}));
    }

    std::vector<qint32> opened;
    uitest::ScriptedModal modal;
    // One answer for each of the three commands triggered below. Each notes the event the window
    // is on and closes it, since the trigger returns only after the modal window has ended.
    for (int i = 0; i < 3; ++i)
        modal.then([&](QDialog& d) {
            // The cast is checked at run time because the kind of window that opens is itself
            // under test. On a wrong one, the assertion leaves only this answer, not the whole
            // test.
            auto* graph = dynamic_cast<frmPerformanceTracking*>(&d);
            ASSERT_NE(graph, nullptr);
            opened.push_back(graph->pubId);
            graph->btnClose->click();
        });

    // The order matters: the selection is set, the current item is loaded from it, and then the
    // interface is updated, so that the menu entry is enabled for this task before it is
    // triggered.
    ProgramState::current().SelectedItem = {plan, 1, task.Id, ItemTypeCode::Task};
    cCurItem::instance().Load();
    window.UpdateInterface();
    QAction* viewGraph = window.Shell().Action(QStringLiteral("mnuGoalsViewGraph"));
    ASSERT_NE(viewGraph, nullptr);
    EXPECT_TRUE(viewGraph->isEnabled());
    viewGraph->trigger();

    // A stored occurrence is named by "O" and its own row number, so the command has to find the
    // event through that row.
    cCurOcc::instance().SetKey(QStringLiteral("O%1").arg(occurrence));
    window.Shell().Action(QStringLiteral("mnuOccurrencesViewGraph"))->trigger();
    // A predicted occurrence is named by "R" and the number of its event, here the task itself.
    cCurOcc::instance().SetKey(QStringLiteral("R%1").arg(task.Id));
    window.Shell().Action(QStringLiteral("mnuOccurrencesViewGraph"))->trigger();
    // The current occurrence and the selection outlive this window, so both are emptied for the
    // tests that follow.
    cCurOcc::instance().Clear();
    ProgramState::current().SelectedItem = {};

    // The same event three times and in this order. For the "O" key this shows that the window
    // received the event's number and not that of the occurrence.
    EXPECT_EQ(opened, (std::vector<qint32>{task.Id, task.Id, task.Id}));
    EXPECT_EQ(modal.shown.size(), 3u);
}

} // namespace
