// The program's start installs the editors' shared services (the file
// dialog, the media-test player, the spell-check dialog) and its port
// check names any that is missing.

#include "mainwindow/mdiMain.h"
#include "platform/FileDialogPort.h"
#include "platform/MediaTestPort.h"
#include "platform/SpellPort.h"
#include "routine/cRoutine.h"
#include "testsupport/MainWindowFixture.h"

#include <gtest/gtest.h>

namespace {

class EditorServicesAtStart : public MainWindowFixture {};

template <class PortType>
void expectNamedWhenMissing(const char* name)
{
    SCOPED_TRACE(name);
    PortType* const installed = PortType::install(nullptr);
    EXPECT_EQ(mdiMain::MissingStartPorts(), QStringList{QString::fromLatin1(name)});
    PortType::install(installed);
}

TEST_F(EditorServicesAtStart, TheStartInstallsThemAndThePortCheckNamesAMissingOne)
{
    FileDialogPort* const fileDialog = FileDialogPort::installed();
    MediaTestPort* const media = MediaTestPort::installed();
    SpellPort* const spelling = SpellPort::installed();
    {
        mdiMain window;
        ASSERT_EQ(window.Load(plan), mdiMain::StartOutcome::Started);
        EXPECT_TRUE(mdiMain::MissingStartPorts().isEmpty());
        EXPECT_NE(FileDialogPort::installed(), fileDialog);
        EXPECT_NE(MediaTestPort::installed(), media);
        EXPECT_NE(SpellPort::installed(), spelling);
        expectNamedWhenMissing<FileDialogPort>("FileDialogPort");
        expectNamedWhenMissing<MediaTestPort>("MediaTestPort");
        expectNamedWhenMissing<SpellPort>("SpellPort");
    }
    // The window's player goes with it; the one before is back.
    EXPECT_EQ(MediaTestPort::installed(), media);
    FileDialogPort::install(fileDialog);
    SpellPort::install(spelling);
}

} // namespace
