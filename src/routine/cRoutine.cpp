// The open routine's façade: its members hand their work to the classes that
// each do one job (PreferencesRow, RoutineUpgrade, RoutineSession) with the
// routine's own file and properties.

#include "routine/cRoutine.h"

#include "routine/cLogin.h"
#include "routine/OpenRoutine.h"
#include "routine/PreferencesRow.h"
#include "routine/RoutineSession.h"
#include "routine/RoutineUpgrade.h"
#include "services/Goal.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"

cRoutine& cRoutine::instance()
{
    return ProgramState::current().Objects.get<cRoutine>();
}

// --- Routine database

void cRoutine::CreateNew(const QString& theFirst, const QString& theLast, const QString& theName,
                         const QString& thePassword)
{
    RoutineSession(*this).Create(theFirst, theLast, theName, thePassword);
}

void cRoutine::UpdateDb() { RoutineUpgrade(FileName).Run(); }

// --- Preferences

void cRoutine::LoadWithUserInfoAndPassword(const QString& theFirst, const QString& theLast,
                                           const QString& thePassword)
{
    PreferencesRow(*this, FileName).StoreNew(theFirst, theLast, thePassword);
}

void cRoutine::Clear()
{
    FileName.clear();
    m_loadedFile.clear();
    PreferencesRow::Reset(*this);
}

void cRoutine::Load()
{
    PreferencesRow(*this, FileName).Load();
    m_loadedFile = FileName;
}
bool cRoutine::Save() { return PreferencesRow(*this, FileName).Save(); }
bool cRoutine::SavePreferredSizes() { return PreferencesRow(*this, FileName).SavePreferredSizes(); }
bool cRoutine::SaveColorSettings() { return PreferencesRow(*this, FileName).SaveColorSettings(); }
bool cRoutine::SaveInterfaceSettings() { return PreferencesRow(*this, FileName).SaveInterfaceSettings(); }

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

class ProgramRoutine : public OpenRoutinePort {
public:
    QString FileName() const override { return cRoutine::instance().FileName; }
    RoutineTerms Terms() const override { return cRoutine::instance().Terms(); }
    DayNumber FirstLoginDate() const override
    {
        return cRoutine::instance().IsOpen() ? cLogin::instance().GetFirstLoginDate() : ProgramState::current().TodayDate;
    }
};

} // namespace

void InstallOpenRoutine()
{
    static ProgramRoutine routine;
    OpenRoutinePort::install(&routine);
}
