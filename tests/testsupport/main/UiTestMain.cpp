#include "testsupport/IsolatedProfile.h"
#include "testsupport/StandInPorts.h"

#include "ui/ModalDialogPort.h"

#include <QApplication>
#include <QDialog>
#include <gtest/gtest.h>

namespace {

// A dialog shown modally without a test's script is rejected unseen.
class RejectingModal : public ModalDialogPort {
public:
    int Run(QDialog&) override { return QDialog::Rejected; }
};

} // namespace

int main(int argc, char** argv)
{
    // Each test process gets a profile of its own, so tests running side by
    // side never share settings, caches or per-user copies of data.
    IsolatedProfile profile;
    QApplication app(argc, argv);
    StandInPorts ports;
    RejectingModal modal;
    ModalDialogPort::Override modalInstalled(modal);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
