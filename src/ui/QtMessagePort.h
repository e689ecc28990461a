/*
 * Declares the Qt implementation of MessagePort: one call only informs, one returns the user's
 * answer, and one does so while also taking a callback for help requests.
 */
#pragma once
// Message boxes shown with QMessageBox, parented to the active window.

#include "platform/MessagePort.h"

class QtMessagePort : public MessagePort {
public:
    void show(MsgIcon icon, const QString& prompt, const QString& title) override;
    MsgAnswer ask(MsgIcon icon, const QString& prompt, const QString& title, MsgButtons buttons,
                  MsgAnswer defaultAnswer) override;
    MsgAnswer askWithHelp(MsgIcon icon, const QString& prompt, const QString& title, MsgButtons buttons,
                          MsgAnswer defaultAnswer, const std::function<void()>& onHelp) override;
};
