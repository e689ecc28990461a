/*
 * Reads number fields as doubles, steps them by one and sorts typed character codes. The functions
 * keep no state, and text that holds no finite number counts as 0.
 */
#include "editors/NumberFieldRules.h"

#include <QRegularExpression>

#include <cmath>

namespace NumberFieldRules {

double ValueOf(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

double LeadingNumber(const QString& text)
{
    // Anchored at the start only, so what follows the number is dropped: "1e3x" captures "1e3" and
    // gives 1000, while "x1" captures nothing and gives 0.
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)"));
    const QRegularExpressionMatch match = number.match(text.trimmed());
    if (!match.hasMatch())
        return 0.0;
    const double value = match.captured(0).toDouble();
    return std::isfinite(value) ? value : 0.0;
}

QString Spin(const QString& text, SpinDirection direction, double floor, double ceiling)
{
    const double value = ValueOf(text);
    // A bound is written as a whole number; a step keeps the fraction typed.
    if (direction == SpinDirection::Up)
        return value >= ceiling ? QString::number(qint64(ceiling)) : QString::number(value + 1, 'g', 15);
    const double lowered = value - 1;
    return lowered < floor ? QString::number(qint64(floor)) : QString::number(lowered, 'g', 15);
}

KeyOutcome FilterKey(int code)
{
    if (code == 13)
        return KeyOutcome::MoveFocus;
    if (code == 0 || code == 8 || (code >= '0' && code <= '9'))
        return KeyOutcome::Take;
    if (code >= 1 && code <= 255)
        return KeyOutcome::Swallow;
    return KeyOutcome::Take;
}

} // namespace NumberFieldRules
