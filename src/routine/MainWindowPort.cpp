/*
 * Keeps a non-owning pointer to the installed port; install returns the previous one, null when
 * the fallback served.
 */
#include "routine/MainWindowPort.h"

namespace {
MainWindowPort g_fallback;
MainWindowPort* g_port = nullptr;
} // namespace

MainWindowPort& MainWindowPort::current()
{
    return g_port ? *g_port : g_fallback;
}

MainWindowPort* MainWindowPort::install(MainWindowPort* port)
{
    MainWindowPort* old = g_port;
    g_port = port;
    return old;
}
