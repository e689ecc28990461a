/*
 * Makes a flat square button owned by the header widget.
 */
#include "ui/PaneHeaderButton.h"

#include "services/MainWindowPort.h"
#include "ui/IconService.h"

#include <QString>
#include <QToolButton>

QToolButton* PaneHeaderButton(QWidget* header, const char* name, const char* icon)
{
    auto* button = new QToolButton(header);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    // 345 twips make 23 pixels at 15 twips per pixel; the division drops any remainder.
    const int side = 345 / MainWindowPort::current().TwipsPerPixel();
    button->setFixedSize(side, side);
    button->setIcon(IconService::instance().CommandIcon(QString::fromLatin1(icon)));
    return button;
}
