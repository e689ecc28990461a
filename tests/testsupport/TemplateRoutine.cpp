#include "testsupport/TemplateRoutine.h"

#include "routine/cRoutine.h"
#include "testsupport/ScriptedPorts.h"

void CreateTemplateRoutine(const QString& path)
{
    ScriptedMessagePort quiet;
    RecordingFeedbackPort silent;
    cRoutine& routine = cRoutine::instance();
    routine.FileName.clear();
    routine.CreateNew(QStringLiteral("Ann"), QStringLiteral("Lee"), path, QString());
    routine.FileName.clear();
}
