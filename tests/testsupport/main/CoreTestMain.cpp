#include "testsupport/IsolatedProfile.h"
#include "testsupport/StandInPorts.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Each test process gets a profile of its own, so tests running side by
    // side never share settings, caches or per-user copies of data.
    IsolatedProfile profile;
    QCoreApplication app(argc, argv);
    StandInPorts ports;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
