#pragma once
// The question before an item is deleted for good. It names the item, by
// its kind in the routine's terms and its text, over the kind's message,
// shows the question icon and defaults to No: a slip of Enter removes
// nothing.

#include <QString>

// True when the user answered Yes. kind is the routine's term for the
// item's kind ("" leaves it out); text is the item's text as the trees show
// it.
bool AskToDelete(const QString& titleKey, const QString& messageKey, const QString& kind, const QString& text);
