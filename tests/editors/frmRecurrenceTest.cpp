// The recurrence editor on the screen, headless, with today fixed: what a
// load followed by OK keeps of every kind of recurrence, the fourteen tests
// of OK, the date range it keeps in step with the pattern, its handlers,
// the ways out of it and its help, and the editor behind cRecurrence::Edit.

#include "editors/frmRecurrence.h"

#include "ui/DayDateEdit.h"
#include "editors/ui/NumericEdit.h"
#include "items/RecurrenceEditorPort.h"
#include "items/cMonthly.h"
#include "items/cRecurrence.h"
#include "testsupport/ScriptedPorts.h"
#include "services/AccessKeys.h"
#include "testsupport/ui/AccessKeyClashes.h"
#include "testsupport/ui/TypedDate.h"
#include "ui/ModalDialogPort.h"
#include "services/cTranslator.h"

#include "../items/GoalTestSupport.h"
#include "FullRecurrence.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QUrl>

#include <functional>
#include <optional>

namespace {

using goaltest::d;

// Every stored field of a recurrence, one "name=value" a field, so that a
// difference names the field.
QStringList fieldsOf(const cRecurrence& r)
{
    // The names and their order are the same for any recurrence, so two lists can be compared
    // whole and a failed EXPECT_EQ prints the differing entry. WasCancelled, WasRemoved and
    // CreateDate are not in the list; a test that cares about the two flags checks them apart from
    // it.
    QStringList f;
    // QVariant turns numbers, flags and texts into one printable form, so values are compared as
    // text.
    const auto add = [&f](const char* name, const QVariant& value) {
        f << QStringLiteral("%1=%2").arg(QLatin1String(name), value.toString());
    };
    add("RecStyle", r.Pattern.RecStyle);
    add("RecSubStyle", r.Pattern.RecSubStyle);
    add("Every", r.Pattern.Every);
    const WeekdaySet& days = r.Pattern.Weekdays;
    // Seven digits, Sunday first, so Monday and Thursday alone read 0100100. One entry for the
    // week keeps a wrong day visible by its place.
    add("Days", QString::fromLatin1("%1%2%3%4%5%6%7")
                    .arg(days.DoSun).arg(days.DoMon).arg(days.DoTue).arg(days.DoWed)
                    .arg(days.DoThu).arg(days.DoFri).arg(days.DoSat));
    add("MonthDOM", r.Pattern.MonthDOM);
    add("MonthWOM", r.Pattern.MonthWOM);
    add("MonthDOW", r.Pattern.MonthDOW);
    add("YearMonth", r.Pattern.YearMonth);
    add("YearDOM", r.Pattern.YearDOM);
    add("YearWOM", r.Pattern.YearWOM);
    add("YearDOW", r.Pattern.YearDOW);
    add("ADateStyle", r.Pattern.ADateStyle);
    add("SDatePreset", r.SDatePreset);
    add("ADatePreset", r.Pattern.ADatePreset);
    add("SDate", r.Pattern.SDate);
    add("ADate", r.Pattern.ADate);
    add("NumOccurrences", r.Pattern.NumOccurrences);
    add("STime", r.STime);
    add("Duration", r.Duration);
    add("PerformanceTrack", r.PerformanceTrack);
    add("ContributionQuestion", r.ContributionQuestion);
    add("ContributionGoal", r.ContributionGoal);
    add("DestinationGoal", r.DestinationGoal);
    add("IncreaseRate", r.IncreaseRate);
    add("MaxContribution", r.MaxContribution);
    add("MinContribution", r.MinContribution);
    add("NumberStyle", r.NumberStyle);
    add("ContributionStyle", r.ContributionStyle);
    add("IncreaseStyle", r.IncreaseStyle);
    add("IncreaseFrom", r.IncreaseFrom);
    return f;
}

// A pattern in few words: kind, sub-style, interval, then what the kind reads.
struct Pattern {
    // Brace initialisation fills the members in this order, so {4, 7, 1, "", "", 5, 2, 5} is
    // yearly, sub-style 7, interval 1, no weekdays, no month days, week 5, day code 2, month 5:
    // the last Monday of May.
    short style, sub, every;
    // Each day needs a letter of its own, hence H for Thursday beside T for Tuesday, and A for
    // Saturday beside S for Sunday.
    const char* days = "";       // weekly: letters of "SMTWHFA" (Sunday .. Saturday)
    const char* monthDays = "";  // monthly on days
    // Week 5 means the last one in the month. Day codes 2, 3 and 6 are used here as Monday,
    // Tuesday and Friday, 8 as any weekday and 9 as any weekend day. The zeros are what a shorter
    // initialiser leaves.
    short week = 0, dayCode = 0, month = 0, dayOfMonth = 0;
};

// Overwrites the style, sub-style, interval, weekdays and month days of any recurrence, but the
// week, day code and month fields only for the kind that reads them. What the other kinds had
// stored stays, which lets the load-then-OK test see whether the editor keeps it.
void applyPattern(cRecurrence& r, const Pattern& p)
{
    r.Pattern.RecStyle = p.style;
    r.Pattern.RecSubStyle = p.sub;
    r.Pattern.Every = p.every;
    const QString letters = QStringLiteral("SMTWHFA");
    // Relies on the day numbers running on from Days::Sunday in the order of the letters: "MW"
    // sets places 1 and 3 and clears the other five. An empty text clears the whole week.
    for (int i = 0; i < 7; ++i)
        r.Pattern.Weekdays.set(Days::Sunday + i, QString::fromLatin1(p.days).contains(letters[i]));
    // Written for each kind, so a pattern that is not monthly on days leaves this list empty.
    r.Pattern.MonthDOM = QString::fromLatin1(p.monthDays);
    if (p.style == 3) {
        r.Pattern.MonthWOM = p.week;
        r.Pattern.MonthDOW = p.dayCode;
    }
    // The day of the month is written for both yearly sub-styles, as 0 when the pattern gives
    // none. A test that wants a hidden day kept under sub-style 7 has to set it after this call.
    if (p.style == 4) {
        r.Pattern.YearWOM = p.week;
        r.Pattern.YearDOW = p.dayCode;
        r.Pattern.YearMonth = p.month;
        r.Pattern.YearDOM = p.dayOfMonth;
    }
}

// Stands in for the month picker's window: it records the days it was offered and answers at once
// from the script, so a click on the schedule button returns without waiting for a user.
class ScriptedMonthPicker : public MonthPicker {
public:
    bool Pick(std::array<bool, 32>& days) override
    {
        // Copied before the answer goes into the same array; afterwards the days the editor passed
        // in would be lost.
        shown = days;
        // No answer plays a cancelled picker: false is returned and the caller's days are left as
        // they were.
        if (!answer)
            return false;
        days = *answer;
        return true;
    }
    // Places 0 to 30 are the days 1 to 31 and place 31 is the last day of the month, so days[9]
    // gives "10" in the schedule.
    std::optional<std::array<bool, 32>> answer;
    std::array<bool, 32> shown{};
};

// Runs each dialog shown through the port through a step; a dialog left
// open is closed with its close box.
class ScriptedDialogs : public ModalDialogPort {
public:
    // Shows the dialog without a loop of its own, so the step runs in the caller's thread of
    // control and the test cannot hang waiting for input. The cast to a reference throws if the
    // dialog is some other one.
    int Run(QDialog& dialog) override
    {
        dialog.show();
        if (step)
            step(dynamic_cast<frmRecurrence&>(dialog));
        // A step that pressed OK has already hidden the dialog. Closing it only while it is
        // visible keeps that result from being replaced by a rejection.
        if (dialog.isVisible())
            dialog.close();
        return dialog.result();
    }
    // When empty, the dialog goes straight to its close box.
    std::function<void(frmRecurrence&)> step;
};

// Picks an entry by the code it carries and not by its place, so a reordered list does not break
// the tests. A missing code fails here, but the assertion leaves only this function and the
// calling test goes on.
void choose(QComboBox* combo, int code)
{
    const int index = combo->findData(code);
    ASSERT_GE(index, 0) << code;
    combo->setCurrentIndex(index);
    // Qt sends activated only for a choice made by the user; setCurrentIndex alone sends just the
    // index change, and a handler on activated would not run.
    emit combo->activated(index);  // as the user's choice
}

// An unselected combo box gives -1. Without this case its invalid data would convert to 0 and look
// like an entry with code 0.
int codeOf(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? -1 : combo->currentData().toInt();
}

// Sends the events straight to the widget, so they are handled before the call returns and need no
// focus. The release matters as much as the press, since the number fields recompute on it. The
// text must be given for a key that is to enter a character.
void pressKey(QWidget* target, int key, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// Each test gets a routine from the base fixture, a fixed today, recorded shell calls and a
// scripted month picker, so nothing waits for a user and no date depends on the clock.
class RecurrenceEditor : public goaltest::GoalRoutine {
protected:
    void SetUp() override
    {
        // Run first, so that the date and the help folder set below are the ones that stay.
        GoalRoutine::SetUp();
        // A month's last day in a leap year: fixed so that any result that depends on today is the
        // same on each run.
        ProgramState::current().TodayDate = d(2008, 1, 31);
        // The help folder of the source tree, which lets the help test check that the topic file
        // is really there.
        ProgramState::current().HelpFilePath = QStringLiteral(VANTREL_SOURCE_DIR "/data/help/");
    }

    // A daily recurrence every three days with a value in every field of
    // every kind and of tracking, dated by hand, ending on an end date.
    cRecurrence Full(short eventStyle = ItemTypeCode::Task) const { return editortest::FullRecurrence(file, eventStyle); }

    // The wanted texts are looked up by key, so the tests follow a change of wording and fail on a
    // wrong message only.
    QString words(const char* key) { return cTranslator().GetTranslatedContents(QString::fromLatin1(key)); }

    RecordingShellPort shell;
    ScriptedMonthPicker monthPicker;
    // Declared after the picker it refers to. Members are destroyed in reverse order, so the
    // override is gone before its picker is.
    MonthPicker::Override monthPickerInstalled{monthPicker};
};

// A load followed by an unchanged OK writes the recurrence back as it was,
// for every kind, sub-style and end rule; what the dialog does not show
// for the chosen kind is kept, and so is what OK writes under one rule only.
TEST_F(RecurrenceEditor, LoadThenOKKeepsEveryField)
{
    struct Case {
        // Shown by SCOPED_TRACE when a check of the case fails.
        const char* name;
        // Changes the stored recurrence before the editor opens on it.
        std::function<void(cRecurrence&)> setup;
        std::function<void(frmRecurrence&)> edit;     // what the user changes, if anything
        // Applied to a copy taken after setup, so it names only the differences OK should make;
        // none means an exact round trip.
        std::function<void(cRecurrence&)> expected;  // the changes OK makes
    };
    // A generic lambda, because it fills places that take a recurrence as well as places that take
    // the dialog.
    const auto none = [](auto&) {};
    // Several cases store a value that the chosen kind does not show, such as interval 7 under
    // weekdays or day 14 under the last Monday of May, and expect it back. The exceptions are
    // named: yearly interval 4 becomes 1, and changing the full daily record to weekly gives
    // interval 1 and days 2 to 6, while the daily sub-style and the other kinds' fields stay.
    const Case cases[] = {
        {"daily every 3 days", none, none, none},
        {"daily on weekdays keeps its interval", [](cRecurrence& r) { r.Pattern.RecSubStyle = 2; r.Pattern.Every = 7; }, none, none},
        {"weekly keeps its sub-style",
         [](cRecurrence& r) { applyPattern(r, {2, 5, 2, "MH"}); }, none, none},
        {"monthly on days", [](cRecurrence& r) { applyPattern(r, {3, 4, 2, "", "01, 15, Last Day"}); }, none, none},
        {"monthly on the second Tuesday", [](cRecurrence& r) { applyPattern(r, {3, 5, 3, "", "", 2, 3}); }, none,
         none},
        {"yearly on 29 February", [](cRecurrence& r) { applyPattern(r, {4, 6, 1, "", "", 0, 0, 2, 29}); }, none, none},
        {"yearly on the last Monday of May",
         [](cRecurrence& r) { applyPattern(r, {4, 7, 1, "", "", 5, 2, 5, 0}); r.Pattern.YearDOM = 14; }, none, none},
        {"a yearly interval other than 1 is written as 1",
         [](cRecurrence& r) { applyPattern(r, {4, 6, 4, "", "", 0, 0, 3, 9}); }, none,
         [](cRecurrence& r) { r.Pattern.Every = 1; }},
        {"end after a count", [](cRecurrence& r) { r.Pattern.ADateStyle = 2; r.Pattern.NumOccurrences = 5; r.Pattern.ADate = d(2008, 2, 16); },
         none, none},
        {"end by a preset", [](cRecurrence& r) { r.Pattern.ADateStyle = 4; r.Pattern.ADatePreset = 5; r.Pattern.ADate = d(2008, 3, 4); }, none,
         none},
        {"no end", [](cRecurrence& r) { r.Pattern.ADateStyle = 4; r.Pattern.ADatePreset = 0; r.Pattern.ADate = d(2001, 1, 1); }, none, none},
        {"end by date keeps a count it does not show", none, none, none},
        {"a start preset no entry shows keeps its code", [](cRecurrence& r) { r.SDatePreset = 0; }, none, none},
        {"an end preset no entry shows keeps its code under Preset",
         [](cRecurrence& r) { r.Pattern.ADateStyle = 4; r.Pattern.ADatePreset = 17; }, none, none},
        {"clearing tracking keeps the question and the amounts", none,
         [](frmRecurrence& w) { w.chkPerformanceTracking->click(); },
         [](cRecurrence& r) { r.PerformanceTrack = false; }},
        {"tracking without growth keeps the growth's fields",
         [](cRecurrence& r) { r.IncreaseStyle = 0; }, [](frmRecurrence& w) { w.txtMax->setText(QStringLiteral("1")); },
         none},
        {"changing the kind writes the new kind's fields only", none, [](frmRecurrence& w) { w.rdoWeekly->click(); },
         [](cRecurrence& r) { r.Pattern.RecStyle = 2; r.Pattern.Every = 1; r.Pattern.Weekdays = {}; for (int day = 2; day <= 6; ++day) r.Pattern.Weekdays.set(day); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record for each case, so nothing written by one OK reaches the next.
        cRecurrence r = Full();
        c.setup(r);
        // Must be copied before the editor opens, as the editor writes into r itself.
        cRecurrence expected = r;
        c.expected(expected);
        // Set so that the check below shows OK clearing it; starting from false would prove
        // nothing.
        r.WasRemoved = true;
        {
            // The inner block ends the dialog before the fields are compared, so the comparison
            // sees what remains once the editor is gone.
            frmRecurrence w(r, EditorMode::Edit);
            c.edit(w);
            // Called directly, with the dialog never shown: loading and writing do not depend on
            // it being visible.
            w.OK();
            EXPECT_EQ(w.result(), QDialog::Accepted);
        }
        EXPECT_EQ(fieldsOf(r), fieldsOf(expected));
        EXPECT_FALSE(r.WasCancelled);
        EXPECT_FALSE(r.WasRemoved);
    }
    // Checked once for the whole table, as the messages are not cleared between cases. One message
    // from any case fails here.
    EXPECT_EQ(messages.count(), 0);
}

// An appointment's start time and length: a length that is not a quarter
// hour stays as stored unless the user changes the hours or the minutes.
TEST_F(RecurrenceEditor, AppointmentTimeAndLength)
{
    struct Case {
        const char* name;
        // In minutes. The hours shown are the whole hours; the quarter shown is the rest divided
        // by 15 if it divides evenly, else place 0. So 75 shows 1 and place 1, while 20 shows 0
        // and place 0, although 20 minutes is more than a quarter.
        int stored;
        const char* hours;   // typed, or nullptr to leave
        int quarter;         // chosen place, or -1 to leave
        QString shownHours;
        int shownQuarter;
        // Once the hours or the quarter change, the length is built from what is shown: 2 hours
        // with place 3 is 120 + 45 = 165. With 70 stored and only the hours changed to 2, the
        // hidden 10 minutes are dropped and 120 is written.
        int written;
    };
    const Case cases[] = {
        {"75 minutes", 75, nullptr, -1, QStringLiteral("1"), 1, 75},
        {"45 minutes", 45, nullptr, -1, QStringLiteral("0"), 3, 45},
        {"20 minutes is kept", 20, nullptr, -1, QStringLiteral("0"), 0, 20},
        {"70 minutes is kept", 70, nullptr, -1, QStringLiteral("1"), 0, 70},
        {"70 minutes with the hours changed", 70, "2", -1, QStringLiteral("1"), 0, 120},
        {"2 hours and 45 minutes", 70, "2", 3, QStringLiteral("1"), 0, 165},
        {"0 hours and 15 minutes", 70, "0", 1, QStringLiteral("1"), 0, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cRecurrence r = Full(ItemTypeCode::Appointment);
        r.Duration = c.stored;
        // Opened anew for each case, since a kept length depends on nothing having been changed
        // since the load.
        frmRecurrence w(r, EditorMode::Edit);
        EXPECT_FALSE(w.fraAppointment->isHidden());
        // The start time code the full record carries, shown before the choice below replaces it.
        EXPECT_EQ(codeOf(w.cboStartTime), 41);
        EXPECT_EQ(w.txtDurationHours->value(), c.shownHours);
        EXPECT_EQ(w.cboDuration->currentIndex(), c.shownQuarter);
        // A null pointer leaves the field untouched, which is what the kept lengths of 20 and 70
        // minutes need.
        if (c.hours)
            w.txtDurationHours->setValue(QString::fromLatin1(c.hours));
        if (c.quarter >= 0)
            w.cboDuration->setCurrentIndex(c.quarter);
        // Chosen in each case, so the 20 and 70 minute rows also show that a new start time alone
        // does not count as a change of length.
        choose(w.cboStartTime, 45);
        w.OK();
        EXPECT_EQ(r.Duration, c.written);
        EXPECT_EQ(r.STime, 45);
    }

    // A task has no appointment frame, and its time and length stay.
    cRecurrence task = Full();
    // A start code other than the full record's and a length that is not a quarter hour: a write
    // from the hidden frame would show up in either.
    task.STime = 7;
    task.Duration = 20;
    frmRecurrence w(task, EditorMode::Edit);
    EXPECT_TRUE(w.fraAppointment->isHidden());
    // Hiding the frame is not enough by itself; the hours are disabled as well.
    EXPECT_FALSE(w.txtDurationHours->isEnabled());
    w.OK();
    EXPECT_EQ(task.STime, 7);
    EXPECT_EQ(task.Duration, 20);
}

// OK's tests in order: the first that fails shows its message and takes
// the user to its tab and control; nothing is written.
TEST_F(RecurrenceEditor, OKRefusesTheFirstFaultyEntry)
{
    struct Case {
        // The leading number is the place of the test in OK's order.
        const char* name;
        short eventStyle;
        std::function<void(frmRecurrence&)> setup;
        const char* titleKey;  // nullptr: accepted
        // The tab and the control are compared only for a refused case; accepted ones carry 0 and
        // an empty name as fillers.
        int tab;
        const char* focus;
    };
    // Makes the setup for a yearly day. Month and text are captured by value because the returned
    // function runs long after this call has ended. The kind and its rule are clicked before the
    // month and day are entered, as a user would.
    const auto yearlyDay = [](int month, const char* day) {
        return [month, day](frmRecurrence& w) {
            w.rdoYearly->click();
            w.rdoYearlyEvery->click();
            choose(w.cboYearlyMOY, month);
            w.txtYearlyDOM->setValue(QString::fromLatin1(day));
        };
    };
    // Starts from the first tab, so finding the tracking tab in front afterwards shows that OK
    // moved there. An increase style other than 0 is chosen because tests 13 and 14 apply only
    // with growth.
    const auto tracking = [](const char* goal, const char* max, const char* min) {
        return [goal, max, min](frmRecurrence& w) {
            w.tabRecurrence->setCurrentIndex(0);
            choose(w.cboIncreaseStyle, 2);
            w.txtContributionGoal->setText(QString::fromLatin1(goal));
            w.txtMax->setText(QString::fromLatin1(max));
            w.txtMin->setText(QString::fromLatin1(min));
        };
    };
    const short task = ItemTypeCode::Task;
    const short appointment = ItemTypeCode::Appointment;
    // Most faults have a near neighbour that must pass: 29 February passes without regard to the
    // year and 30 February does not; an end on the start passes and one day earlier does not.
    // 40000 lies above 32767, the most a 16-bit number holds. Goal 5 with maximum 10 passes test
    // 13 and then fails test 14 on minimum 6, while an empty maximum counts as one that 5 exceeds.
    const Case cases[] = {
        {"1 no length", appointment,
         [](frmRecurrence& w) { w.txtDurationHours->setValue(QStringLiteral("0")); w.cboDuration->setCurrentIndex(0); },
         "frmRecurrence.VerifyNoDurationTitle", 0, "cboDuration"},
        {"1 a quarter hour is a length", appointment,
         [](frmRecurrence& w) { w.txtDurationHours->setValue(QString()); w.cboDuration->setCurrentIndex(1); }, nullptr, 0,
         ""},
        {"2 daily every 0", task, [](frmRecurrence& w) { w.txtDailyEvery->setValue(QStringLiteral("0")); },
         "frmRecurrence.VerifyNoDailyEveryTitle", 0, "txtDailyEvery"},
        {"2 daily beyond the column", task, [](frmRecurrence& w) { w.txtDailyEvery->setValue(QStringLiteral("40000")); },
         "frmRecurrence.VerifyNoDailyEveryTitle", 0, "txtDailyEvery"},
        {"2 weekdays do not read the interval", task,
         [](frmRecurrence& w) { w.txtDailyEvery->setValue(QStringLiteral("0")); w.rdoDailyWeekdays->click(); },
         nullptr, 0, ""},
        {"3 weekly every 0", task,
         [](frmRecurrence& w) { w.rdoWeekly->click(); w.txtWeeklyEvery->setValue(QStringLiteral("0")); },
         "frmRecurrence.VerifyNoWeeklyEveryTitle", 0, "txtWeeklyEvery"},
        {"4 weekly without a day", task,
         [](frmRecurrence& w) {
             // The kind is chosen first, then each day is cleared, so no day the weekly page
             // proposes is left. The user is to land on Monday's box, not on the first box of the
             // week.
             w.rdoWeekly->click();
             for (QCheckBox* day : w.dayBoxes())
                 day->setChecked(false);
         },
         "frmRecurrence.VerifyNoWeekdaysTitle", 0, "chkMonday"},
        {"5 monthly every 0", task,
         [](frmRecurrence& w) { w.rdoMonthly->click(); w.txtMonthEvery->setValue(QStringLiteral("0")); },
         "frmRecurrence.VerifyNoMonthEveryTitle", 0, "txtMonthEvery"},
        {"6 monthly without days", task,
         [](frmRecurrence& w) { w.rdoMonthly->click(); w.lblMonthSchedule->setText(QStringLiteral("  ")); },
         "frmRecurrence.VerifyNoMonthScheduleTitle", 0, "btnMonthSchedule"},
        {"7 monthly on the nth day every 0", task,
         [](frmRecurrence& w) {
             // Chooses the kind and then its second rule, since test 7 reads the interval of that
             // rule only. The interval is left empty, which is refused like 0.
             w.rdoMonthly->click();
             w.rdoMonthThe->click();
             w.txtMonthTheEvery->setValue(QString());
         },
         "frmRecurrence.VerifyNoMonthTheEveryTitle", 0, "txtMonthTheEvery"},
        {"8 29 February", task, yearlyDay(2, "29"), nullptr, 0, ""},
        {"8 30 April", task, yearlyDay(4, "30"), nullptr, 0, ""},
        {"8 31 August", task, yearlyDay(8, "31"), nullptr, 0, ""},
        {"8 31 December", task, yearlyDay(12, "31"), nullptr, 0, ""},
        {"8 30 February", task, yearlyDay(2, "30"), "frmRecurrence.VerifyYearlyDayNotValidTitle", 0, "txtYearlyDOM"},
        {"8 31 April", task, yearlyDay(4, "31"), "frmRecurrence.VerifyYearlyDayNotValidTitle", 0, "txtYearlyDOM"},
        {"8 31 September", task, yearlyDay(9, "31"), "frmRecurrence.VerifyYearlyDayNotValidTitle", 0, "txtYearlyDOM"},
        {"8 day 0", task, yearlyDay(1, "0"), "frmRecurrence.VerifyYearlyDayNotValidTitle", 0, "txtYearlyDOM"},
        {"9 performed 0 times", task,
         [](frmRecurrence& w) { w.rdoOccurrences->click(); w.txtNumOccurrences->setValue(QStringLiteral("0")); },
         "frmRecurrence.VerifyNoOccurrencesTitle", 0, "txtNumOccurrences"},
        {"10 end on the start", task, [](frmRecurrence& w) { w.dtpEndDate->setDay(w.dtpSDate->day()); }, nullptr, 0, ""},
        {"10 end before the start", task, [](frmRecurrence& w) { w.dtpEndDate->setDay(w.dtpSDate->day() - 1); },
         "frmRecurrence.VerifyEndDateBeforeSDateTitle", 0, "dtpEndDate"},
        {"10 not tested under Perform", task,
         [](frmRecurrence& w) {
             // Under a count the end date is a result and not an entry, so one that lies before
             // the start must not stop OK.
             w.rdoOccurrences->click();
             w.txtNumOccurrences->setValue(QStringLiteral("1"));
             w.dtpEndDate->setDay(w.dtpSDate->day() - 1);
         },
         nullptr, 0, ""},
        {"11 no question", task, [](frmRecurrence& w) { w.txtContributionQuestion->setPlainText(QStringLiteral(" ")); },
         "frmRecurrence.VerifyNoContributionQuestionTitle", 1, "txtContributionQuestion"},
        {"12 no rate", task, [](frmRecurrence& w) { w.txtIncreaseRate->setText(QString()); },
         "frmRecurrence.VerifyNoIncreaseRateTitle", 1, "txtIncreaseRate"},
        {"13 an empty maximum refuses a positive goal", task, tracking("5", "", "0"), "frmRecurrence.VerifyMaxTitle", 1,
         "txtMax"},
        {"14 a goal below the minimum", task, tracking("5", "10", "6"), "frmRecurrence.VerifyMinTitle", 1, "txtMin"},
        {"13 and 14 untested without growth", task,
         [&](frmRecurrence& w) { tracking("5", "", "9")(w); choose(w.cboIncreaseStyle, 0); }, nullptr, 0, ""},
        {"the first failing test wins", appointment,
         [](frmRecurrence& w) {
             // Breaks test 1 and test 11 together. Just one message is expected, the one about the
             // length, and the pattern tab stays in front.
             w.txtDurationHours->setValue(QStringLiteral("0"));
             w.cboDuration->setCurrentIndex(0);
             w.txtContributionQuestion->setPlainText(QString());
         },
         "frmRecurrence.VerifyNoDurationTitle", 0, "cboDuration"},
    };
    // Set before any message is made, so that the texts carry a term which could not come from the
    // translation itself. The last check of the test looks for it.
    cRoutine::instance().TaskTerm = QStringLiteral("Chore");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case counts its own messages from zero.
        messages.clear();
        cRecurrence r = Full(c.eventStyle);
        const QStringList before = fieldsOf(r);
        frmRecurrence w(r, EditorMode::Edit);
        // A refused OK has to move the user to a control, so the dialog is put on the screen
        // before the focus is checked.
        w.show();
        c.setup(w);
        w.OK();
        if (!c.titleKey) {
            // The title is read only if there is a message, since last() must not be called on an
            // empty list.
            EXPECT_EQ(messages.count(), 0) << (messages.count() ? messages.last().title.toStdString() : "");
            EXPECT_FALSE(r.WasCancelled);
            continue;
        }
        // An assertion, because the lines below read the last message. If it fails, the remaining
        // cases do not run.
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().title, words(c.titleKey));
        // "[*_" opens a placeholder for a term; finding one in the prompt would mean it was shown
        // unfilled.
        EXPECT_FALSE(messages.last().prompt.contains(QStringLiteral("[*_"))) << "the routine's terms stand in";
        QString messageKey = QString::fromLatin1(c.titleKey);
        // Title and text share a key but for the ending: "frmRecurrence.VerifyNoDurationTitle"
        // leads to "frmRecurrence.VerifyNoDurationMsg".
        messageKey.replace(QStringLiteral("Title"), QStringLiteral("Msg"));
        EXPECT_EQ(messages.last().prompt, cTranslator().GetTranslatedContents(messageKey));
        EXPECT_EQ(w.tabRecurrence->currentIndex(), c.tab);
        // Stops here on null, as the next line goes through the pointer.
        ASSERT_NE(w.focusWidget(), nullptr);
        EXPECT_EQ(w.focusWidget()->objectName(), QString::fromLatin1(c.focus));
        EXPECT_TRUE(r.WasCancelled);
        // Compares the whole record, so a refusal that comes late, such as test 14, must not leave
        // the parts accepted before it written.
        EXPECT_EQ(fieldsOf(r), before);
    }
    EXPECT_TRUE(words("frmRecurrence.VerifyNoWeekdaysMsg").contains(QStringLiteral("Chore")));
}

// The date range as the dialog shows it after loading: the start from its
// preset, then the end date walked to the count or the count up to the end.
TEST_F(RecurrenceEditor, DateRange)
{
    const Pattern every2Days{1, 1, 2};
    const Pattern every3Days{1, 1, 3};
    // An interval that would never move a walk forward. The rows using it expect an end on the
    // start, or a count of 0, and no endless loop.
    const Pattern every0Days{1, 1, 0};
    const Pattern weekdays{1, 2, 1};
    struct Row {
        const char* name;
        Pattern p;
        DayNumber start;
        // The end rule as stored in ADateStyle: 2 ends after a count, 3 by a date, 4 by a preset.
        // It decides which of the members below is input and which is result.
        short rule;
        const char* count;  // typed under Perform
        // Input under rule 3. Under rules 2 and 4 it is a value the recompute is expected to
        // replace, except with the preset None.
        DayNumber end;      // the end date before the recompute
        DayNumber wantEnd;
        const char* wantCount;  // nullptr: not checked
        // Read by the editor under rule 4 only; other rows carry it unused.
        short endPreset = 9;
        short startPreset = DatePreset::Custom;
        // Start presets count from this day and not from today: Tomorrow with a creation date of
        // 10 February gives 11 February.
        DayNumber create = d(2008, 1, 1);
        DayNumber wantStart = 0;  // 0: the start as given
    };
    const DayNumber jan1 = d(2008, 1, 1);
    // Far from the result of any walk in the table, so an end date that was not recomputed is
    // plain to see.
    const DayNumber anyEnd = d(2030, 6, 6);
    // Every 2 weeks on Monday and Wednesday from Wednesday 2 January gives 2, 14, 16 and 28
    // January; weeks begin on Sunday, so from Saturday the 5th the next Sunday counted is the
    // 13th. Day 31 skips shorter months: January, March, May. One month from 31 January is cut to
    // 29 February, 29 days on, and 29 / 2 rounded down plus the start makes 15. With an end before
    // the start, a plain interval still counts 1 but weekdays count 0. A count of 2.5 goes up to
    // the third date.
    const Row rows[] = {
        {"every 2 days, 5 times", every2Days, jan1, 2, "5", anyEnd, d(2008, 1, 9), nullptr},
        {"every 2 days, once", every2Days, jan1, 2, "1", anyEnd, jan1, nullptr},
        {"every 2 days, 0 times", every2Days, jan1, 2, "0", anyEnd, jan1, nullptr},
        {"weekdays from a Saturday, once", weekdays, d(2008, 1, 5), 2, "1", anyEnd, d(2008, 1, 7), nullptr},
        {"weekdays from a Saturday, 0 times", weekdays, d(2008, 1, 5), 2, "0", anyEnd, d(2008, 1, 5), nullptr},
        {"every 2 weeks on Monday and Wednesday", {2, 0, 2, "MW"}, d(2008, 1, 2), 2, "4", anyEnd, d(2008, 1, 28),
         nullptr},
        {"every 2 weeks on Sunday from a Saturday", {2, 0, 2, "S"}, d(2008, 1, 5), 2, "1", anyEnd, d(2008, 1, 13),
         nullptr},
        {"day 15 and the last day", {3, 4, 1, "", "15, Last Day"}, d(2008, 1, 20), 2, "3", anyEnd, d(2008, 2, 29),
         nullptr},
        {"day 31 alone", {3, 4, 1, "", "31"}, jan1, 2, "3", anyEnd, d(2008, 5, 31), nullptr},
        {"every 2 months on day 10", {3, 4, 2, "", "10"}, d(2008, 1, 20), 2, "2", anyEnd, d(2008, 5, 10), nullptr},
        {"the last day alone, counted over a year", {3, 4, 1, "", "Last Day"}, jan1, 3, "", d(2008, 12, 31),
         d(2008, 12, 31), "12"},
        {"the last Friday", {3, 5, 1, "", "", 5, 6}, jan1, 2, "3", anyEnd, d(2008, 3, 28), nullptr},
        {"the last weekend day", {3, 5, 1, "", "", 5, 9}, jan1, 2, "2", anyEnd, d(2008, 2, 24), nullptr},
        {"the second weekday of every month", {3, 5, 1, "", "", 2, 8}, jan1, 2, "3", anyEnd, d(2008, 3, 4), nullptr},
        {"the first weekend day of every month, counted", {3, 5, 1, "", "", 1, 9}, jan1, 3, "", d(2008, 3, 31),
         d(2008, 3, 31), "3"},
        {"yearly on 29 February, twice", {4, 6, 1, "", "", 0, 0, 2, 29}, jan1, 2, "2", anyEnd, d(2012, 2, 29), nullptr},
        {"yearly on 29 February, counted to 2016", {4, 6, 1, "", "", 0, 0, 2, 29}, jan1, 3, "", d(2016, 12, 31),
         d(2016, 12, 31), "3"},
        {"yearly on 31 March from 1 April", {4, 6, 1, "", "", 0, 0, 3, 31}, d(2008, 4, 1), 2, "1", anyEnd,
         d(2009, 3, 31), nullptr},
        {"the last Monday of May", {4, 7, 1, "", "", 5, 2, 5}, d(2008, 6, 1), 2, "2", anyEnd, d(2010, 5, 31), nullptr},
        {"every 3 days, counted", every3Days, jan1, 3, "", d(2008, 1, 10), d(2008, 1, 10), "4"},
        {"every 3 days, the end before the start", every3Days, jan1, 3, "", d(2007, 12, 20), d(2007, 12, 20), "1"},
        {"weekdays, the end before the start", weekdays, jan1, 3, "", d(2007, 12, 20), d(2007, 12, 20), "0"},
        {"an interval of 0, counted", every0Days, jan1, 3, "", d(2008, 1, 10), d(2008, 1, 10), "0"},
        {"every 0 days, performed", every0Days, jan1, 2, "4", anyEnd, jan1, nullptr},
        {"every 0 weeks counts every week", {2, 0, 0, "M"}, jan1, 2, "2", anyEnd, d(2008, 1, 14), nullptr},
        {"end preset 1 month from 31 January", every2Days, d(2008, 1, 31), 4, "", anyEnd, d(2008, 2, 29), "15", 5},
        {"end preset End of Month", every2Days, d(2008, 1, 31), 4, "", anyEnd, d(2008, 1, 31), "1", 6},
        {"end preset End of Year", every2Days, d(2008, 1, 31), 4, "", anyEnd, d(2008, 12, 31), "168", 11},
        {"end preset Today is the creation date", every2Days, d(2008, 1, 31), 4, "", anyEnd, d(2008, 1, 1), "1", 1},
        {"end preset None changes nothing", every2Days, d(2008, 1, 31), 4, "", anyEnd, anyEnd, "", 0},
        {"start preset Tomorrow", every2Days, jan1, 3, "", d(2008, 3, 1), d(2008, 3, 1), "10", 9, 2, d(2008, 2, 10),
         d(2008, 2, 11)},
        {"start preset End of Month", every2Days, jan1, 3, "", d(2008, 3, 1), d(2008, 3, 1), "1", 9, 6, d(2008, 2, 10),
         d(2008, 2, 29)},
        {"a custom start stays", every2Days, d(2008, 2, 20), 3, "", d(2008, 3, 1), d(2008, 3, 1), "6", 9, 17,
         d(2008, 2, 10)},
        {"a count of 2.5 reaches the third date", every3Days, jan1, 2, "2.5", anyEnd, d(2008, 1, 7), nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        cRecurrence r = Full();
        r.PerformanceTrack = false;
        applyPattern(r, row.p);
        // Set before the dialog is made, because loading already works out the start from its
        // preset.
        r.CreateDate = row.create;
        r.SDatePreset = row.startPreset;
        r.Pattern.SDate = row.start;
        r.Pattern.ADateStyle = row.rule;
        r.Pattern.ADatePreset = row.endPreset;
        r.Pattern.ADate = row.end;
        frmRecurrence w(r, EditorMode::Edit);
        if (row.rule == 2) {
            // The load has walked with the stored count. The row's own count is put in afterwards
            // and the recompute called by hand, in place of the key release that would cause it.
            w.txtNumOccurrences->setValue(QString::fromLatin1(row.count));
            w.CalcDateRangeInfo();
        }
        EXPECT_EQ(w.dtpSDate->day(), row.wantStart ? row.wantStart : row.start);
        EXPECT_EQ(w.dtpEndDate->day(), row.wantEnd);
        // Rows under rule 2 have no count to check, since there the count is what was entered.
        if (row.wantCount) {
            EXPECT_EQ(w.txtNumOccurrences->value(), QString::fromLatin1(row.wantCount));
        }
    }
    EXPECT_EQ(messages.count(), 0);
}

// A count the walk cannot reach within the dates the program plans for is
// told once and keeps the end date; a pattern without dates keeps it
// silently. Neither walks on.
// A count the pattern never reaches keeps the end date, says nothing as
// the dialog opens, and is told once, in plain words, at OK.
TEST_F(RecurrenceEditor, AnEndDateThatCannotBeReachedStaysAsItWas)
{
    struct Case {
        const char* name;
        Pattern p;
        bool toldAtOk;  // a pattern that selects no date has a check of its own
    };
    // The 99th 29 February from 2008 lies at least 98 times 4, or 392, years on, so that walk has
    // dates but cannot reach the count. The other three patterns select no date at all.
    const Case cases[] = {
        {"29 February 99 times", {4, 6, 1, "", "", 0, 0, 2, 29}, true},
        {"weekly without a day", {2, 0, 1, ""}, false},
        {"an empty schedule", {3, 4, 1, "", ""}, false},
        {"30 February", {4, 6, 1, "", "", 0, 0, 2, 30}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        cRecurrence r = Full();
        applyPattern(r, c.p);
        r.Pattern.ADateStyle = 2;
        r.Pattern.NumOccurrences = 99;
        r.Pattern.SDate = d(2008, 1, 1);
        // A date none of these patterns would produce, so finding it afterwards means that it was
        // left alone.
        r.Pattern.ADate = d(2009, 9, 9);
        frmRecurrence w(r, EditorMode::Edit);
        EXPECT_EQ(w.dtpEndDate->day(), d(2009, 9, 9));
        EXPECT_EQ(messages.count(), 0);
        // These three would be stopped by OK's tests of the pattern itself, for the weekdays, the
        // schedule and the yearly day, and not by the one for the count.
        if (!c.toldAtOk)
            continue;
        // Shown so that the check on visibility below can tell a refused OK from an accepted one.
        w.show();
        w.btnOK->click();
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().title, QStringLiteral("Too Many Occurrences"));
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.dtpEndDate->day(), d(2009, 9, 9));
    }
}

TEST_F(RecurrenceEditor, TypedDatesAreTakenAndOneThatCannotBeReadIsRefusedWithTheEditorOpen)
{
    struct Case {
        const char* name;
        // Pointers to members, one into the dialog and one into the pattern, let a single body
        // test both dates. They have to name the same date, or the check would read the wrong
        // field.
        DayDateEdit* frmRecurrence::*field;
        const char* caption;
        DayNumber RecurrencePattern::*date;
    };
    const Case cases[] = {
        {"the start", &frmRecurrence::dtpSDate, "Start", &RecurrencePattern::SDate},
        {"the end date", &frmRecurrence::dtpEndDate, "End by", &RecurrencePattern::ADate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cRecurrence r = Full();
        const DayNumber before = r.Pattern.*c.date;
        frmRecurrence w(r, EditorMode::Edit);
        w.show();
        // The tracking tab is put in front first, so that the refusal has to bring the date's own
        // tab back.
        w.tabRecurrence->setCurrentIndex(w.tabRecurrence->count() - 1);
        DayDateEdit& field = *(w.*c.field);
        // The first text has a month that cannot be read, the second is a proper date. The
        // function passed last holds the checks for the moment of refusal: the record is untouched
        // and the editor still counts as cancelled.
        TypedDate::RefusedThenRead(messages, w, *w.btnOK, field, QString::fromLatin1(c.caption),
                                   QStringLiteral("05 Jaz 2008"), QStringLiteral("05 Mar 2008"), [&] {
                                       EXPECT_TRUE(w.tabRecurrence->currentWidget()->isAncestorOf(&field))
                                           << "the field is shown on its tab";
                                       EXPECT_TRUE(r.WasCancelled);
                                       EXPECT_EQ(r.Pattern.*c.date, before);
                                   });
        // By now the readable text has been accepted, so OK has written 5 March.
        EXPECT_FALSE(r.WasCancelled);
        EXPECT_EQ(r.Pattern.*c.date, d(2008, 3, 5));
    }
}

TEST_F(RecurrenceEditor, NumberFieldsSpinWithinTheirBoundsAndRecompute)
{
    cRecurrence r = Full();
    // One dialog serves all the steps, so their order matters: a step with nothing typed goes on
    // from the value and month the step before it left.
    frmRecurrence w(r, EditorMode::Edit);
    struct Step {
        const char* name;
        // Runs before the text is put in and before the recomputes are counted.
        std::function<void()> before;
        NumericEdit* field;
        const char* typed;  // nullptr: the field as it stands
        NumberFieldRules::SpinDirection direction;
        const char* expected;
    };
    using NumberFieldRules::SpinDirection;
    // Makes a step's preparation. The month code is copied in and the dialog held by reference, as
    // it outlives the table.
    const auto month = [&w](int code) { return [&w, code] { choose(w.cboYearlyMOY, code); }; };
    const auto nothing = [] {};
    // The upper bound acts on the way up only: 5000 goes up to 999 but down to 4999. The intervals
    // stop at 1, the yearly day and the hours at 0. The day's upper bound follows the month, with
    // 29 for February, but a month change does not touch the day: 31 stays under April until a
    // spin brings it to 30.
    const Step steps[] = {
        {"daily 5000 up", nothing, w.txtDailyEvery, "5000", SpinDirection::Up, "999"},
        {"daily 5000 down", nothing, w.txtDailyEvery, "5000", SpinDirection::Down, "4999"},
        {"weekly 0 down", nothing, w.txtWeeklyEvery, "0", SpinDirection::Down, "1"},
        {"monthly 99 up", nothing, w.txtMonthEvery, "99", SpinDirection::Up, "99"},
        {"the yearly day down to 0", month(3), w.txtYearlyDOM, "1", SpinDirection::Down, "0"},
        {"February up to 29", month(2), w.txtYearlyDOM, "28", SpinDirection::Up, "29"},
        {"February stops at 29", nothing, w.txtYearlyDOM, nullptr, SpinDirection::Up, "29"},
        {"August up to 31", month(8), w.txtYearlyDOM, "30", SpinDirection::Up, "31"},
        {"August stops at 31", nothing, w.txtYearlyDOM, nullptr, SpinDirection::Up, "31"},
        {"31 stays when April is chosen, then spins to 30",
         [&] {
             // Makes the preparation and calls it at once. The day is checked here because after
             // the spin the 31 is gone.
             month(4)();
             EXPECT_EQ(w.txtYearlyDOM->value(), QStringLiteral("31"));
         },
         w.txtYearlyDOM, nullptr, SpinDirection::Up, "30"},
        // A spin of the count under "End Date" chooses "End after", whose
        // recompute keeps a count it cannot walk to as it stands.
        {"the count at its ceiling", nothing, w.txtNumOccurrences, "99999", SpinDirection::Up, "99999"},
        {"the hours", nothing, w.txtDurationHours, "0", SpinDirection::Down, "0"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.before();
        if (s.typed)
            s.field->setValue(QString::fromLatin1(s.typed));
        // Read after the preparation, so that recomputes caused by choosing a month or a rule are
        // not counted with the spin.
        const int recomputes = w.RecomputeCount();
        s.field->Spin(s.direction);
        EXPECT_EQ(s.field->value(), QString::fromLatin1(s.expected));
        // One recompute for a spin, even when the value is already at its bound and does not
        // change.
        EXPECT_EQ(w.RecomputeCount(), recomputes + 1);
    }
}

TEST_F(RecurrenceEditor, EnterInANumberFieldMovesOnAndNeverConfirms)
{
    // An appointment, so that the hours field is in use and can be tested with the rest.
    cRecurrence r = Full(ItemTypeCode::Appointment);
    frmRecurrence w(r, EditorMode::Edit);
    w.show();
    // The field and the control Enter should lead to. Where the interval is the last entry of its
    // rule, the way goes on to the start date.
    const std::pair<NumericEdit*, QWidget*> moves[] = {
        {w.txtDailyEvery, w.rdoDailyWeekdays},   {w.txtWeeklyEvery, w.chkSunday},
        {w.txtMonthEvery, w.btnMonthSchedule},    {w.txtMonthTheEvery, w.dtpSDate},
        {w.txtYearlyDOM, w.dtpSDate},            {w.txtDurationHours, w.cboDuration},
    };
    for (const auto& [field, next] : moves) {
        SCOPED_TRACE(field->objectName().toStdString());
        field->setFocus();
        // A QDialog answers an Enter that nobody took by clicking its default button, so the field
        // has to take the key itself.
        pressKey(field, Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(w.focusWidget(), next);
        // Sent to the field directly, although the focus has moved on. The letter must leave the
        // number as it was.
        pressKey(field, Qt::Key_A, QStringLiteral("a"));
    }
    // Still marked as cancelled and still open: none of the Enters reached OK.
    EXPECT_TRUE(r.WasCancelled);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.txtDailyEvery->value(), QStringLiteral("3")) << "a letter is swallowed";
}

TEST_F(RecurrenceEditor, PresetsAndDatesRecomputeAsTheUserExpects)
{
    cRecurrence r = Full();
    r.SDatePreset = 2;  // Tomorrow, from the creation day 2 January
    // Starts under the end date rule, so that the choices below have a rule to change.
    r.Pattern.ADateStyle = 3;
    frmRecurrence w(r, EditorMode::Edit);
    w.show();
    EXPECT_EQ(w.dtpSDate->day(), d(2008, 1, 3));
    EXPECT_EQ(codeOf(w.cboSDatePreset), 2) << "a start written by the recompute keeps its preset";

    // An end preset under "End Date" selects "Preset" and recomputes once.
    int recomputes = w.RecomputeCount();
    // The end is a week after the start of 3 January, the 10th. Every three days gives the 3rd,
    // 6th and 9th, hence a count of 3. One recompute is expected although both the rule and the
    // date change.
    choose(w.cboADatePreset, 3);
    EXPECT_TRUE(w.rdoADatePreset->isChecked());
    EXPECT_EQ(w.RecomputeCount(), recomputes + 1);
    EXPECT_EQ(w.dtpEndDate->day(), d(2008, 1, 10));
    EXPECT_EQ(w.txtNumOccurrences->value(), QStringLiteral("3"));
    recomputes = w.RecomputeCount();
    // The rule is already Preset this time, and still just one recompute may follow.
    choose(w.cboADatePreset, 2);
    EXPECT_EQ(w.RecomputeCount(), recomputes + 1);

    // An end date set under "Preset" chooses "End Date" and counts up to it.
    recomputes = w.RecomputeCount();
    // Goes through setDate, as an edit by the user does. Up to the 12th there are the 3rd, 6th,
    // 9th and 12th, so 4.
    w.dtpEndDate->setDate(QDate(2008, 1, 12));
    EXPECT_TRUE(w.rdoEndDate->isChecked());
    EXPECT_EQ(w.RecomputeCount(), recomputes + 1);
    EXPECT_EQ(w.txtNumOccurrences->value(), QStringLiteral("4"));

    // A start set by the user makes the preset the custom date; a preset
    // chosen afterwards moves the start to its date.
    w.dtpSDate->setDate(QDate(2008, 1, 6));
    EXPECT_EQ(codeOf(w.cboSDatePreset), int(DatePreset::Custom));
    EXPECT_EQ(w.focusWidget(), w.dtpSDate);
    // From the 6th to the 12th the dates are the 6th, 9th and 12th.
    EXPECT_EQ(w.txtNumOccurrences->value(), QStringLiteral("3"));
    choose(w.cboSDatePreset, 3);
    // The start preset counts from the creation day, 2 January, so a week on is the 9th, whatever
    // the user had set by hand.
    EXPECT_EQ(w.dtpSDate->day(), d(2008, 1, 9));

    // A count typed chooses "End after" and moves the end date, and so does a spin.
    w.txtNumOccurrences->setValue(QString());
    pressKey(w.txtNumOccurrences, Qt::Key_2, QStringLiteral("2"));
    EXPECT_EQ(w.txtNumOccurrences->value(), QStringLiteral("2"));
    // Two dates from the 9th at three days apart: the 9th and the 12th.
    EXPECT_EQ(w.dtpEndDate->day(), d(2008, 1, 12));
    w.txtNumOccurrences->Spin(NumberFieldRules::SpinDirection::Up);
    // The wanted date is worked out from the count now shown. For a count of 3 it is the 9th plus
    // 3 times 2 days, the 15th.
    EXPECT_EQ(w.dtpEndDate->day(), d(2008, 1, 9) + 3 * (w.txtNumOccurrences->value().toInt() - 1));

    // A released key in an interval recomputes.
    w.rdoDailyEvery->click();
    w.txtDailyEvery->setValue(QStringLiteral("5"));
    recomputes = w.RecomputeCount();
    // An arrow key changes no digit, which shows that the release itself causes the recompute and
    // not a changed text.
    pressKey(w.txtDailyEvery, Qt::Key_Right);
    EXPECT_EQ(w.RecomputeCount(), recomputes + 1);
}

TEST_F(RecurrenceEditor, TrackingEnablesItsFieldsAndGrowthEnablesItsOwn)
{
    cRecurrence r = Full();
    r.PerformanceTrack = false;
    // Growth is off as well, so the two switches can be tried one after the other.
    r.IncreaseStyle = 0;
    frmRecurrence w(r, EditorMode::Edit);
    EXPECT_TRUE(w.chkPerformanceTracking->isEnabled());
    EXPECT_FALSE(w.txtContributionQuestion->isEnabled());
    EXPECT_FALSE(w.cboIncreaseStyle->isEnabled());
    EXPECT_TRUE(w.txtContributionQuestion->toPlainText().isEmpty()) << "tracking off shows no values";

    w.chkPerformanceTracking->click();
    EXPECT_TRUE(w.txtContributionQuestion->isEnabled());
    EXPECT_TRUE(w.cboIncreaseStyle->isEnabled());
    // Tracking is on, but the growth fields also need an increase style other than 0.
    EXPECT_FALSE(w.txtIncreaseRate->isEnabled());
    EXPECT_FALSE(w.txtMax->isEnabled());
    choose(w.cboIncreaseStyle, 1);
    for (QWidget* grown : std::initializer_list<QWidget*>{w.txtIncreaseRate, w.cboIncreaseFrom, w.txtMax, w.txtMin})
        EXPECT_TRUE(grown->isEnabled());
    // Put in whole and longer than allowed, so the limit has to hold for text set at once and not
    // just for typed keys.
    w.txtContributionQuestion->setPlainText(QString(300, QLatin1Char('q')));
    EXPECT_EQ(w.txtContributionQuestion->toPlainText().size(), 255) << "the question box takes 255 characters";
    w.chkPerformanceTracking->click();
    // The increase style is still 1, so tracking alone decides here: turning it off disables the
    // growth fields too.
    EXPECT_FALSE(w.txtIncreaseRate->isEnabled());
    EXPECT_FALSE(w.cboIncreaseStyle->isEnabled());

    // A number style no entry carries: currency while off, none while on.
    cRecurrence odd = Full();
    odd.NumberStyle = 7;
    odd.PerformanceTrack = false;
    // The dialog is a temporary and ends with this statement, so the next one opens on the record
    // after the change.
    EXPECT_EQ(codeOf(frmRecurrence(odd, EditorMode::Edit).cboNumberStyle), 2);
    odd.PerformanceTrack = true;
    EXPECT_EQ(codeOf(frmRecurrence(odd, EditorMode::Edit).cboNumberStyle), -1);
}

TEST_F(RecurrenceEditor, TheMonthPickerEditsTheSchedule)
{
    cRecurrence r = Full();
    applyPattern(r, {3, 4, 1, "", "05, 20"});
    r.Pattern.ADateStyle = 3;
    r.Pattern.SDate = d(2008, 1, 1);
    r.Pattern.ADate = d(2008, 3, 31);
    frmRecurrence w(r, EditorMode::Edit);
    // Two days a month over January, February and March.
    EXPECT_EQ(w.txtNumOccurrences->value(), QStringLiteral("6"));

    std::array<bool, 32> days{};
    days[9] = days[31] = true;
    // Has to be in place before the click, since the picker answers at once from it.
    monthPicker.answer = days;
    w.btnMonthSchedule->click();
    // The stored "05, 20" reached the picker as places 4 and 19, one below the day.
    EXPECT_TRUE(monthPicker.shown[4] && monthPicker.shown[19]);
    EXPECT_EQ(w.lblMonthSchedule->text(), QStringLiteral("10, Last Day"));
    // The 10th and the last day over the same three months give six again.
    EXPECT_EQ(w.txtNumOccurrences->value(), QStringLiteral("6"));

    monthPicker.answer.reset();  // cancelled: the days stay
    w.btnMonthSchedule->click();
    EXPECT_EQ(w.lblMonthSchedule->text(), QStringLiteral("10, Last Day"));
}

// The ways out of the dialog and the flags they leave; only OK writes.
TEST_F(RecurrenceEditor, WaysOutAndTheirFlags)
{
    struct Case {
        const char* name;
        std::function<void(frmRecurrence&)> leave;
        // Tells whether a way out sets the removed flag, clears it or leaves it: OK clears it,
        // Remove sets it, Cancel and the close box leave it as it was.
        bool removedBefore;
        // The flags and the writing are separate: Remove leaves with cancelled false and yet
        // writes no field, so a caller has to look at both flags.
        bool cancelled, removed, written;
    };
    const Case cases[] = {
        {"OK", [](frmRecurrence& w) { w.btnOK->click(); }, true, false, false, true},
        {"Cancel", [](frmRecurrence& w) { w.btnCancel->click(); }, false, true, false, false},
        {"Cancel after an earlier Remove", [](frmRecurrence& w) { w.btnCancel->click(); }, true, true, true, false},
        {"Remove", [](frmRecurrence& w) { w.btnRemove->click(); }, false, false, true, false},
        {"the close box", [](frmRecurrence& w) { w.close(); }, false, true, false, false},
        {"the close box after an earlier Remove", [](frmRecurrence& w) { w.close(); }, true, true, true, false},
        {"Escape, the changes discarded", [this](frmRecurrence& w) {
             // Escape after a change asks about discarding it, and the answer must be scripted
             // before the key, as the question comes up while the key is handled.
             messages.script({MsgAnswer::Yes});
             pressKey(&w, Qt::Key_Escape);
         }, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cRecurrence r = Full();
        // Starts at false, so that a way out which cancels has to set it.
        r.WasCancelled = false;
        r.WasRemoved = c.removedBefore;
        const QStringList before = fieldsOf(r);
        frmRecurrence w(r, EditorMode::Edit);
        w.show();
        // A real change from the stored 3, without which a write could not be told from no write.
        w.txtDailyEvery->setValue(QStringLiteral("4"));
        c.leave(w);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(r.WasCancelled, c.cancelled);
        EXPECT_EQ(r.WasRemoved, c.removed);
        EXPECT_EQ(fieldsOf(r) != before, c.written);
    }
}

// No two controls shown together share an access key, and every choice
// has one: the commands, the tabs, the pattern kinds, each pattern's rules,
// the end rules and the tracking tab's controls, for a task and an
// appointment, whatever pattern shows. The pattern tab holds more captions
// than their letters can key: a label or a day that finds no letter left
// goes without one.
TEST_F(RecurrenceEditor, EveryChoiceHasAnAccessKeyOfItsOwn)
{
    for (const short style : {ItemTypeCode::Task, ItemTypeCode::Appointment}) {
        SCOPED_TRACE(style == ItemTypeCode::Task ? "task" : "appointment");
        cRecurrence r = Full(style);
        frmRecurrence w(r, EditorMode::Edit);
        w.show();
        // Lets the pending show and layout events run, so that the controls are in their final
        // state when they are searched.
        QApplication::processEvents();
        // Holds both kinds of finding: keys used twice, and lines beginning "no key: " for
        // captions without one.
        QStringList clashes = accesskeys::Clashes(w);
        // The captions that must have a key, written in the same form as the findings so that they
        // can be matched as text. A finding without a key is dropped unless it is listed here; a
        // clash is never dropped.
        QStringList keyless;
        for (const QAbstractButton* button : w.findChildren<QAbstractButton*>()) {
            // Leaves out the check boxes, which are the days, except the one that switches
            // tracking.
            if (!qobject_cast<const QCheckBox*>(button) || button == w.chkPerformanceTracking)
                keyless << QStringLiteral("no key: ") + button->text();
        }
        for (const QWidget* tracking : w.tabRecurrence->widget(frmRecurrence::TabTracking)->findChildren<QWidget*>())
            if (const auto* label = qobject_cast<const QLabel*>(tracking); label && label->buddy())
                keyless << QStringLiteral("no key: ") + label->text();
        // What may go without: the pattern tab's labels and days.
        clashes.removeIf([&](const QString& clash) { return clash.startsWith(QLatin1String("no key: ")) && !keyless.contains(clash); });
        // Joined to one text so that a failure prints each remaining finding.
        EXPECT_EQ(clashes.join(QLatin1Char('\n')).toStdString(), "");
        // The monthly and yearly rules are not in front while a daily pattern shows, so their
        // captions are read directly.
        for (QRadioButton* rule : {w.rdoDailyEvery, w.rdoDailyWeekdays, w.rdoMonthEvery, w.rdoMonthThe,
                                   w.rdoYearlyEvery, w.rdoYearlyThe})
            EXPECT_FALSE(AccessKeys::KeyOf(rule->text()).isNull()) << rule->text().toStdString();
    }
}

TEST_F(RecurrenceEditor, HelpByEventStyleAndTab)
{
    struct Case {
        short style;
        int tab;
        // Compared as an ending, since the folder before it depends on where the sources lie.
        const char* topic;  // nullptr: none
    };
    const Case cases[] = {
        {ItemTypeCode::Appointment, 0, "Vantrel6/Create_a_Recurring_Appointment.htm"},
        {ItemTypeCode::Appointment, 1, "Vantrel6/Create_a_Performance_Tracking_Appointment.htm"},
        {ItemTypeCode::Task, 0, "Vantrel6/Create_a_Recurring_Task.htm"},
        {ItemTypeCode::Task, 1, "Vantrel6/Create_a_Performance_Tracking_Task.htm"},
        {ItemTypeCode::Goal, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topic ? c.topic : "none");
        // The recorder lives as long as the test, so the file of the case before has to go.
        shell.opened.clear();
        cRecurrence r = Full(c.style);
        frmRecurrence w(r, EditorMode::Edit);
        w.tabRecurrence->setCurrentIndex(c.tab);
        w.btnHelp->click();
        if (!c.topic) {
            EXPECT_TRUE(shell.opened.isEmpty());
            continue;
        }
        // An assertion, as the lines below read the first entry.
        ASSERT_EQ(shell.files().size(), 1);
        EXPECT_TRUE(shell.files()[0].endsWith(QString::fromLatin1(c.topic)));
        // Catches a topic name that has no file in the help folder set by the fixture.
        EXPECT_TRUE(QFile::exists(shell.files()[0]));
    }
    EXPECT_EQ(messages.count(), 0);
}

// The program's editor behind cRecurrence::Add and Edit: opened on the
// pattern tab of the recurrence, its OK writes the object and stores nothing.
TEST_F(RecurrenceEditor, TheProgramsEditorBehindAddAndEdit)
{
    InstallRecurrenceEditor();
    ScriptedDialogs dialogs;
    // Made after the dialogs it refers to and so ended before them.
    ModalDialogPort::Override dialogsInstalled(dialogs);
    for (bool add : {true, false}) {
        SCOPED_TRACE(add ? "Add" : "Edit");
        cRecurrence r = Full();
        EditorMode seen{};
        // Runs inside Add or Edit while the dialog is open. It holds seen by reference, which
        // lives for one round only, so the step is replaced in the next round and cleared after
        // the loop.
        dialogs.step = [&seen](frmRecurrence& w) {
            seen = w.pubMode;
            EXPECT_EQ(w.tabRecurrence->currentIndex(), 0);
            EXPECT_TRUE(w.rdoDaily->isChecked());
            // Differs from the stored 3, so finding 6 in the record proves both that the step ran
            // and that its OK wrote.
            w.txtDailyEvery->setValue(QStringLiteral("6"));
            w.btnOK->click();
        };
        // Add and Edit differ here in the mode handed to the dialog; the remaining checks are the
        // same for both.
        add ? r.Add() : r.Edit();
        EXPECT_EQ(seen, add ? EditorMode::Add : EditorMode::Edit);
        EXPECT_EQ(r.Pattern.Every, 6);
        EXPECT_FALSE(r.WasCancelled);
        // Still no row in the table: storing the recurrence is left to the caller.
        EXPECT_EQ(Count(QStringLiteral("Recurrences")), 0);
    }
    dialogs.step = nullptr;  // closed by its close box
    cRecurrence r = Full();
    r.Edit();
    EXPECT_TRUE(r.WasCancelled);
    // Takes the editor out again by hand, as no scoped override does it, so that it does not stay
    // installed for tests that run later.
    RecurrenceEditorPort::install(nullptr);
}

} // namespace
