/*
 * Keeps the installed port as a borrowed pointer; while it is null, openUrl answers false and
 * opens nothing.
 */
#include "platform/ShellPort.h"

namespace {
class NoShell : public ShellPort {
public:
    bool openUrl(const QUrl&) override { return false; }
};

NoShell g_fallback;
ShellPort* g_port = nullptr;
} // namespace

ShellPort& ShellPort::current()
{
    return g_port ? *g_port : g_fallback;
}

ShellPort* ShellPort::install(ShellPort* port)
{
    ShellPort* old = g_port;
    g_port = port;
    return old;
}
