#pragma once
// The set-up of the tests that start the main window: the built strings
// database as the per-user copy in the test's folder, an empty window
// registry, the user's settings read, a routine "Plan.vtr" made by the program's own creation and
// closed again, no start-up routine, and scripted message and feedback
// ports. Tearing down closes whatever routine the test left open.

#include "testsupport/ScriptedPorts.h"
#include "testsupport/TempFolder.h"

#include <QString>
#include <gtest/gtest.h>

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs what a start leaves to the event loop: the main window's
    // exposure, then the routine's start-up window, which follows it.
    static void SettleStartUp();

    TempFolder tmp;
    QString plan;
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
};
