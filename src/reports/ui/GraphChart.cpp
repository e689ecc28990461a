#include "reports/ui/GraphChart.h"

#include "reports/ui/Graph3DView.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPicture>
#include <QVBoxLayout>

#include <algorithm>

GraphChart::GraphChart(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("GraphChart"));
    m_footnote = new QLabel(this);
    m_footnote->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_footnote->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_footnote);
}

GraphChart::~GraphChart() = default;

QChart* GraphChart::chart() const
{
    return m_plot ? m_plot->chart() : nullptr;
}

QChartView* GraphChart::view() const
{
    return m_plot ? m_plot->view() : nullptr;
}

QWidget* GraphChart::FlatPlot()
{
    if (m_plot)
        return m_plot;
    if (m_missing)
        return m_missing;
    // Made at the first drawing, not with the window: a window that may
    // show a graph (the reports window) opens without loading Qt Charts.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    m_plot = Graph2DView::Make(this);
    if (m_plot) {
        layout->insertWidget(0, m_plot, 1);
        return m_plot;
    }
    // Without its module the window still opens, and the graph's place
    // says why nothing is drawn there.
    m_missing = new QLabel(QStringLiteral("The graph cannot be drawn: %1").arg(Graph2DView::Unavailable()), this);
    m_missing->setTextFormat(Qt::PlainText);
    m_missing->setWordWrap(true);
    m_missing->setAlignment(Qt::AlignCenter);
    layout->insertWidget(0, m_missing, 1);
    return m_missing;
}

void GraphChart::Draw(const GraphContent& content)
{
    m_shown = content;
    QWidget* flat = FlatPlot();
    if (m_plot)
        m_plot->Draw(content);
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
    flat->setVisible(!deep);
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
