/*
 * Holds one replaceable message port; while none is installed, callers get a fallback that prints
 * to stderr and answers questions with their default.
 */
#include "platform/MessagePort.h"

#include <cstdio>

namespace {
class StderrMessagePort : public MessagePort {
public:
    void show(MsgIcon, const QString& prompt, const QString& title) override
    {
        std::fprintf(stderr, "[%s] %s\n", qPrintable(title), qPrintable(prompt));
    }
    MsgAnswer ask(MsgIcon icon, const QString& prompt, const QString& title, MsgButtons, MsgAnswer defaultAnswer) override
    {
        show(icon, prompt, title);
        return defaultAnswer;
    }
};

StderrMessagePort g_fallback;
MessagePort* g_port = nullptr;
} // namespace

MessagePort& MessagePort::current()
{
    return g_port ? *g_port : g_fallback;
}

MessagePort* MessagePort::install(MessagePort* port)
{
    MessagePort* old = g_port;
    // Null is allowed and brings the fallback back; the caller keeps ownership of both ports.
    g_port = port;
    return old;
}
