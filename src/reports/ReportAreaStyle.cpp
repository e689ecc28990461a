/*
 * Copies the nine preferences of one report area out of a routine's preferences into a plain
 * value, a macro pasting the area's name in front of each member name.
 */
#include "reports/ReportAreaStyle.h"

#include "schema/RoutinePreferences.h"

namespace {

// The values are given by position, so their order has to match the members of ReportAreaStyle;
// Title reads p.TitleFont, p.TitleSize and so on to p.TitleBorderStyle.
#define VANTREL_AREA_STYLE(Area)                                                                        \
    ReportAreaStyle{p.Area##Font,      p.Area##Size,      p.Area##Bold,        p.Area##Italic,          \
                    p.Area##Underline, p.Area##Color,     p.Area##BackColor,   p.Area##BorderColor,     \
                    p.Area##BorderStyle}

} // namespace

ReportAreaStyle ReportAreaStyle::Of(const RoutinePreferences& p, ReportArea area)
{
    switch (area) {
    case ReportArea::Title: return VANTREL_AREA_STYLE(Title);
    case ReportArea::Header: return VANTREL_AREA_STYLE(Header);
    case ReportArea::HeaderData: return VANTREL_AREA_STYLE(HeaderData);
    case ReportArea::Goal: return VANTREL_AREA_STYLE(Goal);
    case ReportArea::Date: return VANTREL_AREA_STYLE(Date);
    case ReportArea::DateData: return VANTREL_AREA_STYLE(DateData);
    case ReportArea::Memo: return VANTREL_AREA_STYLE(Memo);
    case ReportArea::MemoData: return VANTREL_AREA_STYLE(MemoData);
    case ReportArea::Misc: return VANTREL_AREA_STYLE(Misc);
    case ReportArea::MiscData: return VANTREL_AREA_STYLE(MiscData);
    }
    // A value outside the enumeration ends here and gives an empty style of size 0.
    return {};
}

#undef VANTREL_AREA_STYLE
