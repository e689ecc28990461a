#pragma once
// The font chooser of the report styles: family, size and the bold, italic
// and underline effects of a text. The program fills this port with Qt's
// font dialog; tests script it. The text colour is chosen apart, through
// the colour picker.

#include "platform/Port.h"

#include <QString>

struct FontChoice {
    QString Family;
    double Size = 0;  // points; the dialog may offer halves
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
};

class FontChoicePort : public Port<FontChoicePort> {
public:
    virtual ~FontChoicePort() = default;
    // Shows the chooser on `font`; when the user confirms, `font` holds the
    // choice and the answer is true. A cancel leaves `font` as it was.
    virtual bool Choose(FontChoice& font) = 0;
};
