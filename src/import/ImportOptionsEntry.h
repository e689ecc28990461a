#pragma once
// What the user left in the import file properties dialog, the checks its
// OK runs over them in their order, and their store into the open import
// file. The stored passwords are never shown: a pair typed becomes the new
// password, a pair left empty keeps it, and a pair's remove box takes it
// away.

#include "import/ImportFilePreferences.h"

#include <QString>

class cImportFile;

struct ImportOptionsEntry {
    QString FirstName;
    QString LastName;
    QString Company;
    QString Copyright;
    QString Password;
    QString Verify;
    bool RemovePassword = false;
    QString SettingsPassword;
    QString SettingsVerify;
    bool RemoveSettingsPassword = false;
    bool IsReadOnly = false;
    QString Notes;

    // The entries the dialog opens with for a file: its texts and mark, the
    // four password boxes empty and nothing to remove.
    static ImportOptionsEntry Of(const ImportFilePreferences& file);

    // OK's checks, run in this order over the trimmed texts; the first
    // that fails is answered. The pairs compare exactly: letter case
    // counts. A pair whose remove box is ticked is not compared.
    enum class Check { Passed, NoFirstName, NoLastName, PasswordsDiffer, SettingsPasswordsDiffer };
    Check Validate() const;

    // The message of a refused check (keys of the strings database) and the
    // field the focus goes back to; nullptr keys for Passed.
    enum class Field { FirstName, LastName, Password, SettingsPassword };
    struct Refusal {
        const char* MessageKey = nullptr;
        const char* TitleKey = nullptr;
        Field FocusOn = Field::FirstName;
    };
    static Refusal RefusalOf(Check check);

    // The properties these entries give a file that holds `before`: the
    // texts trimmed, a password pair typed stored in its stored form, an
    // empty pair the password kept, a removed one none ("").
    ImportFilePreferences Applied(const ImportFilePreferences& before) const;

    // OK past its checks: the file's properties set from the entries and
    // written (cImportFile::Save, the one write a read-only file takes).
    // Answers whether they were stored; a refused store has been reported
    // and leaves the file's properties as the file holds them.
    bool Store(cImportFile& file) const;
};
