/*
 * Keeps the place of every area sample in one table, and AreaAt searches that same table, so a
 * click is judged by the very cells the samples are given.
 */
#include "options/ReportPreview.h"

#include <cmath>

namespace ReportStyles {

const std::array<Sample, AreaCount>& Samples()
{
    static const std::array<Sample, AreaCount> samples = {{
        {Title, 2, 2, 8, 2, "frmReportOptions.ReportTitle", false, false},
        {Header, 2, 4, 2, 4, "frmReportOptions.ReportHeader", true, false},
        {HeaderData, 4, 4, 8, 4, "frmReportOptions.ReportHeaderText", false, false},
        {Goal, 4, 6, 8, 7, "frmReportOptions.ReportGoalArea", false, true},
        {Date, 2, 9, 2, 9, "frmReportOptions.ReportDateArea", true, false},
        {DateData, 4, 9, 7, 9, nullptr, false, false},
        {Misc, 2, 11, 2, 11, "frmReportOptions.ReportSettings", true, false},
        {MiscData, 4, 11, 4, 11, nullptr, false, false},
        {Memo, 2, 13, 2, 13, "frmReportOptions.ReportNotes", true, false},
        {MemoData, 4, 13, 8, 13, "frmReportOptions.ReportNotesText", false, true},
    }};
    return samples;
}

// Cell (5, 4) lies in HeaderData's columns 4 to 8 and gives 3. Cell (4, 7) is inside Goal's frame,
// but Goal's Row is 6, so it gives 0.
qint32 AreaAt(int column, int row)
{
    // Only the sample's own cell answers: the goal's frame also holds the
    // picture, which chooses nothing.
    for (const Sample& sample : Samples())
        if (row == sample.Row && column >= sample.Column && column <= sample.LastColumn)
            return sample.Area;
    return None;
}

// 10.5 gives 10 and 11.5 gives 12.
qint16 RoundedPoints(double size)
{
    return qint16(std::nearbyint(size));  // the default rounding mode: halves to even
}

} // namespace ReportStyles
