#include "ui/LayoutBounds.h"

#include "ui/PictureCheck.h"
#include "ui/RichTextLimits.h"

#include <QFont>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFormat>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace LayoutBounds {

namespace {

// A value within [-most, most]; what is no number is nothing.
double Within(double value, double most)
{
    return std::isnan(value) ? 0 : std::clamp(value, -most, most);
}

// A width or height: pixels within the longest length, a percentage within
// the whole.
QTextLength Within(const QTextLength& length)
{
    switch (length.type()) {
    case QTextLength::FixedLength:
        return QTextLength(QTextLength::FixedLength, Within(length.rawValue(), RichTextLimits::kLongestLength));
    case QTextLength::PercentageLength:
        return QTextLength(QTextLength::PercentageLength, std::clamp(Within(length.rawValue(), 100), 0.0, 100.0));
    case QTextLength::VariableLength: break;
    }
    return length;
}

// The format's sizes brought within what a page holds; whether any was not.
bool BoundFormat(QTextFormat& format)
{
    using F = QTextFormat;
    using D = RichTextLimits;
    struct Length {
        int property;
        double most;
    };
    // Lengths that are pixels, or points for a font's size.
    static const Length lengths[] = {
        {F::FrameBorder, D::kWidestGap},
        {F::FramePadding, D::kWidestGap},
        {F::FrameMargin, D::kLongestLength},
        {F::FrameTopMargin, D::kLongestLength},
        {F::FrameBottomMargin, D::kLongestLength},
        {F::FrameLeftMargin, D::kLongestLength},
        {F::FrameRightMargin, D::kLongestLength},
        {F::TableCellSpacing, D::kWidestGap},
        {F::TableCellPadding, D::kWidestGap},
        {F::TableCellTopPadding, D::kWidestGap},
        {F::TableCellBottomPadding, D::kWidestGap},
        {F::TableCellLeftPadding, D::kWidestGap},
        {F::TableCellRightPadding, D::kWidestGap},
        {F::TableCellTopBorder, D::kWidestGap},
        {F::TableCellBottomBorder, D::kWidestGap},
        {F::TableCellLeftBorder, D::kWidestGap},
        {F::TableCellRightBorder, D::kWidestGap},
        {F::BlockTopMargin, D::kLongestLength},
        {F::BlockBottomMargin, D::kLongestLength},
        {F::BlockLeftMargin, D::kLongestLength},
        {F::BlockRightMargin, D::kLongestLength},
        {F::TextIndent, D::kLongestLength},
        {F::FontWordSpacing, D::kWidestGap},
        {F::FontPointSize, D::kLargestPointSize},
    };
    // Counts of indentation steps, each a tab stop of 40 pixels.
    static const int indents[] = {F::BlockIndent, F::ListIndent};
    // Pixels, or a percentage of the whole.
    static const int widths[] = {F::FrameWidth, F::FrameHeight, F::BlockTrailingHorizontalRulerWidth};

    bool changed = false;
    const auto bound = [&](int property, const QVariant& value, const QVariant& bounded) {
        if (value != bounded) {
            format.setProperty(property, bounded);
            changed = true;
        }
    };
    for (const Length& length : lengths) {
        if (format.hasProperty(length.property))
            bound(length.property, format.property(length.property),
                  Within(format.doubleProperty(length.property), length.most));
    }
    for (const int indent : indents) {
        if (format.hasProperty(indent))
            bound(indent, format.property(indent),
                  std::clamp(format.intProperty(indent), 0, int(D::kLongestLength / 40)));
    }
    for (const int width : widths) {
        if (format.hasProperty(width))
            bound(width, format.property(width), QVariant::fromValue(Within(format.lengthProperty(width))));
    }
    if (format.hasProperty(F::TableColumnWidthConstraints)) {
        QList<QTextLength> columns = format.lengthVectorProperty(F::TableColumnWidthConstraints);
        for (QTextLength& column : columns)
            column = Within(column);
        bound(F::TableColumnWidthConstraints, format.property(F::TableColumnWidthConstraints),
              QVariant::fromValue(columns));
    }
    if (format.hasProperty(F::FontPixelSize))
        bound(F::FontPixelSize, format.property(F::FontPixelSize),
              std::clamp(format.intProperty(F::FontPixelSize), 0, int(D::kLargestPointSize * 96 / 72)));
    if (format.hasProperty(F::FontLetterSpacing)) {
        // A percentage of the font's own spacing, or pixels.
        const bool percentage = format.intProperty(F::FontLetterSpacingType) == QFont::PercentageSpacing;
        bound(F::FontLetterSpacing, format.property(F::FontLetterSpacing),
              Within(format.doubleProperty(F::FontLetterSpacing), percentage ? 1000 : D::kWidestGap));
    }
    if (format.hasProperty(F::LineHeight)) {
        // A percentage of the line's own height, or pixels.
        const bool proportional = format.intProperty(F::LineHeightType) == QTextBlockFormat::ProportionalHeight;
        bound(F::LineHeight, format.property(F::LineHeight),
              Within(format.doubleProperty(F::LineHeight), proportional ? 1000 : D::kLongestLength));
    }
    if (format.isImageFormat()) {
        // A picture shrinks whole, so that it keeps its shape.
        double scale = 1;
        for (const int side : {F::ImageWidth, F::ImageHeight}) {
            if (!format.hasProperty(side))
                continue;
            const double length = format.doubleProperty(side);
            if (!std::isfinite(length) || length < 0) {
                format.clearProperty(side);
                changed = true;
            } else if (length > D::kLongestLength) {
                scale = std::min(scale, D::kLongestLength / length);
            }
        }
        if (scale < 1) {
            for (const int side : {F::ImageWidth, F::ImageHeight}) {
                if (format.hasProperty(side))
                    format.setProperty(side, format.doubleProperty(side) * scale);
            }
            changed = true;
        }
    }
    return changed;
}

// The most the pictures of one printed document may stand one above
// another, in the printer's pixels. Qt's layout of a picture that stands
// past some eight million of them (2^23: 580 feet at 1200 dots an inch)
// takes minutes, and the printer's pixels are twelve of the view's: 500
// pictures drawn 2000 high, which the view lays out in a moment, would hold
// the print for minutes. Half of that is some 170 pictures as tall as the
// view draws one.
constexpr double kPrintedPictureHeights = double(1 << 22);

// The size the picture is drawn at in the document's pixels: as its format
// says, a side it leaves out in the picture's own shape, or its own size;
// an invalid size where the picture tells none (the missing picture's).
QSizeF DrawnSize(const QTextImageFormat& picture)
{
    const bool wide = picture.hasProperty(QTextFormat::ImageWidth) && picture.width() > 0;
    const bool high = picture.hasProperty(QTextFormat::ImageHeight) && picture.height() > 0;
    if (wide && high)
        return QSizeF(picture.width(), picture.height());
    const QSize own = PictureCheck::HeldSize(picture.name());
    if (own.isEmpty())
        return wide || high ? QSizeF(picture.width(), picture.height()) : QSizeF();
    if (wide)
        return QSizeF(picture.width(), picture.width() * own.height() / own.width());
    if (high)
        return QSizeF(picture.height() * own.width() / own.height(), picture.height());
    return QSizeF(own);
}

} // namespace

