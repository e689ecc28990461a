// Pictures of the calendar's task list and month calendar for a person to
// look at: CalendarWidgetShots <folder>. It writes tasklist.png,
// month-wide.png and month-narrow.png; run it under Xvfb to see the widgets
// as shown. The list holds rows of every kind: the three marks, the
// occurrence, exception and tracking pictures, second lines of one and two
// lines and the row colours; the month calendar busy, past-due and weekend
// days.

#include "ui/MonthCalendar.h"
#include "calendar/ui/TaskListView.h"
#include "services/ProgramState.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

namespace {

// A fixed day rather than the clock's keeps the pictures the same from run to run. The date
// written in the list's rows is this same day.
const DayNumber Monday = Days::Make(2026, 12, 14);

// One row of the task list. The mark is passed on as it is, while a 0 in occurrence or tracked
// means that the cell gets no picture.
struct Sample {
    short mark, occurrence, tracked;
    const char* priority;
    const char* text;
    const char* second;
    qint32 colour;
};

// Colours as the routine stores them, 0x00BBGGRR.
const Sample samples[] = {
    {0, 0, 0, "A", "Call the bank about the mortgage", "", 0x00000000},
    {1, 4, 0, "B", "Morning run", "Goal: Run a marathon", 0x00008000},
    {2, 4, 6, "A", "Read two chapters", "Goal: Read 24 books\r\nNotes: the history of Rome first", 0x000000C0},
    {0, 5, 0, "C", "Weekly review (moved)", "", 0x00800000},
    {0, 4, 6, "B", "Piano practice", "Notes: scales, then the sonata", 0x00804000},
    {1, 0, 0, "C", "Renew the passport", "", 0x00808080},
};

// Shows the widget and handles pending events before the grab, so that it is laid out when its
// picture is taken. Saving does not create a missing folder; it fails, and the result is both
// printed and returned.
bool Save(QWidget& widget, const QString& path)
{
    widget.show();
    QApplication::processEvents();
    const bool saved = widget.grab().save(path);
    std::printf("%s %s\n", saved ? "saved" : "FAILED", qPrintable(path));
    return saved;
}

// Colours the month the calendar is on, in passes where a later one wins: weekends in grey and
// other days in the normal colour, then the listed days in light blue (0x00FFC0C0 has its full
// byte in blue) and in light red. In December 2026 the weekends start on the 5th, 12th, 19th and
// 26th, so no listed day covers one.
void Colour(MonthCalendar& calendar)
{
    const int last = QDate(calendar.Year(), calendar.Month(), 1).daysInMonth();
    for (int day = 1; day <= last; ++day) {
        const int weekday = Days::Weekday(Days::Make(calendar.Year(), calendar.Month(), day));
        calendar.SetDayColor(day, weekday == 1 || weekday == 7 ? 0x00D4D4D4 : calendar.NormalDayColor());
    }
    for (int day : {3, 9, 14, 17, 22, 29})
        calendar.SetDayColor(day, 0x00FFC0C0);
    for (int day : {4, 8})
        calendar.SetDayColor(day, 0x00C0C0FF);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // A missing folder argument gives 2, apart from the 1 that a failed save gives at the end.
    if (argc < 2) {
        std::fprintf(stderr, "usage: CalendarWidgetShots <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Both dates are set before the first widget is made.
    ProgramState::current().TodayDate = ProgramState::current().CalendarCurrentDate = Monday;
    bool ok = true;

    TaskListView list;
    list.resize(520, 300);
    // The columns are added when the list raises setUp, so the handler is connected before any row
    // is added.
    QObject::connect(&list, &TaskListView::setUp, [&list] {
        list.AddColumn(QString(), 20, true, CalendarPicture::StatusHeader);
        list.AddColumn(QString(), 20, true, CalendarPicture::OccurrenceHeader);
        list.AddColumn(QString(), 20, true, CalendarPicture::PerformanceHeader);
        list.AddColumn(QStringLiteral("P"), 20, true, 0);
        list.AddColumn(QStringLiteral("Task"), 80, false, 0);
        list.AddColumn(QStringLiteral("Date"), 80, false, 0);
        // Columns count from 1 in the order added above: the marks go in 1, the pictures in 2 and
        // 3, the priority is 4, and the task text in 5 takes the fill.
        list.SetTickColumn(1);
        list.SetFillColumn(5, 80);
    });
    for (const Sample& s : samples) {
        // The first three cells stay empty because marks and pictures fill them.
        const int row = list.AddRow({QString(), QString(), QString(), QString::fromUtf8(s.priority),
                                     QString::fromUtf8(s.text), QStringLiteral("12/14/2026")});
        list.SetCheckMark(row, s.mark);
        if (s.occurrence)
            list.SetCellPicture(row, 2, s.occurrence);
        if (s.tracked)
            list.SetCellPicture(row, 3, s.tracked);
        list.SetRowColor(row, s.colour);
        list.SetSecondLine(row, QString::fromUtf8(s.second));
    }
    list.SetColumnColor(4, 0x00FF0000);
    list.SetSettings({.Title = QString(), .SecondLineColour = 0x00996633, .SecondLineFontPoints = 7.5});
    list.SetSelectedIndex(3);
    // The &= still runs each later save after one has failed, so one bad file does not cost the
    // other pictures.
    ok &= Save(list, folder.filePath(QStringLiteral("tasklist.png")));

    // Each width gets a fresh calendar. The wide display starts at 3120 twips, which is 3120 / 15
    // = 208 pixels, so 300 shows the wide form and 190 the narrow one.
    for (const bool wide : {true, false}) {
        MonthCalendar calendar;
        calendar.setCalDayHeader(QStringLiteral("Su,Mo,Tu,We,Th,Fr,Sa"));
        calendar.setDayNames(QStringLiteral("Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday"));
        calendar.setMonthNames(QStringLiteral(
            "January,February,March,April,May,June,July,August,September,October,November,December"));
        calendar.setCalTodayText(QStringLiteral("Today"));
        calendar.SetDay(Monday);
        // The calendar is still hidden here and asks for its day colours when first shown, which
        // happens inside Save; connecting any later would miss that request.
        QObject::connect(&calendar, &MonthCalendar::dayInfoRequested, [&calendar] { Colour(calendar); });
        calendar.resize(wide ? 300 : 190, 220);
        ok &= Save(calendar, folder.filePath(wide ? QStringLiteral("month-wide.png") : QStringLiteral("month-narrow.png")));
    }
    return ok ? 0 : 1;
}
