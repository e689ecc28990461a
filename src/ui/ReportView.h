#pragma once
// The report grid of the reports window, the item viewer and the import
// viewer: it shows a report document on a white sheet with no grid lines
// or headings, scrolls it, and tells a click, a double click and a right
// click on a cell with what the windows' handlers read from the grid.

#include "ui/ReportLayout.h"

#include <QAbstractScrollArea>
#include <memory>

class ReportView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ReportView(QWidget* parent = nullptr);
    ~ReportView() override;

    // The document shown; it outlives the view or is replaced first. Call
    // Refresh after writing to it.
    void SetDocument(const ReportDocument* document);
    const ReportDocument* Document() const { return m_document; }
    void Refresh();
    // Shows the rows appended to the document since the last Refresh or
    // Extend, laying out only them unless they widened the columns; what
    // is on screen is drawn again only where it changed.
    void Extend();

    const ReportLayout* Layout() const { return m_layout.get(); }
    // The cell under a point of the viewport.
    ReportHit HitAt(const QPoint& viewportPoint) const;

signals:
    void CellClicked(const ReportHit& hit);
    void CellDoubleClicked(const ReportHit& hit);
    void CellRightClicked(const ReportHit& hit);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void UpdateScrollBars();

    const ReportDocument* m_document = nullptr;
    std::unique_ptr<ReportLayout> m_layout;
};
