#pragma once
// The tool tips of a window's buttons, each looked up by its key, kept in
// the window's own field and shown by Qt while the mouse rests on the
// button. The tip is also the button's accessible name, so a button that
// shows only a picture is still named to a screen reader.

#include <QString>
#include <initializer_list>

class QWidget;
class cTranslator;

struct ToolTip {
    QString* Tip;       // the window's field that keeps the text
    QWidget* Control;
    const char* Key;    // in the strings data
};

void SetToolTips(cTranslator& words, std::initializer_list<ToolTip> tips);
