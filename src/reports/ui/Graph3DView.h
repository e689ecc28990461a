#pragma once
// A graph drawn in three dimensions: each series a row of bars standing one
// behind the other, the categories along the front, the title and the
// legend above. The bars are drawn with Qt Data Visualization, which brings
// Qt Quick and QML with it; they live in the 3-D graph module
// (Graph3DBars), opened when the first 3-D graph is made, so that a start
// that shows none does not load them. It needs OpenGL, which not every
// display has: GraphChart asks for one only where Renders() holds and keeps
// its shaded 2-D chart otherwise, or where the module cannot be opened.

#include "reports/GraphContent.h"

#include <QColor>
#include <QList>
#include <QWidget>

class QImage;
class QLabel;

class Graph3DView : public QWidget {
    Q_OBJECT
public:
    // A new 3-D graph from the module, or null where the module cannot be
    // opened (said once on the log). Ask only where Renders() holds: the
    // graph needs its OpenGL context from the start.
    static Graph3DView* Make(QWidget* parent);

    // Replaces whatever the view showed by the content.
    virtual void Draw(const GraphContent& content) = 0;

    // The 3-D graph alone, without the title, drawn at that size.
    virtual QImage Picture(const QSize& size) = 0;

    virtual QLabel* title() const = 0;
    // The series' colours and names, shown where the content asks for a
    // legend.
    virtual QWidget* legend() const = 0;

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

protected:
    explicit Graph3DView(QWidget* parent);
};
