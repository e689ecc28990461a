#include "reports/ui/Graph2DChart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLinearGradient>
#include <QValueAxis>
#include <QVBoxLayout>

#include <memory>

namespace {

// The value axis over the graph's values.
void FitValueAxis(QValueAxis& axis, const GraphContent& content)
{
    const auto [low, high] = content.ValueRange();
    axis.setRange(low, high);
    axis.applyNiceNumbers();
}

void AddBars(QChart& chart, const GraphContent& content, QBarCategoryAxis& categories, QValueAxis& values)
{
    auto* series = new QHorizontalBarSeries;
    for (qsizetype s = 0; s < content.SeriesLabels.size(); ++s) {
        auto* set = new QBarSet(content.SeriesLabels.at(s));
        for (const auto& row : content.Values)
            *set << (s < qsizetype(row.size()) ? row[size_t(s)] : 0.0);
        series->append(set);
    }
    chart.addSeries(series);
    chart.addAxis(&categories, Qt::AlignLeft);
    chart.addAxis(&values, Qt::AlignBottom);
    series->attachAxis(&categories);
    series->attachAxis(&values);
    if (!content.ThreeD)
        return;
    // Depth: each bar lit from its top edge and shaded towards its bottom.
    for (QBarSet* set : series->barSets()) {
        const QColor base = set->color();
        QLinearGradient shade(0, 0, 0, 1);
        shade.setCoordinateMode(QGradient::ObjectMode);
        shade.setColorAt(0, base.lighter(150));
        shade.setColorAt(0.5, base);
        shade.setColorAt(1, base.darker(170));
        set->setBrush(shade);
        set->setBorderColor(base.darker(200));
    }
}

void AddLines(QChart& chart, const GraphContent& content, QBarCategoryAxis& categories, QValueAxis& values)
{
    chart.addAxis(&categories, Qt::AlignBottom);
    chart.addAxis(&values, Qt::AlignLeft);
    for (qsizetype s = 0; s < content.SeriesLabels.size(); ++s) {
        auto* line = new QLineSeries;
        line->setName(content.SeriesLabels.at(s));
        for (size_t r = 0; r < content.Values.size(); ++r) {
            const auto& row = content.Values[r];
            line->append(double(r), s < qsizetype(row.size()) ? row[size_t(s)] : 0.0);
        }
        // A single date still shows as a point.
        line->setPointsVisible(content.Values.size() == 1);
        chart.addSeries(line);
        line->attachAxis(&categories);
        line->attachAxis(&values);
        QPen pen = line->pen();
        const QColor base = pen.color();
        pen.setWidth(Graph2DView::LineWidth(content.ThreeD));
        if (content.ThreeD) {
            // A band shaded across its width: light above, dark below.
            QLinearGradient shade(0, 0, 0, 1);
            shade.setCoordinateMode(QGradient::ObjectMode);
            shade.setColorAt(0, base.lighter(160));
            shade.setColorAt(1, base.darker(160));
            pen.setBrush(shade);
        }
        line->setPen(pen);
        // The legend's marker keeps the line's own colour under the shading.
        for (QLegendMarker* marker : chart.legend()->markers(line))
            marker->setBrush(base);
    }
}

} // namespace

Graph2DChart::Graph2DChart(QWidget* parent)
    : Graph2DView(parent)
{
    m_view = new QChartView(this);
    m_view->setRenderHint(QPainter::Antialiasing);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

Graph2DChart::~Graph2DChart() = default;

QChart* Graph2DChart::chart() const
{
    return m_view->chart();
}

void Graph2DChart::Draw(const GraphContent& content)
{
    auto chart = std::make_unique<QChart>();
    // The chart reads its title as rich text; a question's markup shows as
    // typed, and nothing it names is read.
    chart->setTitle(content.Title.toHtmlEscaped());
    // Labels on the axis in the order of the content: the first category
    // at the bottom of bars, at the left of lines.
    auto* categories = new QBarCategoryAxis;
    QStringList labels = content.Categories;
    // Qt's category axis merges equal labels; two values on one date keep
    // a place each, told apart by an invisible trailing mark.
    for (qsizetype i = 0; i < labels.size(); ++i)
        while (labels.indexOf(labels.at(i)) < i)
            labels[i] += QChar(0x200B);
    categories->append(labels);
    // Dates along the bottom stand upright, so that each is read whole.
    if (content.Kind == GraphContent::ChartKind::Lines && labels.size() > 4)
        categories->setLabelsAngle(-90);
    auto* values = new QValueAxis;
    FitValueAxis(*values, content);
    if (content.Kind == GraphContent::ChartKind::HorizontalBars)
        AddBars(*chart, content, *categories, *values);
    else
        AddLines(*chart, content, *categories, *values);
    if (categories->count() == 0)
        categories->setRange(QString(), QString());
    chart->legend()->setVisible(content.ShowLegend);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setDropShadowEnabled(content.ThreeD);
    if (content.ThreeD) {
        QLinearGradient plot(0, 0, 0, 1);
        plot.setCoordinateMode(QGradient::ObjectMode);
        plot.setColorAt(0, QColor(250, 250, 250));
        plot.setColorAt(1, QColor(215, 220, 228));
        chart->setPlotAreaBackgroundBrush(plot);
        chart->setPlotAreaBackgroundVisible(true);
    }
    chart->setAnimationOptions(QChart::NoAnimation);

    // The view hands back the chart it showed; it goes with this scope.
    std::unique_ptr<QChart> previous(m_view->chart());
    m_view->setChart(chart.release());
}

// The module's one entry: Graph2DView::Make finds it by this name.
extern "C" __attribute__((visibility("default"))) Graph2DView* VantrelNewGraph2DView(QWidget* parent)
{
    return new Graph2DChart(parent);
}
