#pragma once
// Access keys of the captions that share one menu: each caption keeps the
// key its text gives it ("&File") while no earlier caption of the menu
// holds that key; a caption without one, or whose key an earlier caption
// took, gets the first free letter, preferring the first letters of its
// words. The words stay as they are; only the "&" moves.

#include <QChar>
#include <QString>
#include <QStringList>

namespace AccessKeys {

// The key a caption marks with "&" (lower case); a null QChar for none.
// "&&" is a written ampersand, not a key; text after a tab is a shortcut.
QChar KeyOf(const QString& caption);

// The caption without the "&" that marks its key; as it stands when it
// marks none.
QString WithoutMark(const QString& caption);

// The captions of one menu, in menu order, each with a key unique in the
// menu where a free letter or digit is left. Empty captions stay empty.
QStringList Assign(const QStringList& captions);

} // namespace AccessKeys
