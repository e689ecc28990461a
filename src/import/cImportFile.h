#pragma once
// The one open import file: its creation, its opening (file-type test,
// properties, password, field upgrade), its properties held in memory and
// written back on request, and its closing. One import file is open exactly
// while FileName() is not empty; the name itself is program state
// (ProgramState::ImportFileName), so the rest of the program reads it there.
// The properties hold the passwords in their stored form (PasswordHash).

#include "import/ImportFilePreferences.h"

#include <QString>

namespace db {
class Database;
}

class cImportFile : public ImportFilePreferences {
public:
    static cImportFile& instance();

    // Whether the import window is loaded.
    bool ViewerOpen = false;

    QString FileName() const;
    void SetFileName(const QString& path);

    // Appends the import file's own Preferences table to a database being
    // created; false when it failed (reported).
    static bool NewPreferencesTable(db::Database& d);
    // Adds the one Preferences row of a new file from these properties;
    // false when it failed (reported).
    bool LoadWithNameInfoAndPassword(const QString& theFile) const;
    // The eight fields older import files lack, each added with its value
    // in every row by itself; a field present is left alone. Each addition
    // reports its own failure.
    void UpdateDb() const;
    // Whether the file has every field the upgrade adds; reads only.
    static bool HasUpgradeFields(const QString& theFile);

    // Picks an import file in the import-files folder and opens it, closing
    // (and compacting) the one open first. A cancel ends quietly; a failure
    // shows its box by the engine's number.
    void OpenFile();
    // Opens the file in place of the open one (which is neither closed nor
    // compacted); a file just created is not asked its password. Answers
    // whether the file is open. A file refused leaves no import file open
    // and the import window closed.
    bool OpenThisFile(const QString& sFilename, bool bJustCreated);
    // Reads the properties from the file named FileName(); Null fields keep
    // what Clear left. False when it failed (reported).
    bool LoadFile();
    // Writes the properties into the file's row: the one write a file
    // marked read-only takes. The mark follows IsReadOnly afterwards. A
    // failure (reported), a name too long for its column included, leaves
    // the properties as the file holds them.
    bool Save();
    // Asks for the password or the settings password; a blank one is not
    // asked (true), one that cannot be read refuses.
    bool PasswordGood() const;
    bool SettingsPasswordGood() const;
    // The settings password check, for a stored value and the file the
    // prompt names; the main window's preferences command asks it too.
    static bool SettingsPasswordGood(const QString& theStored, const QString& theFile);
    // Closes the open file and compacts it, unless it is marked read-only;
    // the selection in it goes to the open routine, or away. A failed
    // compaction leaves the file as it was.
    void CloseFile();
    // Builds a new import file whole under a work name, gives it its name
    // and opens it. False, reported once, with no file made and no import
    // file open, when a step failed.
    bool CreateNew(const QString& theFilename, const QString& theFirst, const QString& theLast,
                   const QString& theCompany, const QString& theCopyright, const QString& thePassword,
                   const QString& theNotes);
    // A selection in the file closing goes to the open routine, or away.
    static void HandOverSelection(const QString& theFile);
    // The building steps of CreateNew alone: the file made whole at its
    // name with the Preferences row given (passwords in their stored
    // form), opened by nobody. False, with no file made, when a step
    // failed; the user is then told once, in plain words, what was not
    // created (a full disk by name, a name too long for its column), not in
    // a box for each step.
    static bool Build(const QString& theFilename, const ImportFilePreferences& thePreferences);
    // Empties the properties; keeps FileName().
    void Clear();

private:
    // Build's steps, under its failure handling: false when a creator or
    // loader failed (it has reported it); throws the other failures.
    static bool BuildSteps(const QString& theFilename, const QString& theWork,
                           const ImportFilePreferences& thePreferences);
    // Lets go of a file that could not be opened: no file open, the import
    // window closed, the properties cleared.
    void Refuse();
    bool Load(const QString& theFile);

    // The properties as the file holds them, since the last load or store.
    ImportFilePreferences m_stored;
    // The file a creation made whole whose opening then failed, until it
    // opens: a creation under its name again opens it.
    QString m_madeNotOpened;
};
