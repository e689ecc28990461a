#include "import/cImportFile.h"

#include "import/ImportWindowPort.h"
#include "platform/FeedbackPort.h"
#include "platform/FileDialogPort.h"
#include "platform/db/Database.h"
#include "platform/db/FileFailure.h"
#include "platform/db/ReadOnlyMark.h"
#include "routine/OneOpening.h"
#include "routine/PasswordPromptPort.h"
#include "routine/RoutineCreation.h"
#include "routine/RoutineFiles.h"
#include "routine/RoutineUpgrade.h"
#include "routine/cGlobalSettings.h"
#include "schema/ItemTypes.h"
#include "schema/RoutineSchema.h"
#include "services/FirstFailure.h"
#include "services/Goal.h"
#include "services/MainWindowPort.h"
#include "services/OpenRoutinePort.h"
#include "services/PasswordHash.h"
#include "services/ProgramState.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/cWindow.h"
#include "services/modFuncs.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

namespace {

struct UpgradeField {
    const char* table;
    const char* field;
};

// The fields older import files lack, in the order they are added.
constexpr UpgradeField kUpgradeFields[] = {
    {"Events", "SDate"},          {"Events", "SDatePreset"},      {"Goals", "IsArchived"},
    {"Goals", "ShowInCalendar"},  {"Events", "IsArchived"},       {"Enhancements", "IsArchived"},
    {"Recurrences", "MinContribution"}, {"Recurrences", "MaxContribution"},
};

// The boxes of a failed opening, by the engine's number; false for a number
// without one (a cancel among them). A failure of the file itself (its disk
// gone, a folder that cannot be reached, a file that cannot be opened) is
// told in the plain words that name it, as the error reporter tells it.
bool showOpenFailure(int number, const QString& description = QString())
{
    if (db::FileFailureOf(number) != db::FileFailure::None) {
        cKVError::instance().ErrorFile(QString(), number, description);
        return true;
    }
    QString prompt;
    QString title;
    switch (number) {
    case db::ErrLocked:
        // The user can do nothing with the engine's number here.
        modFuncs::ShowInfoMessage(QStringLiteral("File is locked! Someone else may be using this file right now."),
                                  QStringLiteral("Locked"));
        return true;
    case 3007:
        prompt = QStringLiteral("Unable to open file?");
        title = QStringLiteral("Cancelled");
        break;
    case 3041:
    case db::ErrNotADatabase:
        prompt = QStringLiteral("File is either corrupt or is not a\nVantrel file type!");
        title = QStringLiteral("Corrupt");
        break;
    default:
        return false;
    }
    modFuncs::ShowInfoMessage(prompt, QStringLiteral("%1 (%2)").arg(title).arg(number));
    return true;
}

void showMessage(const char* messageKey, const char* titleKey)
{
    cTranslator t;
    modFuncs::ShowErrorMessage(t.GetContents(QString::fromLatin1(messageKey)),
                               t.GetContents(QString::fromLatin1(titleKey)));
}

// A file made whole here whose opening then failed: it is told as made.
void showNotOpened(const QString& path)
{
    cTranslator t;
    modFuncs::ShowErrorMessage(t.GetContents(QStringLiteral("cImportFile.CreateNew.NotOpenedMsg"))
                                   .arg(QDir::toNativeSeparators(path)),
                               t.GetContents(QStringLiteral("cImportFile.CreateNew.NotOpenedTitle")));
}

// The routine's tables an import file is made of, in the order a new one
// creates them; its own Preferences table follows them.
const std::vector<const RoutineSchema::RoutineTable*>& importTables()
{
    using namespace RoutineSchema;
    static const std::vector<const RoutineTable*> tables{
        &Goals(),        &Events(),    &Recurrences(),   &Enhancements(), &Challenges(), &Requirements(),
        &Resources(),    &Journal(),   &JournalTopics(), &Times(),        &Priorities(),
    };
    return tables;
}

QStringList importTableNames()
{
    QStringList names;
    for (const RoutineSchema::RoutineTable* table : importTables())
        names << table->def.name();
    names << ImportFilePreferences::Table().name();
    return names;
}

// The tables of an import file as this program makes them, and as it takes
// them from earlier versions.
const db::KnownTables& importShapes()
{
    static const db::KnownTables known = [] {
        db::KnownTables k;
        for (const RoutineSchema::RoutineTable* table : importTables())
            RoutineSchema::DeclareRoutineTable(k, table->def.name());
        k.table(ImportFilePreferences::Table());
        return k;
    }();
    return known;
}

// Whether the file holds what an import file is known by (its Preferences
// table with the import file's own fields, Events and Recurrences), so that
// a row or table missing beside them is damage, not another kind of file.
bool looksLikeImportFile(const QString& path)
{
    try {
        db::Database d = db::Database::open(path, db::Access::ReadOnly);
        return d.hasTable(QStringLiteral("Events")) && d.hasTable(QStringLiteral("Recurrences"))
            && d.hasField(QStringLiteral("Preferences"), QStringLiteral("Copyright"))
            && d.hasField(QStringLiteral("Preferences"), QStringLiteral("IsReadOnly"));
    } catch (...) {
        return false;
    }
}

// The routine's checks before a file is opened, for an import file, each
// with its own message when it fails. They read the file through one
// read-only opening they share: a file they refuse is left byte for byte.
// A file just made here whole is an import file: a check that fails on it
// could not read it, and the one message says the file was made.
bool passesChecksBeforeOpening(const QString& path, bool justMade)
{
    const auto refuse = [&](const std::function<void()>& tell) {
        if (justMade)
            showNotOpened(path);
        else
            tell();
        return false;
    };
    const OneOpening checks(path, OneOpening::For::Reads);
    // A file just made is told as made, whatever keeps it from opening.
    if (!justMade && checks.TellUnreadable())
        return false;
    bool locked = false;
    const bool isImportFile = Goal::IsOurImportFileType(path, &locked);
    if (locked)
        return refuse([] { showOpenFailure(db::ErrLocked); });
    // Damage is told apart from a file of another kind.
    if (RoutineFiles::IsDamaged(path))
        return refuse([] { showMessage("cImportFile.OpenThisFile.DamagedMsg", "cImportFile.OpenThisFile.DamagedTitle"); });
    const bool known = isImportFile || looksLikeImportFile(path);
    if (!known) {
        return refuse([] {
            showMessage("cImportFile.OpenThisFile.NotFileTypeMsg", "cImportFile.OpenThisFile.NotFileTypeTitle");
        });
    }
    // A later version's file may hold what this one does not know; the
    // opening's upgrade and the closing's compaction would write this
    // version's idea of it.
    if (RoutineUpgrade::StoredSchemaVersion(path) > RoutineUpgrade::SchemaVersion) {
        return refuse([] {
            showMessage("cImportFile.OpenThisFile.LaterVersionMsg", "cImportFile.OpenThisFile.LaterVersionTitle");
        });
    }
    // One that lost a table or its Preferences row, or that another program
    // changed: the upgrade's writes would fail halfway, or go through on
    // what is left of it. One the look could not read is not opened either.
    const auto told = [&](const char* message) {
        return refuse([=] { showMessage(message, "cImportFile.OpenThisFile.NotOpenedTitle"); });
    };
    switch (isImportFile ? RoutineFiles::CheckShape(path, importTableNames(), importShapes())
                         : RoutineFiles::Shape::Damaged) {
    case RoutineFiles::Shape::Whole:
        return true;
    case RoutineFiles::Shape::Damaged:
        return refuse([] { showMessage("cImportFile.OpenThisFile.DamagedMsg", "cImportFile.OpenThisFile.DamagedTitle"); });
    case RoutineFiles::Shape::NoRoom:
        return told("cImportFile.OpenThisFile.NoRoomToCheckMsg");
    case RoutineFiles::Shape::Unreachable:
        return told("cImportFile.OpenThisFile.UnreachableMsg");
    case RoutineFiles::Shape::NotChecked:
        break;
    }
    return told("cImportFile.OpenThisFile.NotCheckedMsg");
}

} // namespace

