// The password prompt as a user meets it: the routine it asks for, the
// text of a wrong try selected when the entry page comes back (so the next
// try replaces it), and the last "Password Incorrect" page saying that no
// tries are left.

#include "UiTestSupport.h"

#include "routine/frmPassword.h"
#include "services/PasswordHash.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <gtest/gtest.h>

TEST(PasswordPrompt, AWrongTryLeavesItsTextSelectedAndTheLastPageSaysNoTriesAreLeft)
{
    TempFolder tmp;
    uitest::useBuiltStrings(tmp);
    frmPassword dialog(PasswordHash::Store(QStringLiteral("Moon")), QStringLiteral("/home/ann/Plans/Year Plan.vtr"));
    dialog.show();
    EXPECT_EQ(dialog.lblFileName->text(), QStringLiteral("Year Plan.vtr"));
    EXPECT_EQ(dialog.focusWidget(), dialog.txtPassword);

    dialog.txtPassword->setText(QStringLiteral("sun"));
    for (int strike = 1; strike <= 3; ++strike) {
        SCOPED_TRACE(strike);
        dialog.btnOK->click();
        ASSERT_EQ(dialog.tabWizard->currentWidget(), dialog.picNoGood);
        EXPECT_EQ(dialog.lblIncorrectMsg->text(),
                  uitest::text(strike < 3 ? "frmPassword.lblIncorrectMsg" : "frmPassword.lblNoTriesLeftMsg"));
        if (strike == 3)
            break;
        dialog.btnOK->click();
        ASSERT_EQ(dialog.tabWizard->currentWidget(), dialog.picPassword);
        // The text typed before is still there, selected, with the cursor
        // in the box: typing replaces it.
        EXPECT_EQ(dialog.txtPassword->text(), QStringLiteral("sun"));
        EXPECT_EQ(dialog.txtPassword->selectedText(), QStringLiteral("sun"));
        EXPECT_EQ(dialog.focusWidget(), dialog.txtPassword);
    }
    EXPECT_NE(uitest::text("frmPassword.lblNoTriesLeftMsg"), QStringLiteral("n/a"));
    dialog.btnOK->click();
    EXPECT_FALSE(dialog.pubIsPasswordGood());
    EXPECT_FALSE(dialog.isVisible());
}

TEST(PasswordPrompt, TypingAfterAWrongTryReplacesItAndTheRightPasswordOpens)
{
    TempFolder tmp;
    uitest::useBuiltStrings(tmp);
    frmPassword dialog(PasswordHash::Store(QStringLiteral("Moon")), QStringLiteral("Plan.vtr"));
    dialog.show();
    dialog.txtPassword->setText(QStringLiteral("sun"));
    dialog.btnOK->click();
    dialog.btnOK->click();
    dialog.txtPassword->insert(QStringLiteral("moon"));  // what typing does
    EXPECT_EQ(dialog.txtPassword->text(), QStringLiteral("moon"));
    dialog.btnOK->click();
    EXPECT_TRUE(dialog.pubIsPasswordGood());
}
