#pragma once
// What Qt lays out of a parsed text, bounded in place before any view lays
// it out: lengths and font sizes within what a page holds, tables nested
// too deep laid flat as their text, and the runs of characters with no
// place to break a line found, for the wrap that lays them out cheaply.

#include <QStringView>

#include <vector>

class QTextDocument;
class QTextFrame;
class QTextTable;

namespace LayoutBounds {

// The tables `depth` tables below the frame (its own tables are one below),
// in the order of the text. Frames of other kinds are no level: Qt gives
// each picture an empty frame of its own.
void TablesBelow(QTextFrame& frame, int depth, std::vector<QTextTable*>& found);

// The table put out of the text and its text put in its place, each cell a
// paragraph, whatever it held within as its text.
void LayFlat(QTextTable& table);

// Whether the text holds more than the longest run of characters with no
// place to break a line between them.
bool HoldsLongRun(QStringView text);

// Whether a paragraph of the document holds such a run between the two
// places: Qt lays out each paragraph (each cell's too) on its own.
bool HoldsLongRun(const QTextDocument& document, int from, int to);
bool HoldsLongRun(const QTextDocument& document);

// Every frame of the text, its own and its tables', bounded.
void BoundFrames(QTextFrame& frame);

// Every paragraph, list and run of characters of the text bounded. The
// formats of a text are few, so each is bounded once.
void BoundBlocks(QTextDocument& document);

} // namespace LayoutBounds
