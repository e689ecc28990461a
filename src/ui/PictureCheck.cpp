#include "ui/PictureCheck.h"

#include "ui/RichTextLimits.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

#include <zlib.h>

namespace PictureCheck {

namespace {

// Base64 in its plain form (the letters, digits, '+' and '/' only, in
// fours, ended by at most two '='), decoded as QByteArray::fromBase64 would
// decode it, at several times its speed: a picture's name holds megabytes
// of it. Anything else is nothing here, and left to Qt's decoding.
std::optional<QByteArray> PlainBase64(QStringView text)
{
    static constexpr auto values = [] {
        std::array<qint8, 256> table{};
        table.fill(-1);
        constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int value = 0; value < 64; ++value)
            table[quint8(alphabet[value])] = qint8(value);
        return table;
    }();
    qsizetype size = text.size();
    if (size % 4 != 0)
        return std::nullopt;
    const qsizetype padding = size > 0 && text[size - 1] == u'=' ? (text[size - 2] == u'=' ? 2 : 1) : 0;
    const char16_t* const in = text.utf16();
    const auto value = [](char16_t c) { return c < values.size() ? int(values[c]) : -1; };
    QByteArray bytes(size / 4 * 3 - padding, Qt::Uninitialized);
    auto* out = reinterpret_cast<quint8*>(bytes.data());
    const qsizetype whole = padding ? size - 4 : size;
    for (qsizetype at = 0; at < whole; at += 4) {
        const int a = value(in[at]), b = value(in[at + 1]), c = value(in[at + 2]), d = value(in[at + 3]);
        if ((a | b | c | d) < 0)
            return std::nullopt;
        const quint32 group = quint32(a) << 18 | quint32(b) << 12 | quint32(c) << 6 | quint32(d);
        *out++ = quint8(group >> 16);
        *out++ = quint8(group >> 8);
        *out++ = quint8(group);
    }
    if (padding) {
        const int a = value(in[whole]), b = value(in[whole + 1]);
        const int c = padding == 1 ? value(in[whole + 2]) : 0;
        if ((a | b | c) < 0)
            return std::nullopt;
        const quint32 group = quint32(a) << 18 | quint32(b) << 12 | quint32(c) << 6;
        *out++ = quint8(group >> 16);
        if (padding == 1)
            *out++ = quint8(group >> 8);
    }
    return bytes;
}

} // namespace

// The bytes of a data: name ("data:[type][;base64],bytes"), or nothing when
// the name is no data: name.
std::optional<QByteArray> DataOf(const QUrl& name)
{
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return DataOf(QStringView(name.toString(QUrl::FullyEncoded)));
}

