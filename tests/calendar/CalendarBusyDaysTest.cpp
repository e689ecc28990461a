// The calendar window's month calendar coloured by its busy days, headless:
// the colours when the window shows, a redraw after a change of data or of
// the filter box asking for them again, also when the routine's file changed
// by ways other than this program's own opening of it (the week view with
// them), and a failing answer reported once with the window still working.

#include "listview/ListViewFixture.h"

#include "calendar/BusyDays.h"
#include "calendar/frmCalendar.h"
#include "calendar/ui/MultiDayView.h"
#include "ui/MonthCalendar.h"
#include "services/cWindow.h"
#include "testsupport/OtherProcess.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>

#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace listviewtest;

const QString kSetStart = QStringLiteral("UPDATE Recurrences SET SDate = ?, ADate = ? WHERE EventId = ?");

struct stat statusOf(const QString& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    return status;
}

QByteArray contentsOf(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Writes the file's bytes over the routine's own, in the same inode, and
// gives it the file's time of change, as a copy that keeps its time, or a
// new file that the file system gave the old inode number, would leave it.
void ReplaceInPlace(const QString& routine, const QString& from)
{
    const ino_t inode = statusOf(routine).st_ino;
    const struct stat source = statusOf(from);
    {
        QFile f(routine);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(contentsOf(from)), source.st_size);
    }
    const struct timespec times[2] = {source.st_atim, source.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(routine).constData(), times, 0), 0);
    ASSERT_EQ(statusOf(routine).st_ino, inode);
}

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

    // The week view and the busy days of March show the appointment every
    // second day from start on, and on no other day.
    void ExpectShownFrom(DayNumber start) const
    {
        const DayNumber sunday = d(2025, 3, 9);
        const auto due = [start](DayNumber day) { return day >= start && (day - start) % 2 == 0; };
        std::vector<DayNumber> expected;
        for (DayNumber day = sunday; day < sunday + 7; ++day) {
            if (due(day))
                expected.push_back(day);
        }
        std::vector<DayNumber> shown;
        const MultiDayView& week = *window->ctWeekView;
        for (int i = 1; i <= week.Grid().ItemCount(); ++i)
            shown.push_back(week.Item(i).Date);
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, expected) << "in the week view";
        for (int day = 1; day <= 31; ++day) {
            const bool busy = window->ctCurDate->DayColor(day) == window->pubEventExistsColor;
            EXPECT_EQ(busy, due(d(2025, 3, day))) << "the busy days: March " << day;
        }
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

TEST_F(CalendarBusyDaysTest, TheNextRefreshShowsTheDatesOfEveryChangeOfTheFile)
{
    const int swim = AddEvent(ItemTypeCode::Appointment);
    cRecurrence everyOtherDay = Daily(swim, ItemTypeCode::Appointment, kToday);
    everyOtherDay.Pattern.Every = 2;
    StoreRowOnly(everyOtherDay);
    const QString older = tmp.file(QStringLiteral("Older.vtr"));
    ASSERT_TRUE(QFile::copy(file, older));
    // Opened before the calendar looks at the routine's rows, so nothing
    // tells the calendar which rows it writes.
    std::optional<db::Database> stayingOpen = db::Database::open(file, db::Access::SharedPrivate);
    const auto setStart = [&](db::Database& routine, DayNumber start) {
        routine.execute(kSetStart, {start, start, swim});
    };

    frmCalendar& w = Open();
    w.TabClick(3);
    ASSERT_EQ(w.pubCurView, 3);
    ExpectShownFrom(kToday);

    struct Case {
        const char* name;
        DayNumber start;
        std::function<void(DayNumber)> change;
    };
    const Case cases[] = {
        {"a connection of this program that stays open writes", kToday + 1,
         [&](DayNumber start) { setStart(*stayingOpen, start); }},
        {"another program writes it", kToday + 2,
         [&](DayNumber start) {
             // Closed and looked at first, so only the other program's
             // write is left to tell.
             stayingOpen.reset();
             w.Redraw();
             ExpectShownFrom(kToday + 1);
             const QString sql = QStringLiteral("UPDATE Recurrences SET SDate = %1, ADate = %1 WHERE EventId = %2")
                                     .arg(start)
                                     .arg(swim);
             ASSERT_EQ(writeFromOtherProcess(file, sql), OtherProcessOpen::Opened);
         }},
        // After a write of this program's own, which the calendar reads
        // again alone.
        {"an older copy is copied over it in place", kToday,
         [&](DayNumber) {
             {
                 db::Database routine = db::Database::open(file);
                 setStart(routine, kToday + 3);
             }
             w.Redraw();
             ExpectShownFrom(kToday + 3);
             {
                 QFile f(file);
                 ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                 f.write(contentsOf(older));
             }
         }},
        // With the engine's change counter of the file it replaces: its size
        // and time of change tell.
        {"another file takes its name and its inode number", kToday + 4,
         [&](DayNumber start) {
             const QString other = tmp.file(QStringLiteral("Other.vtr"));
             ASSERT_TRUE(QFile::copy(file, other));
             {
                 db::Database copy = db::Database::open(other);
                 setStart(copy, start);
             }
             const QByteArray counter = contentsOf(file).mid(24, 4);
             {
                 QFile f(other);
                 ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                 f.seek(24);
                 f.write(counter);
             }
             ReplaceInPlace(file, other);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(c.start);
        w.Redraw();
        ExpectShownFrom(c.start);
    }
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
