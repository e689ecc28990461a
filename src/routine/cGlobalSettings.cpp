#include "routine/cGlobalSettings.h"

#include "platform/AppError.h"
#include "routine/SettingsEditorPort.h"
#include "services/Goal.h"
#include "services/ProgramState.h"
#include "services/basRegistry.h"
#include "services/cKVError.h"
#include "services/modFuncs.h"
#include "platform/SettingsStore.h"
#include "services/cTranslator.h"

#include <QDir>
#include <QFile>

#include <exception>
#include <iterator>

#include <sys/stat.h>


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

// Which file a path names now: the store replaces the settings file by a
// new one at every write, so a file that is still the same one was not
// written.
struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    static FileIdentity of(const QString& path)
    {
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0)
            return {};
        return {true, st.st_dev, st.st_ino};
    }
    bool operator==(const FileIdentity&) const = default;
};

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
        TakeTexts(TextsIn(store));
        AttachmentsFolder = Goal::GetSpecialFolderPath(Goal::CSIDL_COMMON_APPDATA) + QStringLiteral("Kestova/Attachments/");
        MotImagesFolder = Goal::GetSpecialFolderPath(Goal::CSIDL_COMMON_APPDATA) + QStringLiteral("Kestova/Glimmora Images/");
        ImportFilesFolder =
            Goal::GetSpecialFolderPath(Goal::CSIDL_COMMON_APPDATA) + QStringLiteral("Kestova/Vantrel/Import Files/");
        m_storeUnread = !store.ReadWhole();
        m_loaded = StoredTexts();
        if (m_storeUnread)
            throw store.Failure();
    });
}

QList<cGlobalSettings::StoredText> cGlobalSettings::TextsIn(const basRegistry::RegistryReading& store)
{
    QList<StoredText> texts = {
        {kFolders, QStringLiteral("Files Folder"), QString::fromLatin1(DefaultFilesFolderMarker)},
        {kLastRoutine, QStringLiteral("File1"), kEmpty},
        {kLocale, QStringLiteral("Language"), QStringLiteral("English")},
        {kDefaults, QStringLiteral("Use External Video Player"), QStringLiteral("no")},
    };
    for (const TermValue& term : kTerms)
        texts.append({kDefaults, QString::fromLatin1(term.valueName), QString::fromLatin1(term.defaultText)});
    for (StoredText& text : texts)
        text.text = read(store, text.section, text.valueName, text.text);
    return texts;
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

void cGlobalSettings::TakeTexts(const QList<StoredText>& texts)
{
    FilesFolder = texts.value(0).text;
    LastRoutine = texts.value(1).text;
    UserLanguage = texts.value(2).text;
    // Only "yes" exactly switches the player on.
    UseExternalVideoPlayer = texts.value(3).text == QLatin1String("yes");
    for (qsizetype i = 0; i < qsizetype(std::size(kTerms)); ++i)
        this->*kTerms[i].property = texts.value(4 + i).text;
}

bool cGlobalSettings::TakeStoredTexts(const QList<StoredText>& kept)
{
    const basRegistry::RegistryReading store;
    if (!store.ReadWhole()) {
        TakeTexts(kept);
        m_loaded = kept;
        return false;
    }
    TakeTexts(TextsIn(store));
    if (FilesFolder == QLatin1String(DefaultFilesFolderMarker))
        FilesFolder = defaultFilesFolder();
    m_storeUnread = false;
    m_loaded = StoredTexts();
    return true;
}

bool cGlobalSettings::UpdateData()
{
    const QList<StoredText> texts = StoredTexts();
    const QList<StoredText> held = m_loaded;
    const bool wasUnread = m_storeUnread;
    // The value whose write failed, the failure, and whether the file was
    // replaced meanwhile (the store changes it only by putting a new file in
    // its place, so a file that is still the same one does not hold it).
    qsizetype refused = texts.size();
    std::exception_ptr failure;
    bool fileReplaced = false;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // Values the store could not give are defaults held here, never
        // written over what the file holds: only those changed since are.
        if (wasUnread && texts[i].text == held.value(i).text)
            continue;
        const FileIdentity before = FileIdentity::of(SettingsStore::filePath());
        try {
            write(texts[i].section, texts[i].valueName, texts[i].text);
        } catch (...) {
            failure = std::current_exception();
            refused = i;
            fileReplaced = !(FileIdentity::of(SettingsStore::filePath()) == before);
            break;
        }
    }
    // Where the file cannot be read again, the program goes on with the
    // values written and, for the rest, those it held before.
    QList<StoredText> kept = texts;
    for (qsizetype i = refused; i < kept.size(); ++i)
        kept[i].text = held.value(i).text;
    if (!failure) {
        if (wasUnread)
            TakeStoredTexts(kept);
        else
            m_loaded = texts;
        return true;
    }
    const bool reread = TakeStoredTexts(kept);

    // What became of each value changed: as the file read again says, else
    // as the writes answered.
    Fates fates;
    const QList<StoredText> now = StoredTexts();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (texts[i].text == held.value(i).text)
            continue;
        QStringList* fate = &fates.notStored;
        if (reread)
            fate = now[i].text == texts[i].text ? &fates.stored : &fates.notStored;
        else if (i < refused)
            fate = &fates.stored;
        else if (i == refused && fileReplaced)
            fate = &fates.perhaps;
        fate->append(texts[i].valueName);
    }
    Trap("cGlobalSettings - UpdateData", [&] {
        try {
            std::rethrow_exception(failure);
        } catch (const AppError& e) {
            // The store's words are of the one value it refused; the telling
            // says what became of every value changed.
            throw AppError(e.number(), PartlyStoredWords(fates, reread, e.description()));
        }
    });
    return false;
}

