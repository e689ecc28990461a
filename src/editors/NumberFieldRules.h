#pragma once
// The rules of the editors' number fields: what a spin button leaves in a
// field and which typed characters a digits-only field takes. The numeric
// edit widget wires its buttons and keys to these.

#include <QString>
#include <optional>

namespace NumberFieldRules {

enum class SpinDirection { Up = 0, Down = 1 };

// The field's text after one spin step. The text is read as a number (no
// number reads as 0). Up at or above the ceiling gives the ceiling, else one
// more; down gives one less, or the floor when that lies below it. Typed
// values outside the bounds are left alone until a step is taken.
QString Spin(const QString& text, SpinDirection direction, double floor, double ceiling);

// The number a field's trimmed text stands for, 0 when it is none.
double ValueOf(const QString& text);

// The number a text begins with once trimmed: "12 days" is 12, "2.5" is
// 2.5, "-3" is -3; 0 when it begins with none.
double LeadingNumber(const QString& text);

// What a digits-only field does with a typed character code: Enter (13)
// moves the focus on; digits, Backspace (8) and 0 are taken; the other
// codes from 1 to 255 are swallowed; codes outside 0..255 pass.
enum class KeyOutcome { Take, Swallow, MoveFocus };
KeyOutcome FilterKey(int code);

} // namespace NumberFieldRules
