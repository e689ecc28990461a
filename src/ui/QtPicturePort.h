#pragma once
// The picture port on Qt's image reader, and the one reader of picture
// files that the report view draws from: a picture is read only when it is
// at most MaxSide pixels on each side and its pixels take at most
// MaxMegabytes, so that an outsize or hostile file costs no more than that.

#include "platform/PicturePort.h"

#include <QImage>

class QtPicturePort : public PicturePort {
public:
    static constexpr int MaxSide = 8192;
    static constexpr int MaxMegabytes = 128;

    std::optional<QSize> pictureSize(const QString& path) override;

    // The picture in the file, null when it cannot be read or is beyond the
    // limit.
    static QImage Read(const QString& path);
};

// Installs the program's picture reader as the picture port.
void InstallPictureReader();
