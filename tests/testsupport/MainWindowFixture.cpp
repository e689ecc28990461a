#include "testsupport/MainWindowFixture.h"

#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "services/Goal.h"
#include "services/cTranslator.h"
#include "services/cWindow.h"
#include "testsupport/BuiltStrings.h"

#include <QCoreApplication>
#include <QFile>

void MainWindowFixture::SetUp()
{
    // The start points the strings database beside the test program, where
    // there is none; the per-user copy is read in its place.
    const QString strings = tmp.file(QStringLiteral("strings.vtt"));
    CopyBuiltStrings(strings);
    cTranslator::SetUserCopyPath(strings);
    ProgramState::current().StringsDBPath = strings;
    cWindow::instance().reset();
    // The user's settings as start-up reads them, so the routine takes the
    // default terms a user's new routine takes.
    cGlobalSettings::instance().LoadData();
    cRoutine& r = cRoutine::instance();
    r.FileName.clear();
    plan = tmp.file(QStringLiteral("Plan.vtr"));
    r.CreateNew(QStringLiteral("Ann"), QStringLiteral("Lee"), plan, QString());
    r.CloseRoutine();
    ASSERT_TRUE(QFile::exists(plan));
    cGlobalSettings::instance().LoadOnStartUp.clear();
    cGlobalSettings::instance().UpdateLoadOnStartUp();
}

void MainWindowFixture::TearDown()
{
    cRoutine::instance().CloseRoutine();
    cRoutine::instance().FileName.clear();
    cWindow::instance().reset();
}

void MainWindowFixture::SettleStartUp()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}
