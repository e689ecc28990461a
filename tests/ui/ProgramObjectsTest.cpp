// The program's one-of-a-kind objects live in the program state: a guard
// puts each one back as it was, in place, whatever the scope did to it.

#include "routine/cGlobalSettings.h"
#include "routine/cLogin.h"
#include "routine/cRoutine.h"
#include "services/cKVError.h"
#include "services/cWindow.h"
#include "services/ProgramState.h"
#include "ui/IconService.h"

#include <QPixmap>
#include <gtest/gtest.h>

TEST(ProgramObjects, GuardPutsBackEachObjectInPlace)
{
    // Declared first, so destroyed last: the values this test writes for itself, "/tmp/before.vtr"
    // or "Calendar" for instance, are undone too, after the inner guard has done its work, and
    // later tests do not meet them.
    ProgramStateGuard leaveNothingBehind;
    cRoutine& routine = cRoutine::instance();
    cLogin& login = cLogin::instance();
    cGlobalSettings& settings = cGlobalSettings::instance();
    cWindow& windows = cWindow::instance();
    cKVError& reporter = cKVError::instance();
    IconService& icons = IconService::instance();

    routine.FileName = QStringLiteral("/tmp/before.vtr");
    routine.GoalTerm = QStringLiteral("Aim");
    login.LastLoginDate = 45000;
    settings.FilesFolder = QStringLiteral("/tmp/files/");
    windows.SetCurrentKey(QStringLiteral("Calendar"));
    {
        // Each value written in this scope differs from the one set before it, so a restore that
        // left an object alone shows in the comparisons below. The picture is looked up once
        // inside the scope: without that, its absence afterwards would prove nothing.
        ProgramStateGuard guard;
        routine.FileName = QStringLiteral("/tmp/inside.vtr");
        routine.GoalTerm = QStringLiteral("Target");
        login.LastLoginDate = 46000;
        settings.FilesFolder = QStringLiteral("/tmp/elsewhere/");
        windows.SetCurrentKey(QStringLiteral("Journal"));
        QPixmap red(4, 4);
        red.fill(Qt::red);
        icons.AddPicture(QStringLiteral("scoped"), QIcon(red));
        EXPECT_FALSE(icons.Picture(QStringLiteral("scoped")).isNull());
    }
    // The addresses come before the values: the references were bound before the inner guard, so
    // reading through them only means something while instance() still hands out those same
    // objects.
    EXPECT_EQ(&cRoutine::instance(), &routine);
    EXPECT_EQ(&cLogin::instance(), &login);
    EXPECT_EQ(&cGlobalSettings::instance(), &settings);
    EXPECT_EQ(&cWindow::instance(), &windows);
    EXPECT_EQ(&cKVError::instance(), &reporter);
    EXPECT_EQ(&IconService::instance(), &icons);

    EXPECT_EQ(routine.FileName, QStringLiteral("/tmp/before.vtr"));
    EXPECT_EQ(routine.GoalTerm, QStringLiteral("Aim"));
    EXPECT_EQ(login.LastLoginDate, 45000);
    EXPECT_EQ(settings.FilesFolder, QStringLiteral("/tmp/files/"));
    EXPECT_EQ(windows.CurrentKey(), QStringLiteral("Calendar"));
    EXPECT_TRUE(icons.Picture(QStringLiteral("scoped")).isNull());
    EXPECT_FALSE(icons.TreePixmap(QStringLiteral("goal"), IconService::SmallTreeIcon).isNull())
        << "the service still draws after its restore";
}
