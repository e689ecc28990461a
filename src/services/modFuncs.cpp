/*
 * Passes each message to the current MessagePort; the two functions differ only in the icon, and
 * neither returns an answer.
 */
#include "services/modFuncs.h"

#include "platform/MessagePort.h"

namespace modFuncs {

void ShowErrorMessage(const QString& prompt, const QString& title)
{
    MessagePort::current().show(MsgIcon::Critical, prompt, title);
}

void ShowInfoMessage(const QString& prompt, const QString& title)
{
    MessagePort::current().show(MsgIcon::Information, prompt, title);
}

} // namespace modFuncs
