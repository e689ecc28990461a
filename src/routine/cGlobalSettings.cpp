#include "routine/cGlobalSettings.h"

#include "platform/AppError.h"
#include "routine/SettingsEditorPort.h"
#include "services/Goal.h"
#include "services/ProgramState.h"
#include "services/basRegistry.h"
#include "services/cKVError.h"
#include "services/modFuncs.h"


namespace {

const QString kFolders = QStringLiteral("Folders");
const QString kLastRoutine = QStringLiteral("Last Routine");
const QString kLocale = QStringLiteral("Locale");
const QString kDefaults = QStringLiteral("Defaults");
const QString kStartUp = QStringLiteral("StartUp");

QString keyPath(const QString& section)
{
    return QString::fromLatin1(basRegistry::ProgramKeyPath) + section;
}

QString read(const QString& section, const QString& valueName, const QString& defaultValue)
{
    return basRegistry::GetRegistryString(keyPath(section), valueName, basRegistry::HKEY_CURRENT_USER, defaultValue);
}

void write(const QString& section, const QString& valueName, const QString& value)
{
    basRegistry::SetRegistryString(keyPath(section), valueName, value, basRegistry::HKEY_CURRENT_USER);
}

// The seven default terms: value name, registry default, property.
struct TermValue {
    const char* valueName;
    const char* defaultText;
    QString cGlobalSettings::*property;
};

const TermValue kTerms[] = {
    {"Objective Term", "Major Goal", &cGlobalSettings::ObjectiveTerm},
    {"Goal Term", "Goal", &cGlobalSettings::GoalTerm},
    {"Task Term", "Task", &cGlobalSettings::TaskTerm},
    {"Appointment Term", "Appointment", &cGlobalSettings::AppointmentTerm},
    {"Creed Term", "Success Creed", &cGlobalSettings::CreedTerm},
    {"Question Term", "Success Question", &cGlobalSettings::QuestionTerm},
    {"Stimulant Term", "Success Stimulant", &cGlobalSettings::StimulantTerm},
};

const QString kEmpty = QString(QLatin1String(""));

// The folder that the "default" files folder stands for.
QString defaultFilesFolder()
{
    return Goal::GetSpecialFolderPath(Goal::CSIDL_PERSONAL) + QStringLiteral("Kestova/Vantrel/");
}


} // namespace

cGlobalSettings& cGlobalSettings::instance()
{
    return ProgramState::current().Objects.get<cGlobalSettings>();
}

void cGlobalSettings::LoadData()
{
    Trap("cGlobalSettings - LoadData", [&] {
        FilesFolder = read(kFolders, QStringLiteral("Files Folder"), QString::fromLatin1(DefaultFilesFolderMarker));
        AttachmentsFolder = Goal::GetSpecialFolderPath(Goal::CSIDL_COMMON_APPDATA) + QStringLiteral("Kestova/Attachments/");
        MotImagesFolder = Goal::GetSpecialFolderPath(Goal::CSIDL_COMMON_APPDATA) + QStringLiteral("Kestova/Glimmora Images/");
        ImportFilesFolder =
            Goal::GetSpecialFolderPath(Goal::CSIDL_COMMON_APPDATA) + QStringLiteral("Kestova/Vantrel/Import Files/");
        LastRoutine = read(kLastRoutine, QStringLiteral("File1"), kEmpty);
        UserLanguage = read(kLocale, QStringLiteral("Language"), QStringLiteral("English"));
        // Only "yes" exactly switches the player on.
        UseExternalVideoPlayer =
            read(kDefaults, QStringLiteral("Use External Video Player"), QStringLiteral("no")) == QLatin1String("yes");
        for (const TermValue& term : kTerms)
            this->*term.property = read(kDefaults, QString::fromLatin1(term.valueName), QString::fromLatin1(term.defaultText));
    });
}

bool cGlobalSettings::UpdateData()
{
    const bool stored = Trap("cGlobalSettings - UpdateData", [&] {
        write(kFolders, QStringLiteral("Files Folder"), FilesFolder);
        write(kLastRoutine, QStringLiteral("File1"), LastRoutine);
        write(kLocale, QStringLiteral("Language"), UserLanguage);
        write(kDefaults, QStringLiteral("Use External Video Player"),
              UseExternalVideoPlayer ? QStringLiteral("yes") : QStringLiteral("no"));
        for (const TermValue& term : kTerms)
            write(kDefaults, QString::fromLatin1(term.valueName), this->*term.property);
    });
    if (!stored)
        ReadStoredData();
    return stored;
}

void cGlobalSettings::ReadStoredData()
{
    // Every value the store holds, the ones written before the refused one
    // included.
    LoadData();
    if (FilesFolder == QLatin1String(DefaultFilesFolderMarker))
        FilesFolder = defaultFilesFolder();
}

void cGlobalSettings::SetDefaultFolders()
{
    if (FilesFolder == QLatin1String(DefaultFilesFolderMarker))
        FilesFolder = defaultFilesFolder();
    UpdateData();
    if (!modFuncs::FolderExists(FilesFolder))
        modFuncs::MakePath(FilesFolder);
    // No installer makes the user's data folders, so the program does; they
    // only serve as starting folders, and one that cannot be made is left out.
    for (const QString* folder : {&AttachmentsFolder, &MotImagesFolder, &ImportFilesFolder}) {
        if (folder->isEmpty() || modFuncs::FolderExists(*folder))
            continue;
        try {
            modFuncs::MakePath(*folder);
        } catch (const AppError&) {
        }
    }
}

void cGlobalSettings::LoadLoadOnStartUp()
{
    Trap("cGlobalSettings - LoadLoadOnStartUp",
         [&] { LoadOnStartUp = read(kStartUp, QStringLiteral("Load On StartUp"), kEmpty); });
}

bool cGlobalSettings::UpdateLoadOnStartUp()
{
    const bool stored = Trap("cGlobalSettings - UpdateLoadOnStartUp",
                             [&] { write(kStartUp, QStringLiteral("Load On StartUp"), LoadOnStartUp); });
    if (!stored)
        LoadLoadOnStartUp();
    return stored;
}

void cGlobalSettings::EditSettings()
{
    SettingsEditorPort::current().Edit(*this);
}
