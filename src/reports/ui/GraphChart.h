#pragma once
// A graph on the screen: the chart that a window owns and hands to the
// graph builder, drawn from the content the builder worked out, with the
// footnote under the plot. The plot is a 2-D chart (Graph2DView, on Qt
// Charts in a module of its own, made at the first drawing); its depth look
// (Make3D) is a 3-D graph (Graph3DView) where the display draws OpenGL;
// elsewhere it shades the same 2-D chart: gradient bars, wider shaded lines
// and a drop shadow.

#include "reports/GraphContent.h"
#include "reports/ui/Graph2DView.h"

#include <QWidget>

class Graph3DView;
class QChart;
class QChartView;
class QLabel;
class QPainter;
class QRectF;

class GraphChart : public QWidget, public GraphCanvas {
    Q_OBJECT
public:
    explicit GraphChart(QWidget* parent = nullptr);
    ~GraphChart() override;

    // Replaces whatever the chart showed by the content.
    void Draw(const GraphContent& content) override;

    // The content shown now (empty before the first drawing).
    const GraphContent& Shown() const { return m_shown; }
    // The 2-D chart, drawn for every content (hidden while the 3-D graph
    // stands in its place); null before the first drawing and where the
    // chart module cannot be opened.
    QChart* chart() const;
    QChartView* view() const;
    // The 3-D graph: shown for content with depth where Graph3DView
    // renders and its module opens; null until first needed.
    Graph3DView* view3D() const { return m_view3D; }
    bool ShowsThreeD() const;
    QLabel* footnote() const { return m_footnote; }
    // What stands in the 2-D chart's place where its module cannot be
    // opened: why, in plain words; null while the chart draws.
    QLabel* missing() const { return m_missing; }

    // Draws the chart with its footnote into the target rectangle of the
    // painter (a page), laid out at PrintWidth by PrintHeight screen pixels
    // and as large as fits with these proportions. The 3-D graph goes onto
    // the page as a picture between its title and footnote.
    void Render(QPainter& painter, const QRectF& target);
    static constexpr int PrintWidth = 960;
    static constexpr int PrintHeight = 640;

    // The pens and brushes of the depth look, for the tests: the width of
    // the lines' pen, and whether the bars are filled with a gradient.
    static int LineWidth(bool threeD) { return Graph2DView::LineWidth(threeD); }

private:
    QWidget* FlatPlot();
    void RenderThreeD(QPainter& recording, const QSize& page);

    GraphContent m_shown;
    Graph2DView* m_plot = nullptr;
    QLabel* m_missing = nullptr;
    Graph3DView* m_view3D = nullptr;
    QLabel* m_footnote = nullptr;
};
