/*
 * Builds the button with its look only; the caption and the click handler are left to the caller.
 */
#include "ui/PrintButton.h"

#include "ui/IconService.h"

#include <QStyle>
#include <QToolButton>

QToolButton* NewPrintButton(QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("btnPrint"));
    // The icon is asked for after the button exists, because the button's own style is passed
    // along.
    button->setIcon(IconService::instance().CommandIcon(QStringLiteral("document-print"),
                                                        *button->style(), QStyle::SP_FileIcon));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setIconSize(QSize(32, 32));
    return button;
}
