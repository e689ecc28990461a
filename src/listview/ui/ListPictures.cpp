#include "listview/ui/ListPictures.h"

#include "listview/ListRowRules.h"
#include "ui/IconService.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ListPictures {

namespace {

QString Name(int number)
{
    return QStringLiteral("list%1").arg(number);
}

// Two arrows chasing each other round a circle: the item comes back.
void Cycle(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF ring(3, 3, 10, 10);
    p.drawArc(ring, 30 * 16, 150 * 16);
    p.drawArc(ring, 210 * 16, 150 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    QPainterPath head;
    head.moveTo(12.8, 2.6);
    head.lineTo(14.6, 7.2);
    head.lineTo(10.0, 6.4);
    head.closeSubpath();
    head.moveTo(3.2, 13.4);
    head.lineTo(1.4, 8.8);
    head.lineTo(6.0, 9.6);
    head.closeSubpath();
    p.drawPath(head);
}

// Three rising bars: the contribution is measured.
void Bars(QPainter& p, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRect(QRectF(2, 10, 3, 4));
    p.drawRect(QRectF(6.5, 6.5, 3, 7.5));
    p.drawRect(QRectF(11, 2.5, 3, 11.5));
    p.setPen(QPen(colour.darker(140), 1));
    p.drawLine(QPointF(1, 14.5), QPointF(15, 14.5));
}

template <class Draw>
QIcon Drawn(Draw&& draw)
{
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return QIcon(pixmap);
}

} // namespace

void Prepare()
{
    IconService& icons = IconService::instance();
    if (!icons.Picture(Name(ListRowRules::RecurringPicture)).isNull())
        return;
    const QColor blue(0x2a, 0x6f, 0xc9);
    const QColor green(0x2e, 0x8b, 0x3e);
    const QColor header(0x55, 0x55, 0x55);
    icons.AddPicture(Name(ListRowRules::RecurringPicture), Drawn([&](QPainter& p) { Cycle(p, blue); }));
    icons.AddPicture(Name(ListRowRules::ExceptionPicture), Drawn([&](QPainter& p) {
                         Cycle(p, blue);
                         // The one occurrence that left the pattern.
                         p.setPen(QPen(Qt::white, 1));
                         p.setBrush(QColor(0xd9, 0x3b, 0x2b));
                         p.drawEllipse(QRectF(8.5, 8.5, 7, 7));
                     }));
    icons.AddPicture(Name(ListRowRules::PerformancePicture), Drawn([&](QPainter& p) { Bars(p, green); }));
    icons.AddPicture(Name(ListRowRules::RecurrenceHeaderPicture), Drawn([&](QPainter& p) { Cycle(p, header); }));
    icons.AddPicture(Name(ListRowRules::PerformanceHeaderPicture), Drawn([&](QPainter& p) { Bars(p, header); }));
}

QIcon Picture(int number)
{
    const QString key = ListRowRules::IconKeyOf(number);
    if (!key.isEmpty())
        return IconService::instance().TreeIcon(key, Size);
    switch (number) {
    case ListRowRules::RecurringPicture:
    case ListRowRules::ExceptionPicture:
    case ListRowRules::PerformancePicture:
    case ListRowRules::RecurrenceHeaderPicture:
    case ListRowRules::PerformanceHeaderPicture: Prepare(); return IconService::instance().Picture(Name(number));
    default: return QIcon();
    }
}

} // namespace ListPictures
