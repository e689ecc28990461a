#pragma once
// The main window's colour picker: it keeps the colour of its last use,
// which a caller may set before showing it. The program fills this port
// with Qt's colour dialog; tests script it. Colours are 0x00BBGGRR.

#include "platform/Port.h"

#include <QtGlobal>

class ColorPickerPort : public Port<ColorPickerPort> {
public:
    virtual ~ColorPickerPort() = default;
    // Shows the picker starting from CurrentColor; when the user chose a
    // colour, it becomes CurrentColor and the answer is true.
    virtual bool Show() = 0;

    qint32 CurrentColor = 0;
};
