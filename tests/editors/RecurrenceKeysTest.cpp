// The recurrence editor's options from the keyboard, with Alt and each
// option's access key as typed: the key chooses its option and leaves a
// chosen one chosen, one option of each set stays chosen, and an option
// whose value stands beside it ("End after [ ] occurrences", "Every [ ]
// days", "End by [date]") takes the focus on into that field, so the value
// the user types next goes there and OK stores it.

#include "editors/frmRecurrence.h"

#include "editors/ui/NumericEdit.h"
#include "items/cRecurrence.h"
#include "services/AccessKeys.h"
#include "ui/DayDateEdit.h"

#include "../items/GoalTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include <functional>
#include <vector>

namespace {

using goaltest::d;

class RecurrenceKeys : public goaltest::GoalRoutine {
protected:
    void SetUp() override
    {
        GoalRoutine::SetUp();
        ProgramState::current().TodayDate = d(2008, 1, 31);
    }

    // A new task's recurrence as the task editor hands it over: daily,
    // starting and ending today.
    cRecurrence NewRecurrence() const
    {
        cRecurrence r;
        r.SetDefaults();
        r.FileName = file;
        r.EventStyle = ItemTypeCode::Task;
        r.CreateDate = d(2008, 1, 31);
        r.Pattern.SDate = r.Pattern.ADate = d(2008, 1, 31);
        return r;
    }

    static void Show(frmRecurrence& w)
    {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }

    // Alt with the option's access key, typed into the control with the
    // focus; a key that clicks the option has done so once the option no
    // longer shows pressed.
    static void PressKeyOf(frmRecurrence& w, QAbstractButton* option)
    {
        const QChar key = AccessKeys::KeyOf(option->text());
        ASSERT_FALSE(key.isNull()) << option->text().toStdString();
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &w, Qt::Key(key.toUpper().unicode()), Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([option] { return !option->isDown(); }, 2000));
    }

    // Whether the focus is in `field` (or in the text inside it).
    static bool FocusIn(const QWidget* field)
    {
        const QWidget* focus = QApplication::focusWidget();
        return focus && (focus == field || field->isAncestorOf(focus));
    }
};

} // namespace

// Each set of options (the kinds, each kind's rules, the end rules): every
// option's key, pressed twice, chooses it and keeps it chosen, with one
// option of the set chosen; a kind shows its panel. Then OK on the Daily
// chosen twice stores a daily pattern.
TEST_F(RecurrenceKeys, AnOptionsKeyChoosesItAndLeavesAChosenOneChosen)
{
    struct Set {
        const char* name;
        QRadioButton* kind;  // chosen by a click first, to show the set
        std::vector<QRadioButton*> options;
    };
    cRecurrence r = NewRecurrence();
    frmRecurrence w(r, EditorMode::Add);
    Show(w);
    const Set sets[] = {
        {"the kinds", nullptr, {w.rdoWeekly, w.rdoMonthly, w.rdoYearly, w.rdoDaily}},
        {"the daily rules", w.rdoDaily, {w.rdoDailyWeekdays, w.rdoDailyEvery}},
        {"the monthly rules", w.rdoMonthly, {w.rdoMonthThe, w.rdoMonthEvery}},
        {"the yearly rules", w.rdoYearly, {w.rdoYearlyThe, w.rdoYearlyEvery}},
        {"the end rules", w.rdoDaily, {w.rdoOccurrences, w.rdoADatePreset, w.rdoEndDate}},
    };
    const std::pair<QRadioButton*, QWidget*> panels[] = {
        {w.rdoDaily, w.picDaily}, {w.rdoWeekly, w.picWeekly}, {w.rdoMonthly, w.picMonthly}, {w.rdoYearly, w.picYearly}};
    for (const Set& set : sets) {
        SCOPED_TRACE(set.name);
        if (set.kind)
            set.kind->click();
        for (QRadioButton* option : set.options) {
            for (int press = 1; press <= 2; ++press) {
                SCOPED_TRACE(option->text().toStdString() + (press == 1 ? ", first press" : ", second press"));
                PressKeyOf(w, option);
                EXPECT_TRUE(option->isChecked());
                EXPECT_EQ(std::count_if(set.options.begin(), set.options.end(),
                                        [](const QRadioButton* o) { return o->isChecked(); }),
                          1);
                for (const auto& [kind, panel] : panels)
                    if (kind == option)
                        EXPECT_EQ(w.picPatterns->currentWidget(), panel);
            }
        }
    }
    // Every kind's option of the kinds stays one of them.
    EXPECT_TRUE(w.rdoDaily->isChecked());
    w.btnOK->click();
    ASSERT_FALSE(w.isVisible()) << "OK was refused";
    EXPECT_EQ(r.Pattern.RecStyle, 1);
    EXPECT_EQ(messages.count(), 0);
}

