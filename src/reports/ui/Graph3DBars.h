#pragma once
// The 3-D graph on Qt Data Visualization: the bars of Graph3DView in a
// Q3DBars window kept inside the widget, below the title and the legend.
// It lives in the 3-D graph module, which Graph3DView::Make opens.

#include "reports/ui/Graph3DView.h"

class Q3DBars;

class Graph3DBars : public Graph3DView {
    Q_OBJECT
public:
    explicit Graph3DBars(QWidget* parent = nullptr);
    ~Graph3DBars() override;

    void Draw(const GraphContent& content) override;
    QImage Picture(const QSize& size) override;
    QLabel* title() const override { return m_title; }
    QWidget* legend() const override { return m_legend; }

    Q3DBars* bars() const { return m_bars; }

private:
    void ShowLegend(const GraphContent& content);

    Q3DBars* m_bars = nullptr;
    QLabel* m_title = nullptr;
    QWidget* m_legend = nullptr;
};
