#pragma once
// The policy of the picture programs: a routine file in a new routine's
// terms (the user Ann Lee), TodayDate as the program state holds it, one
// red priority "A", and the statistics of the file.

#include "reports/ReportSections.h"
#include "routine/RoutineStatistics.h"
#include "schema/RoutinePreferences.h"
#include "services/ProgramState.h"

namespace reporttest {

class ShotPolicy : public SectionPolicy {
public:
    QString FileName() const override { return file; }
    const RoutinePreferences& Preferences() const override { return prefs; }
    RoutineTerms Terms() const override
    {
        return {QStringLiteral("Objective"), QStringLiteral("Goal"), QStringLiteral("Task"),
                QStringLiteral("Appointment"), QStringLiteral("Creed"), QStringLiteral("Question"),
                QStringLiteral("Stimulant"), QStringLiteral("Ann"), QStringLiteral("Lee")};
    }
    DayNumber Today() const override { return ProgramState::current().TodayDate; }
    QString PriorityTerm(qint32) const override { return QStringLiteral("A"); }
    qint32 PriorityColor(qint32) const override { return 0x000000FF; }
    std::optional<RoutineStatistics::PerformanceCounts> Performance(qint32 objectiveId) const override
    {
        return RoutineStatistics::CountPerformance(file, Today(), objectiveId);
    }

    QString file;
    RoutinePreferences prefs;
};

} // namespace reporttest
