#pragma once
// The 2-D graph on Qt Charts: the plot of Graph2DView, a chart view filling
// the widget, redrawn from each content. It lives in the chart module,
// which Graph2DView::Make opens.

#include "reports/ui/Graph2DView.h"

class Graph2DChart : public Graph2DView {
public:
    explicit Graph2DChart(QWidget* parent = nullptr);
    ~Graph2DChart() override;

    void Draw(const GraphContent& content) override;
    QChart* chart() const override;
    QChartView* view() const override { return m_view; }

private:
    QChartView* m_view = nullptr;
};