std::optional<QByteArray> DataOf(QStringView written)
{
    if (!written.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
        return std::nullopt;
    const qsizetype comma = written.indexOf(u',');
    if (comma < 0)
        return QByteArray();
    const bool base64 = written.left(comma).endsWith(QLatin1String(";base64"), Qt::CaseInsensitive);
    const QStringView data = written.sliced(comma + 1);
    if (data.contains(u'%')) {
        const QByteArray bytes = QByteArray::fromPercentEncoding(data.toLatin1());
        return base64 ? QByteArray::fromBase64(bytes) : bytes;
    }
    if (!base64)
        return data.toLatin1();
    // Read in place: a photograph's data is tens of megabytes.
    if (std::optional<QByteArray> plain = PlainBase64(data))
        return plain;
    return QByteArray::fromBase64(data.toLatin1());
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

namespace {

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
    const qint64 most = std::min<qint64>(kMostScans, kWholeBudgetScans * (RichTextLimits::kPictureBudget / 4) / pixels);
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

// Whether the format is a raster one, which names nothing.
bool IsRaster(const QByteArray& format)
{
    static constexpr std::array<const char*, 4> raster{"png", "jpeg", "gif", "bmp"};
    return std::find(raster.begin(), raster.end(), format) != raster.end();
}

// What the checks found of bytes that may be decoded: their format, the
// picture's own size, and the size it is kept at.
struct Decodable {
    QByteArray format;
    QSize own;
    QSize kept;
};

// The checks a picture passes before it is decoded. Only bytes in a raster
// format, which names nothing, are decoded; any other (SVG draws pictures
// it names from disk) is no picture. The format is told by the bytes, never
// by the name's type, and the picture is read by that format's reader
// alone. A picture is not decoded when its header does not tell its size;
// when decoded whole it would take more than a document's budget, or more
// pixels or bytes (at the size it is kept at) than `room`; nor when its
// decoding would be more work than its size asks.
std::optional<Decodable> Checked(QBuffer& buffer, const QByteArray& bytes, const QSize& drawn, const Cost& room)
{
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray format = QImageReader::imageFormat(&buffer);
    if (!IsRaster(format))
        return std::nullopt;
    buffer.seek(0);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return std::nullopt;
    const QImage::Format decoded = reader.imageFormat();
    const QSize kept = KeptSize(size, drawn);
    if (PictureBytes(size, decoded) > RichTextLimits::kPictureBudget
        || qint64(size.width()) * size.height() > room.decoded || PictureBytes(kept, decoded) > room.bytes)
        return std::nullopt;
    if (!DecodingBounded(bytes, format, size))
        return std::nullopt;
    buffer.seek(0);
    return Decodable{format, size, kept};
}

} // namespace

QSize KeptSize(const QSize& own, const QSize& drawn)
{
    if (!drawn.isValid() || own.isEmpty())
        return own;
    // Drawn in its own shape, a picture needs the larger of the two sides'
    // scales; one drawn stretched is kept at the larger too.
    double needed = 0;
    if (drawn.width() > 0)
        needed = std::max(needed, double(drawn.width()) / own.width());
    if (drawn.height() > 0)
        needed = std::max(needed, double(drawn.height()) / own.height());
    if (needed <= 0 || needed >= 1)
        return own;
    return QSize(std::max(1, int(std::ceil(own.width() * needed))), std::max(1, int(std::ceil(own.height() * needed))));
}

QImage Picture(const QByteArray& bytes, const QSize& drawn, const Cost& room, Cost* cost)
{
    QBuffer buffer;
    const std::optional<Decodable> decodable = Checked(buffer, bytes, drawn, room);
    if (!decodable)
        return {};
    QImageReader reader(&buffer, decodable->format);
    reader.setAutoDetectImageFormat(false);
    // Made smaller by the reader, which for a JPEG decodes fewer pixels.
    if (decodable->kept != decodable->own)
        reader.setScaledSize(decodable->kept);
    const QImage picture = reader.read();
    const qint64 held = PictureBytes(picture.size(), picture.format());
    if (picture.isNull() || held > room.bytes)
        return {};
    if (cost)
        *cost = Cost{held, qint64(decodable->own.width()) * decodable->own.height()};
    return picture;
}

bool WouldDecode(const QByteArray& bytes, const QSize& drawn, const Cost& room, QSize* own)
{
    QBuffer buffer;
    const std::optional<Decodable> decodable = Checked(buffer, bytes, drawn, room);
    if (decodable && own)
        *own = decodable->own;
    return decodable.has_value();
}

QSize HeldSize(const QString& name)
{
    if (!name.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
        return {};
    const qsizetype comma = name.indexOf(u',');
    if (comma < 0)
        return {};
    const bool base64 = QStringView(name).left(comma).endsWith(QLatin1String(";base64"), Qt::CaseInsensitive);
    // Read by a raster format's reader alone, as the picture is decoded.
    const auto sizeOf = [](const QByteArray& bytes) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        const QByteArray format = QImageReader::imageFormat(&buffer);
        if (!IsRaster(format))
            return QSize();
        buffer.seek(0);
        QImageReader reader(&buffer, format);
        reader.setAutoDetectImageFormat(false);
        return reader.size();
    };
    // The header is at the start, but for a JPEG after what it carries
    // beside (a camera's notes, a colour profile), which may be long.
    constexpr qsizetype kHead = 1 << 16;
    const QStringView data = QStringView(name).mid(comma + 1);
    if (base64 && !data.contains(u'%')) {
        const QSize size = sizeOf(QByteArray::fromBase64(data.left(kHead - kHead % 4).toLatin1()));
        if (size.isValid() || data.size() <= kHead)
            return size;
    }
    const std::optional<QByteArray> bytes = DataOf(QStringView(name));
    return bytes ? sizeOf(*bytes) : QSize();
}

QString DrawnOnly(const QString& text)
{
    // Data shorter than this (an icon's) is weighed as it is.
    constexpr qsizetype kLongData = 4096;
    constexpr qsizetype kLongestHeader = 100;
    static const QString onePixel = QStringLiteral(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");
    const auto isBase64 = [](char16_t c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'+'
               || c == u'/' || c == u'=';
    };
    QString drawn;
    qsizetype kept = 0;
    qsizetype at = 0;
    // The characters of data stood in so far.
    qsizetype data = 0;
    while ((at = text.indexOf(QLatin1String("data:"), at, Qt::CaseInsensitive)) >= 0) {
        const qsizetype comma = text.indexOf(u',', at);
        if (comma < 0)
            break;
        at += 5;
        if (comma - at > kLongestHeader
            || !QStringView(text).sliced(at, comma - at).endsWith(QLatin1String(";base64"), Qt::CaseInsensitive))
            continue;
        qsizetype end = comma + 1;
        while (end < text.size() && isBase64(text[end].unicode()))
            ++end;
        if (end - comma - 1 >= kLongData && (data += end - comma - 1) <= kMostData) {
            drawn += QStringView(text).sliced(kept, comma + 1 - kept);
            drawn += onePixel;
            kept = end;
        }
        at = end;
    }
    if (kept == 0)
        return text;
    drawn += QStringView(text).sliced(kept);
    return drawn;
}

// The raster picture a data: name holds, within `room` bytes; null for any
// other name.
QImage HeldPicture(const QUrl& name, qint64 room)
{
    const std::optional<QByteArray> data = DataOf(name);
    return data ? Picture(*data, QSize(), Cost{room, kMostDecodedPixels}) : QImage();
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

} // namespace PictureCheck
