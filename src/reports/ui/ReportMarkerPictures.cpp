/*
 * Draws the reports' attachment markers and contribution boxes in code and registers them with the
 * icon service under their picture names. Prepare is the entry: it has draw and box paint each
 * picture at three sizes, gathers these in one icon and adds it. The shapes are given in small
 * fixed units, and the painter's scale turns them into pixels. Since pixmaps are painted, the
 * application object must exist before Prepare is called.
 */
#include "reports/ui/ReportMarkerPictures.h"

#include "reports/ReportAttachments.h"
#include "reports/ReportDocument.h"
#include "ui/IconService.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ReportMarkerPictures {

namespace {

using ReportAttachments::Marker;

// Each picture is drawn on a 16-unit square scaled to the pixmap, so the
// larger sizes are drawn, not blown up.
void sound(QPainter& p)
{
    QPainterPath speaker;
    speaker.moveTo(1.5, 6);
    speaker.lineTo(4.5, 6);
    speaker.lineTo(8.5, 2.5);
    speaker.lineTo(8.5, 13.5);
    speaker.lineTo(4.5, 10);
    speaker.lineTo(1.5, 10);
    speaker.closeSubpath();
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(70, 110, 190));
    p.drawPath(speaker);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(40, 40, 40), 1.3, Qt::SolidLine, Qt::RoundCap));
    // Arc angles here are in sixteenths of a degree, counted anticlockwise from three o'clock, so
    // each wave runs from 60 degrees below to 60 above and bulges away from the speaker.
    p.drawArc(QRectF(7, 5, 4, 6), -60 * 16, 120 * 16);
    p.drawArc(QRectF(6.5, 2.5, 8, 11), -60 * 16, 120 * 16);
}

void video(QPainter& p)
{
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(QColor(50, 50, 50));
    p.drawRect(QRectF(2.5, 1.5, 11, 13));
    // The strip's holes, and the frame between them.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The holes start at 2.5, 5.5, 8.5 and 11.5; the last ends at 13.3, inside the strip's lower
    // edge at 14.5.
    for (int i = 0; i < 4; ++i) {
        p.drawRect(QRectF(3.5, 2.5 + 3 * i, 1.5, 1.8));
        p.drawRect(QRectF(11, 2.5 + 3 * i, 1.5, 1.8));
    }
    p.setBrush(QColor(120, 180, 230));
    p.drawRect(QRectF(6, 3, 4, 4.5));
    p.drawRect(QRectF(6, 8.5, 4, 4.5));
}

void fileLink(QPainter& p)
{
    // A paper clip: three nested loops of one wire.
    QPainterPath clip;
    clip.moveTo(10.5, 5);
    clip.lineTo(10.5, 11.5);
    // Path arcs take whole degrees, unlike drawArc, and a negative sweep runs clockwise. This one
    // goes from (10.5, 12) round the bottom to (6, 12). Each arc starts in line with the wire
    // before it, so changing a rectangle means moving the neighbouring points too.
    clip.arcTo(QRectF(6, 9.5, 4.5, 5), 0, -180);
    clip.lineTo(6, 3.5);
    clip.arcTo(QRectF(6, 1, 6.5, 5), 180, -180);
    clip.lineTo(12.5, 12);
    clip.arcTo(QRectF(4, 8.5, 8.5, 7), 0, -180);
    clip.lineTo(4, 5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(90, 90, 100), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(clip);
}

void webLink(QPainter& p)
{
    const QRectF globe(1.5, 1.5, 13, 13);
    p.setPen(QPen(QColor(20, 70, 140), 1));
    p.setBrush(QColor(110, 170, 235));
    p.drawEllipse(globe);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(20, 70, 140), 0.9));
    p.drawEllipse(QRectF(5, 1.5, 6, 13));
    p.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
    p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
    // At this height the globe reaches about 5.7 units either side of its centre, so a line of 5.2
    // each way stays within the outline.
    p.drawLine(QPointF(2.8, 4.8), QPointF(13.2, 4.8));
    p.drawLine(QPointF(2.8, 11.2), QPointF(13.2, 11.2));
}

QPixmap draw(Marker marker, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap's contents are undefined, so it is cleared before the shapes are painted over
    // it.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    switch (marker) {
    case Marker::Sound: sound(p); break;
    case Marker::Video: video(p); break;
    case Marker::FileLink: fileLink(p); break;
    case Marker::WebLink: webLink(p); break;
    }
    return pixmap;
}

// A box on a 13-unit square: grey frame on white, with a red tick when
// the contribution was made.
QPixmap box(bool ticked, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / double(BoxSize), size / double(BoxSize));
    p.setPen(QPen(QColor(128, 128, 128), 1));
    p.setBrush(Qt::white);
    // The frame's centre line is set in by half its pen width, so the 1-unit stroke fills the
    // square from 0 to 13 without being cut at the edge.
    p.drawRect(QRectF(0.5, 0.5, 12, 12));
    if (ticked) {
        QPainterPath tick;
        tick.moveTo(3, 6.5);
        tick.lineTo(5.5, 9.5);
        tick.lineTo(10, 3);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(220, 0, 0), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tick);
    }
    return pixmap;
}

} // namespace

// A name other than the two boxes gets the marker size, even one that was never registered.
int SizeOf(const QString& name)
{
    if (name == QLatin1String(ReportPicture::EmptyBox) || name == QLatin1String(ReportPicture::TickedBox))
        return BoxSize;
    return Size;
}

void Prepare()
{
    IconService& icons = IconService::instance();
    // The ticked box is the last picture added below, so finding it means the others are there as
    // well and a repeated call does nothing. Keep it last if pictures are added.
    if (!icons.Picture(QString::fromLatin1(ReportPicture::TickedBox)).isNull())
        return;
    for (Marker marker : {Marker::Sound, Marker::Video, Marker::FileLink, Marker::WebLink}) {
        QIcon icon;
        for (int size : {Size, 2 * Size, 4 * Size})
            icon.addPixmap(draw(marker, size));
        icons.AddPicture(ReportAttachments::PictureName(marker), icon);
    }
    for (bool ticked : {false, true}) {
        QIcon icon;
        for (int size : {BoxSize, 2 * BoxSize, 4 * BoxSize})
            icon.addPixmap(box(ticked, size));
        icons.AddPicture(QString::fromLatin1(ticked ? ReportPicture::TickedBox : ReportPicture::EmptyBox), icon);
    }
}

} // namespace ReportMarkerPictures
