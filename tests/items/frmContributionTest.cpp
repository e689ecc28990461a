// The contribution dialog on the screen: its captions, the dates it offers
// and the values it starts with in each mode, and what OK, Cancel and
// Escape leave in the occurrence.

#include "ui/DayDateEdit.h"
#include "items/cOccurrence.h"
#include "items/frmContribution.h"

#include "BracketStrings.h"
#include "testsupport/PinnedToday.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/ui/TypedDate.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Drives real frmContribution windows over one fixture occurrence and checks both sides: what the
// widgets show, and what the occurrence holds once a window has closed or refused to close. The
// fixture sets the occurrence to 20 January, with 19 January as its original date and 2.5 as its
// amount, and pins today to 31 January 2008. The expected date ranges follow from those values and
// the start date a test passes in. Tests set the widgets directly, then read pubWasCancelled and
// the occurrence.
DayNumber d(int y, int m, int day)
{
    return Days::Make(y, m, day);
}

class ContributionDialog : public ::testing::Test {
protected:
    ContributionDialog()
    {
        // The test's own values are assigned after SetDefaults, so they stand whatever defaults it
        // gives.
        occ.SetDefaults();
        occ.ADate = d(2008, 1, 20);
        occ.OrigADate = d(2008, 1, 19);
        // 2.5 and the 3.75 entered below have exact binary forms, so comparing floats with
        // EXPECT_EQ is sound.
        occ.ActualContribution = 2.5f;
    }
    BracketStrings strings{{"frmContribution.Caption", "frmContribution.fraUnscheduled", "frmContribution.lblDate",
                            "frmContribution.lblActual", "btnOK", "btnCancel"}};
    // Today is the last date the dialog offers, so without the pin the expected maximum of 31
    // January would move with the clock.
    PinnedToday today{d(2008, 1, 31)};
    cOccurrence occ;
};

TEST_F(ContributionDialog, CaptionsFromTheirKeys)
{
    frmContribution window(occ, EditorMode::Add, d(2008, 1, 3));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("[frmContribution.Caption]"));
    EXPECT_EQ(window.fraUnscheduled->title(), QStringLiteral("[frmContribution.fraUnscheduled]"));
    EXPECT_EQ(window.lblDate->text(), QStringLiteral("[frmContribution.lblDate]"));
    EXPECT_EQ(window.lblActual->text(), QStringLiteral("[frmContribution.lblActual]"));
    EXPECT_EQ(window.btnOK->text(), QStringLiteral("[btnOK]"));
    EXPECT_EQ(window.btnCancel->text(), QStringLiteral("[btnCancel]"));
    EXPECT_TRUE(window.btnOK->isDefault());
    EXPECT_EQ(window.lblDate->buddy(), window.dtpADate);
    EXPECT_EQ(window.lblActual->buddy(), window.txtActual);
}

TEST_F(ContributionDialog, ANewContributionFromTheStartDateToToday)
{
    // Add mode does not start from the occurrence: it holds 20 January and 2.5, yet the window
    // opens on 31 January with an amount of 0.
    frmContribution window(occ, EditorMode::Add, d(2008, 1, 3));
    EXPECT_TRUE(window.pubWasCancelled);
    EXPECT_EQ(window.dtpADate->minimumDate(), Days::ToDate(d(2008, 1, 3)));
    EXPECT_EQ(window.dtpADate->maximumDate(), Days::ToDate(d(2008, 1, 31)));
    EXPECT_EQ(window.dtpADate->date(), Days::ToDate(d(2008, 1, 31)));
    EXPECT_EQ(window.amount(), 0);

    window.dtpADate->setDate(Days::ToDate(d(2008, 1, 1)));  // before the range: held to its start
    EXPECT_EQ(window.date(), d(2008, 1, 3));
    window.dtpADate->setDate(Days::ToDate(d(2008, 1, 12)));
    // Written with the default locale's decimal sign, for example 3,75 where that is a comma, so
    // the test is not tied to one locale.
    window.txtActual->setText(QLocale().toString(3.75));
    window.btnOK->click();
    EXPECT_FALSE(window.pubWasCancelled);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(occ.ADate, d(2008, 1, 12));
    EXPECT_EQ(occ.ActualContribution, 3.75f);
    EXPECT_TRUE(occ.ContributionMade);
    EXPECT_EQ(occ.OrigADate, d(2008, 1, 19)) << "the dialog writes only the date and the amount";
}

