#include "testsupport/TemplateRoutine.h"

#include "routine/RoutineLock.h"
#include "routine/cRoutine.h"
#include "testsupport/ScriptedPorts.h"

void CreateTemplateRoutine(const QString& path)
{
    ScriptedMessagePort quiet;
    RecordingFeedbackPort silent;
    cRoutine& routine = cRoutine::instance();
    routine.FileName.clear();
    routine.CreateNew(QStringLiteral("Ann"), QStringLiteral("Lee"), path, QString());
    // Left neither open nor held, as a file of its own.
    routine.FileName.clear();
    RoutineLock::Release();
}