cImportFile& cImportFile::instance()
{
    return ProgramState::current().Objects.get<cImportFile>();
}

QString cImportFile::FileName() const
{
    return ProgramState::current().ImportFileName;
}

void cImportFile::SetFileName(const QString& path)
{
    ProgramState::current().ImportFileName = path;
}

bool cImportFile::NewPreferencesTable(db::Database& d)
{
    return Trap("cImportFile - NewPreferencesTable", [&] { d.appendTable(ImportFilePreferences::Table()); });
}

bool cImportFile::LoadWithNameInfoAndPassword(const QString& theFile) const
{
    return Trap("cImportFile.LoadWithNameInfoAndPassword", [&] {
        db::Database d = db::Database::open(theFile);
        InsertRow(d);
    });
}

void cImportFile::UpdateDb() const
{
    const QString path = FileName();
    const qint32 today = ProgramState::current().TodayDate;
    RoutineUpgrade::AddFieldLng(path, QStringLiteral("Events"), QStringLiteral("SDate"), today);
    RoutineUpgrade::AddFieldInt(path, QStringLiteral("Events"), QStringLiteral("SDatePreset"), 0);
    RoutineUpgrade::AddFieldBool(path, QStringLiteral("Goals"), QStringLiteral("IsArchived"), false);
    RoutineUpgrade::AddFieldBool(path, QStringLiteral("Goals"), QStringLiteral("ShowInCalendar"), true);
    RoutineUpgrade::AddFieldBool(path, QStringLiteral("Events"), QStringLiteral("IsArchived"), false);
    RoutineUpgrade::AddFieldBool(path, QStringLiteral("Enhancements"), QStringLiteral("IsArchived"), false);
    RoutineUpgrade::AddFieldSng(path, QStringLiteral("Recurrences"), QStringLiteral("MinContribution"), 0);
    RoutineUpgrade::AddFieldSng(path, QStringLiteral("Recurrences"), QStringLiteral("MaxContribution"), 0);
}