// An option with a field beside it: its key chooses it and puts the focus
// into the field, its text selected, so what is typed replaces it; OK
// stores the value typed under that rule.
TEST_F(RecurrenceKeys, AnOptionsKeyTakesTheFocusIntoItsFieldAndTheValueTypedGoesThere)
{
    struct Case {
        const char* name;
        std::function<void(frmRecurrence&)> before;  // clicks that show the option, another of its set chosen
        std::function<QRadioButton*(frmRecurrence&)> option;
        std::function<QWidget*(frmRecurrence&)> field;
        const char* typed;  // nothing: a list, where the focus alone is checked
        std::function<void(const cRecurrence&)> stored;  // after OK; nothing: OK not pressed
    };
    const Case cases[] = {
        {"End after a count", [](frmRecurrence& w) { w.rdoEndDate->click(); },
         [](frmRecurrence& w) { return w.rdoOccurrences; }, [](frmRecurrence& w) { return w.txtNumOccurrences; }, "5",
         [](const cRecurrence& r) {
             EXPECT_EQ(r.Pattern.ADateStyle, 2);
             EXPECT_EQ(r.Pattern.NumOccurrences, 5);
             EXPECT_EQ(r.Pattern.ADate, d(2008, 2, 4));
         }},
        {"End by a date", [](frmRecurrence& w) { w.rdoOccurrences->click(); },
         [](frmRecurrence& w) { return w.rdoEndDate; }, [](frmRecurrence& w) { return w.dtpEndDate; }, "2008-03-05",
         [](const cRecurrence& r) {
             EXPECT_EQ(r.Pattern.ADateStyle, 3);
             EXPECT_EQ(r.Pattern.ADate, d(2008, 3, 5));
         }},
        {"every n days", [](frmRecurrence& w) { w.rdoDailyWeekdays->click(); },
         [](frmRecurrence& w) { return w.rdoDailyEvery; }, [](frmRecurrence& w) { return w.txtDailyEvery; }, "3",
         [](const cRecurrence& r) {
             EXPECT_EQ(r.Pattern.RecStyle, 1);
             EXPECT_EQ(r.Pattern.RecSubStyle, 1);
             EXPECT_EQ(r.Pattern.Every, 3);
         }},
        {"every n months",
         [](frmRecurrence& w) {
             w.rdoMonthly->click();
             w.rdoMonthThe->click();
         },
         [](frmRecurrence& w) { return w.rdoMonthEvery; }, [](frmRecurrence& w) { return w.txtMonthEvery; }, "2",
         nullptr},
        {"the n-th day of every month",
         [](frmRecurrence& w) {
             w.rdoMonthly->click();
             w.rdoMonthEvery->click();
         },
         [](frmRecurrence& w) { return w.rdoMonthThe; }, [](frmRecurrence& w) { return w.cboMonthRepetition; }, nullptr,
         nullptr},
        {"a day of a month every year",
         [](frmRecurrence& w) {
             w.rdoYearly->click();
             w.rdoYearlyThe->click();
         },
         [](frmRecurrence& w) { return w.rdoYearlyEvery; }, [](frmRecurrence& w) { return w.cboYearlyMOY; }, nullptr,
         nullptr},
        {"the n-th day of a month every year",
         [](frmRecurrence& w) {
             w.rdoYearly->click();
             w.rdoYearlyEvery->click();
         },
         [](frmRecurrence& w) { return w.rdoYearlyThe; }, [](frmRecurrence& w) { return w.cboYearlyTheRepetition; },
         nullptr, nullptr},
        {"an end preset", [](frmRecurrence& w) { w.rdoEndDate->click(); },
         [](frmRecurrence& w) { return w.rdoADatePreset; }, [](frmRecurrence& w) { return w.cboADatePreset; }, nullptr,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cRecurrence r = NewRecurrence();
        frmRecurrence w(r, EditorMode::Add);
        Show(w);
        c.before(w);
        QRadioButton* option = c.option(w);
        QWidget* field = c.field(w);
        ASSERT_FALSE(option->isChecked());
        PressKeyOf(w, option);
        EXPECT_TRUE(option->isChecked());
        if (!FocusIn(field)) {
            const QWidget* focus = QApplication::focusWidget();
            ADD_FAILURE() << "the focus is not in the field but on "
                          << (focus ? focus->metaObject()->className() : "nothing");
            continue;
        }
        if (!c.typed)
            continue;
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
        const QLineEdit* text = field->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), QString::fromLatin1(c.typed)) << "what was typed replaced the field's text";
        if (!c.stored)
            continue;
        w.btnOK->click();
        ASSERT_FALSE(w.isVisible()) << "OK was refused: " << (messages.count() ? messages.last().title.toStdString() : "");
        c.stored(r);
    }
    EXPECT_EQ(messages.count(), 0);
}
