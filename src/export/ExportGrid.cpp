#include "export/ExportGrid.h"

#include <algorithm>
#include <numeric>

void ExportGrid::Append(const ExportGridRow& row)
{
    m_rows.push_back(row);
    m_selected.push_back(false);
}

void ExportGrid::Reserve(size_t rows)
{
    m_rows.reserve(rows);
    m_selected.reserve(rows);
}

void ExportGrid::SortByDay()
{
    std::vector<size_t> order(m_rows.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return m_rows[a].Day < m_rows[b].Day; });
    std::vector<ExportGridRow> rows;
    std::vector<bool> selected;
    rows.reserve(m_rows.size());
    selected.reserve(m_rows.size());
    for (const size_t i : order) {
        rows.push_back(std::move(m_rows[i]));
        selected.push_back(m_selected[i]);
    }
    m_rows = std::move(rows);
    m_selected = std::move(selected);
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
