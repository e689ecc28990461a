// An appointment typed into the week's rows on a full disk (the kill-point
// library failing every write, in a child process: this test program run
// again on its own disabled child test): the failure is told once, the
// item is not shown as kept but stays in the editor with its text, and
// Enter once the space is back stores it, once.

#include "CalendarStartUpFixture.h"

#include "calendar/ui/MultiDayView.h"
#include "testsupport/KillPoint.h"
#include "testsupport/PinnedToday.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The week on screen: Sunday 13 to Saturday 19 December 2026.
const DayNumber Sunday = Days::Make(2026, 12, 13);
const DayNumber Thursday = Sunday + 4;
const QString kTyped = QStringLiteral("Call mum");

void Mouse(QWidget& view, QEvent::Type type, QPointF point)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, point, view.mapToGlobal(point), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held, Qt::NoModifier);
    QApplication::sendEvent(&view, &event);
}

QPointF At(const TimeGridView& view, DayNumber day, int minute)
{
    const TimeGridLayout layout = view.Layout();
    return {layout.Lanes()[size_t(day - Sunday)].Column.center().x(), layout.YOfMinute(minute) + 3};
}

int ItemsWithText(const TimeGridView& view, const QString& text)
{
    int found = 0;
    for (int i = 1; i <= view.Grid().ItemCount(); ++i)
        found += view.Item(i).Text == text ? 1 : 0;
    return found;
}

class CalendarTypedFullDisk : public calendartest::CalendarStartUp {};

// The child: the calendar's week on the routine, the rows marked and the
// text typed with the disk full from the first write on, then Enter again
// with the disk back. Says what it saw, a line each.
TEST_F(CalendarTypedFullDisk, DISABLED_Child)
{
    PinnedToday today{Thursday};
    ASSERT_NO_FATAL_FAILURE(startOnCalendar(3));
    MultiDayView& week = *calendar->ctWeekView;

    Mouse(week, QEvent::MouseButtonPress, At(week, Thursday, 600));
    Mouse(week, QEvent::MouseMove, At(week, Thursday, 620));
    Mouse(week, QEvent::MouseButtonRelease, At(week, Thursday, 620));
    ASSERT_GE(week.MarkedRange().Lane, 0);
    KillPoint::Arm();
    QKeyEvent first(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, kTyped.left(1));
    QApplication::sendEvent(&week, &first);
    QTest::keyClicks(week.Editor(), kTyped.mid(1));
    QTest::keyClick(week.Editor(), Qt::Key_Return);
    QApplication::processEvents();
    KillPoint::Disarm();
    std::printf("boxes %d\n", messages.count());
    std::printf("on the rows %d\n", ItemsWithText(week, kTyped));
    std::printf("editor %s\n", week.Editor()->isHidden() ? "hidden" : qPrintable(week.Editor()->text()));

    QTest::keyClick(week.Editor(), Qt::Key_Return);
    QApplication::processEvents();
    std::printf("after Enter %d on the rows, editor %s\n", ItemsWithText(week, kTyped),
                week.Editor()->isHidden() ? "hidden" : "shown");
    std::printf("boxes %d\n", messages.count());
    std::fflush(stdout);

    closeEverything();
    std::printf("stored %d\n", storedWithText(kTyped));
}

TEST_F(CalendarTypedFullDisk, TheTypedItemIsToldOnceKeptInTheEditorAndStoredOnceWhenSpaceReturns)
{
    KillPoint::Runner child(QCoreApplication::applicationFilePath(),
                            {QStringLiteral("--gtest_filter=CalendarTypedFullDisk.DISABLED_Child"),
                             QStringLiteral("--gtest_also_run_disabled_tests")});
    const KillPoint::Outcome outcome = child.RunDiskFullFrom(1);
    ASSERT_FALSE(outcome.killed);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output.toStdString();
    const QString said = outcome.output;
    EXPECT_TRUE(said.contains(QStringLiteral("boxes 1\non the rows 0\neditor Call mum\n")))
        << "told once, not shown as kept, the text in the editor\n" << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("after Enter 1 on the rows, editor hidden\nboxes 1\n")))
        << "stored at Enter with the space back, no box more\n" << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("stored 1\n"))) << said.toStdString();
}

} // namespace