TEST_F(ContributionDialog, ATypedDateIsTakenAndOneThatCannotBeReadIsRefusedWithTheDialogOpen)
{
    ScriptedMessagePort messages;
    // A real pattern is set because a bracketed key has no %1 to %3 for the field, the typed text
    // and the example to go into.
    strings.set(QStringLiteral("DateField.NotReadMsg"), QStringLiteral("\"%1\": \"%2\", not like %3"));
    strings.set(QStringLiteral("DateField.NotReadTitle"), QStringLiteral("Date Not Read"));
    frmContribution window(occ, EditorMode::Add, d(2008, 1, 3));
    window.show();
    // The lambda's checks hold only while the unreadable text stands refused: still cancelled,
    // still 20 January. Once the readable text is accepted the occurrence moves to 12 January.
    TypedDate::RefusedThenRead(messages, window, *window.btnOK, *window.dtpADate,
                               QStringLiteral("[frmContribution.lblDate]"), QStringLiteral("12 Jam 2008"),
                               QStringLiteral("12 Jan 2008"), [&] {
                                   EXPECT_TRUE(window.pubWasCancelled);
                                   EXPECT_EQ(occ.ADate, d(2008, 1, 20));
                               });
    EXPECT_EQ(occ.ADate, d(2008, 1, 12));
}

TEST_F(ContributionDialog, ARecordedContributionStartsAtItsOwnValues)
{
    // The start date of 25 January lies after the occurrence's own 20 January, so the minimum has
    // to drop to the 20th. A minimum of the 25th would make the date field clamp the value, and a
    // plain OK would then move the record.
    frmContribution window(occ, EditorMode::Edit, d(2008, 1, 25));
    EXPECT_EQ(window.dtpADate->date(), Days::ToDate(d(2008, 1, 20)));
    EXPECT_EQ(window.dtpADate->minimumDate(), Days::ToDate(d(2008, 1, 20))) << "never later than its own date";
    EXPECT_EQ(window.dtpADate->maximumDate(), Days::ToDate(d(2008, 1, 31)));
    EXPECT_EQ(window.amount(), 2.5f);
    window.btnOK->click();
    EXPECT_EQ(occ.ADate, d(2008, 1, 20)) << "opening and confirming moves nothing";
    EXPECT_EQ(occ.ActualContribution, 2.5f);
}

TEST_F(ContributionDialog, OkClosesOnlyOnceTheStoreSucceeded)
{
    bool stores = false;
    std::vector<DayNumber> offered;
    // The callback captures by reference, so changing stores between the two clicks changes its
    // answer. It sees the newly entered date even on the attempt that fails.
    frmContribution window(occ, EditorMode::Edit, d(2008, 1, 3), nullptr, [&](cOccurrence& confirmed) {
        offered.push_back(confirmed.ADate);
        return stores;
    });
    window.show();
    window.dtpADate->setDate(Days::ToDate(d(2008, 1, 5)));
    window.btnOK->click();
    EXPECT_TRUE(window.isVisible()) << "a failed store keeps the entries on the screen";
    EXPECT_TRUE(window.pubWasCancelled);
    EXPECT_EQ(occ.ADate, d(2008, 1, 20)) << "and the occurrence as it was";
    stores = true;
    window.btnOK->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.pubWasCancelled);
    EXPECT_EQ(occ.ADate, d(2008, 1, 5));
    // Two calls with the same date show that the second OK tried the store again with the entry
    // kept from the first, without retyping.
    EXPECT_EQ(offered, std::vector<DayNumber>({d(2008, 1, 5), d(2008, 1, 5)}));
}

TEST_F(ContributionDialog, CancelAndEscapeLeaveTheOccurrence)
{
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "Cancel" : "Escape");
        frmContribution window(occ, EditorMode::Edit, d(2008, 1, 3));
        window.show();
        // Both fields are changed before leaving; otherwise the old values at the end would not
        // show that the edits were dropped.
        window.dtpADate->setDate(Days::ToDate(d(2008, 1, 5)));
        window.txtActual->setText(QStringLiteral("9"));
        if (way == 0) {
            window.btnCancel->click();
        } else {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // sendEvent delivers the key before it returns and goes straight to the window, so the
            // test does not depend on keyboard focus.
            QApplication::sendEvent(&window, &escape);
        }
        EXPECT_TRUE(window.pubWasCancelled);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(occ.ADate, d(2008, 1, 20));
        EXPECT_EQ(occ.ActualContribution, 2.5f);
        EXPECT_FALSE(occ.ContributionMade);
    }
}

} // namespace