QString cGlobalSettings::PartlyStoredWords(const Fates& fates, bool reread, const QString& storeWords)
{
    const QString file = QDir::toNativeSeparators(SettingsStore::filePath());
    const QString separator = QStringLiteral(", ");
    const bool changed = !fates.stored.isEmpty() || !fates.notStored.isEmpty() || !fates.perhaps.isEmpty();
    QStringList lines;
    try {
        cTranslator t;
        if (changed) {
            lines << t.GetContents(QStringLiteral("cGlobalSettings.NotAllStoredMsg")).arg(file);
            if (!fates.stored.isEmpty())
                lines << t.GetContents(QStringLiteral("cGlobalSettings.StoredList")).arg(fates.stored.join(separator));
            if (!fates.notStored.isEmpty())
                lines << t.GetContents(QStringLiteral("cGlobalSettings.NotStoredList"))
                             .arg(fates.notStored.join(separator));
            if (!fates.perhaps.isEmpty())
                lines << t.GetContents(QStringLiteral("cGlobalSettings.PerhapsStoredList"))
                             .arg(fates.perhaps.join(separator));
            lines << QString();
        }
        lines << storeWords.trimmed();
        if (!reread)
            lines << QString() << t.GetContents(QStringLiteral("cGlobalSettings.KeptSettingsMsg"));
    } catch (...) {
        // Without the strings database the lists are told in the store's
        // own words' language.
        lines = QStringList{storeWords.trimmed()};
        if (!fates.stored.isEmpty())
            lines << QStringLiteral("Stored: %1.").arg(fates.stored.join(separator));
        if (!fates.notStored.isEmpty())
            lines << QStringLiteral("Not stored: %1.").arg(fates.notStored.join(separator));
        if (!fates.perhaps.isEmpty())
            lines << QStringLiteral("Perhaps stored: %1.").arg(fates.perhaps.join(separator));
        if (!reread)
            lines << QStringLiteral("The settings file could not be read again afterwards: Vantrel goes on with the "
                                    "settings stored and keeps the others as they were.");
    }
    return lines.join(QLatin1Char('\n'));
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
        m_loadedLoadOnStartUp = LoadOnStartUp;
        // A file the settings' load could not read has been told, with the
        // program going on with its defaults: once is enough.
        if (!store.ReadWhole() && !m_storeUnread)
            throw store.Failure();
    });
}

bool cGlobalSettings::UpdateLoadOnStartUp()
{
    const bool stored = Trap("cGlobalSettings - UpdateLoadOnStartUp",
                             [&] { write(kStartUp, QStringLiteral("Load On StartUp"), LoadOnStartUp); });
    if (!stored) {
        // What the file holds; where it cannot be read, what it held before.
        const basRegistry::RegistryReading store;
        if (store.ReadWhole())
            LoadOnStartUp = read(store, kStartUp, QStringLiteral("Load On StartUp"), kEmpty);
        else
            LoadOnStartUp = m_loadedLoadOnStartUp;
    }
    m_loadedLoadOnStartUp = LoadOnStartUp;
    return stored;
}

void cGlobalSettings::EditSettings()
{
    SettingsEditorPort::current().Edit(*this);
}
