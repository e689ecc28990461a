/*
 * Shows a report in a scrolling viewport and reports mouse presses by cell. A layout is built from
 * the document at the screen's vertical dpi, and its size sets the scroll ranges. Painting and hit
 * testing both offset by the scroll values to work in layout coordinates. Without a document there
 * is no layout, so nothing is painted and hits come back empty.
 */
#include "ui/ReportView.h"

#include "ui/ReportPainter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QtMath>

ReportView::ReportView(QWidget* parent) : QAbstractScrollArea(parent)
{
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    QPalette sheet = viewport()->palette();
    sheet.setColor(QPalette::Base, Qt::white);
    viewport()->setPalette(sheet);
    setFocusPolicy(Qt::StrongFocus);
}

ReportView::~ReportView() = default;

void ReportView::SetDocument(const ReportDocument* document)
{
    m_document = document;
    Refresh();
}

void ReportView::Refresh()
{
    m_layout.reset();
    if (m_document)
        m_layout = std::make_unique<ReportLayout>(*m_document, logicalDpiY());
    UpdateScrollBars();
    viewport()->update();
}

void ReportView::Extend()
{
    if (!m_layout || !m_document) {
        Refresh();
        return;
    }
    // Read before the layout grows, since this old bottom edge is where the appended rows start.
    const double before = m_layout->Height();
    const bool moved = m_layout->Extend();
    UpdateScrollBars();
    // Appended rows change the screen only where they fall inside it.
    const int shownBottom = verticalScrollBar()->value() + viewport()->height();
    // With an old height of 500.4, scroll 300 and a viewport 400 high, 500.4 < 700, so repainting
    // starts at y = 500 - 300 = 200.
    if (moved)
        viewport()->update();
    else if (before < shownBottom)
        viewport()->update(QRect(0, qFloor(before) - verticalScrollBar()->value(), viewport()->width(),
                                 viewport()->height()));
}

void ReportView::UpdateScrollBars()
{
    const QSize page = viewport()->size();
    const int width = m_layout ? qCeil(m_layout->Width()) : 0;
    const int height = m_layout ? qCeil(m_layout->Height()) : 0;
    horizontalScrollBar()->setRange(0, std::max(0, width - page.width()));
    horizontalScrollBar()->setPageStep(page.width());
    // A layout 1000.2 high in a viewport of 400 gives 0 to 601; one that fits gives an empty
    // range.
    verticalScrollBar()->setRange(0, std::max(0, height - page.height()));
    verticalScrollBar()->setPageStep(page.height());
    verticalScrollBar()->setSingleStep(qCeil(m_layout ? m_layout->PixelsFromPoints(ReportDocument::DefaultRowHeight)
                                                      : 14));
}

ReportHit ReportView::HitAt(const QPoint& viewportPoint) const
{
    if (!m_layout)
        return {};
    const QPointF at(viewportPoint.x() + horizontalScrollBar()->value(),
                     viewportPoint.y() + verticalScrollBar()->value());
    return m_layout->HitAt(at);
}

void ReportView::paintEvent(QPaintEvent*)
{
    if (!m_layout)
        return;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int dx = horizontalScrollBar()->value();
    const int dy = verticalScrollBar()->value();
    painter.translate(-dx, -dy);
    const ReportHit top = m_layout->HitAt(QPointF(0, dy));
    const ReportHit bottom = m_layout->HitAt(QPointF(0, dy + viewport()->height()));
    // A hit without a row falls back to the first or last row, as when the sheet ends above the
    // viewport's bottom.
    const int first = top.Row > 0 ? top.Row : 1;
    const int last = bottom.Row > 0 ? bottom.Row : m_document->RowCount();
    ReportPainter(*m_layout).PaintRows(painter, first, last);
}

void ReportView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The layout doesn't depend on the viewport's size, so only the ranges need renewing.
    UpdateScrollBars();
}

void ReportView::mousePressEvent(QMouseEvent* event)
{
    const ReportHit hit = HitAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        emit CellClicked(hit);
    else if (event->button() == Qt::RightButton)
        emit CellRightClicked(hit);
    QAbstractScrollArea::mousePressEvent(event);
}

// Qt delivers the first press to mousePressEvent, so CellClicked precedes CellDoubleClicked.
void ReportView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit CellDoubleClicked(HitAt(event->position().toPoint()));
    else
        QAbstractScrollArea::mouseDoubleClickEvent(event);
}
