#pragma once
// The preferences dialog's working copy of the ten report area styles, by
// area code (1 Title to 10 MemoData): read from the routine's preferences
// the way the reports read them, edited on the styles page and written
// back by OK.

#include "options/ReportPreview.h"
#include "reports/ReportAreaStyle.h"

#include <array>

struct RoutinePreferences;

namespace ReportStyles {
// The area of the reports that a code (1 to 10) stands for.
ReportArea AreaOf(qint32 code);
} // namespace ReportStyles

class ReportStyleCopy {
public:
    // The routine's ninety style preferences, area by area.
    static ReportStyleCopy Of(const RoutinePreferences& preferences);
    // Writes all ninety back.
    void Into(RoutinePreferences& preferences) const;

    // An area's style by its code, 1 to 10.
    ReportAreaStyle& operator[](qint32 code);
    const ReportAreaStyle& operator[](qint32 code) const;

    bool operator==(const ReportStyleCopy&) const;

private:
    std::array<ReportAreaStyle, ReportStyles::AreaCount> m_areas{};
};
