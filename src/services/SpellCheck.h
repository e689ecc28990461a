#pragma once
// The spell check of one text box, as every editor's spell-check button
// runs it: the misspelt words of the box's text, one at a time, marked in
// the box and put to the user through SpellPort; a replacement goes into
// the text in place. Every editor checks with the same two fixed settings:
// words written in capitals and words holding a digit are left alone.

#include <QString>

class SpellChecker;

// The text box a check walks; the window fills it from its control.
class SpellTarget {
public:
    virtual ~SpellTarget() = default;
    virtual QString text() const = 0;
    // Highlights the characters in the box, so the user sees the word asked about.
    virtual void mark(int start, int length) = 0;
    virtual void replace(int start, int length, const QString& with) = 0;
};

namespace SpellCheck {

// Whether the check leaves the word alone: all capitals, or a digit in it.
bool Skipped(const QString& word);

// Walks the target's words from its start. Answers false when the user
// cancelled; the replacements made before stay.
bool Run(SpellTarget& target, const SpellChecker& checker);

// What a spell-check button does: the check with the English dictionary,
// then the information box "SpellCheckMsg" / "SpellCheckTitle", shown
// after every check, whatever it found or however it ended. A missing
// dictionary throws AppError to the button's trap.
void CheckAndTell(SpellTarget& target);

} // namespace SpellCheck
