/*
 * Turns on auto-fill, without which a child widget would not paint this Window colour.
 */
#include "ui/Background.h"

#include <QPalette>
#include <QWidget>

void FillBackground(QWidget& widget, const QColor& colour)
{
    widget.setAutoFillBackground(true);
    QPalette filled = widget.palette();
    filled.setColor(QPalette::Window, colour);
    widget.setPalette(filled);
}
