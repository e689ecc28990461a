// The geometry of a time grid (TimeGridLayout.h).

#include "calendar/TimeGridLayout.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <utility>

namespace {

// Space kept free on the right of a lane, where a click lands beside the
// items rather than on one.
constexpr double LaneGap = 6;
constexpr double ItemInset = 1;

} // namespace

// The start is held a full row short of last, so that a late item still gets its height: on
// 15-minute rows with last at 1440, an item of 1430 to 1440 is drawn from 1425 to 1440. Where the
// range is shorter than a row, the range is the least height, but at least one minute. first must
// not be after last, as std::clamp requires.
std::pair<int, int> TimeGridLayout::DrawnSpan(const TimeGridItem& item, int first, int last, int rowMinutes)
{
    const int least = std::max(1, std::min(rowMinutes, last - first));
    const int top = std::clamp(item.Start, first, std::max(first, last - least));
    int bottom = std::clamp(item.End, first, last);
    if (bottom < top + least)
        bottom = top + least;
    // Every item is drawn over at least one minute, so it can be hit.
    Q_ASSERT(top < bottom);
    return {top, bottom};
}

// Works downwards: the strip's height fixes m_gridTop, that fixes the viewport, and the lanes are
// cut to both. PlaceTimed and YOfMinute read m_lanes and m_gridTop, so the items come after. The
// scroll offset is already in the rectangles made here, so another scroll position needs another
// layout.
TimeGridLayout::TimeGridLayout(const TimeGrid& grid, const TimeGridMetrics& metrics)
    : m_metrics(metrics)
{
    const QRectF& area = metrics.Area;
    const std::vector<TimeGridLane> lanes = grid.Lanes();
    const int laneCount = int(lanes.size());

    // Which items stand in which lane, timed or in the strip.
    std::vector<std::vector<int>> timed(static_cast<size_t>(laneCount));
    std::vector<std::vector<int>> untimed(static_cast<size_t>(laneCount));
    for (int index = 1; index <= grid.ItemCount(); ++index) {
        const TimeGridItem& item = *grid.Item(index);
        const int lane = grid.LaneOf(item);
        // The grid answers a lane it has, or -1 for an item it does not show.
        Q_ASSERT(lane >= -1 && lane < laneCount);
        if (lane < 0)
            continue;
        (item.HasTimeOfDay() ? timed : untimed)[size_t(lane)].push_back(index);
    }
    // The lane with the most untimed items sets the strip's height for all lanes, so that their
    // rows begin at one height. Three items at 18 pixels give 3 * 18 + 2 = 56, the 2 being one
    // pixel above and one below the lines.
    size_t stripLines = 0;
    for (const auto& lane : untimed)
        stripLines = std::max(stripLines, lane.size());

    const double stripTop = area.top() + metrics.HeaderHeight;
    const double stripHeight = stripLines == 0 ? 0 : double(stripLines) * metrics.StripLineHeight + 2;
    m_gridTop = stripTop + stripHeight;
    m_viewport = QRectF(area.left(), m_gridTop, area.width(), std::max(0.0, area.bottom() - m_gridTop));
    m_gutter = QRectF(area.left(), m_gridTop, metrics.GutterWidth, m_viewport.height());
    m_busyBar = QRectF(m_gutter.right(), m_gridTop, metrics.BusyBarWidth, m_viewport.height());

    const double lanesLeft = m_busyBar.right();
    const double laneWidth = laneCount == 0 ? 0 : std::max(0.0, area.right() - lanesLeft) / laneCount;
    for (int i = 0; i < laneCount; ++i) {
        PlacedLane placed;
        placed.Lane = lanes[size_t(i)];
        const double x = lanesLeft + i * laneWidth;
        placed.Header = QRectF(x, area.top(), laneWidth, metrics.HeaderHeight);
        placed.Strip = QRectF(x, stripTop, laneWidth, stripHeight);
        placed.Column = QRectF(x, m_gridTop, laneWidth, m_viewport.height());
        m_lanes.push_back(placed);
    }

    for (int lane = 0; lane < laneCount; ++lane) {
        const QRectF& strip = m_lanes[size_t(lane)].Strip;
        double y = strip.top() + 1;
        for (int index : untimed[size_t(lane)]) {
            m_items.push_back({index, lane,
                               QRectF(strip.left() + ItemInset, y + ItemInset,
                                      std::max(0.0, strip.width() - LaneGap), metrics.StripLineHeight - 2 * ItemInset),
                               false});
            y += metrics.StripLineHeight;
        }
        PlaceTimed(grid, timed[size_t(lane)], lane);
    }
    // Each item stands once at the most, in the lane the grid gave it.
    Q_ASSERT(int(m_items.size()) <= grid.ItemCount());

    // The booked stretches: the union of the timed items' drawn spans.
    if (metrics.BusyBarWidth > 0) {
        std::vector<std::pair<int, int>> spans;
        for (const auto& lane : timed) {
            for (int index : lane)
                spans.push_back(DrawnSpan(*grid.Item(index), metrics.FirstMinute, metrics.LastMinute,
                                          metrics.RowMinutes));
        }
        // Sorted by start, the spans merge in one pass, since a span can join just the last
        // stretch. Touching spans join too: 540 to 600 and 600 to 630 give one stretch.
        std::sort(spans.begin(), spans.end());
        for (const auto& [top, bottom] : spans) {
            const double y0 = YOfMinute(top);
            const double y1 = YOfMinute(bottom);
            if (!m_booked.empty() && y0 <= m_booked.back().second)
                m_booked.back().second = std::max(m_booked.back().second, y1);
            else
                m_booked.emplace_back(y0, y1);
        }
    }
}

