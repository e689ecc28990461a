/*
 * Swaps the port in use through a non-owning pointer; passing install's result back to it restores
 * the earlier state.
 */
#include "routine/OccurrenceCatchUpPort.h"

namespace {
OccurrenceCatchUpPort g_fallback;
OccurrenceCatchUpPort* g_port = nullptr;
} // namespace

OccurrenceCatchUpPort& OccurrenceCatchUpPort::current()
{
    return g_port ? *g_port : g_fallback;
}

OccurrenceCatchUpPort* OccurrenceCatchUpPort::install(OccurrenceCatchUpPort* port)
{
    OccurrenceCatchUpPort* old = g_port;
    g_port = port;
    return old;
}
