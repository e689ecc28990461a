#pragma once
// The access key of an option button (a radio button) whose value the user
// gives in a field beside it: "End after [ ] occurrences", "Every [ ]
// days", "End by [date]". Qt's key chooses the option and leaves the focus
// on it, so what the user types next goes nowhere. Here the key chooses
// the option and puts the focus into its field, its text selected, so
// what is typed replaces it; a chosen option stays chosen, as a second
// click on it leaves it.

class QAbstractButton;
class QWidget;

namespace OptionKeys {

// `option`'s access key chooses it and moves the focus into `field`; where
// the field cannot take the focus (disabled or hidden), onto the option.
// An access key two controls share keeps Qt's way: the focus moves
// between them and nothing is chosen.
void LeadInto(QAbstractButton& option, QWidget& field);

} // namespace OptionKeys
