#pragma once
// The reports window's rules that need no screen: the sixteen entries of
// its report list, what each ReportType shows and in which area, the
// preferences page its options button opens for a report, and where the
// motivating image stands in its area.

#include "options/OptionsPages.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <array>

namespace ReportWindowRules {

// The ReportTypes the window builds.
namespace ReportType {
enum : qint32 {
    Objectives = 1,
    LastGridReport = 12,        // 1 to 12: the grid reports of the drivers
    SuccessIndicatorsGraph = 13,
    SuccessIndicatorsHistoryGraph = 14,
    DRSession = 15,
    MotivatingImage = 16,
    IndividualItem = 17,
};
} // namespace ReportType

// One entry of the report list: its ReportType (the entry's data) and the
// key of its text, shown with the routine's terms put in.
struct ListEntry {
    qint32 type;
    const char* key;
};
// The sixteen entries, types 1 to 16 in order.
const std::array<ListEntry, 16>& ReportList();

// The position (from 0) of the list entry of a ReportType; -1 for a type
// no entry carries (0, the item report 17, any other value).
int ListPosition(qint32 reportType);

// What a build shows a ReportType on.
enum class Area { Grid, Chart, Image, Session };
// The type a build runs: a type without a builder (0, 18, a negative one)
// builds the objective report.
qint32 BuiltType(qint32 reportType);
Area AreaOf(qint32 reportType);

// The preferences page (OptionsPage) the options button opens on for a
// report: report filtering, include in reports, the report time frame,
// the user's name, 3-D graphs, or image size and background colour.
short OptionsPageFor(qint32 reportType);

// The top left corner of the motivating image in its area: centred (whole
// pixels, rounded down) in each direction where the area is larger than
// the image, at the area's edge (0) where it is not.
QPoint ImagePosition(const QSize& area, const QSize& image);

// The item a click on a report row selects, from the row's kind and id:
// an objective's or goal's row (1 or 2) a goal, a task, appointment,
// creed, question or stimulant its own kind, the routine (8) with id 0,
// anything else (a spacer, a statistics row, a performance-tracking
// record, an empty tag) nothing.
struct RowSelection {
    qint32 CurType = 0;
    qint32 Id = 0;

    bool operator==(const RowSelection&) const = default;
};
RowSelection SelectionOfRow(qint32 kind, qint32 id);

} // namespace ReportWindowRules
