// "End after N occurrences" in the recurrence editor as a user enters it:
// the count typed with keys, typed and left with Tab, or put in without a
// key (a paste from the menu), for a daily, a weekly, a monthly and a
// yearly pattern. Whatever the way in, OK stores the N-th pattern date as
// the end date, and the stored series walks to exactly those N dates. The
// dates expected come from a day-by-day model of each pattern here, not
// from the program's own walk.

#include "editors/frmRecurrence.h"

#include "editors/ui/NumericEdit.h"
#include "engine/PatternWalk.h"
#include "items/cRecurrence.h"
#include "ui/DayDateEdit.h"

#include "../items/GoalTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <vector>

namespace {

using goaltest::d;

// A pattern as stored, and the same pattern as a plain test of one day.
struct PatternCase {
    const char* name;
    std::function<void(RecurrencePattern&)> set;
    std::function<bool(const QDate& day, const QDate& start)> isDate;
};

const PatternCase kPatterns[] = {
    {"daily, every 2 days",
     [](RecurrencePattern& p) { p.RecStyle = 1; p.RecSubStyle = 1; p.Every = 2; },
     [](const QDate& day, const QDate& start) { return start.daysTo(day) % 2 == 0; }},
    {"weekly on Monday, Wednesday and Friday",
     [](RecurrencePattern& p) {
         p.RecStyle = 2;
         p.Every = 1;
         p.Weekdays = WeekdaySet();
         p.Weekdays.DoMon = p.Weekdays.DoWed = p.Weekdays.DoFri = true;
     },
     [](const QDate& day, const QDate&) {
         return day.dayOfWeek() == Qt::Monday || day.dayOfWeek() == Qt::Wednesday || day.dayOfWeek() == Qt::Friday;
     }},
    {"monthly on the last Friday",
     [](RecurrencePattern& p) { p.RecStyle = 3; p.RecSubStyle = 5; p.Every = 1; p.MonthWOM = 5; p.MonthDOW = 6; },
     [](const QDate& day, const QDate&) { return day.dayOfWeek() == Qt::Friday && day.day() + 7 > day.daysInMonth(); }},
    {"yearly on 14 July",
     [](RecurrencePattern& p) { p.RecStyle = 4; p.RecSubStyle = 6; p.Every = 1; p.YearMonth = 7; p.YearDOM = 14; },
     [](const QDate& day, const QDate&) { return day.month() == 7 && day.day() == 14; }},
};

// The first `count` pattern dates from the start, by the model.
std::vector<DayNumber> modelDates(const PatternCase& pattern, DayNumber start, int count)
{
    std::vector<DayNumber> dates;
    const QDate first = Days::ToDate(start);
    for (QDate day = first; int(dates.size()) < count; day = day.addDays(1))
        if (pattern.isDate(day, first))
            dates.push_back(Days::FromDate(day));
    return dates;
}

// How many model dates fall from the start to the end, both included.
int modelCount(const PatternCase& pattern, DayNumber start, DayNumber end)
{
    int count = 0;
    const QDate first = Days::ToDate(start);
    for (QDate day = first; day <= Days::ToDate(end); day = day.addDays(1))
        count += pattern.isDate(day, first) ? 1 : 0;
    return count;
}

// Every date the stored series gives, as the calendar and the occurrence
// engine walk it.
std::vector<DayNumber> storedDates(const cRecurrence& r)
{
    std::vector<DayNumber> dates;
    PatternCursor walk(r.Pattern, r.Pattern.SDate, CalendarEndDate, PatternWalk::LastDayTextFor(r.Pattern));
    for (DayNumber day = 0; walk.next(day) && dates.size() < 1000;)
        dates.push_back(day);
    return dates;
}

enum class Entry { Typed, TypedThenTab, PutInThenTab, PutInThenOK };

class RecurrenceTypedCount : public goaltest::GoalRoutine {
protected:
    void SetUp() override
    {
        GoalRoutine::SetUp();
        ProgramState::current().TodayDate = d(2008, 1, 31);  // a Thursday
    }

