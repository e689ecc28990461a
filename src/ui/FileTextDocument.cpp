#include "ui/FileTextDocument.h"

#include "services/TrappedSlot.h"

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
#include <QtEndian>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <zlib.h>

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

// Inflates a zlib stream given piece by piece, keeping nothing, and tells
// whether it came to more than `most` bytes.
class Inflating {
public:
    explicit Inflating(qint64 most)
        : m_most(most)
        , m_open(inflateInit(&m_stream) == Z_OK)
    {
    }
    ~Inflating()
    {
        if (m_open)
            inflateEnd(&m_stream);
    }
    Inflating(const Inflating&) = delete;
    Inflating& operator=(const Inflating&) = delete;

    void Feed(const char* bytes, qsizetype size)
    {
        if (!m_open || m_ended || Over())
            return;
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes));
        m_stream.avail_in = uInt(size);
        while (m_stream.avail_in > 0 && !Over()) {
            m_stream.next_out = m_scratch.data();
            m_stream.avail_out = uInt(m_scratch.size());
            const int state = inflate(&m_stream, Z_NO_FLUSH);
            m_inflated += qint64(m_scratch.size() - m_stream.avail_out);
            if (state == Z_STREAM_END || (state != Z_OK && state != Z_BUF_ERROR)) {
                // Ended, or damaged: the reader stops there too.
                m_ended = true;
                return;
            }
        }
    }
    bool Over() const { return !m_open || m_inflated > m_most; }
    qint64 Inflated() const { return m_inflated; }

private:
    qint64 m_most;
    z_stream m_stream{};
    bool m_open;
    bool m_ended = false;
    qint64 m_inflated = 0;
    std::array<Bytef, 1 << 15> m_scratch{};
};

