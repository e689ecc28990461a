/*
 * Posts two events whose handler throws and checks that the application turns each exception into
 * one critical message and one beep while its event loop keeps running. The scripted ports take
 * the place of the real message box and sound, which lets the test count both. The main function
 * creates the application object whose loop the test runs.
 */
#include "platform/db/DbError.h"
#include "testsupport/IsolatedProfile.h"
#include "testsupport/ScriptedPorts.h"
#include "ui/VantrelApplication.h"

#include <QEvent>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// An object whose event handler fails, as a window's handler might.
class FailingReceiver : public QObject {
public:
    int handled = 0;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User) {
            ++handled;
            throw db::DbError(db::ErrLocked, QStringLiteral("Could not use the file; it is already in use."));
        }
        return QObject::event(e);
    }
};

} // namespace

TEST(VantrelApplication, FailureReachingTheEventLoopIsShownAndTheProgramGoesOn)
{
    ScriptedMessagePort box;
    RecordingFeedbackPort feedback;
    FailingReceiver receiver;

    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    // Queued after both events, so a loop that survives the two failures ends through this quit
    // with code 0.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    EXPECT_EQ(QCoreApplication::exec(), 0);

    // Both events were delivered: the first failure did not end the loop.
    EXPECT_EQ(receiver.handled, 2);
    ASSERT_EQ(box.count(), 2);
    EXPECT_EQ(box.last().icon, MsgIcon::Critical);
    EXPECT_EQ(box.last().title, QStringLiteral("Vantrel(tm) Error Trapping  (3006)"));
    EXPECT_TRUE(box.last().prompt.startsWith(QStringLiteral("'Data Access Error' from <")));
    EXPECT_EQ(feedback.beeps, 2);
}

int main(int argc, char** argv)
{
    // Declared before the application, so it is in place while the application is built and until
    // it is destroyed.
    IsolatedProfile profile;
    VantrelApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