// Goes through the lane's items by start and deals out sub-columns within a group of linked
// overlaps. With 540 to 600, 570 to 630 and 600 to 660, the first takes 0, the second 1, and the
// third takes 0 again because the first has ended; the group has two sub-columns, so all three get
// half the usable width.
void TimeGridLayout::PlaceTimed(const TimeGrid& grid, const std::vector<int>& indexes, int lane)
{
    struct Span {
        int Index;
        int Top;
        int Bottom;
        int SubColumn = 0;
    };
    std::vector<Span> spans;
    for (int index : indexes) {
        const auto [top, bottom] =
            DrawnSpan(*grid.Item(index), m_metrics.FirstMinute, m_metrics.LastMinute, m_metrics.RowMinutes);
        spans.push_back({index, top, bottom});
    }
    // Of two items with the same start the longer comes first and so takes the lower sub-column;
    // the stable sort leaves items with equal spans in the order they were added.
    std::stable_sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
        return a.Top != b.Top ? a.Top < b.Top : a.Bottom > b.Bottom;
    });

    Q_ASSERT(lane >= 0 && lane < int(m_lanes.size()));
    const QRectF& column = m_lanes[size_t(lane)].Column;
    const double usable = std::max(0.0, column.width() - LaneGap);
    size_t groupStart = 0;
    int groupEnd = 0;
    // The group's sub-columns: those still taken, soonest free first, and
    // those free again, lowest first. The spans come by their tops, so a
    // sub-column free for one span stays free for the next ones.
    using Taken = std::pair<int, int>;   // the end, the sub-column
    std::priority_queue<Taken, std::vector<Taken>, std::greater<>> taken;
    std::priority_queue<int, std::vector<int>, std::greater<>> freed;
    int subColumns = 0;
    // The width is known only when the group is complete, because a later member may still add a
    // sub-column. So the rectangles are made here, and the sub-column numbers start again from 0
    // for the next group.
    auto closeGroup = [&](size_t end) {
        // For a lane without timed items the call after the loop arrives with no sub-columns, and
        // the 1 keeps the division valid.
        const int count = std::max(1, subColumns);
        const double width = usable / count;
        for (size_t i = groupStart; i < end; ++i) {
            const Span& s = spans[i];
            // Sub-columns are handed out within the group, so none lies
            // right of the lane.
            Q_ASSERT(s.SubColumn >= 0 && s.SubColumn < count);
            const double y0 = YOfMinute(s.Top);
            const double y1 = YOfMinute(s.Bottom);
            m_items.push_back({s.Index, lane,
                               QRectF(column.left() + s.SubColumn * width + ItemInset, y0 + ItemInset,
                                      std::max(0.0, width - 2 * ItemInset), std::max(0.0, y1 - y0 - 2 * ItemInset)),
                               true});
        }
        taken = {};
        freed = {};
        subColumns = 0;
    };
    for (size_t i = 0; i < spans.size(); ++i) {
        Span& s = spans[i];
        // An item that starts exactly where the group ends opens a new group, so back-to-back
        // items do not narrow each other.
        if (i > groupStart && s.Top >= groupEnd) {
            closeGroup(i);
            groupStart = i;
        }
        // The first sub-column that is free when the item starts.
        while (!taken.empty() && taken.top().first <= s.Top) {
            freed.push(taken.top().second);
            taken.pop();
        }
        if (freed.empty()) {
            s.SubColumn = subColumns++;
        } else {
            s.SubColumn = freed.top();
            freed.pop();
        }
        taken.emplace(s.Bottom, s.SubColumn);
        // The latest end so far is kept, not that of the last item: after 540 to 720 and 560 to
        // 580, an item at 600 still belongs to the group.
        groupEnd = i == groupStart ? s.Bottom : std::max(groupEnd, s.Bottom);
    }
    closeGroup(spans.size());
}

const PlacedItem* TimeGridLayout::Placed(int index) const
{
    for (const PlacedItem& placed : m_items) {
        if (placed.Index == index)
            return &placed;
    }
    return nullptr;
}

double TimeGridLayout::ContentHeight() const
{
    const int minutes = std::max(0, m_metrics.LastMinute - m_metrics.FirstMinute);
    return double(minutes) / m_metrics.RowMinutes * m_metrics.RowHeight;
}