// The bytes a PNG of the header's size, depth and colour inflates to: a
// filter byte and the pixels of each row, of each of the seven passes of
// an interlaced one.
qint64 PngRowBytes(const QByteArray& header)
{
    const qint64 width = qFromBigEndian<quint32>(header.constData());
    const qint64 height = qFromBigEndian<quint32>(header.constData() + 4);
    const int depth = quint8(header[8]);
    const int channels = std::array<int, 7>{1, 0, 3, 1, 2, 0, 4}[std::min<size_t>(quint8(header[9]), 6)];
    const bool interlaced = quint8(header[12]) != 0;
    const auto rows = [&](qint64 columns, qint64 lines) {
        return columns == 0 || lines == 0 ? 0 : lines * (1 + (columns * depth * std::max(channels, 1) + 7) / 8);
    };
    if (!interlaced)
        return rows(width, height);
    struct Pass {
        int x, y, dx, dy;
    };
    static constexpr Pass passes[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                      {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    qint64 bytes = 0;
    for (const Pass& pass : passes)
        bytes += rows((width - pass.x + pass.dx - 1) / pass.dx, (height - pass.y + pass.dy - 1) / pass.dy);
    return bytes;
}

// Whether a PNG's compressed data holds no more than its header declares:
// its reader inflates all of it, whatever the header says, and the text it
// carries beside (plain or compressed) as well. What is compressed may
// inflate to the declared pixels, and a little more for the text and the
// colour profile.
bool PngWithinItsHeader(const QByteArray& bytes)
{
    static constexpr qint64 kBeside = qint64(1) << 20;
    qsizetype at = 8; // the signature
    std::optional<Inflating> pixels;
    qint64 beside = 0;
    while (at + 12 <= bytes.size()) {
        const qint64 length = qFromBigEndian<quint32>(bytes.constData() + at);
        const QByteArrayView type(bytes.constData() + at + 4, 4);
        if (length > bytes.size() - at - 12)
            break; // cut short: read as far as it goes
        const char* const data = bytes.constData() + at + 8;
        if (type == "IHDR" && length >= 13 && !pixels) {
            pixels.emplace(PngRowBytes(bytes.mid(at + 8, 13)));
        } else if (type == "IDAT") {
            if (!pixels)
                return false;
            pixels->Feed(data, length);
            if (pixels->Over())
                return false;
        } else if (type == "zTXt" || type == "iCCP" || type == "iTXt") {
            // A name and its end; then the method, or for iTXt whether it
            // is compressed, the method, a language and a translated name
            // each ended; then the stream.
            const QByteArrayView chunk(data, length);
            const qsizetype name = chunk.indexOf('\0');
            qsizetype stream = name < 0 ? -1 : name + 2;
            if (type == "iTXt") {
                const bool compressed = name >= 0 && name + 1 < chunk.size() && chunk[name + 1] != 0;
                const qsizetype language = compressed ? chunk.indexOf('\0', name + 3) : -1;
                const qsizetype translated = language < 0 ? -1 : chunk.indexOf('\0', language + 1);
                stream = translated < 0 ? -1 : translated + 1;
            }
            if (stream >= 0 && stream <= chunk.size()) {
                Inflating text(kBeside - beside);
                text.Feed(data + stream, length - stream);
                if (text.Over())
                    return false;
                beside += text.Inflated();
            }
        } else if (type == "IEND") {
            break;
        }
        at += 12 + length;
    }
    return pixels.has_value();
}

// Whether a JPEG's scans are few enough for its size: a progressive one
// is decoded again at every scan, so a picture of few bytes can hold a
// scan repeated a hundred thousand times. A picture the size of the whole
// budget may have a dozen scans, as progressive encoders write, a smaller
// one more, never more than a few dozen.
constexpr qint64 kMostScans = 48;
constexpr qint64 kWholeBudgetScans = 12;
bool JpegScansWithin(const QByteArray& bytes, const QSize& size)
{
    const qint64 pixels = std::max<qint64>(qint64(size.width()) * size.height(), 1);
    const qint64 most = std::min<qint64>(kMostScans, kWholeBudgetScans * (FileTextDocument::kPictureBudget / 4) / pixels);
    const auto* const data = reinterpret_cast<const quint8*>(bytes.constData());
    const qsizetype end = bytes.size();
    qsizetype at = 2; // the start of the picture
    qint64 scans = 0;
    while (at + 4 <= end) {
        if (data[at] != 0xff) {
            ++at; // outside a segment: as the reader, look for the next marker
            continue;
        }
        const quint8 marker = data[at + 1];
        if (marker == 0xff || marker == 0x00 || (marker >= 0xd0 && marker <= 0xd7) || marker == 0x01) {
            ++at; // fill, a stuffed byte, a restart: no segment
            continue;
        }
        if (marker == 0xd9)
            break; // the end of the picture
        const qsizetype length = qsizetype(data[at + 2]) << 8 | data[at + 3];
        at += 2 + length;
        if (marker != 0xda)
            continue;
        if (++scans > most)
            return false;
        // The scan's coded data runs to the next marker that is no stuffed
        // byte or restart.
        while (at < end) {
            const void* next = std::memchr(data + at, 0xff, size_t(end - at));
            if (!next)
                return true;
            at = static_cast<const quint8*>(next) - data;
            if (at + 1 >= end)
                return true;
            const quint8 following = data[at + 1];
            if (following == 0x00 || (following >= 0xd0 && following <= 0xd7) || following == 0xff) {
                ++at;
                continue;
            }
            break;
        }
    }
    return true;
}

// Whether decoding the picture is work within its declared size: no more
// data than its header tells of, no more passes than a few.
bool DecodingBounded(const QByteArray& bytes, const QByteArray& format, const QSize& size)
{
    if (format == "png")
        return PngWithinItsHeader(bytes);
    if (format == "jpeg")
        return JpegScansWithin(bytes, size);
    return true;
}

// The picture the bytes hold when they are in a raster format, which names
// nothing; any other (SVG draws pictures it names from disk) is no picture.
// The format is told by the bytes, never by the name's type, and the
// picture is read by that format's reader alone. A picture whose decoded
// size, told by its header, would take more than `room` bytes is not
// decoded; nor is one whose decoding would be more work than its size
// asks, nor one whose header does not tell its size.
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
    if (!DecodingBounded(bytes, format, size))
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

// --- What Qt's parse of the markup would choke on, seen before it parses ---

// Qt parses an element in time that grows with how deep it stands, and an
// item of a list with how many the list holds before it; it lays out a
// table's cell once for every table around it and then some. A cheap walk
// over the tags, nesting them as Qt's parser does, tells these before Qt
// parses; a text past them is shown as its plain words.

bool IsOneOf(QStringView tag, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return tag == QLatin1String(name); });
}

