/*
 * Plain lookups from a report type, or from a row's kind and id, to what the reports window shows
 * or opens. They keep no state besides the constant list, so they can be called in any order.
 * Types and kinds they don't know get a fallback instead of an error.
 */
#include "reports/ReportWindowRules.h"

#include "schema/ItemTypes.h"

namespace ReportWindowRules {

const std::array<ListEntry, 16>& ReportList()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::array<ListEntry, 16> entries{{
        {1, "ObjectiveReport"},
        {2, "ObjectiveSupportReport"},
        {3, "RoutineOutlineReport"},
        {4, "GoalTimeLineReport"},
        {5, "GoalNoticesReport"},
        {6, "InsufficientSupportReport"},
        {7, "AchievementReport"},
        {8, "SuccessCreedReport"},
        {9, "SuccessQuestionReport"},
        {10, "SuccessStimulantReport"},
        {11, "PerformanceReport"},
        {12, "LoginHistoryReport"},
        {13, "SuccessIndicatorsGraph"},
        {14, "SuccessIndicatorsHistoryGraph"},
        {15, "DRSessionReport"},
        {16, "MotivatingImageReport"},
    }};
    return entries;
}

int ListPosition(qint32 reportType)
{
    const auto& entries = ReportList();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].type == reportType)
            return int(i);
    }
    return -1;
}

qint32 BuiltType(qint32 reportType)
{
    // Both ends are included: 17 stays 17, while 0 and 18 become 1.
    return reportType >= ReportType::Objectives && reportType <= ReportType::IndividualItem ? reportType
                                                                                            : ReportType::Objectives;
}

Area AreaOf(qint32 reportType)
{
    // Switching on the built type keeps the area in step with what is really built: 18 builds type
    // 1 and so gets the grid. Type 17 reaches the grid through the default.
    switch (BuiltType(reportType)) {
    case ReportType::SuccessIndicatorsGraph:
    case ReportType::SuccessIndicatorsHistoryGraph: return Area::Chart;
    case ReportType::DRSession: return Area::Session;
    case ReportType::MotivatingImage: return Area::Image;
    default: return Area::Grid;
    }
}

short OptionsPageFor(qint32 reportType)
{
    switch (reportType) {
    // This switch takes the type as given, not through BuiltType; an unknown type still ends on
    // the same page as type 1, the report built for it.
    case 3: case 4: case 5: case 6: case 8: case 9: case 10: case 17: return OptionsPage::IncludeInReports;
    case 7: case 12: case 14: return OptionsPage::ReportTimeFrame;
    case 11: case 15: return OptionsPage::Name;
    case 13: return OptionsPage::Graphs;
    case 16: return OptionsPage::GlimmoraOptions;
    default: return OptionsPage::ReportFiltering;   // 1, 2 and any other
    }
}

QPoint ImagePosition(const QSize& area, const QSize& image)
{
    // An area 101 wide with an image 50 wide gives 51 / 2 = 25. The comparison keeps a larger
    // image from getting a negative corner.
    const int left = area.width() > image.width() ? (area.width() - image.width()) / 2 : 0;
    const int top = area.height() > image.height() ? (area.height() - image.height()) / 2 : 0;
    return {left, top};
}

RowSelection SelectionOfRow(qint32 kind, qint32 id)
{
    switch (kind) {
    case ItemTypeCode::Objective:
    // Objective rows are turned into goal selections but keep their own id.
    case ItemTypeCode::Goal: return {ItemTypeCode::Goal, id};
    case ItemTypeCode::Task:
    case ItemTypeCode::Appointment:
    case ItemTypeCode::Creed:
    case ItemTypeCode::Question:
    case ItemTypeCode::Stimulant: return {kind, id};
    // The row's id is dropped, so selections of the routine always compare equal.
    case ItemTypeCode::Routine: return {ItemTypeCode::Routine, 0};
    default: return {};
    }
}

} // namespace ReportWindowRules
