#include "reports/ui/Graph3DBars.h"

#include <Q3DBars>
#include <Q3DCamera>
#include <Q3DInputHandler>
#include <Q3DScene>
#include <Q3DTheme>
#include <QBar3DSeries>
#include <QBarDataProxy>
#include <QCategory3DAxis>
#include <QImage>
#include <QLabel>
#include <QHBoxLayout>
#include <QPixmap>
#include <QTimer>
#include <QValue3DAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The value axis over the graph's values, with room above the highest bar.
void FitValueAxis(QValue3DAxis& axis, const GraphContent& content)
{
    const auto [low, high] = content.ValueRange();
    axis.setRange(float(low), float(high + (high - low) * 0.05));
}

// Every label of a few categories; of many, only every so many, so that
// the dates along the front do not run into each other.
QStringList ThinnedLabels(const QStringList& categories)
{
    constexpr qsizetype Shown = 12;
    const qsizetype step = (categories.size() + Shown - 1) / Shown;
    if (step <= 1)
        return categories;
    QStringList labels;
    for (qsizetype i = 0; i < categories.size(); ++i)
        labels << (i % step == 0 ? categories.at(i) : QString());
    return labels;
}

} // namespace

Graph3DBars::Graph3DBars(QWidget* parent)
    : Graph3DView(parent)
{
    Q_ASSERT(Renders());
    setObjectName(QStringLiteral("Graph3DView"));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("Graph3DTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    m_title->setFont(titleFont);

    m_legend = new QWidget(this);
    m_legend->setObjectName(QStringLiteral("Graph3DLegend"));
    auto* legendLayout = new QHBoxLayout(m_legend);
    legendLayout->setContentsMargins(0, 0, 0, 0);
    legendLayout->addStretch(1);
    legendLayout->addStretch(1);
    m_legend->hide();

    m_bars = new Q3DBars;
    // No bar is selected by the user. The graph keeps its item selection
    // mode because without one it draws every row in the series' base
    // colour and drops the row colours; its mouse handler selects nothing.
    m_bars->setSelectionMode(QAbstract3DGraph::SelectionItem);
    if (auto* mouse = qobject_cast<Q3DInputHandler*>(m_bars->activeInputHandler()))
        mouse->setSelectionEnabled(false);
    m_bars->setReflection(false);
    m_bars->setBarSpacing(QSizeF(0.25, 0.6));
    m_bars->scene()->activeCamera()->setCameraPosition(-10.0f, 28.0f, 85.0f);
    Q3DTheme* theme = m_bars->activeTheme();
    theme->setType(Q3DTheme::ThemeQt);
    theme->setColorStyle(Q3DTheme::ColorStyleUniform);
    theme->setWindowColor(Qt::white);
    theme->setBackgroundColor(QColor(236, 240, 245));
    theme->setLabelBackgroundEnabled(false);
    theme->setLabelBorderEnabled(false);
    theme->setLabelTextColor(QColor(40, 40, 40));
    QFont labels = font();
    labels.setPointSizeF(labels.pointSizeF() * 3);
    theme->setFont(labels);
    m_bars->valueAxis()->setLabelFormat(QStringLiteral("%.0f"));
    m_bars->columnAxis()->setLabelAutoRotation(90.0f);
    m_bars->rowAxis()->setLabelAutoRotation(90.0f);

    // The graph is a window of its own; its container keeps the keyboard
    // with the window around it (F1, Escape and the buttons).
    QWidget* container = QWidget::createWindowContainer(m_bars, this);
    container->setObjectName(QStringLiteral("Graph3DContainer"));
    container->setFocusPolicy(Qt::NoFocus);
    container->setMinimumSize(120, 90);
    m_container = container;

    // A native window of its own, so that it can stand above the graph's.
    m_cover = new QWidget(this);
    m_cover->setObjectName(QStringLiteral("Graph3DCover"));
    m_cover->setAttribute(Qt::WA_NativeWindow);
    m_cover->setAutoFillBackground(true);
    QPalette cover = m_cover->palette();
    cover.setColor(QPalette::Window, theme->windowColor());
    m_cover->setPalette(cover);
    container->installEventFilter(this);
    m_bars->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_title);
    layout->addWidget(m_legend);
    layout->addWidget(container, 1);
}

Graph3DBars::~Graph3DBars() = default;

bool Graph3DBars::Covered() const
{
    return !m_cover->isHidden();
}

