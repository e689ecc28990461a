/*
 * Paints the rounded box first and then lets QLabel draw its wrapped text over it.
 */
#include "editors/ui/MessagePanel.h"

#include "ui/DialogSupport.h"
#include "ui/BgrColor.h"

#include <QPainter>

MessagePanel::MessagePanel(int heightTwips, QWidget* parent)
    : QLabel(parent)
{
    // Its texts carry the routine's terms, shown as typed.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(DialogSupport::TwipsToPixels(75));
    setMinimumHeight(DialogSupport::TwipsToPixels(heightTwips));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    QPalette blue = palette();
    // The constant has its FF in the high colour byte, which is blue in BGR order.
    blue.setColor(QPalette::WindowText, ColorFromBgr(TextColor));
    setPalette(blue);
}

void MessagePanel::paintEvent(QPaintEvent* event)
{
    {
        // The inner block ends this painter before QLabel opens its own, since a widget takes only
        // one active painter at a time.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(Qt::darkGray), 1));
        painter.setBrush(ColorFromBgr(FillColor));
        const qreal radius = DialogSupport::TwipsToPixels(150);
        // A one-pixel pen is centred on its path, so the half-pixel inset keeps the outline whole:
        // a box 200 wide is outlined from 0.5 to 199.5.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }
    QLabel::paintEvent(event);
}
