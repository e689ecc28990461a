#pragma once
// A graph drawn in three dimensions with Qt Data Visualization: each series
// a row of bars standing one behind the other, the categories along the
// front, the title and the legend above. It needs OpenGL, which not every display has:
// GraphChart shows it only where Renders() holds and keeps its shaded 2-D
// chart otherwise.

#include "reports/GraphContent.h"

#include <QColor>
#include <QList>
#include <QWidget>

class Q3DBars;
class QImage;
class QLabel;

class Graph3DView : public QWidget {
    Q_OBJECT
public:
    // Make one only where Renders() holds: the 3-D graph needs its OpenGL
    // context from the start.
    explicit Graph3DView(QWidget* parent = nullptr);
    ~Graph3DView() override;

    // Replaces whatever the view showed by the content.
    void Draw(const GraphContent& content);

    // The 3-D graph alone, without the title, drawn at that size.
    QImage Picture(const QSize& size);

    Q3DBars* bars() const { return m_bars; }
    QLabel* title() const { return m_title; }
    // The series' colours and names, shown where the content asks for a
    // legend.
    QWidget* legend() const { return m_legend; }

    // The colour of each series' row, in series order (repeating).
    static QList<QColor> SeriesColours(qsizetype count);

    // Whether this display draws 3-D graphs: an OpenGL context of version
    // 2.1 or later (or OpenGL ES 2) can be made and used. Probed once.
    static bool Renders();

    // Answers false to Renders() while it lives, as a display without
    // OpenGL would (tests); nests.
    class NoRendering {
    public:
        NoRendering();
        ~NoRendering();
        NoRendering(const NoRendering&) = delete;
        NoRendering& operator=(const NoRendering&) = delete;

    private:
        bool m_before;
    };

private:
    void ShowLegend(const GraphContent& content);

    Q3DBars* m_bars = nullptr;
    QLabel* m_title = nullptr;
    QWidget* m_legend = nullptr;
};
