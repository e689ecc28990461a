#pragma once
// The checks of a new routine's entries and of a new file's name: the
// new-routine window runs them at OK, and the new import file's window runs
// the name rules for its file.

#include <QString>

namespace RoutineSetupRules {

// The checks of OK, in the order they run; the first that fails is the
// one reported.
enum class Check {
    Passed,
    NoFirstName,
    NoLastName,
    FirstNameNotPlain,   // holds the signs of markup (RoutineTerms::IsPlain)
    LastNameNotPlain,
    NoRoutineName,
    InvalidRoutineName,  // cannot be a file name inside the files folder
    NameTooLong,         // the file, or a work or backup file made from it, would pass the limit on a name
    NameAlreadyExists,
    VerifyPassword,
};
struct Entries {
    QString first, last, routineName, password, verify;
};
struct Outcome {
    Check check = Check::Passed;
    QString filename;  // the new routine's path, once the name is valid
};

// The checks over the entries as typed, with the routine files folder
// (ending in "/"). A box of blanks counts as empty.
Outcome Validate(const Entries& entries, const QString& filesFolder);
// Whether a routine name (without blanks around it) can name a file of
// the files folder: no "/", NUL or control character, no leading point.
bool IsValidRoutineName(const QString& name);
// The name rules alone, for a new file of the folder (ending in "/") with
// the extension (".vtr"): a blank name, one that cannot name a file of the
// folder, one too long, one taken; the path once the name is valid.
Outcome CheckFileName(const QString& typedName, const QString& folder, const QString& extension);

} // namespace RoutineSetupRules
