#pragma once
// The tree fixture's routine opened in a main window, as the start opens a
// routine named on the command line (or, for a fixture that says so, the
// start-up to the routine manager); the routine is closed afterwards.

#include "tree/TreeFixture.h"

#include "mainwindow/mdiMain.h"
#include "routine/cGlobalSettings.h"

#include <memory>

class RoutineWindow : public treetest::TreeRoutine {
protected:
    void SetUp() override
    {
        TreeRoutine::SetUp();
        BeforeOpening();
        // The main window's start-up reads the strings from the user's copy.
        cTranslator::SetUserCopyPath(ProgramState::current().StringsDBPath);
        cGlobalSettings::instance().LoadOnStartUp.clear();
        cGlobalSettings::instance().UpdateLoadOnStartUp();
        window = std::make_unique<mdiMain>();
        ASSERT_EQ(window->Load(startsOnTheManager ? QString() : file), mdiMain::StartOutcome::Started);
    }
    void TearDown() override
    {
        window->close();
        window.reset();
        cRoutine::instance().CloseRoutine();
        ProgramState::current().ImportFileName.clear();
        TreeRoutine::TearDown();
    }

    // What a fixture does to the routine's file before the window opens it.
    virtual void BeforeOpening() {}

    std::unique_ptr<mdiMain> window;
    // Set before SetUp: the start names no routine.
    bool startsOnTheManager = false;
};
