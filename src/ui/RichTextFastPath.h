#pragma once
// A check over rich text simple enough to be conservative by construction:
// a text it passes holds only elements, attributes and style properties of
// a short list, with bounded values, depth and size, so Qt's parse and
// layout of it take a small fraction of what the judge of rich text allows.
// Anything else, or anything it cannot read, is not passed: such a text is
// judged by Qt's own work on it (RichTextJudge).
//
// HTML is read once from the first character to the last, strictly as Qt
// writes it (QTextDocument::toHtml, and the pieces a clipboard wraps a copy
// in): its doctype and style block exactly, the two comments clipboards
// add and no other, lower-case elements properly nested and closed,
// attributes in double quotes holding neither '<' nor '>', styles of known
// properties with lengths in pixels or points, a few entities, and pictures
// of the text's own PNG or JPEG data, sized by their headers. What the
// layout asks (characters and the lines they fill in a narrow view,
// paragraphs, cells, list items, long runs, decoded pixels, and every font
// it has Qt build: a size, weight, style, capitalization, raise, family or
// spacing of its own, 96 at most) is summed into
// the work Qt was measured to take over it, which stays within a budget,
// and the height the text asks for within a bound. Markdown passes only
// where it is short, in short lines, and holds no HTML, entity or table.
//
// The check takes time linear in the text and allocates nothing per
// character.

#include "ui/MarkupCount.h"

#include <QStringView>

namespace RichTextFastPath {

// Whether `text` may be shown formatted without Qt's own parse and layout
// of it being judged first.
bool Passes(QStringView text, MarkupCount::Source source);

} // namespace RichTextFastPath