    // A new task's recurrence as the task editor hands it over: starting
    // today, ending on an end date of today.
    cRecurrence NewRecurrence(const PatternCase& pattern)
    {
        cRecurrence r;
        r.SetDefaults();
        r.FileName = file;
        r.EventStyle = ItemTypeCode::Task;
        r.CreateDate = d(2008, 1, 31);
        r.Pattern.SDate = r.Pattern.ADate = d(2008, 1, 31);
        pattern.set(r.Pattern);
        return r;
    }
};

TEST_F(RecurrenceTypedCount, TheCountAsEnteredEndsTheSeriesOnItsNthDate)
{
    struct Way {
        const char* name;
        Entry entry;
        bool shownAtOnce;  // the end date follows before OK
    };
    const Way ways[] = {
        {"typed", Entry::Typed, true},
        {"typed, then Tab", Entry::TypedThenTab, true},
        {"put in without a key, then Tab", Entry::PutInThenTab, true},
        {"put in without a key, then OK", Entry::PutInThenOK, false},
    };
    const int count = 8;
    for (const PatternCase& pattern : kPatterns) {
        const std::vector<DayNumber> expected = modelDates(pattern, d(2008, 1, 31), count);
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(pattern.name) + ", " + way.name);
            cRecurrence r = NewRecurrence(pattern);
            frmRecurrence w(r, EditorMode::Add);
            w.show();
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

            // "End after" offers the count up to the end date it replaces.
            w.rdoOccurrences->click();
            EXPECT_EQ(w.txtNumOccurrences->value(),
                      QString::number(modelCount(pattern, d(2008, 1, 31), w.dtpEndDate->day())));

            QLineEdit* text = w.txtNumOccurrences->findChild<QLineEdit*>();
            ASSERT_NE(text, nullptr);
            w.txtNumOccurrences->setFocus();
            switch (way.entry) {
            case Entry::Typed:
            case Entry::TypedThenTab:
                QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(text, QString::number(count));
                if (way.entry == Entry::TypedThenTab)
                    QTest::keyClick(text, Qt::Key_Tab);
                break;
            case Entry::PutInThenTab:
            case Entry::PutInThenOK:
                w.txtNumOccurrences->setValue(QString::number(count));
                if (way.entry == Entry::PutInThenTab)
                    QTest::keyClick(text, Qt::Key_Tab);
                break;
            }
            EXPECT_EQ(w.txtNumOccurrences->value(), QString::number(count));
            if (way.entry == Entry::TypedThenTab || way.entry == Entry::PutInThenTab)
                EXPECT_FALSE(w.txtNumOccurrences->hasFocus()) << "Tab left the count";
            if (way.shownAtOnce)
                EXPECT_EQ(w.dtpEndDate->day(), expected.back()) << "the end date shown follows the count";

            w.btnOK->click();
            ASSERT_FALSE(w.isVisible()) << "OK was refused";
            EXPECT_FALSE(r.WasCancelled);
            EXPECT_EQ(r.Pattern.ADateStyle, 2);
            EXPECT_EQ(r.Pattern.NumOccurrences, count);
            EXPECT_EQ(r.Pattern.SDate, d(2008, 1, 31));
            EXPECT_EQ(r.Pattern.ADate, expected.back());
            EXPECT_EQ(storedDates(r), expected) << "the stored series gives the count's dates, no more";
        }
    }
}