// The tables `depth` tables below the frame, in the order of the text.
void TablesBelow(QTextFrame& frame, int depth, std::vector<QTextTable*>& found)
{
    for (QTextFrame* child : frame.childFrames()) {
        auto* table = qobject_cast<QTextTable*>(child);
        if (table && depth == 1)
            found.push_back(table);
        else
            TablesBelow(*child, table ? depth - 1 : depth, found);
    }
}

namespace {

// The text between two positions as plain text, line breaks, cell and frame
// marks as new lines; pictures left out. (Qt marks where a frame begins and
// ends with these two characters, named only in its private headers.)
QString PlainTextBetween(QTextDocument& document, int from, int to)
{
    static constexpr char16_t frameBegins = 0xfdd0;
    static constexpr char16_t frameEnds = 0xfdd1;
    QTextCursor span(&document);
    span.setPosition(from);
    span.setPosition(to, QTextCursor::KeepAnchor);
    QString text = span.selectedText();
    for (QChar& character : text) {
        if (character == QChar::ParagraphSeparator || character == QChar::LineSeparator
            || character == frameBegins || character == frameEnds)
            character = u'\n';
    }
    return text.remove(QChar::ObjectReplacementCharacter);
}

} // namespace

// The table put out of the text and its text put in its place, each cell a
// paragraph, whatever it held within as its text.
void LayFlat(QTextTable& table)
{
    QTextDocument& document = *table.document();
    QStringList paragraphs;
    for (int row = 0; row < table.rows(); ++row) {
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            if (cell.row() == row && cell.column() == column)
                paragraphs << PlainTextBetween(document, cell.firstPosition(), cell.lastPosition());
        }
    }
    // From before the table's first mark to after its last: the table goes
    // whole, and the paragraphs on either side of it run together.
    QTextCursor place(&document);
    place.setPosition(table.firstPosition() - 1);
    place.setPosition(table.lastPosition() + 1, QTextCursor::KeepAnchor);
    place.removeSelectedText();
    if (!place.atBlockStart())
        place.insertBlock();
    place.insertText(paragraphs.join(u'\n'));
    if (!place.atBlockEnd())
        place.insertBlock();
}

