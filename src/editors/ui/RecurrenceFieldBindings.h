#pragma once
// The recurrence editor's binding table: each field of a recurrence the
// dialog shows, the control that shows it and the conversion between the
// two, grouped by what decides whether the field is in play: the kind of
// pattern and its form, the end rule, an appointment's start, tracking and
// its growth. The dialog shows a recurrence through these tables and reads
// its controls back through the same rows; an appointment's length (two
// controls and a rule for a length that is no quarter hour) is its own code.

#include "ui/FieldBinding.h"

#include <span>

class cRecurrence;

namespace RecurrenceFieldBindings {

using FieldBinding::Row;

// Bound whatever the pattern: the start and whether tracking is on.
std::span<const Row> Common();
// An appointment's start time.
std::span<const Row> Appointment();

// One form of a pattern: its kind (RecStyle) and form (RecSubStyle), the
// kind's option and panel, the form's option and the fields it reads. A
// kind with one form matches any RecSubStyle and keeps the stored one.
struct PatternForm {
    short Style;
    short SubStyle;  // 0: the kind's only form
    const char* KindOption;
    const char* Panel;
    const char* FormOption;  // nullptr: the kind's only form
    std::span<const Row> Rows;
    // The interval written for a form that has no field for it; 0 for none.
    short FixedEvery = 0;
};
std::span<const PatternForm> Patterns();
// The first form of a kind: the one whose option and panel show it.
const PatternForm* KindOf(short style);
// The form a recurrence's RecStyle and RecSubStyle name; null for none.
const PatternForm* FormOf(short style, short subStyle);

// One end rule (ADateStyle): its option and the fields it reads.
struct EndRule {
    short Style;
    const char* Option;
    std::span<const Row> Rows;
};
std::span<const EndRule> EndRules();
const EndRule* EndRuleOf(short style);
// The end preset's list shows the stored preset under every end rule; only
// its own rule writes it.
std::span<const Row> EndPresetShown();

// Tracking's fields, in play while tracking is on; the growth's fields are
// shown with tracking and read only while a growth style is chosen.
std::span<const Row> Tracking();
std::span<const Row> Growth();

// A recurrence's stored fields by their column names, and back: the values
// read from the controls written through the recurrence's row map.
FieldBinding::Values ValuesOf(const cRecurrence& recurrence);
void Write(cRecurrence& recurrence, const FieldBinding::Values& values);

} // namespace RecurrenceFieldBindings
