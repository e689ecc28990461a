#include "reports/ui/GraphChart.h"

#include "reports/ui/Graph3DView.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLinearGradient>
#include <QPainter>
#include <QPicture>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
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
        pen.setWidth(GraphChart::LineWidth(content.ThreeD));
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

GraphChart::GraphChart(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("GraphChart"));
    m_view = new QChartView(this);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_footnote = new QLabel(this);
    m_footnote->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_footnote);
    Draw(GraphContent());
}

GraphChart::~GraphChart() = default;

QChart* GraphChart::chart() const
{
    return m_view->chart();
}

void GraphChart::Draw(const GraphContent& content)
{
    m_shown = content;
    auto chart = std::make_unique<QChart>();
    chart->setTitle(content.Title);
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
    m_footnote->setText(content.Footnote);
    m_footnote->setVisible(!content.Footnote.isEmpty());

    if (content.ThreeD && !m_view3D && Graph3DView::Renders()) {
        m_view3D = Graph3DView::Make(this);
        if (m_view3D)
            static_cast<QVBoxLayout*>(layout())->insertWidget(1, m_view3D, 1);
    }
    const bool deep = content.ThreeD && m_view3D && Graph3DView::Renders();
    if (m_view3D) {
        if (deep)
            m_view3D->Draw(content);
        m_view3D->setVisible(deep);
    }
    m_view->setVisible(!deep);
}

bool GraphChart::ShowsThreeD() const
{
    return m_view3D && !m_view3D->isHidden();
}

void GraphChart::Render(QPainter& painter, const QRectF& target)
{
    if (target.isEmpty())
        return;
    // Laid out at a fixed size, so that a print looks the same whatever the
    // window's size. The chart is recorded as drawing commands and played
    // back scaled onto the page: its lines stay lines and its texts stay
    // text. Drawn straight onto a printer's painter, its fonts would be
    // sized for the printer's resolution and then scaled again.
    const QSize page(PrintWidth, PrintHeight);
    QPicture picture;
    {
        QPainter recording(&picture);
        recording.setRenderHint(QPainter::Antialiasing);
        if (ShowsThreeD()) {
            RenderThreeD(recording, page);
        } else {
            const QSize shown = size();
            resize(page);
            render(&recording, QPoint(), QRegion(), QWidget::DrawChildren);
            resize(shown);
        }
    }
    const double scale = std::min(target.width() / page.width(), target.height() / page.height());
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(QPointF(0, 0), QSizeF(page)), Qt::IntersectClip);
    painter.drawPicture(QPointF(0, 0), picture);
    painter.restore();
}

void GraphChart::RenderThreeD(QPainter& recording, const QSize& page)
{
    // OpenGL draws the graph in a window of its own, which a widget's
    // render does not reach: the graph is drawn into a picture at twice the
    // page's layout size, for a sharp print, and placed below the title and
    // the legend and above the footnote, which stay text.
    const QColor ink = palette().color(QPalette::WindowText);
    recording.setPen(ink);
    QRect plot(QPoint(0, 0), page);
    if (!m_shown.Title.isEmpty()) {
        recording.setFont(m_view3D->title()->font());
        const QRect area = recording.boundingRect(QRect(0, 4, page.width(), page.height()),
                                                  Qt::AlignHCenter | Qt::TextWordWrap, m_shown.Title);
        recording.drawText(QRect(0, 4, page.width(), area.height()), Qt::AlignHCenter | Qt::TextWordWrap,
                           m_shown.Title);
        plot.setTop(area.bottom() + 6);
    }
    if (!m_view3D->legend()->isHidden()) {
        recording.setFont(m_footnote->font());
        const QFontMetrics metrics = recording.fontMetrics();
        const int side = metrics.height() * 2 / 3;
        const QList<QColor> colours = Graph3DView::SeriesColours(m_shown.SeriesLabels.size());
        int width = 0;
        for (const QString& name : m_shown.SeriesLabels)
            width += side + 4 + metrics.horizontalAdvance(name) + side;
        int x = std::max(0, (page.width() - width + side) / 2);
        const int y = plot.top();
        for (qsizetype s = 0; s < m_shown.SeriesLabels.size(); ++s) {
            recording.fillRect(QRect(x, y + (metrics.height() - side) / 2, side, side), colours.at(s));
            x += side + 4;
            recording.drawText(QPoint(x, y + metrics.ascent()), m_shown.SeriesLabels.at(s));
            x += metrics.horizontalAdvance(m_shown.SeriesLabels.at(s)) + side;
        }
        plot.setTop(y + metrics.height() + 4);
    }
    if (!m_shown.Footnote.isEmpty()) {
        recording.setFont(m_footnote->font());
        const int height = recording.fontMetrics().height();
        plot.setBottom(page.height() - height - 4);
        recording.drawText(QRect(0, plot.bottom() + 2, page.width(), height), Qt::AlignLeft | Qt::AlignVCenter,
                           m_shown.Footnote);
    }
    recording.drawImage(QRectF(plot), m_view3D->Picture(plot.size() * 2));
}
