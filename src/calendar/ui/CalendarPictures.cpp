#include "calendar/ui/CalendarPictures.h"

#include "ui/IconService.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace CalendarPictures {

namespace {

// Each picture is drawn on a 16-unit square, scaled to the pixmap's size.
void drawClock(QPainter& p)
{
    p.setPen(QPen(QColor(20, 70, 150), 1.2));
    p.setBrush(QColor(225, 238, 255));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(QColor(20, 70, 150), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(8, 4));
    p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
}

void drawTick(QPainter& p)
{
    p.setPen(QPen(QColor(20, 140, 40), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
}

void drawCross(QPainter& p)
{
    p.setPen(QPen(QColor(200, 30, 30), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

void drawArrows(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF ring(3, 3, 10, 10);
    p.drawArc(ring, 30 * 16, 150 * 16);
    p.drawArc(ring, 210 * 16, 150 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // The heads at the arcs' ends, pointing along the turn.
    p.drawPolygon(QPolygonF({QPointF(12.8, 2.8), QPointF(14.8, 7.6), QPointF(10.0, 6.8)}));
    p.drawPolygon(QPolygonF({QPointF(3.2, 13.2), QPointF(1.2, 8.4), QPointF(6.0, 9.2)}));
}

void drawException(QPainter& p)
{
    drawArrows(p, QColor(120, 120, 120));
    p.setPen(QPen(QColor(120, 60, 0), 0.8));
    p.setBrush(QColor(255, 150, 20));
    p.drawEllipse(QRectF(6, 6, 7.5, 7.5));
    p.setPen(QPen(Qt::white, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.75, 7.6), QPointF(9.75, 10.2));
    p.drawPoint(QPointF(9.75, 12.0));
}

void drawChart(QPainter& p)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.drawLine(QPointF(1.5, 14.5), QPointF(14.5, 14.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(130, 60, 170));
    p.drawRect(QRectF(2.5, 9, 3, 5));
    p.drawRect(QRectF(6.5, 5, 3, 9));
    p.drawRect(QRectF(10.5, 2, 3, 12));
}

void drawStatusHeader(QPainter& p)
{
    p.setPen(QPen(QColor(70, 70, 70), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 2.5, 11, 11));
    p.setPen(QPen(QColor(70, 70, 70), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 10.5), QPointF(11.5, 5)}));
}

void drawChartHeader(QPainter& p)
{
    p.setPen(QPen(QColor(70, 70, 70), 1));
    p.drawLine(QPointF(1.5, 14.5), QPointF(14.5, 14.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 90, 90));
    p.drawRect(QRectF(2.5, 9, 3, 5));
    p.drawRect(QRectF(6.5, 5, 3, 9));
    p.drawRect(QRectF(10.5, 2, 3, 12));
}

QPixmap draw(int number, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    switch (number) {
    case 1: drawClock(p); break;
    case 2: drawTick(p); break;
    case 3: drawCross(p); break;
    case 4: drawArrows(p, QColor(30, 110, 180)); break;
    case 5: drawException(p); break;
    case 6: drawChart(p); break;
    case 7: drawStatusHeader(p); break;
    case 8: drawArrows(p, QColor(90, 90, 90)); break;
    case 9: drawChartHeader(p); break;
    default: break;
    }
    return pixmap;
}

// The tick marks: a box, with a green tick (1) or a red cross (2).
QPixmap drawMark(int mark, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    p.setPen(QPen(QColor(110, 110, 110), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
    if (mark == 1) {
        p.setPen(QPen(QColor(20, 140, 40), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(4, 8.5), QPointF(7, 11.5), QPointF(12, 4.5)}));
    } else if (mark == 2) {
        p.setPen(QPen(QColor(200, 30, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
        p.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
    }
    return pixmap;
}

} // namespace

QString Name(int number)
{
    return QStringLiteral("calendar%1").arg(number);
}

QString MarkName(int mark)
{
    return QStringLiteral("calendarMark%1").arg(mark);
}

void Prepare()
{
    IconService& icons = IconService::instance();
    if (!icons.Picture(MarkName(MarkCount - 1)).isNull())
        return;
    for (int number = 1; number <= LastPicture; ++number) {
        QIcon icon;
        for (int size : {16, 32, 64})
            icon.addPixmap(draw(number, size));
        icons.AddPicture(Name(number), icon);
    }
    for (int mark = 0; mark < MarkCount; ++mark) {
        QIcon icon;
        for (int size : {16, 32, 64})
            icon.addPixmap(drawMark(mark, size));
        icons.AddPicture(MarkName(mark), icon);
    }
}

} // namespace CalendarPictures
