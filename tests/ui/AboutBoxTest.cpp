// The About box: its version text, and the Ctrl+Alt+M key chord that shows
// and hides the String Options menu whatever control has the focus.

#include "UiTestSupport.h"

#include "ui/frmAbout.h"
#include "testsupport/ScriptedPorts.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// Checks the version text of the About box and the key chord that toggles a menu handed to it. The
// fixture points the program at the built strings before each test, so a box made in the test body
// finds its captions. Messages raised by the box land in the recording port, which the tests then
// read by count and by last entry. That record grows through a test, so expected counts are
// running totals.
class AboutBox : public ::testing::Test {
protected:
    void SetUp() override { uitest::useBuiltStrings(tmp); }

    TempFolder tmp;
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
};

} // namespace

TEST_F(AboutBox, VersionText)
{
    struct Case { int major, minor, revision; const char* text; };
    // The minor number is padded to two digits and the revision to four, while the major is left
    // as it is. Padding never cuts: revision 12345 keeps its five digits.
    const Case cases[] = {{6, 5, 39, "6.05.0039"}, {6, 12, 39, "6.12.0039"}, {6, 5, 12345, "6.05.12345"}, {10, 0, 0, "10.00.0000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(frmAbout::VersionText(c.major, c.minor, c.revision), QString::fromLatin1(c.text));
    }
    frmAbout box;
    EXPECT_EQ(box.lblVersion->text(), QStringLiteral("6.05.0039"));
    EXPECT_NE(box.windowTitle(), QStringLiteral("n/a"));
    for (const QLabel* label : box.findChildren<QLabel*>())
        EXPECT_NE(label->text(), QStringLiteral("n/a"));
}

TEST_F(AboutBox, CtrlAltMTogglesTheStringOptionsMenu)
{
    QAction menu(QStringLiteral("&String Options"));
    menu.setVisible(false);
    frmAbout box;
    box.SetStringOptionsMenu(&menu);
    box.show();
    box.btnOK->setFocus();

    // The rows share one menu, so visibleAfter depends on the rows before it. The three rows that
    // do nothing expect true because the first row has already shown the menu.
    struct Case { const char* name; QWidget* target; int key; Qt::KeyboardModifiers modifiers; bool visibleAfter; };
    const Case cases[] = {
        {"Ctrl+Alt+M on the OK button shows it", box.btnOK, Qt::Key_M, Qt::ControlModifier | Qt::AltModifier, true},
        {"Ctrl+Shift+Alt+M does nothing", box.btnOK, Qt::Key_M, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, true},
        {"Ctrl+M does nothing", box.btnOK, Qt::Key_M, Qt::ControlModifier, true},
        {"Ctrl+Alt+N does nothing", &box, Qt::Key_N, Qt::ControlModifier | Qt::AltModifier, true},
        {"Ctrl+Alt+M on the box hides it", &box, Qt::Key_M, Qt::ControlModifier | Qt::AltModifier, false},
    };
    int done = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The modifiers are compared as a whole, so an added Shift makes it a different chord.
        const bool chord = c.key == Qt::Key_M && c.modifiers == (Qt::ControlModifier | Qt::AltModifier);
        QKeyEvent release(QEvent::KeyRelease, c.key, c.modifiers);
        // The event is delivered before sendEvent returns, so the menu can be checked at once.
        QCoreApplication::sendEvent(c.target, &release);
        EXPECT_EQ(menu.isVisible(), c.visibleAfter);
        done += chord ? 1 : 0;
        // The total goes 1, 1, 1, 1, 2 over the five rows, which proves that the other keys raise
        // no message.
        ASSERT_EQ(messages.count(), done);
        if (chord) {
            EXPECT_EQ(messages.last().prompt, QStringLiteral("It is done"));
            EXPECT_EQ(messages.last().title, QStringLiteral("Done"));
            EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
        }
    }
}

TEST_F(AboutBox, WithoutAMenuTheChordReportsTheFailureAndStillSaysItIsDone)
{
    frmAbout box;
    // The handler is called directly, without SetStringOptionsMenu first. It still answers true,
    // and the failure message comes before the closing one.
    EXPECT_TRUE(box.HandleKeyUp(Qt::Key_M, Qt::ControlModifier | Qt::AltModifier));
    ASSERT_EQ(messages.count(), 2);
    EXPECT_TRUE(messages.messages[0].prompt.contains(QStringLiteral("frmSplash.Form_KeyUp")));
    EXPECT_EQ(messages.last().prompt, QStringLiteral("It is done"));
}
