#pragma once
// Amounts as the routine writes them: its currency symbol, decimal
// character and digit-group separator (CurrencyChar, DecimalChar and
// SepChar of the Preferences row). One rule serves every box where the
// user types an amount and every label that shows one, so an amount the
// program writes always reads back.

#include <QString>

#include <optional>

struct RoutinePreferences;

struct AmountChars {
    QString Currency = QStringLiteral("$");
    QString Decimal = QStringLiteral(".");
    QString Separator = QStringLiteral(",");

    // The routine's characters; an empty decimal character falls back to
    // ".", so an amount can always be written.
    static AmountChars Of(const RoutinePreferences& preferences);
    // Those of the open routine.
    static AmountChars OfOpenRoutine();

    bool operator==(const AmountChars&) const = default;
};

namespace AmountFormat {

// The amount with two decimals and no group separators ("1234.50" or
// "1234,50"), the currency symbol in front when asked.
QString Text(double amount, const AmountChars& chars, bool currency = false);

// The amount as an entry box shows it for editing: the fewest decimals
// that read back as the same single-precision value, no group separators
// ("12.5", "0.1", "1234567").
QString EditText(float amount, const AmountChars& chars);

// The number in a text written with the characters: blanks around it, an
// optional currency symbol in front, an optional sign, digits with group
// separators between them, and at most one decimal character followed by
// digits. Anything else (letters, a second decimal character, a
// separator after the decimals) is not a number.
std::optional<double> Parse(const QString& text, const AmountChars& chars);

// Whether the text may still become a number as the user types it: what
// Parse takes, and its beginnings (empty, a sign, a lone currency symbol,
// digits ending in a separator or the decimal character).
bool IsIntermediate(const QString& text, const AmountChars& chars);

} // namespace AmountFormat
