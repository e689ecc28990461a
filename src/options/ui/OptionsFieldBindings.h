#pragma once
// The preferences dialog's binding table: each preference its pages show,
// the control that shows it and the conversion between the two. The
// dialog shows the routine's preferences through it and reads its pages
// back through it; the password, the report area styles and the objective
// ticks are the dialog's own code.

#include "ui/FieldBinding.h"

#include <span>

namespace OptionsFieldBindings {

std::span<const FieldBinding::Row> Rows();

} // namespace OptionsFieldBindings
