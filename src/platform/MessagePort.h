#pragma once
// Message boxes as the core code asks for them. The program fills this port
// with Qt's boxes at start-up; tests fill it with scripted answers, so a
// modal box never blocks a test.

#include "platform/Port.h"

#include <QString>
#include <functional>

enum class MsgIcon { None, Critical, Information, Exclamation, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

class MessagePort : public Port<MessagePort> {
public:
    virtual ~MessagePort() = default;
    // A modal box with one OK button.
    virtual void show(MsgIcon icon, const QString& prompt, const QString& title) = 0;
    // A modal question; answers one of the buttons offered.
    virtual MsgAnswer ask(MsgIcon icon, const QString& prompt, const QString& title, MsgButtons buttons,
                          MsgAnswer defaultAnswer) = 0;
    // The same question with a Help button beside the others: Help runs
    // onHelp and leaves the box open for the answer.
    virtual MsgAnswer askWithHelp(MsgIcon icon, const QString& prompt, const QString& title, MsgButtons buttons,
                                  MsgAnswer defaultAnswer, const std::function<void()>& onHelp) = 0;
};