// Elements that hold nothing, so never stand around another.
bool HoldsNothing(QStringView tag)
{
    return IsOneOf(tag, {"br", "img", "hr", "meta", "link", "input", "col", "area", "base", "basefont", "param",
                         "wbr", "embed", "source", "track", "frame", "keygen"});
}

// Elements Qt lays out as blocks: a paragraph ends at any of them.
bool IsBlock(QStringView tag)
{
    return IsOneOf(tag, {"p", "div", "table", "tr", "td", "th", "thead", "tbody", "tfoot", "caption", "ul", "ol",
                         "li", "dl", "dt", "dd", "blockquote", "pre", "h1", "h2", "h3", "h4", "h5", "h6", "body",
                         "html", "center", "address", "hr", "br"});
}

// Whose words are never shown.
bool HoldsNoWords(QStringView tag)
{
    return IsOneOf(tag, {"head", "style", "script", "title"});
}

// One tag of the markup: its name in lower case, whether it closes,
// whether it closes itself ("<b/>"), and whether it carries attributes
// (a style may make any element a block).
struct Tag {
    QString name;
    bool closing = false;
    bool closed = false;
    bool attributes = false;
};

// Walks the markup as Qt's parser reads it: every '<' begins a tag (Qt
// takes "<1>" or "< b>" for an element too), comments and declarations
// skipped, each tag (a quoted value may hold a '>') and each run of text
// between handed on, until a handler answers false.
void WalkMarkup(QStringView html, const std::function<bool(const Tag&)>& onTag,
                const std::function<bool(QStringView)>& onText)
{
    const qsizetype size = html.size();
    qsizetype at = 0;
    // What ends a tag's name, as Qt reads a word.
    const auto endsName = [](QChar c) { return c == u'>' || c == u'/' || c == u'<' || c == u'=' || c.isSpace(); };
    while (at < size) {
        if (html[at] != u'<') {
            qsizetype next = html.indexOf(u'<', at);
            if (next < 0)
                next = size;
            if (!onText(html.mid(at, next - at)))
                return;
            at = next;
            continue;
        }
        qsizetype name = at + 1;
        while (name < size && html[name].isSpace())
            ++name;
        if (name < size && html[name] == u'!') {
            const bool comment = html.mid(name).startsWith(u"!--");
            const qsizetype end = comment ? html.indexOf(u"-->", name + 3) : html.indexOf(u'>', name);
            at = end < 0 ? size : end + (comment ? 3 : 1);
            continue;
        }
        Tag tag;
        tag.closing = name < size && html[name] == u'/';
        if (tag.closing)
            ++name;
        qsizetype end = name;
        while (end < size && !endsName(html[end]))
            ++end;
        tag.name = html.mid(name, end - name).toString().toLower();
        // The attributes, to the '>' outside quotes.
        QChar quote;
        while (end < size) {
            const QChar c = html[end];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == u'"' || c == u'\'') {
                quote = c;
                tag.attributes = true;
            } else if (c == u'>') {
                break;
            } else if (!c.isSpace() && c != u'/') {
                tag.attributes = true;
            }
            ++end;
        }
        tag.closed = end > 0 && end < size && html[end - 1] == u'/';
        at = end + 1;
        if (!onTag(tag))
            return;
    }
}

// An element open where the walk stands: its name, the tables around it
// and it, the items of the list it is, and whether it is inline for sure
// (no attributes, which could make it a block).
struct Open {
    QString name;
    int tables = 0;
    qint64 items = 0;
    bool inlinePlain = false;
};

