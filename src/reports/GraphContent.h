#pragma once
// What one graph shows, worked out without a screen: the kind of chart, its
// series (each with the label the legend shows), its categories along the
// axis, one value per category and series, the title, the footnote, the
// legend switch and the 3-D look. The graph builder (cGraph) fills it; a
// chart on the screen or on paper draws it (GraphCanvas).

#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

struct GraphContent {
    enum class ChartKind { HorizontalBars, Lines };

    ChartKind Kind = ChartKind::HorizontalBars;
    // Drawn with depth: the same data, shaded.
    bool ThreeD = false;
    QString Title;
    QString Footnote;
    bool ShowLegend = false;
    // One label per series; the legend names the series by them.
    QStringList SeriesLabels;
    // One label per category (a row of values), in axis order.
    QStringList Categories;
    // Values[category][series]; every row holds one value per series.
    std::vector<std::vector<double>> Values;

    bool operator==(const GraphContent&) const = default;

    // The span a value axis must show: from 0 (or the lowest value, when one
    // is negative) to the highest value, never empty, so a graph without
    // values still shows a scale.
    struct ValueSpan {
        double Low = 0;
        double High = 0;
    };
    ValueSpan ValueRange() const
    {
        ValueSpan span;
        for (const auto& row : Values)
            for (const double v : row) {
                span.Low = std::min(span.Low, v);
                span.High = std::max(span.High, v);
            }
        if (span.High <= span.Low)
            span.High = span.Low + 1;
        return span;
    }
};

// A chart that draws a graph's content in place of what it showed before.
// The window that shows the chart owns it; a builder only borrows it.
class GraphCanvas {
public:
    virtual ~GraphCanvas() = default;
    virtual void Draw(const GraphContent& content) = 0;
};
