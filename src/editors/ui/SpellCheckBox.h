#pragma once
// The spell check of an editor's text box, as its spell-check button runs
// it: SpellCheck::CheckAndTell over the box, each word asked about marked
// in the box, each replacement made in place (so Undo takes it back).

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
class QWidget;

namespace SpellCheckBox {

void Check(QPlainTextEdit& box);
void Check(QTextEdit& box);
void Check(QLineEdit& box);

// The editors' small spell-check button for a text box: the theme's
// spelling icon, reached by Tab, running Check on the box under the trace
// label of its click (which must outlive the button).
QPushButton* Button(QWidget* parent, QPlainTextEdit& box, const char* traceLabel);

} // namespace SpellCheckBox
