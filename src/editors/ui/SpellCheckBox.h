#pragma once
// The spell check of an editor's text box, as its spell-check button runs
// it: SpellCheck::CheckAndTell over the box, each word asked about marked
// in the box, each replacement made in place (so Undo takes it back).

class QLineEdit;
class QPlainTextEdit;

namespace SpellCheckBox {

void Check(QPlainTextEdit& box);
void Check(QLineEdit& box);

} // namespace SpellCheckBox
