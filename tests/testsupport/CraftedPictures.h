#pragma once
// Pictures made byte by byte, as someone who hands a user a file could make
// them: a PNG with the chunks and header given, a progressive JPEG with one
// of its scans repeated. For tests that link the widgets.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QSize>
#include <QtEndian>

namespace craftedpictures {

inline quint32 Crc32(const QByteArray& bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline QByteArray BigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// One chunk: its length, type, data and check.
inline QByteArray PngChunk(const char* type, const QByteArray& data)
{
    const QByteArray typed = QByteArray(type) + data;
    return BigEndian(quint32(data.size())) + typed + BigEndian(Crc32(typed));
}

// A PNG of 8 bits a sample whose header declares the size and colour
// (0 grey, 2 RGB) and interlacing, its pixel data `rows` as the filter
// byte and samples of each row (of each pass), compressed.
inline QByteArray Png(QSize declared, int colour, bool interlaced, const QByteArray& rows)
{
    QByteArray header = BigEndian(quint32(declared.width())) + BigEndian(quint32(declared.height()));
    header += char(8);
    header += char(colour);
    header += QByteArray(2, '\0');
    header += char(interlaced ? 1 : 0);
    return QByteArray::fromHex("89504e470d0a1a0a") + PngChunk("IHDR", header)
           + PngChunk("IDAT", qCompress(rows, 9).mid(4)) + PngChunk("IEND", {});
}

// A grey PNG declaring the size whose data holds the rows of a grey
// picture `held` pixels square.
inline QByteArray PngHoldingMore(QSize declared, int held)
{
    return Png(declared, 0, false, QByteArray(qsizetype(held) * (held + 1), '\0'));
}

// A progressive JPEG of one colour and the size, its last scan repeated
// `times` times in all.
inline QByteArray JpegWithScanRepeated(QSize size, int times)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(picture);
    buffer.close();
    const qsizetype last = bytes.lastIndexOf(QByteArray::fromHex("ffda"));
    const qsizetype end = bytes.lastIndexOf(QByteArray::fromHex("ffd9"));
    if (last < 0 || end < last)
        return bytes;
    const QByteArray scan = bytes.mid(last, end - last);
    return bytes.left(last) + scan.repeated(times) + bytes.mid(end);
}

// A photograph of 4000 x 3000 pixels: of noise, or smooth colours with a
// little noise, as a camera's; `shade` makes another of its kind.
inline QImage Photograph(bool noise, int shade = 0)
{
    QImage picture(4000, 3000, QImage::Format_RGB32);
    quint32 seed = 7 + quint32(shade);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            seed = seed * 1103515245 + 12345;
            const int grain = noise ? int(seed >> 24) : int(seed >> 29);
            line[x] = qRgb((x / 16 + grain + shade * 40) & 255, (y / 12 + grain) & 255, ((x + y) / 28 + grain) & 255);
        }
    }
    return picture;
}

// The picture as PNG, written at the quality given (the higher, the
// quicker to write and the larger).
inline QByteArray Png(const QImage& picture, int quality)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(quality);
    writer.write(picture);
    return png;
}

} // namespace craftedpictures
