#pragma once
// The sample report of the preferences dialog's report styles page: the
// report area codes, each area's cell, frame and text in the 12 x 14
// preview grid, and the area a click on a cell chooses.

#include <QtGlobal>

#include <array>

namespace ReportStyles {

// The report area codes, as the area list and the working copy number them.
enum AreaCode : qint32 {
    None = 0,
    Title = 1,
    Header = 2,
    HeaderData = 3,
    Goal = 4,
    Date = 5,
    DateData = 6,
    Misc = 7,
    MiscData = 8,
    Memo = 9,
    MemoData = 10,
};
constexpr qint32 AreaCount = 10;

// One area's sample in the preview grid, columns and rows counted from 1.
struct Sample {
    qint32 Area;
    int Column;
    int Row;
    int LastColumn;   // the sample's cell joins the columns up to this one
    int FrameLastRow; // the frame encloses the rows down to this one
    const char* TextKey; // nullptr: the sample is not a text of the strings
    bool RightAligned;
    bool Wrapped;
};
// The ten samples in the order they are drawn (area code order).
const std::array<Sample, AreaCount>& Samples();

constexpr int GridColumns = 12;
constexpr int GridRows = 14;
// The item's picture under the goal text.
constexpr int PictureColumn = 4;
constexpr int PictureRow = 7;

// The area whose sample holds the cell; 0 for every other cell.
qint32 AreaAt(int column, int row);

// A font size in whole points, halves rounded to the even number.
qint16 RoundedPoints(double size);

} // namespace ReportStyles
