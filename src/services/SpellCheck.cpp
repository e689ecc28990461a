/*
 * Walks a text box word by word and puts each word that is neither skipped nor known to the
 * checker to the user, whose answer replaces it, passes over it or ends the walk. The button's
 * entry point adds the English dictionary and a closing message.
 */
#include "services/SpellCheck.h"

#include "platform/SpellChecker.h"
#include "platform/SpellPort.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"

#include <QRegularExpression>

namespace SpellCheck {

bool Skipped(const QString& word)
{
    bool lower = false;
    for (const QChar c : word) {
        if (c.isDigit())
            return true;
        lower = lower || c.isLower();
    }
    // With no lower-case letter the word counts as capitals, so "I" is skipped too.
    return !lower;
}

bool Run(SpellTarget& target, const SpellChecker& checker)
{
    // A word is letters and digits, with an apostrophe inside ("don't"), not
    // at its ends.
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+(?:['\\x{2019}][\\p{L}\\p{N}]+)*"));
    int from = 0;
    for (;;) {
        // Read afresh each round, since a replacement shifts the positions of the words after it.
        const QString text = target.text();
        const QRegularExpressionMatch found = word.match(text, from);
        if (!found.hasMatch())
            return true;
        const int start = int(found.capturedStart());
        const QString misspelt = found.captured();
        from = start + int(misspelt.size());
        if (Skipped(misspelt) || checker.isCorrect(misspelt))
            continue;
        target.mark(start, int(misspelt.size()));
        const SpellAnswer answer = SpellPort::current().ask(misspelt, checker.suggestions(misspelt));
        switch (answer.kind) {
        case SpellAnswer::Replace:
            target.replace(start, int(misspelt.size()), answer.replacement);
            // Goes on behind the replacement, which is not checked itself: 5 letters put over 3 at
            // position 4 continue from 9, not 7.
            from = start + int(answer.replacement.size());
            break;
        case SpellAnswer::Ignore:
            break;
        case SpellAnswer::Cancel:
            return false;
        }
    }
}

void CheckAndTell(SpellTarget& target)
{
    Run(target, SpellChecker::english());
    cTranslator words;
    modFuncs::ShowInfoMessage(words.GetContents(QStringLiteral("SpellCheckMsg")),
                              words.GetContents(QStringLiteral("SpellCheckTitle")));
}

} // namespace SpellCheck
