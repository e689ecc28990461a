// The calendar window's month calendar: its day set by code and picked by
// the user (both notified), its requests for the day colours of the month
// it shows, the colours read back, its texts from the strings rather than
// the system's locale, and the wide display from 3120 twips.

#include "../items/BracketStrings.h"
#include "ui/MonthCalendar.h"
#include "services/cTranslator.h"
#include "testsupport/PinnedToday.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTextCharFormat>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const DayNumber Monday14Dec2026 = Days::Make(2026, 12, 14);

struct Notices {
    std::vector<DayNumber> days;
    std::vector<std::pair<int, int>> requests;   // month, year
    explicit Notices(MonthCalendar& calendar)
    {
        QObject::connect(&calendar, &MonthCalendar::dayChanged, [this](DayNumber day) { days.push_back(day); });
        QObject::connect(&calendar, &MonthCalendar::dayInfoRequested,
                         [this](int month, int year) { requests.emplace_back(month, year); });
    }
};

// A day set by code, a day the user moves to with the keys and the Today
// button all raise the date-change notice with the day.
TEST(MonthCalendar, DaysSetByCodeAndPickedByTheUserNotify)
{
    PinnedToday today(Monday14Dec2026);
    MonthCalendar calendar;
    Notices notices(calendar);
    calendar.SetDay(Days::Make(2026, 12, 20));
    calendar.show();

    auto* grid = calendar.findChild<QTableView*>();
    ASSERT_NE(grid, nullptr);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::mouseClick(calendar.todayButton(), Qt::LeftButton);
    calendar.SetDay(Monday14Dec2026);   // the same day again: no change

    EXPECT_EQ(notices.days, (std::vector<DayNumber>{Days::Make(2026, 12, 20), Days::Make(2026, 12, 21),
                                                    Monday14Dec2026}));
    EXPECT_EQ(calendar.Day(), Monday14Dec2026);
}

// The calendar asks for its month's colours when it is first shown and at
// each change of month, by code or by the user, never for a day within the
// month nor when it is shown again.
TEST(MonthCalendar, AsksForTheColoursOfEachMonthItShows)
{
    PinnedToday today(Monday14Dec2026);
    MonthCalendar calendar;
    calendar.SetDay(Monday14Dec2026);
    Notices notices(calendar);
    calendar.SetDay(Days::Make(2027, 3, 1));
    EXPECT_TRUE(notices.requests.empty()) << "a hidden calendar asks when it is shown";

    calendar.show();
    calendar.SetDay(Days::Make(2027, 3, 15));
    calendar.SetDay(Days::Make(2027, 1, 31));
    calendar.showNextMonth();
    calendar.RequestDayInfo();
    // Shown again on the month it asked for (its window taken into the main
    // window), it asks nothing; a month turned to while hidden is asked for
    // when it shows.
    calendar.hide();
    calendar.show();
    calendar.hide();
    calendar.showNextMonth();
    calendar.show();
    EXPECT_EQ(notices.requests,
              (std::vector<std::pair<int, int>>{{3, 2027}, {1, 2027}, {2, 2027}, {2, 2027}, {3, 2027}}));
}

// Day colours are read back as set; the next request starts from a month
// without colours, where every day reads as the normal day colour.
TEST(MonthCalendar, DayColoursReadBackUntilTheNextRequest)
{
    PinnedToday today(Monday14Dec2026);
    MonthCalendar calendar;
    calendar.SetDay(Monday14Dec2026);
    const qint32 normal = calendar.NormalDayColor();
    QObject::connect(&calendar, &MonthCalendar::dayInfoRequested, [&](int month, int) {
        if (month == 12) {
            calendar.SetDayColor(5, 0x00D4D4D4);
            calendar.SetDayColor(14, 0x00FFC0C0);
            calendar.SetDayColor(31, 0x00C0C0FF);
            calendar.SetDayColor(32, 0x00C0C0FF);   // not a day of December
        }
    });
    calendar.show();
    EXPECT_EQ(calendar.DayColor(5), 0x00D4D4D4);
    EXPECT_EQ(calendar.DayColor(14), 0x00FFC0C0);
    EXPECT_EQ(calendar.DayColor(31), 0x00C0C0FF);
    EXPECT_EQ(calendar.DayColor(6), normal);
    EXPECT_EQ(calendar.DayColor(32), normal);
    EXPECT_EQ(calendar.dateTextFormat(QDate(2026, 12, 14)).background().color(), QColor(0xC0, 0xC0, 0xFF));

    calendar.SetDay(Days::Make(2027, 1, 14));
    for (int day : {5, 14, 31})
        EXPECT_EQ(calendar.DayColor(day), normal) << day;
    EXPECT_TRUE(calendar.dateTextFormat().isEmpty()) << "January shows plain";
}

// The names come from the strings, not from the system's locale, and the
// wide display switches from short to whole month names at 3120 twips.
TEST(MonthCalendar, NamesFromTheStringsAndTheWideDisplay)
{
    PinnedToday today(Monday14Dec2026);
    BracketStrings strings{{}};
    strings.set(QStringLiteral("DateControl.CalDayHeader"), QStringLiteral("Di,Lu,Ma,Me,Je,Ve,Sa"));
    strings.set(QStringLiteral("DateControl.DayNames"),
                QStringLiteral("Dimanche,Lundi,Mardi,Mercredi,Jeudi,Vendredi,Samedi"));
    strings.set(QStringLiteral("DateControl.MonthNames"),
                QStringLiteral("Janvier,Fevrier,Mars,Avril,Mai,Juin,Juillet,Aout,Septembre,Octobre,Novembre,Decembre"));
    strings.set(QStringLiteral("DateControl.CalTodayText"), QStringLiteral("Aujourd'hui"));

    MonthCalendar calendar;
    calendar.SetDay(Monday14Dec2026);
    cTranslator().TranslateDropDownDate(calendar);
    EXPECT_EQ(calendar.dayHeaderText(0), QStringLiteral("Di"));
    EXPECT_EQ(calendar.dayHeaderText(6), QStringLiteral("Sa"));
    EXPECT_EQ(calendar.todayButton()->text(), QStringLiteral("Aujourd'hui"));
    EXPECT_EQ(calendar.LongText(Monday14Dec2026), QStringLiteral("Lundi, 14 Decembre 2026"));
    EXPECT_EQ(calendar.firstDayOfWeek(), Qt::Sunday);

    const int wide = 3120 / 15;
    EXPECT_FALSE(MonthCalendar::IsWideWidth(wide - 1));
    EXPECT_TRUE(MonthCalendar::IsWideWidth(wide));
    calendar.resize(wide - 1, 200);
    calendar.show();
    QApplication::processEvents();
    EXPECT_FALSE(calendar.WideDisplay());
    EXPECT_EQ(calendar.MonthTitle(), QStringLiteral("Dec 2026"));
    calendar.resize(wide, 200);
    QApplication::processEvents();
    EXPECT_TRUE(calendar.WideDisplay());
    EXPECT_EQ(calendar.MonthTitle(), QStringLiteral("Decembre 2026"));
    calendar.resize(wide - 1, 200);
    QApplication::processEvents();
    EXPECT_EQ(calendar.MonthTitle(), QStringLiteral("Dec 2026"));
}

} // namespace