// Whichever end rule is chosen, the user who changes another rule's field
// means that rule: a count typed, pasted or spun, an end date typed or
// picked, a preset chosen. OK then stores that rule with the field's value.
// A weekly pattern on Sunday, Monday and Wednesday made on a Thursday, with
// the end date of today that the editor hands over: under "End by" it has no
// date at all, so a count typed and left under that rule stores nothing.
TEST_F(RecurrenceTypedCount, ChangingAnEndRulesFieldChoosesThatRule)
{
    PatternCase weekly{"weekly on Sunday, Monday and Wednesday",
                       [](RecurrencePattern& p) {
                           p.RecStyle = 2;
                           p.Every = 1;
                           p.Weekdays = WeekdaySet();
                           p.Weekdays.DoSun = p.Weekdays.DoMon = p.Weekdays.DoWed = true;
                       },
                       [](const QDate& day, const QDate&) {
                           const int weekday = day.dayOfWeek();
                           return weekday == Qt::Sunday || weekday == Qt::Monday || weekday == Qt::Wednesday;
                       }};
    const std::vector<DayNumber> eight = modelDates(weekly, d(2008, 1, 31), 8);
    const auto countText = [](frmRecurrence& w) {
        QLineEdit* text = w.txtNumOccurrences->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
        EXPECT_NE(text, nullptr);
        return text;
    };

    struct Change {
        const char* name;
        std::function<void(frmRecurrence&)> make;
        int style;  // the end rule it chooses
        std::function<void(const RecurrencePattern&)> stored;
    };
    int chosenPreset = -1;
    const auto countOfEight = [&](const RecurrencePattern& p) {
        EXPECT_EQ(p.NumOccurrences, 8);
        EXPECT_EQ(p.ADate, eight.back());
    };
    const Change changes[] = {
        {"a count typed",
         [&](frmRecurrence& w) {
             QLineEdit* text = countText(w);
             w.txtNumOccurrences->setFocus();
             QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(text, QStringLiteral("8"));
         },
         2, countOfEight},
        {"a count typed, then Tab",
         [&](frmRecurrence& w) {
             QLineEdit* text = countText(w);
             w.txtNumOccurrences->setFocus();
             QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(text, QStringLiteral("8"));
             QTest::keyClick(text, Qt::Key_Tab);
         },
         2, countOfEight},
        {"a count pasted from the text's menu",
         [&](frmRecurrence& w) {
             QLineEdit* text = countText(w);
             text->selectAll();
             text->insert(QStringLiteral("8"));  // what the menu's Paste does
         },
         2, countOfEight},
        {"the count spun",
         [](frmRecurrence& w) {
             w.txtNumOccurrences->setValue(QStringLiteral("7"));
             w.txtNumOccurrences->Spin(NumberFieldRules::SpinDirection::Up);
         },
         2, countOfEight},
        {"an end date typed",
         [&](frmRecurrence& w) {
             w.dtpEndDate->setFocus();
             QTest::keyClick(w.dtpEndDate, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(w.dtpEndDate, QStringLiteral("2008-03-05"));
         },
         3, [](const RecurrencePattern& p) { EXPECT_EQ(p.ADate, d(2008, 3, 5)); }},
        {"an end date picked",
         [](frmRecurrence& w) { w.dtpEndDate->setDate(QDate(2008, 3, 5)); },
         3, [](const RecurrencePattern& p) { EXPECT_EQ(p.ADate, d(2008, 3, 5)); }},
        {"an end preset chosen",
         [&](frmRecurrence& w) {
             const int index = w.cboADatePreset->count() - 1;
             w.cboADatePreset->setCurrentIndex(index);
             emit w.cboADatePreset->activated(index);  // as the user's choice
             chosenPreset = w.cboADatePreset->currentData().toInt();
         },
         4, [&](const RecurrencePattern& p) { EXPECT_EQ(p.ADatePreset, chosenPreset); }},
    };
    QRadioButton* frmRecurrence::*const rules[] = {&frmRecurrence::rdoADatePreset, &frmRecurrence::rdoEndDate,
                                                   &frmRecurrence::rdoOccurrences};
    const int styles[] = {4, 3, 2};
    for (const Change& change : changes) {
        for (size_t from = 0; from < 3; ++from) {
            if (styles[from] == change.style)
                continue;
            SCOPED_TRACE(std::string(change.name) + " under end rule " + std::to_string(styles[from]));
            cRecurrence r = NewRecurrence(weekly);
            frmRecurrence w(r, EditorMode::Add);
            w.show();
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            (w.*rules[from])->click();

            change.make(w);
            for (size_t rule = 0; rule < 3; ++rule)
                EXPECT_EQ((w.*rules[rule])->isChecked(), styles[rule] == change.style)
                    << (w.*rules[rule])->text().toStdString();

            w.btnOK->click();
            ASSERT_FALSE(w.isVisible()) << "OK was refused";
            EXPECT_EQ(r.Pattern.ADateStyle, change.style);
            change.stored(r.Pattern);
        }
    }
}

// A count the pattern cannot reach within the calendar (yearly, 9999 times)
// says nothing while it is typed, left or cancelled; OK tells it once, in
// plain words, and keeps the dialog open on the count.
TEST_F(RecurrenceTypedCount, ACountThePatternCannotReachIsToldOnceAtOkOnly)
{
    const PatternCase& yearly = kPatterns[3];
    const auto typeCount = [](frmRecurrence& w, const QString& count) {
        QLineEdit* text = w.txtNumOccurrences->findChild<QLineEdit*>();
        w.txtNumOccurrences->setFocus();
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(text, count);
        return text;
    };
    for (const bool confirmed : {false, true}) {
        SCOPED_TRACE(confirmed ? "then OK" : "then Cancel");
        messages.clear();
        cRecurrence r = NewRecurrence(yearly);
        frmRecurrence w(r, EditorMode::Add);
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.rdoOccurrences->click();

        QLineEdit* text = typeCount(w, QStringLiteral("9999"));
        QTest::keyClick(text, Qt::Key_Tab);
        EXPECT_FALSE(w.txtNumOccurrences->hasFocus());
        EXPECT_EQ(messages.count(), 0) << "nothing while typing or leaving the count";

        if (!confirmed) {
            // Back into the count, then the mouse on Cancel: the count loses
            // the focus on the way out.
            typeCount(w, QStringLiteral("99999"));
            QTest::mouseClick(w.btnCancel, Qt::LeftButton);
            EXPECT_EQ(messages.count(), 0);
            EXPECT_FALSE(w.isVisible());
            EXPECT_TRUE(r.WasCancelled);
            continue;
        }
        w.btnOK->click();
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().title, QStringLiteral("Too Many Occurrences"));
        EXPECT_FALSE(messages.last().prompt.contains(QStringLiteral("CalcEndDate")));
        EXPECT_TRUE(w.isVisible()) << "the dialog stays open";
        EXPECT_TRUE(r.WasCancelled) << "nothing was written";
        EXPECT_EQ(w.tabRecurrence->currentIndex(), int(frmRecurrence::TabPattern));
        EXPECT_TRUE(w.txtNumOccurrences->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(w.txtNumOccurrences->value(), QStringLiteral("9999")) << "the typed count is kept";

        // A count it reaches goes through.
        typeCount(w, QStringLiteral("8"));
        w.btnOK->click();
        EXPECT_EQ(messages.count(), 1);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(r.Pattern.NumOccurrences, 8);
        EXPECT_EQ(r.Pattern.ADate, modelDates(yearly, d(2008, 1, 31), 8).back());
    }
}

} // namespace
