/*
 * Carries the ten area styles between the flat fields of the routine's preferences and an array
 * addressed by area code. Of fills the array by turning each code into a report area and reading
 * that area's style; Into goes the other way through a switch whose cases a macro writes. Both
 * walk the codes from Title to MemoData, so the codes must stay consecutive.
 */
#include "options/ui/ReportStyleCopy.h"

#include "schema/RoutinePreferences.h"

namespace ReportStyles {

ReportArea AreaOf(qint32 code)
{
    // The order here must follow the codes, since the code is the index: 1 takes areas[0] and 10
    // takes areas[9].
    static constexpr ReportArea areas[AreaCount] = {
        ReportArea::Title, ReportArea::Header, ReportArea::HeaderData, ReportArea::Goal, ReportArea::Date,
        ReportArea::DateData, ReportArea::Misc, ReportArea::MiscData, ReportArea::Memo, ReportArea::MemoData,
    };
    Q_ASSERT(code >= Title && code <= MemoData);
    return areas[code - Title];
}

} // namespace ReportStyles

#define VANTREL_AREA_CASE(Area)                                                                        \
    case ReportStyles::Area:                                                                           \
        p.Area##Font = s.Font, p.Area##Size = s.Size, p.Area##Bold = s.Bold, p.Area##Italic = s.Italic, \
        p.Area##Underline = s.Underline, p.Area##Color = s.Color, p.Area##BackColor = s.BackColor,     \
        p.Area##BorderStyle = s.BorderStyle, p.Area##BorderColor = s.BorderColor;                      \
        break;

ReportStyleCopy ReportStyleCopy::Of(const RoutinePreferences& preferences)
{
    ReportStyleCopy copy;
    for (qint32 code = ReportStyles::Title; code <= ReportStyles::MemoData; ++code)
        copy[code] = ReportAreaStyle::Of(preferences, ReportStyles::AreaOf(code));
    return copy;
}

void ReportStyleCopy::Into(RoutinePreferences& p) const
{
    for (qint32 code = ReportStyles::Title; code <= ReportStyles::MemoData; ++code) {
        const ReportAreaStyle& s = (*this)[code];
        switch (code) {
            VANTREL_AREA_CASE(Title)
            VANTREL_AREA_CASE(Header)
            VANTREL_AREA_CASE(HeaderData)
            VANTREL_AREA_CASE(Goal)
            VANTREL_AREA_CASE(Date)
            VANTREL_AREA_CASE(DateData)
            VANTREL_AREA_CASE(Misc)
            VANTREL_AREA_CASE(MiscData)
            VANTREL_AREA_CASE(Memo)
            VANTREL_AREA_CASE(MemoData)
        default: break;
        }
    }
}

#undef VANTREL_AREA_CASE

ReportAreaStyle& ReportStyleCopy::operator[](qint32 code)
{
    Q_ASSERT(code >= ReportStyles::Title && code <= ReportStyles::MemoData);
    // Codes count from 1 and the array from 0: MemoData, 10, reaches element 9.
    return m_areas[std::size_t(code - ReportStyles::Title)];
}

const ReportAreaStyle& ReportStyleCopy::operator[](qint32 code) const
{
    Q_ASSERT(code >= ReportStyles::Title && code <= ReportStyles::MemoData);
    return m_areas[std::size_t(code - ReportStyles::Title)];
}

bool ReportStyleCopy::operator==(const ReportStyleCopy& other) const
{
    for (std::size_t i = 0; i < m_areas.size(); ++i) {
        const ReportAreaStyle& a = m_areas[i];
        const ReportAreaStyle& b = other.m_areas[i];
        // Compared field by field, so a new style field has to join this list, or two copies that
        // differ only in it would count as equal.
        if (a.Font != b.Font || a.Size != b.Size || a.Bold != b.Bold || a.Italic != b.Italic
            || a.Underline != b.Underline || a.Color != b.Color || a.BackColor != b.BackColor
            || a.BorderColor != b.BorderColor || a.BorderStyle != b.BorderStyle)
            return false;
    }
    return true;
}
