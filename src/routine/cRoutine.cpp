#include "routine/cRoutine.h"

#include "routine/OpenRoutine.h"
#include "routine/cLogin.h"
#include "services/Goal.h"
#include "services/OpenRoutinePort.h"

cRoutine& cRoutine::instance()
{
    static cRoutine routine;
    return routine;
}

const RoutinePreferences& OpenRoutinePreferences()
{
    return cRoutine::instance();
}

namespace {

class ProgramRoutine : public OpenRoutinePort {
public:
    QString FileName() const override { return cRoutine::instance().FileName; }
    RoutineTerms Terms() const override { return cRoutine::instance().Terms(); }
    DayNumber FirstLoginDate() const override
    {
        return cRoutine::instance().IsOpen() ? cLogin::instance().GetFirstLoginDate() : Goal::TodayDate;
    }
};

} // namespace

void InstallOpenRoutine()
{
    static ProgramRoutine routine;
    OpenRoutinePort::install(&routine);
}
