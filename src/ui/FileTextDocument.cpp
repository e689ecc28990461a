#include "ui/FileTextDocument.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextFormat>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace {

// The bytes of a data: name ("data:[type][;base64],bytes"), or nothing when
// the name is no data: name.
std::optional<QByteArray> DataOf(const QUrl& name)
{
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QByteArray whole = name.toString(QUrl::FullyEncoded).toLatin1();
    const qsizetype comma = whole.indexOf(',');
    if (comma < 0)
        return QByteArray();
    const QByteArray header = whole.left(comma);
    const QByteArray bytes = QByteArray::fromPercentEncoding(whole.mid(comma + 1));
    if (header.toLower().endsWith(";base64"))
        return QByteArray::fromBase64(bytes);
    return bytes;
}

// What a picture of the size and format costs once shown: a view draws it
// from a copy of four bytes a pixel, whatever it was decoded to (a picture of
// one bit a pixel too), or more where the format takes more. A format the
// header does not tell is taken at eight, the most a raster picture takes.
qint64 PictureBytes(const QSize& size, QImage::Format format)
{
    const int bits = format == QImage::Format_Invalid ? 64 : QImage::toPixelFormat(format).bitsPerPixel();
    return qint64(size.width()) * size.height() * std::max(4, bits / 8);
}

// The picture the bytes hold when they are in a raster format, which names
// nothing; any other (SVG draws pictures it names from disk) is no picture.
// The format is told by the bytes, never by the name's type, and the
// picture is read by that format's reader alone. A picture whose decoded
// size, told by its header, would take more than `room` bytes is not
// decoded; nor is one whose header does not tell its size.
QImage RasterPicture(const QByteArray& bytes, qint64 room)
{
    static constexpr std::array<const char*, 4> raster{"png", "jpeg", "gif", "bmp"};
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    const QByteArray format = QImageReader::imageFormat(&buffer);
    if (std::find(raster.begin(), raster.end(), format) == raster.end())
        return {};
    buffer.seek(0);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return {};
    if (PictureBytes(size, reader.imageFormat()) > room)
        return {};
    const QImage picture = reader.read();
    if (PictureBytes(picture.size(), picture.format()) > room)
        return {};
    return picture;
}

// The raster picture a data: name holds, within `room` bytes; null for any
// other name.
QImage HeldPicture(const QUrl& name, qint64 room)
{
    const std::optional<QByteArray> data = DataOf(name);
    return data ? RasterPicture(*data, room) : QImage();
}

// What stands for a picture the text only names: never a null picture, or
// Qt's image handler would read the name as a file itself.
const QImage& MissingPicture()
{
    static const QImage missing = [] {
        QImage picture(QStringLiteral(":/qt-project.org/styles/commonstyle/images/file-16.png"));
        if (picture.isNull()) {
            picture = QImage(16, 16, QImage::Format_ARGB32);
            picture.fill(Qt::transparent);
        }
        return picture;
    }();
    return missing;
}

// What stands for a name that is no picture of the text (a background, a
// style sheet): nothing to see, yet not null, which Qt would read itself.
const QImage& NothingShown()
{
    static const QImage nothing = [] {
        QImage picture(1, 1, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        return picture;
    }();
    return nothing;
}

// --- Bounds of what Qt lays out ---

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
        return QTextLength(QTextLength::FixedLength, Within(length.rawValue(), FileTextDocument::kLongestLength));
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
    using D = FileTextDocument;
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

// The frames `depth` levels below the frame, in the order of the text.
void FramesBelow(QTextFrame& frame, int depth, std::vector<QTextFrame*>& found)
{
    for (QTextFrame* child : frame.childFrames()) {
        if (depth == 1)
            found.push_back(child);
        else
            FramesBelow(*child, depth - 1, found);
    }
}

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

// The frame (a table) put out of the text and its text put in its place,
// each cell a paragraph, whatever it held within as its text.
void LayFlat(QTextFrame& frame)
{
    QTextDocument& document = *frame.document();
    QStringList paragraphs;
    if (auto* table = qobject_cast<QTextTable*>(&frame)) {
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                if (cell.row() == row && cell.column() == column)
                    paragraphs << PlainTextBetween(document, cell.firstPosition(), cell.lastPosition());
            }
        }
    } else {
        paragraphs << PlainTextBetween(document, frame.firstPosition(), frame.lastPosition());
    }
    // From before the frame's first mark to after its last: the frame goes
    // whole, and the paragraphs on either side of it run together.
    QTextCursor place(&document);
    place.setPosition(frame.firstPosition() - 1);
    place.setPosition(frame.lastPosition() + 1, QTextCursor::KeepAnchor);
    place.removeSelectedText();
    if (!place.atBlockStart())
        place.insertBlock();
    place.insertText(paragraphs.join(u'\n'));
    if (!place.atBlockEnd())
        place.insertBlock();
}

