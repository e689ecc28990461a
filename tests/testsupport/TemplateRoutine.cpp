/*
 * Points the process at a set of strings and then has cRoutine create a routine file, in that
 * order, so that creation runs with those strings. OpenNewUsersRoutine goes on to load the result
 * as the open routine, while SuiteTemplate leaves it closed for copying. Both change process-wide
 * paths and don't put them back.
 */
#include "testsupport/TemplateRoutine.h"

#include "routine/RoutineLock.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/ScriptedPorts.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

void CreateTemplateRoutine(const QString& path)
{
    // With nothing scripted, questions raised during creation take their default answer. Both
    // ports put the earlier ones back on return.
    ScriptedMessagePort quiet;
    RecordingFeedbackPort silent;
    cRoutine& routine = cRoutine::instance();
    routine.FileName.clear();
    routine.CreateNew(QStringLiteral("Ann"), QStringLiteral("Lee"), path, QString());
    // Left neither open nor held, as a file of its own.
    routine.FileName.clear();
    RoutineLock::Release();
}

QString OpenNewUsersRoutine(const QString& folder)
{
    const QDir dir(folder);
    ProgramState::current().StringsDBPath = BuiltStringsPath();
    cTranslator::SetUserCopyPath(dir.filePath(QStringLiteral("no-user-copy.vtt")));
    const QString routine = dir.filePath(QStringLiteral("My Plan.vtr"));
    // A new routine takes its terms from the user's settings.
    cGlobalSettings::instance().LoadData();
    CreateTemplateRoutine(routine);
    cRoutine::instance().FileName = routine;
    cRoutine::instance().Load();
    return routine;
}

// m_folder is declared before m_template, so the folder exists when the path is built from it.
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
    // EXPECT is used because ASSERT contains a return that a constructor doesn't allow.
    EXPECT_TRUE(QFile::exists(m_template)) << "no template routine";
}
