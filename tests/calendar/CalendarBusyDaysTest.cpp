// The calendar window's month calendar coloured by its busy days, headless:
// the colours when the window shows, a redraw after a change of data or of
// the filter box asking for them again, and a failing answer reported once
// with the window still working.

#include "listview/ListViewFixture.h"

#include "calendar/BusyDays.h"
#include "calendar/frmCalendar.h"
#include "ui/MonthCalendar.h"
#include "services/cWindow.h"

#include <QApplication>
#include <QCheckBox>

#include <memory>

namespace {

using namespace listviewtest;

class CalendarBusyDaysTest : public ListViewRoutine {
protected:
    void SetUp() override
    {
        ListViewRoutine::SetUp();
        cWindow::instance().reset();
        cRoutine::instance().ShowBusyDays = true;
        ProgramState::current().CalendarCurrentDate = kToday;
    }
    void TearDown() override
    {
        window.reset();
        cWindow::instance().reset();
        ListViewRoutine::TearDown();
    }

    frmCalendar& Open()
    {
        window = std::make_unique<frmCalendar>();
        window->resize(1000, 700);
        window->show();
        QApplication::processEvents();
        return *window;
    }

    // A task of the day under the routine, or under an objective.
    int AddTask(DayNumber date, int parentId = 0, short parentType = ItemTypeCode::None)
    {
        EventSpec e;
        e.adate = date;
        e.preset = DatePreset::Custom;
        e.parentId = parentId;
        e.parentType = parentType;
        return Event(e);
    }

    // A day of the month shown: "busy", "past due", "weekend", "plain".
    QString Day(int dayOfMonth) const
    {
        const qint32 colour = window->ctCurDate->DayColor(dayOfMonth);
        if (colour == window->pubEventExistsColor)
            return QStringLiteral("busy");
        if (colour == window->pubPastDueEventColor)
            return QStringLiteral("past due");
        if (colour == BusyDays::kWeekendColour)
            return QStringLiteral("weekend");
        return colour == window->ctCurDate->NormalDayColor() ? QStringLiteral("plain") : QStringLiteral("other");
    }

    std::unique_ptr<frmCalendar> window;
};

// Today is Wednesday 12 March 2025.
TEST_F(CalendarBusyDaysTest, TheMonthShowsItsBusyDaysAndFollowsEachRedraw)
{
    AddTask(kToday - 2);
    AddTask(kToday + 3);  // Saturday the 15th
    GoalSpec objective;
    objective.title = QStringLiteral("Health");
    const int health = Goal(objective);
    AddTask(kToday + 6, health, ItemTypeCode::Objective);
    frmCalendar& w = Open();

    EXPECT_EQ(Day(10), QStringLiteral("past due"));
    EXPECT_EQ(Day(15), QStringLiteral("busy"));
    EXPECT_EQ(Day(16), QStringLiteral("weekend"));
    EXPECT_EQ(Day(18), QStringLiteral("busy"));
    EXPECT_EQ(Day(19), QStringLiteral("plain"));

    // New data shows at the next redraw.
    AddTask(kToday + 7);
    EXPECT_EQ(Day(19), QStringLiteral("plain"));
    w.Redraw();
    EXPECT_EQ(Day(19), QStringLiteral("busy"));

    // So does the filter: the routine's own tasks go, the objective's stay.
    w.chkFilter->setChecked(true);
    w.Redraw();
    EXPECT_EQ(Day(10), QStringLiteral("plain"));
    EXPECT_EQ(Day(15), QStringLiteral("weekend"));
    EXPECT_EQ(Day(18), QStringLiteral("busy"));
    EXPECT_EQ(Day(19), QStringLiteral("plain"));

    // Another month is coloured when the calendar turns to it.
    AddTask(d(2025, 4, 9));
    w.ctCurDate->SetDay(d(2025, 4, 2));
    QApplication::processEvents();
    EXPECT_EQ(w.ctCurDate->Month(), 4);
    EXPECT_EQ(Day(9), QStringLiteral("plain"));  // filtered out
    w.chkFilter->setChecked(false);
    w.Redraw();
    EXPECT_EQ(Day(9), QStringLiteral("busy"));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(CalendarBusyDaysTest, AFailingAnswerShowsOneBoxAndTheWindowGoesOn)
{
    AddTask(kToday - 2);
    frmCalendar& w = Open();
    EXPECT_EQ(Day(10), QStringLiteral("past due"));
    {
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("ALTER TABLE Recurrences RENAME TO Gone"));
    }
    w.ctCurDate->RequestDayInfo();
    EXPECT_EQ(Reports(QString::fromLatin1(BusyDays::kTraceLabel)), 1);
    // The stored days were coloured before the predictions failed.
    EXPECT_EQ(Day(10), QStringLiteral("past due"));
    EXPECT_EQ(Day(15), QStringLiteral("weekend"));
    EXPECT_TRUE(w.isVisible());

    {
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("ALTER TABLE Gone RENAME TO Recurrences"));
    }
    AddTask(kToday + 1);
    w.ctCurDate->RequestDayInfo();
    EXPECT_EQ(Day(13), QStringLiteral("busy"));
    EXPECT_EQ(Reports(QString::fromLatin1(BusyDays::kTraceLabel)), 1);
}

} // namespace
