// The weekly and monthly pickers on the screen: their captions, their
// buttons, and a schedule picked through the real window.

#include "items/cMonthly.h"
#include "items/cWeekly.h"
#include "items/frmMonth.h"
#include "items/frmWeek.h"
#include "ui/QtModalDialogPort.h"

#include "BracketStrings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

namespace {

// Checks the weekly and monthly pickers twice: as bare windows whose buttons are clicked directly,
// and through cWeekly and cMonthly, which open them modally and turn the choice into schedule
// text. The keys returned here make the captions predictable, and as the schedule text is built
// from the same strings, a weekday appears in it as "[Mon]". In the modal test an action must be
// queued before GetSchedule is called, since that call does not return until the window closes.
QStringList pickerKeys()
{
    return {"frmWeek.Caption", "frmWeek.btnAllOn", "frmWeek.btnAllOff", "frmMonth.Caption", "frmMonth.btnAllOn",
            "frmMonth.btnAllOff", "frmMonth.btnLastDay", "btnOK", "btnCancel", "Sunday", "Monday", "Tuesday",
            "Wednesday", "Thursday", "Friday", "Saturday", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
}

class Pickers : public ::testing::Test {
protected:
    BracketStrings strings{pickerKeys()};
};

TEST_F(Pickers, WeekPickerCaptionsAndButtons)
{
    frmWeek window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("[frmWeek.Caption]"));
    EXPECT_EQ(window.btnOK->text(), QStringLiteral("[btnOK]"));
    EXPECT_EQ(window.btnCancel->text(), QStringLiteral("[btnCancel]"));
    EXPECT_EQ(window.btnAllOn->text(), QStringLiteral("[frmWeek.btnAllOn]"));
    EXPECT_EQ(window.btnAllOff->text(), QStringLiteral("[frmWeek.btnAllOff]"));
    // Days count from Sunday at index 0 to Saturday at index 6, which makes index 1 Monday and
    // index 5 Friday in the schedule test.
    EXPECT_EQ(window.chkDays[0]->text(), QStringLiteral("[Sunday]"));
    EXPECT_EQ(window.chkDays[6]->text(), QStringLiteral("[Saturday]"));
    EXPECT_FALSE(window.pubWasCancelled);

    window.btnAllOn->click();
    EXPECT_EQ(window.days(), (std::array<bool, 7>{true, true, true, true, true, true, true}));
    window.btnAllOff->click();
    EXPECT_EQ(window.days(), (std::array<bool, 7>{}));

    window.btnCancel->click();
    EXPECT_TRUE(window.pubWasCancelled);
    // The window was never shown, so it can take Cancel and then OK; OK has to clear the flag that
    // Cancel set.
    window.btnOK->click();
    EXPECT_FALSE(window.pubWasCancelled);
}

TEST_F(Pickers, MonthPickerCaptionsAndButtons)
{
    frmMonth window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("[frmMonth.Caption]"));
    EXPECT_EQ(window.btnAllOn->text(), QStringLiteral("[frmMonth.btnAllOn]"));
    EXPECT_EQ(window.btnAllOff->text(), QStringLiteral("[frmMonth.btnAllOff]"));
    EXPECT_EQ(window.btnDays[0]->text(), QStringLiteral("1"));
    EXPECT_EQ(window.btnDays[30]->text(), QStringLiteral("31"));
    // Index i stands for day i + 1 up to index 30; index 31 is the last day of the month, whatever
    // its number. That is why there are 32 buttons.
    EXPECT_EQ(window.btnDays[31]->text(), QStringLiteral("[frmMonth.btnLastDay]"));

    // A day button toggles; a chosen day is underlined and bold.
    window.btnDays[14]->click();
    EXPECT_TRUE(window.isChosen(14));
    EXPECT_TRUE(window.btnDays[14]->font().bold());
    window.btnDays[14]->click();
    EXPECT_FALSE(window.isChosen(14));

    window.btnAllOn->click();
    for (int i = 0; i < 32; ++i)
        EXPECT_TRUE(window.isChosen(i)) << i;
    window.btnAllOff->click();
    EXPECT_EQ(window.days(), (std::array<bool, 32>{}));
}

// The schedule goes through the real window: pre-set from the original
// text, changed by a click, confirmed with OK.
TEST_F(Pickers, SchedulesPickedThroughTheWindows)
{
    WeekPicker* const previousWeek = WeekPicker::installed();
    MonthPicker* const previousMonth = MonthPicker::installed();
    InstallWeekPicker();
    InstallMonthPicker();
    // The windows run modally as in the program; a timer acts on each.
    QtModalDialogPort exec;
    ModalDialogPort::Override running(exec);
    const auto whenShown = [](auto&& act) {
        // A zero timer fires only when an event loop runs, here the one of the modal window opened
        // by GetSchedule. The action is captured by copy because whenShown has returned by then.
        QTimer::singleShot(0, [act] {
            if (auto* dialog = QApplication::activeModalWidget())
                act(dialog);
        });
    };

    whenShown([](QWidget* dialog) {
        auto* window = qobject_cast<frmWeek*>(dialog);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->chkDays[1]->isChecked());
        window->chkDays[5]->setChecked(true);
        window->btnOK->click();
    });
    cWeekly weekly;
    weekly.OriginalSchedule = QStringLiteral("[Mon]");
    // Monday came from the original text and Friday from the click, so the result shows that the
    // pre-set day is kept and the new one added.
    EXPECT_EQ(weekly.GetSchedule(), QStringLiteral("[Mon], [Fri]"));

    whenShown([](QWidget* dialog) {
        auto* window = qobject_cast<frmMonth*>(dialog);
        ASSERT_NE(window, nullptr);
        window->btnDays[31]->click();
        window->btnOK->click();
    });
    cMonthly monthly;
    monthly.OriginalSchedule = QStringLiteral("05, 20");
    // The last day is written as its caption, not as a number, and follows the two-digit days.
    EXPECT_EQ(monthly.GetSchedule(), QStringLiteral("05, 20, [frmMonth.btnLastDay]"));

    // Closing without OK gives back the original text unchanged, even text such as "anything" that
    // names no day.
    whenShown([](QWidget* dialog) { dialog->close(); });
    monthly.OriginalSchedule = QStringLiteral("anything");
    EXPECT_EQ(monthly.GetSchedule(), QStringLiteral("anything"));

    // The pickers are installed for the whole process, so the earlier ones are put back for the
    // tests that follow.
    WeekPicker::install(previousWeek);
    MonthPicker::install(previousMonth);
}

} // namespace
