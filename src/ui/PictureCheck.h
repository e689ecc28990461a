#pragma once
// The checks a picture of rich text passes before it is decoded: only a
// raster picture the text itself holds (a data: name), told by its bytes,
// within the room it is given, and whose decoding is no more work than its
// declared size asks (a PNG holding more data than its header tells, a
// JPEG of more scans than a few dozen, is no picture).

#include <QImage>
#include <QSize>
#include <QUrl>

namespace PictureCheck {

// What a picture of the size and format costs once shown.
qint64 PictureBytes(const QSize& size, QImage::Format format);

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
