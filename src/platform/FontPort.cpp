/*
 * Holds the installed font port, which it does not own; until there is one, the list of families
 * is empty.
 */
#include "platform/FontPort.h"

namespace {
class NoFonts : public FontPort {
public:
    QStringList families() override { return {}; }
};

NoFonts g_fallback;
FontPort* g_port = nullptr;
} // namespace

FontPort& FontPort::current()
{
    return g_port ? *g_port : g_fallback;
}

// Null brings the empty fallback back.
FontPort* FontPort::install(FontPort* port)
{
    FontPort* old = g_port;
    g_port = port;
    return old;
}