bool Graph3DBars::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_container && (event->type() == QEvent::Resize || event->type() == QEvent::Move
                                   || event->type() == QEvent::Show)) {
        m_cover->setGeometry(m_container->geometry());
        m_cover->raise();
    } else if (watched == m_bars && Covered()
               && (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Expose)) {
        // The graph draws its frame while it handles the event; look once
        // it has.
        QTimer::singleShot(0, this, [this, size = m_bars->size()] {
            if (Covered() && m_bars->isExposed() && m_bars->size() == size)
                UncoverAfterFrame();
        });
    }
    return Graph3DView::eventFilter(watched, event);
}

void Graph3DBars::UncoverAfterFrame()
{
    m_cover->hide();
}

void Graph3DBars::Draw(const GraphContent& content)
{
    m_title->setText(content.Title);
    m_title->setVisible(!content.Title.isEmpty());

    for (QBar3DSeries* old : m_bars->seriesList()) {
        m_bars->removeSeries(old);
        delete old;
    }
    // One row of bars per series, one column per category: the lines of
    // the 2-D chart become rows of bars standing behind each other.
    auto* rows = new QBarDataArray;
    rows->reserve(content.SeriesLabels.size());
    for (qsizetype s = 0; s < content.SeriesLabels.size(); ++s) {
        auto* row = new QBarDataRow(qsizetype(content.Values.size()));
        for (size_t c = 0; c < content.Values.size(); ++c) {
            const auto& values = content.Values[c];
            (*row)[qsizetype(c)].setValue(size_t(s) < values.size() ? float(values[size_t(s)]) : 0.0f);
        }
        rows->append(row);
    }
    auto* series = new QBar3DSeries;
    series->setMesh(QAbstract3DSeries::MeshBevelBar);
    series->setItemLabelFormat(QStringLiteral("@rowLabel, @colLabel: @valueLabel"));
    series->setRowColors(SeriesColours(content.SeriesLabels.size()));
    series->dataProxy()->resetArray(rows, content.SeriesLabels, content.Categories);
    m_bars->addSeries(series);
    // The legend names the rows where there is one; the row labels at the
    // side would only crowd each other.
    ShowLegend(content);
    m_bars->rowAxis()->setLabels(content.ShowLegend ? QStringList(content.SeriesLabels.size(), QString())
                                                    : content.SeriesLabels);
    m_bars->columnAxis()->setLabels(ThinnedLabels(content.Categories));
    // Bars as thin as keeps the floor about three times as wide as it is
    // deep, so that many dates do not squeeze the rows together.
    const double columns = std::max<qsizetype>(content.Categories.size(), 1);
    const double depth = std::max<qsizetype>(content.SeriesLabels.size(), 1);
    m_bars->setBarThickness(float(std::clamp(3 * depth / columns, 0.15, 1.0)));
    FitValueAxis(*m_bars->valueAxis(), content);
}

void Graph3DBars::ShowLegend(const GraphContent& content)
{
    auto* layout = static_cast<QHBoxLayout*>(m_legend->layout());
    // Between the two stretches that centre the entries.
    while (layout->count() > 2) {
        QLayoutItem* item = layout->takeAt(1);
        delete item->widget();
        delete item;
    }
    const QList<QColor> colours = SeriesColours(content.SeriesLabels.size());
    const int side = fontMetrics().height() * 2 / 3;
    for (qsizetype s = 0; s < content.SeriesLabels.size(); ++s) {
        QPixmap swatch(side, side);
        swatch.fill(colours.at(s));
        auto* mark = new QLabel(m_legend);
        mark->setPixmap(swatch);
        auto* name = new QLabel(m_legend);
        name->setTextFormat(Qt::PlainText);
        name->setText(content.SeriesLabels.at(s));
        layout->insertWidget(layout->count() - 1, mark);
        layout->insertWidget(layout->count() - 1, name);
        if (s + 1 < content.SeriesLabels.size())
            layout->insertSpacing(layout->count() - 1, side);
    }
    m_legend->setVisible(content.ShowLegend && !content.SeriesLabels.isEmpty());
}

QImage Graph3DBars::Picture(const QSize& size)
{
    return m_bars->renderToImage(4, size);
}

// The module's one entry: Graph3DView::Make finds it by this name.
extern "C" __attribute__((visibility("default"))) Graph3DView* VantrelNewGraph3DView(QWidget* parent)
{
    return new Graph3DBars(parent);
}
