// The open routine's façade: its life cycle hands its work to RoutineSession
// with the routine's own properties; the program's routine answers the ports
// and accessors the floors below reach it through.

#include "routine/cRoutine.h"

#include "routine/cLogin.h"
#include "routine/OpenRoutine.h"
#include "routine/RoutineLock.h"
#include "routine/RoutineSession.h"
#include "services/Goal.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"

// Hands out the program's one cRoutine, kept among the Objects of the current ProgramState, and
// lets other code reach it as a whole, through its base types or through OpenRoutinePort. The
// life-cycle members each build a temporary RoutineSession on *this that ends with the call, so
// whatever must last from one call to the next has to live in the routine's properties.
cRoutine& cRoutine::instance()
{
    return ProgramState::current().Objects.get<cRoutine>();
}

// The reference is to the live routine: a write through it changes the open routine at once.
RoutineProperties& OpenRoutineProperties()
{
    return cRoutine::instance();
}

// --- Routine database

void cRoutine::CreateNew(const QString& theFirst, const QString& theLast, const QString& theName,
                         const QString& thePassword)
{
    RoutineSession(*this).Create(theFirst, theLast, theName, thePassword);
}

// --- Life cycle

void cRoutine::OpenThisRoutine(const QString& theFile) { RoutineSession(*this).Open(theFile); }
void cRoutine::OpenRoutine(const QString& theFolder) { RoutineSession(*this).ChooseAndOpen(theFolder); }
bool cRoutine::PasswordGood() { return RoutineSession(*this).PasswordGood(); }
void cRoutine::CloseRoutine() { RoutineSession(*this).Close(); }
void cRoutine::UpdateStatusBar() { RoutineSession(*this).UpdateStatusBar(); }

const RoutinePreferences& OpenRoutinePreferences()
{
    return cRoutine::instance();
}

// Copies the StatSI values as they stand and calculates nothing, so they are only as fresh as the
// last calculation.
RoutineStatistics::Indicators OpenRoutineIndicators()
{
    const cRoutine& routine = cRoutine::instance();
    RoutineStatistics::Indicators now;
    now.Motivation = routine.StatSIMotivation;
    now.Focus = routine.StatSIFocus;
    now.Success = routine.StatSISuccess;
    now.Support = routine.StatSISupport;
    now.Efficiency = routine.StatSIEfficiency;
    return now;
}

namespace {

// Keeps no state: each answer looks the routine up again, so it follows whichever ProgramState is
// current.
class ProgramRoutine : public OpenRoutinePort {
public:
    QString FileName() const override { return cRoutine::instance().FileName; }
    RoutineTerms Terms() const override { return cRoutine::instance().Terms(); }
    quint64 Opening() const override { return RoutineLock::Number(); }
    DayNumber FirstLoginDate() const override
    {
        // The login history is read only while a routine is open; otherwise today stands in. A
        // failed read gives 0, not today.
        return cRoutine::instance().IsOpen() ? cLogin::instance().GetFirstLoginDate() : ProgramState::current().TodayDate;
    }
};

} // namespace

void InstallOpenRoutine()
{
    // Static because install receives only the address: the object must outlive this call.
    static ProgramRoutine routine;
    OpenRoutinePort::install(&routine);
}