// Whether Qt would parse and lay out the markup within the bounds.
bool MarkupWithinBounds(QStringView html)
{
    std::vector<Open> open{{QString(), 0, 0, false}}; // the document itself
    qint64 cells = 0;
    qint64 listWork = 0;
    qint64 pictures = 0;
    bool within = true;
    // Where an element of the name stands, the nearest first; 0 when none.
    const auto nearest = [&](std::initializer_list<const char*> names) -> size_t {
        for (size_t at = open.size() - 1; at > 0; --at)
            if (IsOneOf(open[at].name, names))
                return at;
        return 0;
    };
    const auto push = [&](const QString& name, bool inlinePlain = false) {
        open.push_back({name, open.back().tables + (name == QLatin1String("table")), 0, inlinePlain});
    };
    const auto onTag = [&](const Tag& tag) {
        const QString& name = tag.name;
        if (tag.closing) {
            // To the nearest open element of the name, or nothing.
            for (size_t at = open.size() - 1; at > 0; --at) {
                if (open[at].name == name) {
                    open.resize(at);
                    break;
                }
            }
            return true;
        }
        // Where Qt puts the element: a paragraph ends the paragraph it
        // stands in, and an item the item; a row, a cell, a part of a
        // table or of a list of terms stands in the nearest element it may
        // stand in (or a table and a row made for a cell, a table for a
        // row, that stand in none).
        if (name == QLatin1String("p")) {
            size_t at = open.size() - 1;
            while (at > 0 && open[at].inlinePlain)
                --at;
            if (at > 0 && open[at].name == QLatin1String("p"))
                open.resize(at);
        } else if (name == QLatin1String("li")) {
            if (open.back().name == QLatin1String("li"))
                open.pop_back();
        } else if (name == QLatin1String("td") || name == QLatin1String("th")) {
            if (const size_t row = nearest({"tr"}))
                open.resize(row + 1);
            else {
                push(QStringLiteral("table"));
                push(QStringLiteral("tr"));
            }
        } else if (name == QLatin1String("tr")) {
            if (const size_t table = nearest({"table", "thead", "tbody", "tfoot"}))
                open.resize(table + 1);
            else
                push(QStringLiteral("table"));
        } else if (IsOneOf(name, {"thead", "tbody", "tfoot", "caption"})) {
            open.resize(nearest({"table"}) + 1);
        } else if (name == QLatin1String("dt")) {
            open.resize(nearest({"dl"}) + 1);
        } else if (name == QLatin1String("dd")) {
            open.resize(nearest({"dl", "dt"}) + 1);
        }
        if (name == QLatin1String("td") || name == QLatin1String("th"))
            cells += qint64(1) << std::clamp(open.back().tables - 1, 0, FileTextDocument::kDeepestTable);
        if (name == QLatin1String("li")) {
            Open& list = open[nearest({"ul", "ol"})];
            listWork += ++list.items;
        }
        pictures += name == QLatin1String("img");
        if (!tag.closed && !HoldsNothing(name))
            push(name, !tag.attributes && !IsBlock(name));
        within = int(open.size()) - 1 <= FileTextDocument::kDeepestNesting && cells <= FileTextDocument::kMostCells
                 && listWork <= FileTextDocument::kMostListWork && pictures <= FileTextDocument::kMostPictures;
        return within;
    };
    WalkMarkup(html, onTag, [](QStringView) { return true; });
    return within;
}

// Some characters a text names as entities, which its plain words show as
// the characters; any other stays as written.
QString WithEntities(QStringView text)
{
    QString plain;
    plain.reserve(text.size());
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype amp = text.indexOf(u'&', at);
        if (amp < 0) {
            plain += text.mid(at);
            break;
        }
        plain += text.mid(at, amp - at);
        const qsizetype semicolon = text.indexOf(u';', amp);
        const QStringView name = semicolon < 0 || semicolon - amp > 10 ? QStringView() : text.mid(amp + 1, semicolon - amp - 1);
        char32_t character = 0;
        if (name.startsWith(u"#x") || name.startsWith(u"#X"))
            character = name.mid(2).toUInt(nullptr, 16);
        else if (name.startsWith(u'#'))
            character = name.mid(1).toUInt(nullptr, 10);
        else {
            static const std::pair<const char*, char32_t> named[] = {
                {"amp", u'&'}, {"lt", u'<'}, {"gt", u'>'}, {"quot", u'"'}, {"apos", u'\''}, {"nbsp", 0xa0}};
            for (const auto& [word, value] : named)
                if (name == QLatin1String(word))
                    character = value;
        }
        if (character == 0 || character > 0x10ffff || QChar::isSurrogate(character)) {
            plain += u'&';
            at = amp + 1;
            continue;
        }
        plain += QStringView(QChar::fromUcs4(character));
        at = semicolon + 1;
    }
    return plain;
}

