/*
 * Puts the item's kind and shortened text above the translated message and asks the whole as one
 * Yes/No question.
 */
#include "items/DeleteQuestion.h"

#include "platform/MessagePort.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"

namespace {

// A long text is cut, so the box stays a readable width.
constexpr int kShownCharacters = 80;

} // namespace

bool AskToDelete(const QString& titleKey, const QString& messageKey, const QString& kind, const QString& text)
{
    cTranslator t;
    QString shown = modFuncs::MakeSingleLine(text).trimmed();
    // A text of 81 characters keeps its first 79 and gains the ellipsis, 80 in all; the second
    // trim drops a blank left at the cut.
    if (shown.size() > kShownCharacters)
        shown = shown.left(kShownCharacters - 1).trimmed() + QChar(0x2026);
    QString name = QLatin1Char('"') + shown + QLatin1Char('"');
    if (!kind.trimmed().isEmpty())
        name = kind.trimmed() + QStringLiteral(": ") + name;
    const QString prompt = name + QStringLiteral("\n\n") + t.GetContents(messageKey);
    // Every answer other than Yes counts as a refusal.
    return MessagePort::current().ask(MsgIcon::Question, prompt, t.GetContents(titleKey), MsgButtons::YesNo,
                                      MsgAnswer::No)
        == MsgAnswer::Yes;
}
