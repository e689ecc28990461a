// The calendar window open on a routine whose file changes by ways other
// than this program's own opening of it: a connection of this program that
// stays open while it writes, another program writing it, an older copy
// copied over it in place, and another file put under its name with its
// inode number. The next refresh shows the new dates, in the week view and
// in the month's busy days alike.

#include "listview/ListViewFixture.h"

#include "calendar/frmCalendar.h"
#include "calendar/ui/MultiDayView.h"
#include "services/cWindow.h"
#include "testsupport/OtherProcess.h"
#include "ui/MonthCalendar.h"

#include <QApplication>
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

class CalendarSeesFileChangesTest : public ListViewRoutine {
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
        window->TabClick(3);
        return *window;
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
TEST_F(CalendarSeesFileChangesTest, TheNextRefreshShowsTheDatesOfEveryChangeOfTheFile)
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

} // namespace