// The words of the markup as plain text: the text of each element, white
// space run together as Qt does, a new line where a block begins or ends,
// the cells of a row on one line; nothing of the head, a style or a script.
QString PlainWords(QStringView html)
{
    QString plain;
    QString within; // an element whose words are not shown, while open
    const auto newLine = [&] {
        while (plain.endsWith(u' ') || plain.endsWith(u'\t'))
            plain.chop(1);
        if (!plain.isEmpty() && !plain.endsWith(u'\n'))
            plain += u'\n';
    };
    const auto onTag = [&](const Tag& tag) {
        if (!within.isEmpty()) {
            if (tag.closing && tag.name == within)
                within.clear();
        } else if (!tag.closing && !tag.closed && HoldsNoWords(tag.name)) {
            within = tag.name;
        } else if (tag.name == QLatin1String("td") || tag.name == QLatin1String("th")) {
            // The cells of a row on its line, a space between each.
            while (plain.endsWith(u' '))
                plain.chop(1);
            if (!tag.closing && !plain.isEmpty() && !plain.endsWith(u'\n') && !plain.endsWith(u'\t'))
                plain += u' ';
        } else if (IsBlock(tag.name)) {
            newLine();
        }
        return true;
    };
    const auto onText = [&](QStringView text) {
        if (!within.isEmpty())
            return true;
        for (const QChar c : WithEntities(text)) {
            if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f') {
                if (!plain.isEmpty() && !plain.endsWith(u' ') && !plain.endsWith(u'\n') && !plain.endsWith(u'\t'))
                    plain += u' ';
            } else {
                plain += c;
            }
        }
        return true;
    };
    WalkMarkup(html, onTag, onText);
    newLine();
    return plain.trimmed();
}

// The markup as Qt would parse it, or its plain words when past the bounds.
std::optional<QString> PlainPastBounds(const QString& html)
{
    if (MarkupWithinBounds(html))
        return std::nullopt;
    return PlainWords(html);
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

// Whether the text holds more than the longest run of characters with no
// place to break a line between them.
bool HoldsLongRun(QStringView text)
{
    constexpr qsizetype longest = FileTextDocument::kLongestRun;
    if (text.size() <= longest)
        return false;
    // Qt's layout ends a word at a space that breaks too, where the rules
    // of line breaking may not (between two numbers).
    const auto runsOn = [&](qsizetype from, qsizetype to) {
        qsizetype start = from;
        for (qsizetype at = from; at < to; ++at) {
            if (text[at].isSpace() && text[at].decompositionTag() != QChar::NoBreak)
                start = at + 1;
            else if (at + 1 - start > longest)
                return true;
        }
        return false;
    };
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text.data(), text.size());
    qsizetype last = 0;
    for (qsizetype next = lines.toNextBoundary(); next >= 0; next = lines.toNextBoundary()) {
        if (next - last > longest && runsOn(last, next))
            return true;
        last = next;
    }
    return text.size() - last > longest && runsOn(last, text.size());
}

// Whether a paragraph of the document holds such a run between the two
// places: Qt lays out each paragraph (each cell's too) on its own.
bool HoldsLongRun(const QTextDocument& document, int from, int to)
{
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        const int start = std::max(from, block.position()) - block.position();
        const int end = std::min(to, block.position() + block.length() - 1) - block.position();
        if (end - start > FileTextDocument::kLongestRun
            && HoldsLongRun(QStringView(block.text()).mid(start, end - start)))
            return true;
    }
    return false;
}

bool HoldsLongRun(const QTextDocument& document)
{
    return HoldsLongRun(document, 0, document.characterCount());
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

} // namespace

