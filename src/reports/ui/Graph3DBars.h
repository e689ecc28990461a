#pragma once
// The 3-D graph on Qt Data Visualization: the bars of Graph3DView in a
// Q3DBars window kept inside the widget, below the title and the legend.
// It lives in the 3-D graph module, which Graph3DView::Make opens.
//
// Until the graph's window has drawn a frame at the size it shows, a plain
// cover in the graph's window colour stands over it: a new OpenGL window
// shows whatever its buffer held until its first frame is swapped, which
// under a software renderer takes seconds.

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
    // Whether the cover still stands over the graph.
    bool Covered() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowLegend(const GraphContent& content);
    // Takes the cover away once a frame at the graph's present size is on
    // screen.
    void UncoverAfterFrame();

    Q3DBars* m_bars = nullptr;
    QWidget* m_container = nullptr;
    QWidget* m_cover = nullptr;
    QLabel* m_title = nullptr;
    QWidget* m_legend = nullptr;
};
