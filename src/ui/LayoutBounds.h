#pragma once
// What Qt lays out of a parsed text, bounded in place before any view lays
// it out: lengths and font sizes within what a page holds, tables nested
// too deep laid flat as their text, pictures within what a printout's
// layout takes, and the runs of characters with no place to break a line
// weighed, for the wrap that lays them out cheaply.

#include "ui/RichTextLimits.h"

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

// What the runs of characters with no place to break a line between them,
// longer than the longest, weigh in the text: their lengths squared.
qint64 LongRunWeight(QStringView text);

// What such runs weigh in the paragraphs of the document between the two
// places: Qt lays out each paragraph (each cell's too) on its own.
qint64 LongRunWeight(const QTextDocument& document, int from, int to);

// Whether the long runs of the text, or of the whole document, weigh more
// than Qt lays out between words in time.
bool LongRunsTooHeavy(QStringView text);
bool LongRunsTooHeavy(const QTextDocument& document);

// Every frame of the text, its own and its tables', bounded.
void BoundFrames(QTextFrame& frame);

// Every paragraph, list and run of characters of the text bounded. The
// formats of a text are few, so each is bounded once.
void BoundBlocks(QTextDocument& document);

// The pictures of a copy for the printer made as wide as the page where
// they are drawn wider (`widest`, in the view's pixels), their shape kept;
// and drawn as the missing picture, at its own size, past the most their
// heights may come to at the printer's scale (its pixels to the view's).
// The copy is the printout's alone.
void BoundPrintedPictures(QTextDocument& copy, double scale,
                          double widest = RichTextLimits::kPrintedWidth * 96);

} // namespace LayoutBounds
