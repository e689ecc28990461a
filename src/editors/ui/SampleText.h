#pragma once
// A new item may open with a text of its own, such as a sample the
// getting-started wizard offers. The user who types into its box wants
// their words in place of it, not the two run together: the text stands
// selected, so the first key typed replaces it, whether the box has the
// focus at opening or takes it later with Tab. A stored item's text, and a
// new item's empty box, are left as they are.

#include "schema/ItemTypes.h"

class QLineEdit;
class QPlainTextEdit;

namespace SampleText {

// Answers whether the box held such a text and now has it selected.
bool SelectForTyping(QPlainTextEdit& box, EditorMode mode);
bool SelectForTyping(QLineEdit& box, EditorMode mode);

} // namespace SampleText
