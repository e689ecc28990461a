#pragma once
// The walk over rich text's markup before Qt parses it. Qt parses an
// element in time that grows with how deep it stands, and an item of a
// list with how many the list holds before it; it lays out a table's cell
// once for every table around it and then some. A cheap walk over the
// tags, nesting them as Qt's parser does, tells these before Qt parses; a
// text past them is shown as its plain words.

#include <QString>
#include <QStringView>

#include <optional>

namespace MarkupCount {

// Whether Qt would parse and lay out the markup within the bounds.
bool MarkupWithinBounds(QStringView html);

// The words of the markup as plain text: the text of each element, white
// space run together as Qt does, a new line where a block begins or ends,
// the cells of a row on one line; nothing of the head, a style or a script.
QString PlainWords(QStringView html);

// The markup as Qt would parse it, or its plain words when past the bounds.
std::optional<QString> PlainPastBounds(const QString& html);

} // namespace MarkupCount