double TimeGridLayout::MaxScroll() const
{
    return std::max(0.0, ContentHeight() - m_viewport.height());
}

// Not clamped: a minute scrolled away lies above the viewport. With rows of 15 minutes and 20
// pixels from 480, minute 540 is 4 rows, or 80 pixels, below the grid's top before the scroll is
// taken off.
double TimeGridLayout::YOfMinute(int minute) const
{
    return m_gridTop + double(minute - m_metrics.FirstMinute) / m_metrics.RowMinutes * m_metrics.RowHeight -
           m_metrics.ScrollOffset;
}

// Rounds down to the row the point is in: 50 pixels down on 20-pixel rows is 2.5 rows, so row 2,
// which from 480 is 510. The highest answer is the start of the last row.
int TimeGridLayout::MinuteAt(double y) const
{
    const double rows = (y - m_gridTop + m_metrics.ScrollOffset) / m_metrics.RowHeight;
    const int minute = m_metrics.FirstMinute + int(std::floor(rows)) * m_metrics.RowMinutes;
    return std::clamp(minute, m_metrics.FirstMinute, std::max(m_metrics.FirstMinute, m_metrics.LastMinute - m_metrics.RowMinutes));
}

// Rounds to the nearest line where MinuteAt rounds down: the same 2.5 rows become 3, giving 525.
// LastMinute itself is a valid answer here, since an edge may lie on the grid's end.
int TimeGridLayout::BoundaryAt(double y) const
{
    const double rows = (y - m_gridTop + m_metrics.ScrollOffset) / m_metrics.RowHeight;
    const int minute = m_metrics.FirstMinute + int(std::lround(rows)) * m_metrics.RowMinutes;
    return std::clamp(minute, m_metrics.FirstMinute, std::max(m_metrics.FirstMinute, m_metrics.LastMinute));
}

double TimeGridLayout::MinutesOver(double distance) const
{
    return m_metrics.RowHeight > 0 ? distance / m_metrics.RowHeight * m_metrics.RowMinutes : 0;
}

ItemHit TimeGridLayout::HitAt(const QPointF& point, double edgeReach) const
{
    const int index = ItemAt(point);
    if (index == 0)
        return {};
    const PlacedItem* placed = Placed(index);
    Q_ASSERT(placed);
    if (!placed->Timed)
        return {index, ItemPart::Body};
    // Limiting the reach to a third leaves a body to grab on a short item: at a height of 18, a
    // reach of 8 becomes 6.
    const double reach = std::min(edgeReach, placed->Rect.height() / 3);
    if (point.y() - placed->Rect.top() < reach)
        return {index, ItemPart::TopEdge};
    if (placed->Rect.bottom() - point.y() < reach)
        return {index, ItemPart::BottomEdge};
    return {index, ItemPart::Body};
}

// Takes the first lane whose right edge lies beyond x, so a point on the gutter gives lane 0 and
// one right of the grid gives the last lane.
int TimeGridLayout::NearestLane(double x) const
{
    if (m_lanes.empty())
        return -1;
    for (size_t i = 0; i < m_lanes.size(); ++i) {
        if (x < m_lanes[i].Column.right())
            return int(i);
    }
    return int(m_lanes.size()) - 1;
}

bool TimeGridLayout::OnRows(const QPointF& point) const
{
    if (!m_viewport.contains(point))
        return false;
    // The viewport spans the gutter and the busy bar as well, so the point must also lie in a
    // lane's own column.
    for (const PlacedLane& lane : m_lanes) {
        if (point.x() >= lane.Column.left() && point.x() < lane.Column.right())
            return true;
    }
    return false;
}

QRectF TimeGridLayout::RowsRect(int lane, int start, int end) const
{
    if (lane < 0 || lane >= int(m_lanes.size()))
        return {};
    const QRectF& column = m_lanes[size_t(lane)].Column;
    const double top = YOfMinute(start);
    return QRectF(column.left(), top, column.width(), YOfMinute(end) - top);
}

int TimeGridLayout::ItemAt(const QPointF& point) const
{
    for (auto placed = m_items.rbegin(); placed != m_items.rend(); ++placed) {
        if (!placed->Rect.contains(point))
            continue;
        // Timed rectangles are not cut to the viewport, so one scrolled up can reach under the
        // headers and the strip; this test keeps a click there from finding it.
        if (placed->Timed && !m_viewport.contains(point))
            continue;
        return placed->Index;
    }
    return 0;
}

int TimeGridLayout::LaneAt(const QPointF& point) const
{
    for (size_t i = 0; i < m_lanes.size(); ++i) {
        const PlacedLane& lane = m_lanes[i];
        if (point.x() < lane.Header.left() || point.x() >= lane.Header.right())
            continue;
        if (point.y() >= m_metrics.Area.top() && point.y() < m_viewport.bottom())
            return int(i);
    }
    return -1;
}
