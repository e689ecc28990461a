#pragma once
// The system's fonts from Qt's font database.

#include "platform/FontPort.h"

class QtFontPort : public FontPort {
public:
    QStringList families() override;
};