// Places where a run of characters with no line break opportunity has gone
// on for the longest run, counted from the start of the document.
void LongRunBreaks(const QTextBlock& block, std::vector<int>& breaks)
{
    const QString text = block.text();
    if (text.size() <= FileTextDocument::kLongestRun)
        return;
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    qsizetype last = 0;
    while (last < text.size()) {
        const qsizetype next = lines.toNextBoundary();
        const qsizetype end = next < 0 ? text.size() : next;
        for (qsizetype at = last + FileTextDocument::kLongestRun; at < end; at += FileTextDocument::kLongestRun)
            breaks.push_back(block.position() + int(at));
        if (next < 0)
            break;
        last = next;
    }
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
    std::vector<int> breaks;
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        LongRunBreaks(block, breaks);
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
    // From the last, so that the places before stay where they are.
    for (auto at = breaks.rbegin(); at != breaks.rend(); ++at) {
        cursor.setPosition(*at);
        cursor.insertText(QString(QChar(0x200B)));
    }
}

} // namespace

FileTextDocument::FileTextDocument(QObject* parent)
    : QTextDocument(parent)
{
}

QVariant FileTextDocument::Answer(const QUrl& name)
{
    const QImage picture = HeldPicture(name, kPictureBudget);
    return picture.isNull() ? MissingPicture() : picture;
}

void FileTextDocument::clear()
{
    QTextDocument::clear();
    *m_budgetSpent -= m_pictureBytes;
    m_pictureBytes = 0;
}

void FileTextDocument::Bound(QTextDocument& parsed)
{
    // Laid flat from the outermost too deep, whatever is within each: a
    // walk no deeper than the tables kept, however deep the text nests.
    std::vector<QTextFrame*> tooDeep;
    FramesBelow(*parsed.rootFrame(), kDeepestTable + 1, tooDeep);
    // From the last, so that the places of those before stay as they are.
    for (auto frame = tooDeep.rbegin(); frame != tooDeep.rend(); ++frame)
        LayFlat(**frame);
    BoundFrames(*parsed.rootFrame());
    BoundBlocks(parsed);
}

void FileTextDocument::Hold(QTextEdit& editor)
{
    editor.setDocument(new FileTextDocument(&editor));
}

void FileTextDocument::Show(QTextEdit& editor, const QString& contents)
{
    if (!dynamic_cast<FileTextDocument*>(editor.document()))
        Hold(editor);
    if (!Qt::mightBeRichText(contents)) {
        editor.setPlainText(contents);
        return;
    }
    // Qt lays out what its setHtml parses into an editor before it returns,
    // so the text is parsed into a document no view lays out, bounded there,
    // and put into the editor whole.
    QTextDocument& shown = *editor.document();
    // What the editor's setHtml leaves for the next typed character.
    const QTextCharFormat typing = editor.textCursor().charFormat();
    FileTextDocument parsed;
    parsed.setUndoRedoEnabled(false);
    parsed.setDefaultFont(shown.defaultFont());
    parsed.setHtml(contents);
    Bound(parsed);
    // The editor's clear empties it as its setHtml would (nothing to undo,
    // unmodified) and drops the pictures of the text before, which its
    // setHtml keeps.
    editor.clear();
    const bool undo = shown.isUndoRedoEnabled();
    shown.setUndoRedoEnabled(false);
    shown.rootFrame()->setFrameFormat(parsed.rootFrame()->frameFormat());
    shown.setMetaInformation(QTextDocument::DocumentTitle, parsed.metaInformation(QTextDocument::DocumentTitle));
    if (!parsed.isEmpty())
        QTextCursor(&shown).insertFragment(QTextDocumentFragment(&parsed));
    shown.setUndoRedoEnabled(undo);
    shown.setModified(false);
    QTextCursor start(&shown);
    start.setCharFormat(typing);
    editor.setTextCursor(start);
}

