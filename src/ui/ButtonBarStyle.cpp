#include "ui/ButtonBarStyle.h"

#include <QFrame>
#include <QPalette>

void StyleAsButtonBar(QFrame& bar)
{
    bar.setFrameShape(QFrame::Panel);
    bar.setFrameShadow(QFrame::Raised);
    bar.setLineWidth(2);
    bar.setAutoFillBackground(true);
    QPalette white = bar.palette();
    white.setColor(QPalette::Window, Qt::white);
    bar.setPalette(white);
}
