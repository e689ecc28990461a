#pragma once
// Where everything of a time grid falls in a rectangle: the lane headers,
// the strip of items without a time of day, the time gutter, the busy bar,
// the rows and each item. One layout serves the screen (with its scroll
// offset) and the printed page (the printed hours fitted to the page), and
// answers which item lies at a point.
//
// Items that overlap in time stand side by side in their lane: each group
// of items linked by overlaps shares the lane's width, each item in the
// first sub-column free at its start, so no two items overlap on screen.
// An item is drawn over at least one row; one that lies partly or wholly
// outside the laid-out hours is drawn to the nearer edge, and one past
// midnight to the bottom. Items without a time of day stand one under the
// other in the strip over their lane.

#include "calendar/TimeGrid.h"

#include <QPointF>
#include <QRectF>
#include <vector>

struct TimeGridMetrics {
    QRectF Area;                 // the whole grid, lane headers included
    double HeaderHeight = 0;     // lane captions; 0 for none
    double StripLineHeight = 18; // one item without a time of day
    double GutterWidth = 56;     // the times beside the rows
    double BusyBarWidth = 0;     // 0 for none
    double RowHeight = 20;
    int FirstMinute = 0;         // the rows laid out
    int LastMinute = 1440;
    int RowMinutes = 15;
    double ScrollOffset = 0;     // grid pixels scrolled away above the viewport
};

struct PlacedLane {
    TimeGridLane Lane;
    QRectF Header;
    QRectF Strip;
    QRectF Column;   // the lane's part of the visible grid
};

// The part of an item under a point: its body, or the top or bottom edge
// of a timed item, where a drag changes its start or its end.
enum class ItemPart { None, Body, TopEdge, BottomEdge };

struct ItemHit {
    int Index = 0;
    ItemPart Part = ItemPart::None;
};

struct PlacedItem {
    int Index = 0;
    int Lane = 0;
    QRectF Rect;     // may reach outside the visible grid when scrolled
    bool Timed = true;
};

class TimeGridLayout {
public:
    TimeGridLayout(const TimeGrid& grid, const TimeGridMetrics& metrics);

    const TimeGridMetrics& Metrics() const { return m_metrics; }
    const std::vector<PlacedLane>& Lanes() const { return m_lanes; }
    const std::vector<PlacedItem>& Items() const { return m_items; }
    const PlacedItem* Placed(int index) const;

    // The visible part of the rows, the gutter beside it and the busy bar.
    QRectF GridViewport() const { return m_viewport; }
    QRectF Gutter() const { return m_gutter; }
    QRectF BusyBar() const { return m_busyBar; }
    // The busy bar's booked stretches, as vertical ranges on screen.
    const std::vector<std::pair<double, double>>& BookedSpans() const { return m_booked; }

    // The height of all rows, and how far they can scroll.
    double ContentHeight() const;
    double MaxScroll() const;
    // The screen height of a minute on the rows, scrolled.
    double YOfMinute(int minute) const;

    // The time of day at a height on the rows, in whole rows from the
    // first, held to the laid-out hours.
    int MinuteAt(double y) const;

    // The row boundary nearest a height on the rows, held to the laid-out
    // hours: where a dragged edge lands.
    int BoundaryAt(double y) const;
    // The minutes a vertical distance on the rows stands for, unrounded.
    double MinutesOver(double distance) const;

    // The item at a point, 0 when there is none; a timed item counts only
    // where the grid shows it.
    int ItemAt(const QPointF& point) const;
    // The item at a point and the part of it there: within edgeReach of a
    // timed item's top or bottom (and never more than a third of its height)
    // is that edge.
    ItemHit HitAt(const QPointF& point, double edgeReach) const;
    // The lane at a point of the headers, the strip or the grid, -1 outside.
    int LaneAt(const QPointF& point) const;
    // The lane over which a point stands, by its x alone, held to the
    // first and last lane; -1 when there are no lanes.
    int NearestLane(double x) const;
    // Whether a point lies on the rows of a lane (not on the gutter, the
    // headers or the strip).
    bool OnRows(const QPointF& point) const;
    // The screen rectangle of the rows from start to end in a lane: a free
    // range the user marks, or where a dragged item would land.
    QRectF RowsRect(int lane, int start, int end) const;

    // The minutes an item is drawn over between first and last.
    static std::pair<int, int> DrawnSpan(const TimeGridItem& item, int first, int last, int rowMinutes);

private:
    void PlaceTimed(const TimeGrid& grid, const std::vector<int>& indexes, int lane);

    TimeGridMetrics m_metrics;
    std::vector<PlacedLane> m_lanes;
    std::vector<PlacedItem> m_items;
    QRectF m_viewport;
    QRectF m_gutter;
    QRectF m_busyBar;
    double m_gridTop = 0;
    std::vector<std::pair<double, double>> m_booked;
};
