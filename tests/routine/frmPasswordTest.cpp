// The password dialog driven through its controls: its texts, the
// "Password Incorrect" page after a wrong entry, three tries, and Cancel or
// the close box refusing.

#include "LifecycleFixture.h"

#include "routine/frmPassword.h"
#include "services/PasswordHash.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <gtest/gtest.h>

using namespace lifecycle;

namespace {

// The stored form is made once from "Moon", and three separate dialogs are opened on it, so no
// dialog inherits strikes or text from another.
TEST(frmPasswordDialog, ThreeWrongEntriesThenRefusedAndRightEntryAccepted)
{
    TempFolder tmp;
    useStringsCopy(tmp);
    const QString stored = PasswordHash::Store(QStringLiteral("Moon"));

    frmPassword dialog(stored);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Enter Your Password"));
    EXPECT_EQ(dialog.lblIncorrectTitle->text(), QStringLiteral("Password Incorrect"));
    EXPECT_EQ(dialog.btnOK->text(), QStringLiteral("OK"));
    EXPECT_TRUE(dialog.btnOK->isDefault());
    EXPECT_EQ(dialog.txtPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.tabWizard->currentWidget(), dialog.picPassword);

    dialog.txtPassword->setText(QStringLiteral("sun"));
    // Strikes one and two take two clicks on the same OK button: the first checks the entry and
    // shows picNoGood, the second goes back to picPassword. The third strike skips the way back,
    // so the loop ends on picNoGood.
    for (int strike = 1; strike <= 3; ++strike) {
        dialog.btnOK->click();
        EXPECT_EQ(dialog.tabWizard->currentWidget(), dialog.picNoGood);
        if (strike < 3) {
            dialog.btnOK->click();
            EXPECT_EQ(dialog.tabWizard->currentWidget(), dialog.picPassword);
            EXPECT_EQ(dialog.txtPassword->text(), QStringLiteral("sun")) << "the entry keeps its text";
        }
    }
    dialog.btnOK->click();
    // Running out of tries also closes the dialog as Accepted, so a caller has to ask
    // pubIsPasswordGood() and not the dialog result.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.pubIsPasswordGood());

    frmPassword right(stored);
    // "MOON" passes against a stored "Moon": case does not count.
    right.txtPassword->setText(QStringLiteral("MOON"));
    right.btnOK->click();
    EXPECT_TRUE(right.pubIsPasswordGood());

    frmPassword closed(stored);
    closed.txtPassword->setText(QStringLiteral("Moon"));
    // The right password is already typed, yet without OK it must not count.
    closed.reject();  // the close box and Esc
    EXPECT_EQ(closed.result(), QDialog::Rejected);
    EXPECT_FALSE(closed.pubIsPasswordGood());
}

} // namespace
