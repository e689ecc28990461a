/*
 * Hands out the installed password prompt, or the built-in fallback while none is installed.
 */
#include "routine/PasswordPromptPort.h"

namespace {
class Refusing : public PasswordPromptPort {
public:
    bool Ask(const QString&) override { return false; }
};
Refusing g_fallback;
PasswordPromptPort* g_port = nullptr;
} // namespace

PasswordPromptPort& PasswordPromptPort::current()
{
    return g_port ? *g_port : g_fallback;
}

PasswordPromptPort* PasswordPromptPort::install(PasswordPromptPort* port)
{
    // Returned so that the caller can reinstall it later; null restores the fallback.
    PasswordPromptPort* old = g_port;
    g_port = port;
    return old;
}
