#pragma once
// The policy of the report benchmarks: a routine file, plain terms, a fixed
// today, one priority "A", and no statistics.
#include "reports/ReportSections.h"
#include "schema/RoutinePreferences.h"

namespace benchsupport {

class ReportBenchPolicy : public SectionPolicy {
public:
    QString FileName() const override { return file; }
    const RoutinePreferences& Preferences() const override { return prefs; }
    RoutineTerms Terms() const override
    {
        RoutineTerms t;
        t.Objective = QStringLiteral("Objective");
        t.Goal = QStringLiteral("Goal");
        t.Task = QStringLiteral("Task");
        t.Appointment = QStringLiteral("Appointment");
        t.Question = QStringLiteral("Question");
        return t;
    }
    DayNumber Today() const override { return today; }
    QString PriorityTerm(qint32) const override { return QStringLiteral("A"); }
    qint32 PriorityColor(qint32) const override { return 0; }
    std::optional<RoutineStatistics::PerformanceCounts> Performance(qint32) const override { return std::nullopt; }

    QString file;
    RoutinePreferences prefs;
    DayNumber today = 0;
};

} // namespace benchsupport
