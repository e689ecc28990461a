#include "testsupport/TemplateRoutine.h"

#include "routine/RoutineLock.h"
#include "routine/cRoutine.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/ScriptedPorts.h"

#include <QFile>
#include <gtest/gtest.h>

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

SuiteTemplate::SuiteTemplate(const QString& templateName,
                             const std::function<void(const QString& strings)>& adjustStrings)
    : m_template(m_folder.file(templateName))
{
    const QString strings = CopyBuiltStrings(m_folder.file(QStringLiteral("strings.vtt")));
    if (adjustStrings)
        adjustStrings(strings);
    ProgramState::current().StringsDBPath = strings;
    cTranslator::SetUserCopyPath(m_folder.file(QStringLiteral("no-user-copy.vtt")));
    CreateTemplateRoutine(m_template);
    EXPECT_TRUE(QFile::exists(m_template)) << "no template routine";
}
