/*
 * Gives the program state and the translator one copied strings file to work on, and does so
 * before the routine is created, then empties the start-up list.
 */
#include "testsupport/ui/PictureRoutine.h"

#include "routine/cGlobalSettings.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/TemplateRoutine.h"

#include <QTemporaryDir>

QString MakePictureRoutine(const QTemporaryDir& folder)
{
    const QString strings = CopyBuiltStrings(folder.filePath(QStringLiteral("strings.vtt")));
    ProgramState::current().StringsDBPath = strings;
    // Both holders take the same path, so lookups through either one read the same copy.
    cTranslator::SetUserCopyPath(strings);
    const QString routine = folder.filePath(QStringLiteral("My Plan.vtr"));
    CreateTemplateRoutine(routine);
    cGlobalSettings::instance().LoadOnStartUp.clear();
    cGlobalSettings::instance().UpdateLoadOnStartUp();
    return routine;
}
