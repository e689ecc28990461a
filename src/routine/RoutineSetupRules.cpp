/*
 * Judges what is typed for a new file and answers with the first objection found. Validate looks
 * at the two personal names, leaves the file name to CheckFileName, which also builds the path,
 * and compares the passwords last. Nothing is created or kept here; the disk is consulted only
 * about the finished path.
 */
#include "routine/RoutineSetupRules.h"

#include "routine/RoutineFiles.h"
#include "services/RoutineTerms.h"
#include "services/modFuncs.h"

#include <QDir>
#include <QFileInfo>

namespace RoutineSetupRules {

bool IsValidRoutineName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

Outcome Validate(const Entries& entries, const QString& filesFolder)
{
    using modFuncs::TrimSpaces;
    Outcome outcome;
    if (TrimSpaces(entries.first).isEmpty()) {
        outcome.check = Check::NoFirstName;
        return outcome;
    }
    if (TrimSpaces(entries.last).isEmpty()) {
        outcome.check = Check::NoLastName;
        return outcome;
    }
    // The names stand in the program's texts, where they are plain words.
    if (!RoutineTerms::IsPlain(entries.first)) {
        outcome.check = Check::FirstNameNotPlain;
        return outcome;
    }
    if (!RoutineTerms::IsPlain(entries.last)) {
        outcome.check = Check::LastNameNotPlain;
        return outcome;
    }
    outcome = CheckFileName(entries.routineName, filesFolder, QStringLiteral(".vtr"));
    if (outcome.check != Check::Passed)
        return outcome;
    // Both sides are trimmed, so blanks around either entry make no difference, and two empty
    // entries agree.
    if (TrimSpaces(entries.verify) != TrimSpaces(entries.password))
        outcome.check = Check::VerifyPassword;
    return outcome;
}

Outcome CheckFileName(const QString& typedName, const QString& folder, const QString& extension)
{
    Outcome outcome;
    const QString name = modFuncs::TrimSpaces(typedName);
    if (name.isEmpty()) {
        outcome.check = Check::NoRoutineName;
        return outcome;
    }
    // The parts are simply joined, so the folder needs its closing "/": "/r/" and "a" give
    // "/r/a.vtr". The "x" below stands in as a file name, so that both sides reduce to "/r".
    const QString path = folder + name + extension;
    // The name is the last part of the path: it must not lead out of the
    // folder or name a hidden file.
    if (!IsValidRoutineName(name)
        || QDir::cleanPath(QFileInfo(path).absolutePath()) != QDir::cleanPath(QFileInfo(folder + QStringLiteral("x")).absolutePath())) {
        outcome.check = Check::InvalidRoutineName;
        return outcome;
    }
    if (!RoutineFiles::NameFits(path)) {
        outcome.check = Check::NameTooLong;
        return outcome;
    }
    // The path is set before the test for an existing file, so NameAlreadyExists and a later
    // VerifyPassword carry it too. Judge success by check, not by a filled filename.
    outcome.filename = path;
    if (modFuncs::FileExists(path))
        outcome.check = Check::NameAlreadyExists;
    return outcome;
}

} // namespace RoutineSetupRules
