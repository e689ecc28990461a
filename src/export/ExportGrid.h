#pragma once
// One grid of the export manager as its rules see it: the rows in their
// order and each row's selected state. The window shows it; the lists, the
// predictors, the selection buttons and the export work on it.

#include "export/ExportGridRow.h"

#include <vector>

class ExportGrid {
public:
    // Adds a row after the last one, not selected.
    void Append(ExportGridRow row);
    // Room for this many rows in all.
    void Reserve(size_t rows);

    int MaxRows() const { return int(m_rows.size()); }
    const ExportGridRow& Row(int index) const { return m_rows.at(size_t(index)); }
    const std::vector<ExportGridRow>& Rows() const { return m_rows; }

    bool IsSelected(int index) const { return m_selected.at(size_t(index)); }
    void SetSelected(int index, bool selected) { m_selected.at(size_t(index)) = selected; }

    // Every row in ascending order of its day number (column 7); rows of one
    // day keep the order they were appended in, so a day's stored rows stay
    // before its predicted ones. Rows move with their selected state.
    void SortByDay();

    void SelectAll(bool selected);
    // Selects exactly the rows not marked exported ("Y" in column 6).
    void SelectNotExported();

private:
    std::vector<ExportGridRow> m_rows;
    std::vector<bool> m_selected;
};
