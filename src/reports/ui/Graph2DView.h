#pragma once
// A graph drawn flat, as the window library knows it: the plot of a
// GraphChart, above its footnote. It is drawn with Qt Charts, which brings
// Qt OpenGL with it; the plot lives in the chart module (Graph2DChart),
// opened when the first 2-D graph is made, so that a start that shows none
// does not load them.
//
// What the module uses of it is inline and it declares no meta-object: the
// module builds against this header alone and links nothing of the window
// library, which can then depend on the module being built beside it.

#include "reports/GraphContent.h"

#include <QString>
#include <QWidget>

class QChart;
class QChartView;

class Graph2DView : public QWidget {
public:
    // A new plot from the module, or null where the module cannot be opened
    // (said once on the log; Unavailable() says why).
    static Graph2DView* Make(QWidget* parent);
    // Why Make() answers null: the loader's reason; empty while it answers.
    static QString Unavailable();

    // Replaces whatever the plot showed by the content.
    virtual void Draw(const GraphContent& content) = 0;
    virtual QChart* chart() const = 0;
    virtual QChartView* view() const = 0;

    // The width of the lines' pen, wider in the depth look.
    static int LineWidth(bool threeD) { return threeD ? 5 : 2; }

    // Makes Make() answer null with the reason, as where the module cannot
    // be opened (tests); nests.
    class NoModule {
    public:
        explicit NoModule(const QString& reason);
        ~NoModule();
        NoModule(const NoModule&) = delete;
        NoModule& operator=(const NoModule&) = delete;

    private:
        QString m_before;
    };

protected:
    explicit Graph2DView(QWidget* parent)
        : QWidget(parent)
    {
    }
};
