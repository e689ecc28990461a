/*
 * Runs Qt's colour dialog starting from CurrentColor, which is converted to a QColor and back.
 */
#include "ui/QtColorPickerPort.h"

#include "ui/BgrColor.h"
#include "ui/FocusReturn.h"

#include <QApplication>
#include <QColorDialog>

bool QtColorPickerPort::Show()
{
    const FocusReturn back;
    const QColor chosen = QColorDialog::getColor(ColorFromBgr(CurrentColor), QApplication::activeWindow());
    // A cancelled dialog gives an invalid colour; CurrentColor then stays unchanged.
    if (!chosen.isValid())
        return false;
    CurrentColor = BgrFromColor(chosen);
    return true;
}
