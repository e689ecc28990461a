// Pictures of the calendar's three time-grid views for a person to look at:
// TimeGridShots <folder>. It writes day.png, columns.png, week.png and
// week.pdf (the printed week), and the day view with an item's edge being
// dragged (day-resizing.png), an item's text being edited in place
// (day-editing.png) and a new item typed into a marked range
// (week-typing.png); run it under Xvfb to see the views as shown.
// Each view holds items of every picture in several colours and in the
// default colour 0, an overlap, an item without a time of day, evening
// items, one all day long and one past midnight.

#include "calendar/ui/DayView.h"
#include "calendar/ui/MultiDayView.h"
#include "calendar/ui/TimeGridPrint.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrinter>
#include <cstdio>

namespace {

const DayNumber Sunday = Days::Make(2026, 12, 13);
constexpr qint32 RoutineColumn = 9999999;

struct Sample {
    int start, end, day;
    const char* text;
    short status, occurrence, tracked;
    qint32 colour;
    qint32 column;
};

// Colours as the routine stores them, 0x00BBGGRR.
const Sample samples[] = {
    {1440, 1500, 0, "Call the bank (no time of day)", 1, 0, 0, 0x00FFFFFF, 11},
    {480, 540, 0, "Morning run", 1, 4, 6, 0x00B9FAFF, 11},
    {510, 600, 0, "Team stand-up, overlapping", 2, 0, 0, 0x00FFC0C0, 11},
    {540, 630, 0, "Dentist, a third overlap", 3, 0, 0, 0x000000C0, RoutineColumn},
    {660, 720, 1, "Weekly review (moved)", 1, 5, 0, 0x00800000, 12},
    {780, 870, 2, "Lunch with Sam", 2, 4, 0, 0x0080FF80, 13},
    {900, 960, 3, "Read two chapters", 3, 4, 6, 0x00404040, 13},
    {1020, 1080, 4, "Piano practice", 1, 4, 0, 0x00C0C0FF, RoutineColumn},
    {1380, 1500, 5, "Night flight, past midnight", 1, 0, 0, 0x00FF8080, 11},
    // Colour 0: what every item holds until the user picks a colour.
    {0, 1440, 4, "On call, all day", 1, 0, 0, 0x00000000, 12},
    {1050, 1110, 2, "Dinner with Sam", 1, 0, 0, 0x00000000, 13},
    {1320, 1380, 3, "Late call to Tokyo", 1, 4, 0, 0x000000FF, RoutineColumn},
};

template <typename View>
void Fill(View& view, bool columns)
{
    TimeGridSettings settings = view.Settings();
    settings.FirstTime = 420;
    settings.LastTime = 1440;
    settings.PrimeTimeStart = 480;
    settings.PrimeTimeEnd = 1020;
    settings.RowIntervalCode = 3;
    settings.TopTime = 420;
    view.SetSettings(settings);
    for (const Sample& s : samples) {
        const DayNumber date = Sunday + (columns ? 0 : s.day);
        const int i = view.AddItem(s.start, s.end, date, QString::fromUtf8(s.text), QStringLiteral("A %1").arg(s.start));
        if constexpr (std::is_same_v<View, MultiDayView>) {
            if (columns)
                view.SetItemColumn(i, s.column);
        }
        view.SetItemPicture(i, 1, s.status);
        if (s.occurrence)
            view.SetItemPicture(i, 2, s.occurrence);
        if (s.tracked)
            view.SetItemPicture(i, 3, s.tracked);
        view.SetItemColor(i, s.colour);
    }
}

bool Save(QWidget& widget, const QString& path)
{
    widget.show();
    QApplication::processEvents();
    const bool saved = widget.grab().save(path);
    std::printf("%s %s\n", saved ? "saved" : "FAILED", qPrintable(path));
    return saved;
}

void Mouse(QWidget& widget, QEvent::Type type, QPointF point)
{
    QMouseEvent event(type, point, widget.mapToGlobal(point), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

void Type(QWidget& widget, int key, const QString& text)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &event);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: TimeGridShots <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    bool ok = true;

    DayView day;
    day.resize(520, 780);
    TimeGridSettings busy;
    busy.BusyBar = true;
    day.SetSettings(busy);
    Fill(day, true);
    day.SelectItem(3);
    ok &= Save(day, folder.filePath(QStringLiteral("day.png")));

    MultiDayView columns(MultiDayView::Mode::Columns);
    columns.resize(900, 780);
    columns.SetFirstDate(Sunday);
    columns.AddColumn(11, QStringLiteral("Health and Fitness"));
    columns.AddColumn(12, QStringLiteral("Career"));
    columns.AddColumn(13, QStringLiteral("Family"));
    columns.AddColumn(RoutineColumn, QStringLiteral("My Year"));
    Fill(columns, true);
    ok &= Save(columns, folder.filePath(QStringLiteral("columns.png")));

    MultiDayView week(MultiDayView::Mode::Days);
    week.resize(1100, 780);
    week.SetFirstDate(Sunday);
    Fill(week, false);
    for (DayNumber date : {Sunday, Sunday + 6})
        week.AddBand(week.Settings().PrimeTimeStart, week.Settings().PrimeTimeEnd, date, 0, 0x00B9FAFF);
    week.SelectItem(5);
    ok &= Save(week, folder.filePath(QStringLiteral("week.png")));

    // An item's bottom edge dragged down, the button still held.
    DayView resizing;
    resizing.resize(520, 780);
    Fill(resizing, true);
    resizing.show();
    QApplication::processEvents();
    const QRectF lunch = resizing.Layout().Placed(6)->Rect;
    const QPointF edge(lunch.center().x(), lunch.bottom() - 1);
    Mouse(resizing, QEvent::MouseButtonPress, edge);
    Mouse(resizing, QEvent::MouseMove, edge + QPointF(0, 30));
    Mouse(resizing, QEvent::MouseMove, QPointF(edge.x(), resizing.Layout().YOfMinute(960)));
    ok &= Save(resizing, folder.filePath(QStringLiteral("day-resizing.png")));
    Mouse(resizing, QEvent::MouseButtonRelease, QPointF(edge.x(), resizing.Layout().YOfMinute(960)));

    // An item's text edited in place.
    DayView editing;
    editing.resize(520, 780);
    Fill(editing, true);
    editing.show();
    QApplication::processEvents();
    editing.SelectItem(6);
    Type(editing, Qt::Key_F2, QString());
    for (const QChar c : QStringLiteral(" and Alex"))
        Type(*editing.Editor(), 0, QString(c));
    ok &= Save(editing, folder.filePath(QStringLiteral("day-editing.png")));

    // A range marked on Wednesday and a new item typed into it.
    MultiDayView typing(MultiDayView::Mode::Days);
    typing.resize(1100, 780);
    typing.SetFirstDate(Sunday);
    Fill(typing, false);
    typing.show();
    QApplication::processEvents();
    const double wednesday = typing.Layout().Lanes()[3].Column.center().x();
    Mouse(typing, QEvent::MouseButtonPress, QPointF(wednesday, typing.Layout().YOfMinute(600) + 3));
    Mouse(typing, QEvent::MouseMove, QPointF(wednesday, typing.Layout().YOfMinute(660) + 3));
    Mouse(typing, QEvent::MouseButtonRelease, QPointF(wednesday, typing.Layout().YOfMinute(660) + 3));
    Type(typing, Qt::Key_D, QStringLiteral("D"));
    for (const QChar c : QStringLiteral("entist"))
        Type(*typing.Editor(), 0, QString(c));
    ok &= Save(typing, folder.filePath(QStringLiteral("week-typing.png")));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setOutputFileName(folder.filePath(QStringLiteral("week.pdf")));
    const bool printed = TimeGridPrint::Print(week, printer, TimeGridPrintSetup::FromView(week.Settings(), 7, 3,
                                                                          TimeGridPrint::Caption(week, Sunday + 3)));
    std::printf("%s week.pdf\n", printed ? "printed" : "FAILED");
    return ok && printed ? 0 : 1;
}
