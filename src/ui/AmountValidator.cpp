/*
 * Accepts text that parses as an amount and lets text that could still become one stand as
 * Intermediate.
 */
#include "ui/AmountValidator.h"

AmountValidator::AmountValidator(QObject* parent)
    : QValidator(parent)
{
}

void AmountValidator::SetChars(const AmountChars& chars)
{
    m_chars = chars;
    // Text judged under the old characters may now count differently.
    emit changed();
}

QValidator::State AmountValidator::validate(QString& input, int& /*position*/) const
{
    if (AmountFormat::Parse(input, m_chars))
        return Acceptable;
    return AmountFormat::IsIntermediate(input, m_chars) ? Intermediate : Invalid;
}
