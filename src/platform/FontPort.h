#pragma once
// The names of the system's fonts, as the core code asks for them. The
// program fills this port with Qt's font database at start-up; tests fill
// it with a fixed list.

#include <QStringList>

class FontPort {
public:
    virtual ~FontPort() = default;
    // The families of the installed fonts, in the platform's order.
    virtual QStringList families() = 0;

    // The port in force. Without one set, there are no fonts.
    static FontPort& current();
    // Sets the port; nullptr goes back to the fallback. Returns the old one.
    static FontPort* install(FontPort* port);
};
