#pragma once
// A check over rich text simple enough to be conservative by construction:
// a text it passes holds only elements, attributes and style properties of
// a short list, with bounded values, depth and size, so Qt's parse and
// layout of it take a small fraction of what the judge of rich text allows.
// Anything else, or anything it cannot read, is not passed: such a text is
// judged by Qt's own work on it (RichTextJudge).

#include "ui/MarkupCount.h"

#include <QStringView>

namespace RichTextFastPath {

// Whether `text` may be shown formatted without Qt's own parse and layout
// of it being judged first.
bool Passes(QStringView text, MarkupCount::Source source);

} // namespace RichTextFastPath
