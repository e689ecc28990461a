/*
 * Paints the coach's section headers and panel illustration and hands them out, together with the
 * checklist marks, as icons asked for by number. A request looks in the icon service first. When
 * nothing is stored under the name, the picture is painted, or for a mark taken from the report
 * boxes, and then stored there, so the next request finds it. The painting functions keep no state
 * of their own. They use QPixmap, so the application object must exist before the first request.
 */
#include "mainwindow/ui/CoachPictures.h"

#include "reports/ReportDocument.h"
#include "ui/IconService.h"

#include <QFont>
#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace CoachPictures {

namespace {

// The title's width and the round button's place are worked out from these two sizes: the button's
// centre lies at 200 - 14 = 186 across and 24 / 2 = 12 down.
constexpr int HeaderWidth = 200;
constexpr int HeaderHeight = 24;

QPixmap header(const QString& title, bool expanded, bool highlighted)
{
    QPixmap pixmap(HeaderWidth, HeaderHeight);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, HeaderHeight);
    fill.setColorAt(0, QColor(70, 110, 170));
    fill.setColorAt(1, QColor(30, 60, 115));
    p.setPen(QPen(QColor(20, 40, 80), 1));
    p.setBrush(fill);
    // Set in by half a pixel so that the one pixel outline stays inside the pixmap: the line runs
    // from 0.5 to 199.5 across and its pen covers 0 to 200.
    p.drawRoundedRect(QRectF(0.5, 0.5, HeaderWidth - 1, HeaderHeight - 1), 5, 5);

    const QColor text = highlighted ? QColor(255, 220, 40) : QColor(Qt::white);
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.setPen(text);
    // The title has the space from 8 to 168, which ends before the button's circle at 186 - 8 =
    // 178.
    p.drawText(QRect(8, 0, HeaderWidth - 40, HeaderHeight), Qt::AlignVCenter | Qt::AlignLeft, title);

    // The round button with its arrow: down to open, up to close.
    const QPointF centre(HeaderWidth - 14, HeaderHeight / 2.0);
    p.setPen(QPen(text, 1.2));
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawEllipse(centre, 8, 8);
    QPainterPath arrow;
    // The sign turns the triangle over. Collapsed, its base is at y = 12 - 2 = 10 and its tip at
    // 12 + 3 = 15, pointing down; expanded, the base is at 14 and the tip at 9, pointing up.
    const double d = expanded ? -1 : 1;
    arrow.moveTo(centre.x() - 4, centre.y() - 2 * d);
    arrow.lineTo(centre.x() + 4, centre.y() - 2 * d);
    arrow.lineTo(centre.x(), centre.y() + 3 * d);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(text);
    p.drawPath(arrow);
    return pixmap;
}

QPixmap panel()
{
    QPixmap pixmap(118, 110);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The chalk board in its wooden frame, on its stand.
    p.setPen(QPen(QColor(110, 70, 30), 2));
    p.drawLine(QPointF(40, 70), QPointF(34, 104));
    p.drawLine(QPointF(100, 70), QPointF(106, 104));
    p.setPen(QPen(QColor(130, 85, 40), 4));
    p.setBrush(QColor(35, 80, 55));
    p.drawRect(QRectF(30, 10, 82, 60));
    p.setPen(QPen(QColor(235, 235, 225), 1.5));
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(11);
    p.setFont(font);
    p.drawText(QRectF(36, 14, 72, 16), Qt::AlignLeft, QStringLiteral("1. Plan"));
    p.drawText(QRectF(36, 30, 72, 16), Qt::AlignLeft, QStringLiteral("2. Act"));
    p.drawText(QRectF(36, 46, 72, 16), Qt::AlignLeft, QStringLiteral("3. Review"));
    p.setPen(QPen(QColor(210, 20, 20), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(90, 54), QPointF(95, 60), QPointF(106, 44)}));
    // The teacher, pointing at the board.
    p.setPen(QPen(QColor(60, 40, 30), 1));
    p.setBrush(QColor(240, 200, 160));
    p.drawEllipse(QPointF(16, 30), 8, 9);
    p.setBrush(QColor(90, 60, 40));
    // Qt counts these angles in sixteenths of a degree, counterclockwise from the right, so 180 *
    // 16 fills the top half of the ellipse as the hair.
    p.drawChord(QRectF(8, 20, 16, 12), 0, 180 * 16);
    p.setBrush(QColor(40, 70, 140));
    QPainterPath body;
    body.moveTo(6, 44);
    body.lineTo(26, 44);
    body.lineTo(29, 82);
    body.lineTo(3, 82);
    body.closeSubpath();
    p.drawPath(body);
    p.setPen(QPen(QColor(40, 70, 140), 4, Qt::SolidLine, Qt::RoundCap));
    // The arm ends at (36, 36), where the pointer begins. Both are painted after the board because
    // they reach over its left edge at x = 30.
    p.drawLine(QPointF(24, 48), QPointF(36, 36));
    p.setPen(QPen(QColor(130, 85, 40), 1.5));
    p.drawLine(QPointF(36, 36), QPointF(46, 26));
    p.setPen(QPen(QColor(50, 50, 50), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 82), QPointF(10, 104));
    p.drawLine(QPointF(22, 82), QPointF(22, 104));
    return pixmap;
}

} // namespace

QString Name(int number)
{
    return QStringLiteral("coach%1").arg(number);
}

QIcon Picture(int number)
{
    IconService& icons = IconService::instance();
    const QString name = Name(number);
    QIcon picture = icons.Picture(name);
    if (!picture.isNull())
        return picture;
    if (number >= HeaderPicture(0, false, false) && number <= HeaderPicture(3, true, true)) {
        static const QString titles[] = {QStringLiteral("Getting Started"), QStringLiteral("Daily Checklist"),
                                         QStringLiteral("Samples"), QStringLiteral("Resources")};
        // Undoes HeaderPicture. Number 7 gives look 6: 6 / 4 = 1 is the Daily Checklist, 6 % 4 = 2
        // is expanded and 6 % 2 = 0 is plain, just as HeaderPicture(1, true, false) gives 7.
        const int look = number - 1;
        picture = QIcon(header(titles[look / 4], look % 4 >= 2, look % 2 == 1));
    } else if (number == NotDone || number == Done) {
        // The marks are the main window's pictures 17 and 18: the reports
        // show the same boxes for a performance record and a session.
        const char* box = number == Done ? ReportPicture::TickedBox : ReportPicture::EmptyBox;
        picture = icons.Picture(QString::fromLatin1(box));
    }
    // A number outside 1 to 18 matches neither branch above and arrives here with a null picture.
    Q_ASSERT(!picture.isNull());
    icons.AddPicture(name, picture);
    return picture;
}

QIcon Panel()
{
    IconService& icons = IconService::instance();
    QIcon picture = icons.Picture(PanelName());
    if (picture.isNull()) {
        picture = QIcon(panel());
        icons.AddPicture(PanelName(), picture);
    }
    return picture;
}

} // namespace CoachPictures