QTextDocumentFragment FileTextDocument::Parse(const QString& html)
{
    // A fragment parsed without a document of its own asks a plain one,
    // whose loader reads every name.
    FileTextDocument parsed;
    parsed.setUndoRedoEnabled(false);
    const QTextDocumentFragment fragment = QTextDocumentFragment::fromHtml(html, &parsed);
    QTextCursor(&parsed).insertFragment(fragment);
    Bound(parsed);
    return QTextDocumentFragment(&parsed);
}

QTextDocumentFragment FileTextDocument::ParseMarkdown(const QString& markdown)
{
    FileTextDocument parsed;
    parsed.setUndoRedoEnabled(false);
    parsed.setMarkdown(markdown);
    Bound(parsed);
    return QTextDocumentFragment(&parsed);
}

std::unique_ptr<FileTextDocument> FileTextDocument::CopyOf(const QTextDocument& document,
                                                           const FileTextDocument* sharing)
{
    auto copy = std::make_unique<FileTextDocument>();
    if (sharing)
        copy->m_budgetSpent = sharing->m_budgetSpent;
    copy->setUndoRedoEnabled(false);
    copy->setDefaultFont(document.defaultFont());
    copy->setDefaultTextOption(document.defaultTextOption());
    copy->setDocumentMargin(document.documentMargin());
    copy->setIndentWidth(document.indentWidth());
    if (!document.isEmpty())
        QTextCursor(copy.get()).insertFragment(QTextDocumentFragment(&document));
    copy->rootFrame()->setFrameFormat(document.rootFrame()->frameFormat());
    Bound(*copy);
    return copy;
}

// Qt asks this before anything else, at the parse (style sheets, @import,
// backgrounds) as at the layout (pictures); a resource provider is asked
// only after it, when it answers nothing, so a provider cannot stand guard.
// A clone of this document asks it too, through its parent.
QVariant FileTextDocument::loadResource(int, const QUrl& name)
{
    // Each name is decoded once (the answer is kept below), and charged
    // then against what the document may still hold.
    QImage picture = HeldPicture(name, kPictureBudget - *m_budgetSpent);
    const qint64 cost = picture.isNull() ? 0 : PictureBytes(picture.size(), picture.format());
    m_pictureBytes += cost;
    *m_budgetSpent += cost;
    if (picture.isNull()) {
        // A name the text shows as a picture is drawn as the missing
        // picture; any other (asked while parsing, before the text is in
        // the document) shows nothing, so that a background is not a wall
        // of missing pictures.
        if (!ShowsAsPicture(name))
            return NothingShown();
        picture = MissingPicture();
    }
    // Kept with the document, so that a picture is decoded once and not at
    // every drawing.
    addResource(QTextDocument::ImageResource, name, picture);
    return picture;
}

bool FileTextDocument::ShowsAsPicture(const QUrl& name) const
{
    const QList<QTextFormat> formats = allFormats();
    return std::any_of(formats.begin(), formats.end(), [&](const QTextFormat& format) {
        if (!format.isImageFormat())
            return false;
        QString picture = format.toImageFormat().name();
        // Qt's image handler reads ":/" as a resource.
        if (picture.startsWith(QLatin1String(":/")))
            picture.prepend(QLatin1String("qrc"));
        return baseUrl().resolved(QUrl(picture)) == name;
    });
}
