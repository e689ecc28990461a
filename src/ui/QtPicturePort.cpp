#include "ui/QtPicturePort.h"

#include <QImageReader>

namespace {

bool withinLimit(const QSize& size)
{
    if (size.width() > QtPicturePort::MaxSide || size.height() > QtPicturePort::MaxSide)
        return false;
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    return bytes <= qint64(QtPicturePort::MaxMegabytes) * 1024 * 1024;
}

} // namespace

QImage QtPicturePort::Read(const QString& path)
{
    QImageReader reader(path);
    if (!reader.canRead())
        return {};
    // The size from the file's header, where the format gives one, refuses
    // an outsize picture before a single pixel is decoded; Qt's own
    // allocation limit stands behind it for the formats that give none.
    const QSize announced = reader.size();
    if (announced.isValid() && !withinLimit(announced))
        return {};
    QImage image = reader.read();
    if (image.isNull() || !withinLimit(image.size()))
        return {};
    return image;
}

std::optional<QSize> QtPicturePort::pictureSize(const QString& path)
{
    // Decoded whole: a file whose header reads but whose pixels do not is
    // no picture either.
    const QImage image = Read(path);
    if (image.isNull())
        return std::nullopt;
    return image.size();
}

void InstallPictureReader()
{
    static QtPicturePort reader;
    PicturePort::install(&reader);
}
