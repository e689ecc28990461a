#include "items/AmountFormat.h"

#include "schema/RoutinePreferences.h"
#include "services/OpenRoutinePort.h"

#include <cmath>

AmountChars AmountChars::Of(const RoutinePreferences& preferences)
{
    AmountChars chars;
    chars.Currency = preferences.CurrencyChar;
    chars.Decimal = preferences.DecimalChar.isEmpty() ? QStringLiteral(".") : preferences.DecimalChar;
    // A separator that is the decimal character would make "1,5" mean two
    // things; the decimal character wins.
    chars.Separator = preferences.SepChar == chars.Decimal ? QString() : preferences.SepChar;
    return chars;
}

AmountChars AmountChars::OfOpenRoutine()
{
    return Of(OpenRoutinePreferences());
}

namespace AmountFormat {

QString Text(double amount, const AmountChars& chars, bool currency)
{
    QString text = QString::number(amount, 'f', 2);
    if (text == QLatin1String("-0.00"))
        text = QStringLiteral("0.00");
    text.replace(QLatin1Char('.'), chars.Decimal);
    return currency ? chars.Currency + text : text;
}

QString EditText(float amount, const AmountChars& chars)
{
    QString text;
    for (int decimals = 0; decimals <= 9; ++decimals) {
        text = QString::number(double(amount), 'f', decimals);
        if (float(text.toDouble()) == amount)
            break;
    }
    if (text.startsWith(QLatin1Char('-')) && text.toDouble() == 0)
        text.remove(0, 1);
    return text.replace(QLatin1Char('.'), chars.Decimal);
}

namespace {

// Reads the text as far as it goes. Whole: the text is a number; the digits
// and the sign are gathered into plain form for the conversion.
struct Reading {
    bool Valid = true;       // nothing that cannot belong to a number
    bool Whole = false;      // a number as it stands
    QString Plain;
};

Reading Read(const QString& input, const AmountChars& chars)
{
    Reading r;
    QString text = input.trimmed();
    if (!chars.Currency.isEmpty() && text.startsWith(chars.Currency))
        text = text.mid(chars.Currency.size()).trimmed();
    int at = 0;
    if (at < text.size() && (text[at] == QLatin1Char('-') || text[at] == QLatin1Char('+'))) {
        if (text[at] == QLatin1Char('-'))
            r.Plain += QLatin1Char('-');
        ++at;
    }
    // Group separators stand between groups of three digits, so "12.5"
    // with "." as separator is never read as 125.
    bool grouped = false;   // a separator was met
    int run = 0;            // digits since the last separator (or the start)
    bool digitsBefore = false;
    bool inDecimals = false;
    bool digitsAfter = false;
    const auto fail = [&r] {
        r.Valid = false;
        return r;
    };
    while (at < text.size()) {
        const QChar c = text[at];
        if (c.isDigit() && c.unicode() < 128) {
            r.Plain += c;
            if (inDecimals) {
                digitsAfter = true;
            } else {
                digitsBefore = true;
                if (grouped && ++run > 3)
                    return fail();
                if (!grouped)
                    ++run;
            }
            ++at;
        } else if (!chars.Decimal.isEmpty() && text.mid(at).startsWith(chars.Decimal)) {
            if (inDecimals || (grouped && run != 3))
                return fail();
            r.Plain += QLatin1Char('.');
            inDecimals = true;
            at += int(chars.Decimal.size());
        } else if (!chars.Separator.isEmpty() && text.mid(at).startsWith(chars.Separator)) {
            if (inDecimals || run == 0 || (grouped ? run != 3 : run > 3))
                return fail();
            grouped = true;
            run = 0;
            at += int(chars.Separator.size());
        } else {
            return fail();
        }
    }
    r.Whole = (digitsBefore || digitsAfter) && !(grouped && !inDecimals && run != 3);
    return r;
}

} // namespace

std::optional<double> Parse(const QString& text, const AmountChars& chars)
{
    const Reading r = Read(text, chars);
    if (!r.Valid || !r.Whole)
        return std::nullopt;
    bool ok = false;
    const double value = r.Plain.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool IsIntermediate(const QString& text, const AmountChars& chars)
{
    return Read(text, chars).Valid;
}

} // namespace AmountFormat
