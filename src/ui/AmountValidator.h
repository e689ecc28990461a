#pragma once
// A box for an amount written with the routine's characters
// (AmountFormat): it takes what can become such a number and nothing else,
// so the amount it holds always reads back.

#include "items/AmountFormat.h"

#include <QValidator>

class AmountValidator : public QValidator {
    Q_OBJECT
public:
    explicit AmountValidator(QObject* parent = nullptr);

    void SetChars(const AmountChars& chars);
    const AmountChars& Chars() const { return m_chars; }

    State validate(QString& input, int& position) const override;

private:
    AmountChars m_chars;
};
