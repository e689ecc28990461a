#pragma once
// The graph builder: works out one of the three graphs (the success
// indicators now, their history over the report time frame, or the
// performance tracking of one recurring task or appointment) and hands it
// to the chart its caller owns. A caller makes one builder per graph:
//
//     cGraph graph;
//     graph.SetCurGraph(&chart);
//     graph.Name = words.GetContents("PerformanceTrackingGraph");
//     graph.EventId = id;                  // the performance graph only
//     graph.Make3D = OpenRoutinePreferences().Show3DGraphs;
//     graph.Build();
//
// The chart is drawn once, when a builder has worked its graph out; a name
// that matches none of the three graphs leaves the chart as it was.

#include "reports/GraphContent.h"

#include <QString>
#include <QtGlobal>

class cGraph {
public:
    // The task or appointment whose performance is graphed.
    qint32 EventId = 0;
    bool Make3D = false;
    // The translated name of the graph: the text of "SuccessIndicatorsGraph",
    // "SuccessIndicatorsHistoryGraph" or "PerformanceTrackingGraph".
    QString Name;

    GraphCanvas* CurGraph() const { return m_canvas; }
    void SetCurGraph(GraphCanvas* canvas) { m_canvas = canvas; }

    // The neutral layout a builder starts from: horizontal bars in two
    // dimensions, no series, no categories, no values, no legend and no
    // footnote. The title stays.
    void ClearGraph();

    // Builds the graph whose text Name equals, comparing with the three
    // names in the order above (the first that matches decides), under the
    // hourglass pointer.
    void Build();

    // The three builders; Build is their caller. Each reports its own
    // failure and draws the graph as far as it got.
    void PrepareForPerformanceTrackingGraph();
    void PrepareForSuccessIndicators();
    void PrepareForSuccessIndicatorsHistory();

    // The content as the last builder left it.
    const GraphContent& Content() const { return m_content; }

    // The performance graph's title from the contribution question: trimmed
    // of blanks, and past 39 characters its first 40 followed by "...".
    static QString PerformanceTitle(const QString& question);

    // The history shows at most this many logins, the latest ones.
    static constexpr int HistoryLogins = 50;

private:
    void Draw();

    GraphCanvas* m_canvas = nullptr;
    GraphContent m_content;
};
