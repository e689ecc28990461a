#pragma once
// The count of what a rich text asks of Qt's parse and layout, made over
// its markup before Qt parses it. Qt parses an element in time that grows
// with how deep it stands, an item of a list with the items before it, and
// lays out every cell, paragraph, link and line a text asks for; a text
// past any bound is shown as its plain words.
//
// It is a quick refusal of texts plainly too large to try: whether a text
// within the bounds is shown formatted is judged by Qt's own work on it
// (RichTextJudge).
//
// The count is an over-count, never a guess of Qt's reading: it counts
// every element Qt could build from the text's bytes, wherever it stands
// (in a quoted value, a comment, a style), reads a name as Qt reads it
// (entities decoded) or, where it cannot, counts it as the heaviest kind,
// and sums the totals so that a close or an open Qt ignores lowers nothing.

#include <QString>
#include <QStringView>

#include <optional>

namespace MarkupCount {

// What a text asks for, counted over.
struct Count {
    qint64 elements = 0;      // every element: paragraphs and blocks, links, runs
    qint64 tables = 0;
    qint64 cells = 0;
    qint64 items = 0;         // items of lists
    qint64 pictures = 0;
    qint64 deepest = 0;       // elements within elements
    qint64 markdownCells = 0; // the '|' of Markdown's tables
    double height = 0;        // pixels the characters and lines make
};

// The text is HTML, or Markdown (which may hold HTML too).
enum class Source { Html, Markdown };

// Whether the count stays within every bound of RichTextLimits.
bool WithinBounds(const Count& count);
bool WithinBounds(QStringView text, Source source);

// The words of a text past the bounds as they are shown, pasted and
// printed, every line kept: of HTML the text of each element, white space
// run together as Qt does, a new line where a block begins or ends, the
// cells of a row on one line, the lines of a <pre> as they stand; nothing
// of the head, a style or a script. Of Markdown its own lines, as a reader
// of plain text sees them, without the tags of the HTML written in it.
QString ShownPlain(QStringView text, Source source = Source::Html);

} // namespace MarkupCount
