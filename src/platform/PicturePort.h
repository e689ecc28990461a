#pragma once
// Whether a file can be shown as a picture, and at what size, asked without
// a screen: the program fills this port with Qt's image reader, which
// refuses a picture beyond the program's size and memory limit; tests fill
// it with a fake.

#include "platform/Port.h"

#include <QSize>
#include <QString>
#include <optional>

class PicturePort : public Port<PicturePort> {
public:
    virtual ~PicturePort() = default;
    // The size in pixels of the picture in the file; none when the file is
    // no picture the reader knows, cannot be read, or is larger than the
    // reader's limit.
    virtual std::optional<QSize> pictureSize(const QString& path) = 0;
};
