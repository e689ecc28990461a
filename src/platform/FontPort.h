#pragma once
// The names of the system's fonts, as the core code asks for them. The
// program fills this port with Qt's font database at start-up; tests fill
// it with a fixed list.

#include "platform/Port.h"

#include <QStringList>

class FontPort : public Port<FontPort> {
public:
    virtual ~FontPort() = default;
    // The families of the installed fonts, in the platform's order.
    virtual QStringList families() = 0;
};