// What the runs of characters with no place to break a line between them,
// longer than the longest, weigh in the text: their lengths squared.
qint64 LongRunWeight(QStringView text)
{
    constexpr qsizetype longest = RichTextLimits::kLongestRun;
    if (text.size() <= longest)
        return 0;
    qint64 weight = 0;
    // Qt's layout ends a word at a space that breaks too, where the rules
    // of line breaking may not (between two numbers).
    const auto weigh = [&](qsizetype from, qsizetype to) {
        qsizetype start = from;
        for (qsizetype at = from; at <= to; ++at) {
            if (at == to || (text[at].isSpace() && text[at].decompositionTag() != QChar::NoBreak)) {
                if (const qint64 length = at - start; length > longest)
                    weight += length * length;
                start = at + 1;
            }
        }
    };
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text.data(), text.size());
    qsizetype last = 0;
    for (qsizetype next = lines.toNextBoundary(); next >= 0; next = lines.toNextBoundary()) {
        if (next - last > longest)
            weigh(last, next);
        last = next;
    }
    if (text.size() - last > longest)
        weigh(last, text.size());
    return weight;
}

// What such runs weigh in the paragraphs of the document between the two
// places: Qt lays out each paragraph (each cell's too) on its own.
qint64 LongRunWeight(const QTextDocument& document, int from, int to)
{
    qint64 weight = 0;
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        const int start = std::max(from, block.position()) - block.position();
        const int end = std::min(to, block.position() + block.length() - 1) - block.position();
        if (end - start > RichTextLimits::kLongestRun)
            weight += LongRunWeight(QStringView(block.text()).mid(start, end - start));
    }
    return weight;
}

bool LongRunsTooHeavy(QStringView text)
{
    return LongRunWeight(text) > RichTextLimits::kMostLongRunWeight;
}

bool LongRunsTooHeavy(const QTextDocument& document)
{
    return LongRunWeight(document, 0, document.characterCount()) > RichTextLimits::kMostLongRunWeight;
}