FileTextDocument::FileTextDocument(QObject* parent)
    : QTextDocument(parent)
{
    // Qt tells of a change before it lays the text out (and only once it
    // has a layout to do so).
    connect(this, &QTextDocument::contentsChange, this,
            TrappedSlot("FileTextDocument - contentsChange",
                        [this](int position, int removed, int added) { Changed(position, removed, added); }));
}

void FileTextDocument::Changed(int position, int, int added)
{
    if (position == 0 && added >= characterCount() - 1) {
        BreakAnywhere(HoldsLongRun(*this));
        return;
    }
    if (m_ownWrap && defaultTextOption().wrapMode() == QTextOption::WrapAnywhere)
        return;
    // A long run through the changed text (or joined where text went)
    // holds more than the longest run within this reach of the change.
    const int from = std::max(0, position - kLongestRun - 1);
    const int to = std::min(characterCount() - 1, position + added + kLongestRun + 1);
    if (HoldsLongRun(*this, from, to))
        BreakAnywhere(true);
}

void FileTextDocument::BreakAnywhere(bool longRun)
{
    QTextOption option = defaultTextOption();
    const QTextOption::WrapMode wrap = option.wrapMode();
    if (longRun) {
        if (wrap != QTextOption::WordWrap && wrap != QTextOption::WrapAtWordBoundaryOrAnywhere)
            return;
        m_ownWrap = wrap;
        option.setWrapMode(QTextOption::WrapAnywhere);
    } else {
        const std::optional<QTextOption::WrapMode> own = std::exchange(m_ownWrap, std::nullopt);
        if (!own || wrap != QTextOption::WrapAnywhere)
            return;
        option.setWrapMode(*own);
    }
    setDefaultTextOption(option);
}

void FileTextDocument::Expect(QTextDocument& document, const QString& coming)
{
    if (auto* file = dynamic_cast<FileTextDocument*>(&document); file && HoldsLongRun(coming))
        file->BreakAnywhere(true);
}

QVariant FileTextDocument::Answer(const QUrl& name)
{
    const QImage picture = HeldPicture(name, kPictureBudget);
    return picture.isNull() ? MissingPicture() : picture;
}

void FileTextDocument::clear()
{
    QTextDocument::clear();
    BreakAnywhere(false);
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
    if (auto* file = dynamic_cast<FileTextDocument*>(&parsed))
        file->BreakAnywhere(HoldsLongRun(parsed));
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
        ShowPlain(editor, contents);
        return;
    }
    if (const std::optional<QString> plain = PlainPastBounds(contents)) {
        ShowPlain(editor, *plain);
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
    static_cast<FileTextDocument&>(shown).BreakAnywhere(HoldsLongRun(parsed));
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

void FileTextDocument::ShowPlain(QTextEdit& editor, const QString& text)
{
    if (!dynamic_cast<FileTextDocument*>(editor.document()))
        Hold(editor);
    // Decided before the text comes in, so that Qt lays it out once.
    static_cast<FileTextDocument*>(editor.document())->BreakAnywhere(HoldsLongRun(text));
    editor.setPlainText(text);
}

QTextDocumentFragment FileTextDocument::Parse(const QString& html)
{
    // A fragment parsed without a document of its own asks a plain one,
    // whose loader reads every name.
    FileTextDocument parsed;
    parsed.setUndoRedoEnabled(false);
    if (const std::optional<QString> plain = PlainPastBounds(html))
        parsed.setPlainText(*plain);
    else
        QTextCursor(&parsed).insertFragment(QTextDocumentFragment::fromHtml(html, &parsed));
    Bound(parsed);
    return QTextDocumentFragment(&parsed);
}

QTextDocumentFragment FileTextDocument::ParseMarkdown(const QString& markdown)
{
    FileTextDocument parsed;
    parsed.setUndoRedoEnabled(false);
    // The HTML written inside it is parsed as HTML; past the bounds the
    // whole is its plain words.
    if (MarkupWithinBounds(markdown))
        parsed.setMarkdown(markdown);
    else
        parsed.setPlainText(PlainWords(markdown));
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
    // The wrap its owner set, which the copy keeps where it holds no long run.
    if (const auto* file = dynamic_cast<const FileTextDocument*>(&document))
        copy->m_ownWrap = file->m_ownWrap;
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
