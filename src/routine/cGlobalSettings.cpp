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

QString read(const basRegistry::RegistryReading& store, const QString& section, const QString& valueName,
             const QString& defaultValue)
{
    return store.GetString(keyPath(section), valueName, defaultValue);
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
        // Every value from one reading of the file, so that they belong
        // together; where it cannot be read, every value is its default,
        // held here only.
        const basRegistry::RegistryReading store;
        FilesFolder = read(store, kFolders, QStringLiteral("Files Folder"), QString::fromLatin1(DefaultFilesFolderMarker));
        AttachmentsFolder = Goal::GetSpecialFolderPath(Goal::CSIDL_COMMON_APPDATA) + QStringLiteral("Kestova/Attachments/");
        MotImagesFolder = Goal::GetSpecialFolderPath(Goal::CSIDL_COMMON_APPDATA) + QStringLiteral("Kestova/Glimmora Images/");
        ImportFilesFolder =
            Goal::GetSpecialFolderPath(Goal::CSIDL_COMMON_APPDATA) + QStringLiteral("Kestova/Vantrel/Import Files/");
        LastRoutine = read(store, kLastRoutine, QStringLiteral("File1"), kEmpty);
        UserLanguage = read(store, kLocale, QStringLiteral("Language"), QStringLiteral("English"));
        // Only "yes" exactly switches the player on.
        UseExternalVideoPlayer =
            read(store, kDefaults, QStringLiteral("Use External Video Player"), QStringLiteral("no")) == QLatin1String("yes");
        for (const TermValue& term : kTerms)
            this->*term.property =
                read(store, kDefaults, QString::fromLatin1(term.valueName), QString::fromLatin1(term.defaultText));
        m_storeUnread = !store.ReadWhole();
        m_loaded = StoredTexts();
        if (m_storeUnread)
            throw store.Failure();
    });
}

QList<cGlobalSettings::StoredText> cGlobalSettings::StoredTexts() const
{
    QList<StoredText> texts = {
        {kFolders, QStringLiteral("Files Folder"), FilesFolder},
        {kLastRoutine, QStringLiteral("File1"), LastRoutine},
        {kLocale, QStringLiteral("Language"), UserLanguage},
        {kDefaults, QStringLiteral("Use External Video Player"),
         UseExternalVideoPlayer ? QStringLiteral("yes") : QStringLiteral("no")},
    };
    for (const TermValue& term : kTerms)
        texts.append({kDefaults, QString::fromLatin1(term.valueName), this->*term.property});
    return texts;
}

bool cGlobalSettings::UpdateData()
{
    const QList<StoredText> texts = StoredTexts();
    const bool wasUnread = m_storeUnread;
    const bool stored = Trap("cGlobalSettings - UpdateData", [&] {
        for (qsizetype i = 0; i < texts.size(); ++i) {
            // Values the store could not give are defaults held here, never
            // written over what the file holds: only those changed since are.
            if (wasUnread && texts[i].text == m_loaded.value(i).text)
                continue;
            write(texts[i].section, texts[i].valueName, texts[i].text);
        }
    });
    if (!stored || wasUnread)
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
    // Values the store could not give are not written back: the file keeps
    // what it holds.
    if (m_storeUnread)
        m_loaded = StoredTexts();
    else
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
    Trap("cGlobalSettings - LoadLoadOnStartUp", [&] {
        const basRegistry::RegistryReading store;
        LoadOnStartUp = read(store, kStartUp, QStringLiteral("Load On StartUp"), kEmpty);
        if (!store.ReadWhole())
            throw store.Failure();
    });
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
