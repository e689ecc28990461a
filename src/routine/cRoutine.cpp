// The open routine's façade: its members hand their work to the classes that
// each do one job (PreferencesRow, RoutineCreation, RoutineUpgrade,
// RoutineSession) with the routine's own file and properties.

#include "routine/cRoutine.h"

#include "routine/cLogin.h"
#include "routine/OpenRoutine.h"
#include "routine/PreferencesRow.h"
#include "routine/RoutineCreation.h"
#include "routine/RoutineSession.h"
#include "routine/RoutineUpgrade.h"
#include "schema/RoutineSchema.h"
#include "services/Goal.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"

cRoutine& cRoutine::instance()
{
    return ProgramState::current().Objects.get<cRoutine>();
}

// --- Routine database

bool cRoutine::NewLogInfoTable(db::Database& db) { return RoutineCreation::AppendTable(db, RoutineSchema::LogInfo()); }
bool cRoutine::NewPrioritiesTable(db::Database& db) { return RoutineCreation::AppendTable(db, RoutineSchema::Priorities()); }
bool cRoutine::NewTimesTable(db::Database& db) { return RoutineCreation::AppendTable(db, RoutineSchema::Times()); }
bool cRoutine::NewGoalsTable(db::Database& db) { return RoutineCreation::AppendTable(db, RoutineSchema::Goals()); }
bool cRoutine::NewEventsTable(db::Database& db) { return RoutineCreation::AppendTable(db, RoutineSchema::Events()); }
bool cRoutine::NewRecurrencesTable(db::Database& db) { return RoutineCreation::AppendTable(db, RoutineSchema::Recurrences()); }
bool cRoutine::NewOccurrencesTable(db::Database& db) { return RoutineCreation::AppendTable(db, RoutineSchema::Occurrences()); }
bool cRoutine::NewEnhancementsTable(db::Database& db) { return RoutineCreation::AppendTable(db, RoutineSchema::Enhancements()); }
bool cRoutine::NewChallengesTable(db::Database& db) { return RoutineCreation::AppendTable(db, RoutineSchema::Challenges()); }
bool cRoutine::NewRequirementsTable(db::Database& db) { return RoutineCreation::AppendTable(db, RoutineSchema::Requirements()); }
bool cRoutine::NewResourcesTable(db::Database& db) { return RoutineCreation::AppendTable(db, RoutineSchema::Resources()); }
bool cRoutine::NewJournalTable(db::Database& db) { return RoutineCreation::AppendTable(db, RoutineSchema::Journal()); }
bool cRoutine::NewJournalTopicsTable(db::Database& db) { return RoutineCreation::AppendTable(db, RoutineSchema::JournalTopics()); }
bool cRoutine::NewDailyReviewSessionsTable(db::Database& db) { return RoutineCreation::AppendTable(db, RoutineSchema::DRSessions()); }
bool cRoutine::NewDailyReviewStepsTable(db::Database& db) { return RoutineCreation::AppendTable(db, RoutineSchema::DRSteps()); }
bool cRoutine::NewDailyReviewResultsTable(db::Database& db) { return RoutineCreation::AppendTable(db, RoutineSchema::DRResults()); }
bool cRoutine::NewScratchPadTable(db::Database& db) { return RoutineCreation::AppendTable(db, RoutineSchema::ScratchPad()); }
bool cRoutine::NewExportLinkTable(db::Database& db) { return RoutineCreation::AppendTable(db, RoutineSchema::ExportLinks()); }

bool cRoutine::LoadWithPriorities(const QString& theFilename) { return RoutineCreation::LoadWithPriorities(theFilename); }
bool cRoutine::LoadWithTimes(const QString& theFilename) { return RoutineCreation::LoadWithTimes(theFilename); }
bool cRoutine::LoadWithDailyReviewSessions() { return RoutineCreation::LoadWithDailyReviewSessions(FileName); }

void cRoutine::CreateNew(const QString& theFirst, const QString& theLast, const QString& theName,
                         const QString& thePassword)
{
    RoutineSession(*this).Create(theFirst, theLast, theName, thePassword);
}

void cRoutine::UpdateDb() { RoutineUpgrade(FileName).Run(); }

void cRoutine::UpdateDBAddFieldText(const QString& thePath, const QString& theTable, const QString& theField,
                                    short theSize, const QString& theValue)
{
    RoutineUpgrade::AddFieldText(thePath, theTable, theField, theSize, theValue);
}

void cRoutine::UpdateDBAddFieldBool(const QString& thePath, const QString& theTable, const QString& theField,
                                    bool theValue)
{
    RoutineUpgrade::AddFieldBool(thePath, theTable, theField, theValue);
}

void cRoutine::UpdateDBAddFieldInt(const QString& thePath, const QString& theTable, const QString& theField,
                                   short theValue)
{
    RoutineUpgrade::AddFieldInt(thePath, theTable, theField, theValue);
}

void cRoutine::UpdateDBAddFieldLng(const QString& thePath, const QString& theTable, const QString& theField,
                                   qint32 theValue)
{
    RoutineUpgrade::AddFieldLng(thePath, theTable, theField, theValue);
}

void cRoutine::UpdateDBAddFieldSng(const QString& thePath, const QString& theTable, const QString& theField,
                                   float theValue)
{
    RoutineUpgrade::AddFieldSng(thePath, theTable, theField, theValue);
}

// --- Preferences

bool cRoutine::NewPreferencesTable(db::Database& db) { return PreferencesRow::NewTable(db); }

void cRoutine::LoadWithUserInfoAndPassword(const QString& theFirst, const QString& theLast,
                                           const QString& thePassword)
{
    PreferencesRow(*this, FileName).StoreNew(theFirst, theLast, thePassword);
}

void cRoutine::Clear()
{
    FileName.clear();
    PreferencesRow::Reset(*this);
}

void cRoutine::Load() { PreferencesRow(*this, FileName).Load(); }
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