bool cImportFile::HasUpgradeFields(const QString& theFile)
{
    try {
        db::Database d = db::Database::open(theFile, db::Access::ReadOnly);
        for (const UpgradeField& f : kUpgradeFields) {
            if (!d.hasField(QString::fromLatin1(f.table), QString::fromLatin1(f.field)))
                return false;
        }
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

void cImportFile::OpenFile()
{
    cTranslator t;
    const ChosenFile chosen = FileDialogPort::current().chooseFile(
        t.GetContents(QStringLiteral("cImportFile.OpenFile.Title")),
        t.GetContents(QStringLiteral("cImportFile.OpenFile.Filter")) + QStringLiteral(" (*.vti)"),
        cGlobalSettings::instance().ImportFilesFolder);
    // A cancel ends quietly, with the open import file still open.
    if (chosen.name.isEmpty())
        return;
    const QString path = QDir(chosen.folder).filePath(chosen.name);
    try {
        if (!FileName().trimmed().isEmpty())
            CloseFile();
        OpenThisFile(path, false);
    } catch (...) {
        int number = 0;
        QString description;
        cKVError::Describe(std::current_exception(), number, description);
        showOpenFailure(number, description);
    }
}

bool cImportFile::OpenThisFile(const QString& sFilename, bool bJustCreated)
{
    // The file is tested before anything of it is taken: the test reads it
    // without writing a byte, and a file refused takes the import window's
    // file away with it, so no window shows one file while another is open.
    if (!passesChecksBeforeOpening(sFilename, bJustCreated)) {
        Refuse();
        return false;
    }
    // Nothing of the file open before carries into this one: a Null field
    // keeps the value Clear left, not the previous file's.
    // The import window stays loaded across the change of file.
    const bool viewerOpen = ViewerOpen;
    Clear();
    ViewerOpen = viewerOpen;
    SetFileName(sFilename);
    // A failure from here on (after one retry of the step) goes to the
    // caller, with no file left open.
    struct RefuseUnlessOpened {
        cImportFile& file;
        bool opened = false;
        ~RefuseUnlessOpened()
        {
            if (!opened)
                file.Refuse();
        }
    } guard{*this};
    RetryOnce step;
    if (!step([&] { return Load(sFilename); }))
        return false;
    // The mark goes on before anything else can write: from here on the
    // database layer refuses every write to the file but its properties'.
    db::SetReadOnlyMark(sFilename, IsReadOnly);
    // A marked file is never upgraded; one that needs it cannot be used.
    if (IsReadOnly && !HasUpgradeFields(sFilename)) {
        showMessage("cImportFile.OpenThisFile.NotFileTypeMsg", "cImportFile.OpenThisFile.NotFileTypeTitle");
        return false;
    }
    // The password is asked before the upgrade writes anything.
    if (!bJustCreated && !Password.trimmed().isEmpty()) {
        if (!PasswordHash::IsReadable(Password)) {
            showMessage("cImportFile.OpenThisFile.PasswordUnreadableMsg",
                        "cImportFile.OpenThisFile.PasswordUnreadableTitle");
            return false;
        }
        if (!PasswordGood()) {
            FeedbackPort::current().beep();
            return false;
        }
    }
    if (!IsReadOnly)
        step([&] { UpdateDb(); });
    guard.opened = true;

    // The import file itself is the selection, so no command acts on an
    // item of another file.
    ProgramState::current().SelectedItem = {sFilename, 2, 0, ItemTypeCode::ImportFile};
    cWindow& windows = cWindow::instance();
    if (windows.IsWindowOpen(QStringLiteral("RtnManager")) > -1)
        windows.CloseWindowByKey(QStringLiteral("RtnManager"));
    HourglassGuard hourglass;
    if (ViewerOpen) {
        MainWindowPort::current().RedrawImportTree(true);
    } else if (ImportWindowPort* window = ImportWindowPort::installed()) {
        window->Show();
    }
    if (ImportWindowPort* window = ImportWindowPort::installed())
        window->Focus();
    return true;
}

bool cImportFile::LoadFile()
{
    return Load(FileName());
}

bool cImportFile::Load(const QString& theFile)
{
    if (theFile.trimmed().isEmpty() || !modFuncs::FileExists(theFile))
        return true;
    return Trap("cImport.LoadFile", [&] {
        db::Database d = db::Database::open(theFile);
        LoadRow(d);
        m_stored = *this;
    });
}

bool cImportFile::Save()
{
    const QString path = FileName();
    const bool saved = NamesFit() && Trap("cImport - Save", [&] {
        // The properties dialog's store, after the settings password: the
        // one write a marked file takes, and it ends with this store.
        db::WriteGrant grant(path);
        db::Database d = db::Database::open(path);
        UpdateRow(d);
        d.close();
    });
    if (!saved) {
        static_cast<ImportFilePreferences&>(*this) = m_stored;
        return false;
    }
    m_stored = *this;
    // Clearing the mark makes the file writable at once.
    db::SetReadOnlyMark(path, IsReadOnly);
    return true;
}

bool cImportFile::PasswordGood() const
{
    if (Password.trimmed().isEmpty())
        return true;
    if (!PasswordHash::IsReadable(Password))
        return false;
    return PasswordPromptPort::current().Ask(Password, FileName());
}

bool cImportFile::SettingsPasswordGood() const
{
    return SettingsPasswordGood(SettingsPassword, FileName());
}

bool cImportFile::SettingsPasswordGood(const QString& theStored, const QString& theFile)
{
    if (theStored.trimmed().isEmpty())
        return true;
    // A stored value that cannot be read is never given: nothing opens.
    if (!PasswordHash::IsReadable(theStored))
        return false;
    return PasswordPromptPort::current().Ask(theStored, theFile);
}

void cImportFile::CloseFile()
{
    Trap("cImportFile - CloseFile", [&] {
        HourglassGuard hourglass;
        const QString path = FileName();
        HandOverSelection(path);
        SetFileName(QString());
        // A file marked read-only is not written, compaction included. The
        // compaction writes its copy beside the file and renames it over
        // the file in one step: a failure or a kill leaves the file whole.
        if (!path.trimmed().isEmpty() && !db::IsReadOnlyMarked(path))
            db::compact(path);
    });
}

bool cImportFile::Build(const QString& theFilename, const ImportFilePreferences& thePreferences)
{
    // A name too long for its column is told as such, before anything is made.
    if (!thePreferences.NamesFit())
        return false;
    const QString work = RoutineFiles::CreationWorkPath(theFilename);
    bool built = false;
    {
        // Every step's failure comes here, and the creation is told once.
        FirstFailure failure;
        try {
            built = BuildSteps(theFilename, work, thePreferences);
        } catch (...) {
            failure.TakeCurrent();
        }
        failure.Release();
        if (!built) {
            RoutineFiles::RemoveWithJournal(work);
            try {
                cTranslator t;
                const QString file = QDir::toNativeSeparators(theFilename);
                const QString title = t.GetContents(QStringLiteral("cImportFile.CreateNew.NotCreatedTitle"));
                if (RoutineFiles::IsDiskFull(failure.number))
                    modFuncs::ShowErrorMessage(
                        t.GetContents(QStringLiteral("cImportFile.CreateNew.DiskFullMsg")).arg(file), title);
                else
                    modFuncs::ShowErrorMessage(t.GetContents(QStringLiteral("cImportFile.CreateNew.NotCreatedMsg"))
                                                   .arg(file, failure.description.trimmed()),
                                               title);
            } catch (...) {
                // The message's words could not be read (the strings
                // database failing too): the error box tells it all the same.
                ProgramState::current().LastErrorAction = cKVError::instance().ErrorFile(
                    QStringLiteral("cImportFile - CreateNew"), failure.number, failure.description);
            }
        }
    }
    return built;
}

bool cImportFile::BuildSteps(const QString& theFilename, const QString& theWork,
                             const ImportFilePreferences& thePreferences)
{
    // The file is built whole under a work name beside it and takes its
    // name in one rename: a kill at any moment leaves no file or a whole
    // one. A creator or loader that fails has reported it; the building
    // then ends.
    if (QFileInfo::exists(theFilename))
        throw db::DbError(db::ErrDatabaseExists, QStringLiteral("Database '%1' already exists.").arg(theFilename));
    HourglassGuard hourglass;
    RoutineFiles::RemoveWithJournal(theWork);
    {
        db::Database d = db::Database::create(theWork, db::Database::NewFile::WorkFile);
        db::Transaction t(d);
        for (const RoutineSchema::RoutineTable* table : importTables()) {
            if (!RoutineCreation::AppendTable(d, *table))
                return false;
        }
        if (!NewPreferencesTable(d) || !RoutineCreation::LoadWithPriorities(theWork)
            || !RoutineCreation::LoadWithTimes(theWork))
            return false;
        cImportFile row;
        static_cast<ImportFilePreferences&>(row) = thePreferences;
        if (!row.LoadWithNameInfoAndPassword(theWork))
            return false;
        t.commit();
        d.close();
    }
    RoutineFiles::MoveIntoPlace(theWork, theFilename);
    return true;
}

bool cImportFile::CreateNew(const QString& theFilename, const QString& theFirst, const QString& theLast,
                            const QString& theCompany, const QString& theCopyright, const QString& thePassword,
                            const QString& theNotes)
{
    ImportFilePreferences made;
    made.FirstName = theFirst;
    made.LastName = theLast;
    made.Company = theCompany;
    made.Copyright = theCopyright;
    made.Password = PasswordHash::Store(thePassword);
    made.FileNotes = theNotes;
    // The file this program made whole under the name, whose opening
    // failed, is opened now: its name is not refused as taken.
    const bool madeBefore = !m_madeNotOpened.isEmpty() && theFilename == m_madeNotOpened
                            && QFileInfo::exists(theFilename);
    if (!madeBefore && !Build(theFilename, made))
        return false;
    m_madeNotOpened = theFilename;
    cWindow& windows = cWindow::instance();
    if (windows.IsWindowOpen(QStringLiteral("RtnManager")) > -1)
        windows.CloseWindowByKey(QStringLiteral("RtnManager"));
    bool opened = false;
    Trap("cImportFile - CreateNew", [&] { opened = OpenThisFile(theFilename, true); });
    if (opened)
        m_madeNotOpened.clear();
    MainWindowPort::current().UpdateInterface();
    return opened;
}

void cImportFile::HandOverSelection(const QString& theFile)
{
    ProgramState& state = ProgramState::current();
    if (state.SelectedItem.FileName != theFile)
        return;
    const QString routine = OpenRoutinePort::current().FileName();
    if (!routine.isEmpty())
        state.SelectedItem = {routine, 1, 0, ItemTypeCode::Routine};
    else
        state.SelectedItem = {};
}

void cImportFile::Clear()
{
    static_cast<ImportFilePreferences&>(*this) = ImportFilePreferences();
    m_stored = ImportFilePreferences();
    ViewerOpen = false;
}

void cImportFile::Refuse()
{
    const bool viewerOpen = ViewerOpen;
    SetFileName(QString());
    Clear();
    if (ImportWindowPort* window = ImportWindowPort::installed(); window && viewerOpen)
        window->Close();
}
