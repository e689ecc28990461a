#pragma once
// The checks a picture of rich text passes before it is decoded: only a
// raster picture the text itself holds (a data: name), told by its bytes,
// within the room it is given, and whose decoding is no more work than its
// declared size asks (a PNG holding more data than its header tells, a
// JPEG of more scans than a few dozen, is no picture).

#include <QImage>
#include <QSize>
#include <QUrl>

#include <optional>

namespace PictureCheck {

// What a picture of the size and format costs once shown.
qint64 PictureBytes(const QSize& size, QImage::Format format);

// The pixels a document decodes at most for its pictures, each at its own
// size before it is made smaller for the size it is drawn at: four
// photographs of 12 megapixels.
constexpr qint64 kMostDecodedPixels = qint64(48) << 20;

// The size a picture is kept at for drawing: its own, made smaller (its
// shape kept) where it is drawn no larger than `drawn` (in the pixels of
// the device; a side of 0 is free, an invalid size draws it at its own).
QSize KeptSize(const QSize& own, const QSize& drawn);

// What a picture costs to hold and decode: the bytes it is kept in, and
// the pixels decoded for it.
struct Cost {
    qint64 bytes = 0;
    qint64 decoded = 0;
};

// The raster picture the bytes hold, kept at the size for `drawn`, when it
// passes every check: within `room` (the bytes kept, the pixels decoded),
// no more decoding work than its size asks, and decoded whole within the
// budget of a document; null otherwise, and for bytes in any other format.
// `cost`, where given, learns what it took.
QImage Picture(const QByteArray& bytes, const QSize& drawn, const Cost& room, Cost* cost = nullptr);

// Whether Picture would decode the bytes within `room`, read without
// decoding them (their header, and for a PNG its data inflated once);
// `own` learns the picture's own size.
bool WouldDecode(const QByteArray& bytes, const QSize& drawn, const Cost& room, QSize* own = nullptr);

// The bytes a data: name holds; nothing for any other name. Also from the
// name as written (its fully encoded form).
std::optional<QByteArray> DataOf(const QUrl& name);
std::optional<QByteArray> DataOf(QStringView written);

// A picture's own size, told by the header of the raster picture a data:
// name holds, without decoding the rest of it; invalid when it tells none.
QSize HeldSize(const QString& name);

// The characters of picture data (base64) a text may hold and still be
// weighed as what it draws: Qt reads them all wherever it parses the text,
// some 20 ns each (a photograph of noise, 46 million, takes a second), so
// that is bounded here where the judge does not weigh it. Four
// photographs of a camera's kind, one of noise.
constexpr qsizetype kMostData = qsizetype(64) << 20;

// The text as the judge of rich text weighs it: what is drawn. The long
// data of each picture held in a data: name (a photograph's, tens of
// megabytes) stands in as a picture of one pixel, drawn at the size the
// text gives it, since decoding a picture is bounded by the checks here,
// not by the judge; past kMostData of it, the data stays as it is, for the
// judge to weigh. The rest of the text as it is.
QString DrawnOnly(const QString& text);

// The raster picture a data: name holds, within `room` bytes; null for any
// other name.
QImage HeldPicture(const QUrl& name, qint64 room);

// What stands for a picture the text only names: never a null picture, or
// Qt's image handler would read the name as a file itself.
const QImage& MissingPicture();

// What stands for a name that is no picture of the text (a background, a
// style sheet): nothing to see, yet not null, which Qt would read itself.
const QImage& NothingShown();

} // namespace PictureCheck