// Every frame of the text, its own and its tables', bounded.
void BoundFrames(QTextFrame& frame)
{
    QTextFrameFormat format = frame.frameFormat();
    if (BoundFormat(format)) {
        if (auto* table = qobject_cast<QTextTable*>(&frame))
            table->setFormat(format.toTableFormat());
        else
            frame.setFrameFormat(format);
    }
    if (auto* table = qobject_cast<QTextTable*>(&frame)) {
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < table->columns(); ++column) {
                QTextTableCell cell = table->cellAt(row, column);
                if (cell.row() != row || cell.column() != column)
                    continue;
                QTextCharFormat cellFormat = cell.format();
                if (BoundFormat(cellFormat))
                    cell.setFormat(cellFormat);
            }
        }
    }
    for (QTextFrame* child : frame.childFrames())
        BoundFrames(*child);
}

// Every paragraph, list and run of characters of the text bounded. The
// formats of a text are few, so each is bounded once.
void BoundBlocks(QTextDocument& document)
{
    std::map<int, std::optional<QTextCharFormat>> characters;
    const auto boundedCharacters = [&](int index, QTextCharFormat format) -> const std::optional<QTextCharFormat>& {
        auto [at, added] = characters.try_emplace(index);
        if (added && BoundFormat(format))
            at->second = format;
        return at->second;
    };
    std::set<QTextList*> lists;
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        cursor.setPosition(block.position());
        QTextBlockFormat paragraph = block.blockFormat();
        if (BoundFormat(paragraph))
            cursor.setBlockFormat(paragraph);
        if (const auto& bounded = boundedCharacters(block.charFormatIndex(), block.charFormat()))
            cursor.setBlockCharFormat(*bounded);
        if (QTextList* list = block.textList(); list && lists.insert(list).second) {
            QTextListFormat listFormat = list->format();
            if (BoundFormat(listFormat))
                list->setFormat(listFormat);
        }
        // Runs changed after the walk over them, which changing would split.
        std::vector<std::pair<QTextFragment, QTextCharFormat>> runs;
        for (QTextBlock::iterator run = block.begin(); !run.atEnd(); ++run) {
            const QTextFragment fragment = run.fragment();
            if (const auto& bounded = boundedCharacters(fragment.charFormatIndex(), fragment.charFormat()))
                runs.emplace_back(fragment, *bounded);
        }
        for (const auto& [fragment, bounded] : runs) {
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(bounded);
        }
    }
}

void BoundPrintedPictures(QTextDocument& copy, double scale, double widest)
{
    struct Printed {
        int at;
        int length;
        QTextImageFormat format;
    };
    std::vector<Printed> narrowed;
    std::vector<int> past;
    double heights = 0;
    for (QTextBlock block = copy.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator run = block.begin(); !run.atEnd(); ++run) {
            const QTextFragment fragment = run.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            const QTextImageFormat picture = fragment.charFormat().toImageFormat();
            QSizeF drawn = DrawnSize(picture);
            // Wider than the page: made as wide as the page, in its shape.
            if (drawn.isValid() && drawn.width() > widest) {
                drawn = QSizeF(widest, drawn.height() * widest / drawn.width());
                QTextImageFormat narrow = picture;
                narrow.setWidth(drawn.width());
                narrow.setHeight(drawn.height());
                narrowed.push_back({fragment.position(), fragment.length(), narrow});
            }
            const double height = std::max(0.0, drawn.height()) * scale;
            // Each character of the run is a picture.
            for (int at = 0; at < fragment.length(); ++at) {
                heights += height;
                if (heights > kPrintedPictureHeights)
                    past.push_back(fragment.position() + at);
            }
        }
    }
    QTextCursor cursor(&copy);
    for (const Printed& picture : narrowed) {
        cursor.setPosition(picture.at);
        cursor.setPosition(picture.at + picture.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(picture.format);
    }
    // A picture without a name is the missing picture.
    const QTextImageFormat missing;
    for (const int at : past) {
        cursor.setPosition(at);
        cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(missing);
    }
}

} // namespace LayoutBounds
