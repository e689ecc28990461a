/*
 * Turns the entries of the properties dialog into the stored properties of an import file. Of
 * fills the entries, Validate checks them, RefusalOf gives the message for a failed check, and
 * Store writes what Applied computes. Validate must have passed before Store, since Applied itself
 * does not compare the password pairs.
 */
#include "import/ImportOptionsEntry.h"

#include "import/cImportFile.h"
#include "services/PasswordHash.h"
#include "services/modFuncs.h"

namespace {

using modFuncs::TrimSpaces;

// A pair typed the same in both boxes becomes the password; both boxes
// empty keep the stored one.
QString storedPassword(const QString& typed, bool removed, const QString& before)
{
    // Removal wins over anything still typed in the box.
    if (removed)
        return QString();
    const QString password = TrimSpaces(typed);
    // Spaces alone count as empty and keep the stored password.
    if (password.isEmpty())
        return before;
    return PasswordHash::Store(password);
}

} // namespace

ImportOptionsEntry ImportOptionsEntry::Of(const ImportFilePreferences& file)
{
    ImportOptionsEntry entry;
    entry.FirstName = file.FirstName;
    entry.LastName = file.LastName;
    entry.Company = file.Company;
    entry.Copyright = file.Copyright;
    entry.IsReadOnly = file.IsReadOnly;
    entry.Notes = file.FileNotes;
    return entry;
}

ImportOptionsEntry::Check ImportOptionsEntry::Validate() const
{
    if (TrimSpaces(FirstName).isEmpty())
        return Check::NoFirstName;
    if (TrimSpaces(LastName).isEmpty())
        return Check::NoLastName;
    // "abc " and "abc" match after trimming; a password typed in just one of the boxes differs
    // from the empty other and is refused.
    if (!RemovePassword && TrimSpaces(Password) != TrimSpaces(Verify))
        return Check::PasswordsDiffer;
    if (!RemoveSettingsPassword && TrimSpaces(SettingsPassword) != TrimSpaces(SettingsVerify))
        return Check::SettingsPasswordsDiffer;
    return Check::Passed;
}

ImportOptionsEntry::Refusal ImportOptionsEntry::RefusalOf(Check check)
{
    switch (check) {
    case Check::Passed: break;
    case Check::NoFirstName:
        return {"frmImportOptions.VerifyNoFirstMsg", "frmImportOptions.VerifyNoFirstTitle", Field::FirstName};
    case Check::NoLastName:
        return {"frmImportOptions.VerifyNoLastMsg", "frmImportOptions.VerifyNoLastTitle", Field::LastName};
    case Check::PasswordsDiffer:
        return {"frmImportOptions.VerifyNoVerifyMsg", "frmImportOptions.VerifyNoVerifyTitle", Field::Password};
    case Check::SettingsPasswordsDiffer:
        return {"frmImportOptions.VerifyNoSettingsVerifyMsg", "frmImportOptions.VerifyNoSettingsVerifyTitle",
                Field::SettingsPassword};
    }
    // Reached for Passed, with both keys null.
    return {};
}

ImportFilePreferences ImportOptionsEntry::Applied(const ImportFilePreferences& before) const
{
    // Starting from a copy carries over FileVersion, which has no entry in the dialog.
    ImportFilePreferences after = before;
    after.FirstName = TrimSpaces(FirstName);
    after.LastName = TrimSpaces(LastName);
    after.Company = TrimSpaces(Company);
    after.Copyright = TrimSpaces(Copyright);
    after.Password = storedPassword(Password, RemovePassword, before.Password);
    after.SettingsPassword = storedPassword(SettingsPassword, RemoveSettingsPassword, before.SettingsPassword);
    after.IsReadOnly = IsReadOnly;
    after.FileNotes = TrimSpaces(Notes);
    return after;
}

bool ImportOptionsEntry::Store(cImportFile& file) const
{
    // Checked in debug builds only, so the caller has to run Validate first.
    Q_ASSERT(Validate() == Check::Passed);
    // Assigns the preferences part alone; the file's other members, such as ViewerOpen, stay as
    // they are.
    static_cast<ImportFilePreferences&>(file) = Applied(file);
    return file.Save();
}
