#pragma once
// The one way the windows show a user's text (an item's title, a name, a
// path) and a text with the routine's terms in it, which a routine file
// carries whatever they hold: as typed, never as rich text, so nothing its
// markup names (a picture, a file) is read. Qt reads a label left at
// Qt::AutoText, and any tool tip, as rich text when it looks like markup;
// a label that shows such a text is set to Qt::PlainText where it is made
// (Labels), and a tip is escaped (Tip, SetTip).

#include <QString>

#include <initializer_list>

class QLabel;
class QWidget;

namespace PlainText {

// The tip to give for a user's text: a text that Qt would take for rich
// text is escaped into rich text that shows it as typed, line breaks kept;
// any other text is given as it is.
QString Tip(const QString& text);

// Gives the widget the tip of Tip(text).
void SetTip(QWidget& widget, const QString& text);

// Sets each label to show its text as typed.
void Labels(std::initializer_list<QLabel*> labels);

} // namespace PlainText
