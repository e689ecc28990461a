#pragma once
// The one way the windows give a user's text (an item's title, a name, a
// path) as a tool tip, a widget's or an item's: Qt reads a tip that looks
// like markup as rich text, so such a text is escaped and shows as typed,
// never loading the picture or file its markup names. Labels that show a
// user's text are set to Qt::PlainText where they are made.

#include <QString>

namespace PlainText {

// The tip to give for a user's text: a text that Qt would take for rich
// text is escaped into rich text that shows it as typed, line breaks kept;
// any other text is given as it is.
QString Tip(const QString& text);

} // namespace PlainText
