#include "export/ExportGrid.h"

#include <algorithm>
#include <numeric>

void ExportGrid::Append(ExportGridRow row)
{
    m_rows.push_back(std::move(row));
    m_selected.push_back(false);
}

void ExportGrid::Reserve(size_t rows)
{
    m_rows.reserve(rows);
    m_selected.reserve(rows);
}

void ExportGrid::SortByDay()
{
    // order[i]: the row that goes to place i. The rows move in place, one
    // cycle of the order at a time, so a long list is never held twice.
    std::vector<size_t> order(m_rows.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return m_rows[a].Day < m_rows[b].Day; });
    for (size_t start = 0; start < order.size(); ++start) {
        if (order[start] == start)
            continue;
        ExportGridRow held = std::move(m_rows[start]);
        const bool heldSelected = m_selected[start];
        size_t place = start;
        while (order[place] != start) {
            const size_t from = order[place];
            m_rows[place] = std::move(m_rows[from]);
            m_selected[place] = m_selected[from];
            order[place] = place;
            place = from;
        }
        m_rows[place] = std::move(held);
        m_selected[place] = heldSelected;
        order[place] = place;
    }
}

void ExportGrid::SelectAll(bool selected)
{
    std::fill(m_selected.begin(), m_selected.end(), selected);
}

void ExportGrid::SelectNotExported()
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_selected[i] = !m_rows[i].IsExported();
}
