/*
 * Each port installs itself on construction and keeps the pointer that install returned, which its
 * destructor installs again. Ports of one kind must therefore be destroyed in reverse order of
 * creation, or a destroyed one could be put back. Calls are recorded first and then answered from
 * a queue or a default.
 */
#include "testsupport/ScriptedPorts.h"

ScriptedMessagePort::ScriptedMessagePort()
    : m_previous(MessagePort::install(this))
{
}

ScriptedMessagePort::~ScriptedMessagePort()
{
    MessagePort::install(m_previous);
}

void ScriptedMessagePort::show(MsgIcon icon, const QString& prompt, const QString& title)
{
    messages.push_back({icon, prompt, title, false, MsgButtons::Ok, MsgAnswer::Ok});
}

MsgAnswer ScriptedMessagePort::ask(MsgIcon icon, const QString& prompt, const QString& title, MsgButtons buttons,
                                   MsgAnswer defaultAnswer)
{
    messages.push_back({icon, prompt, title, true, buttons, defaultAnswer});
    return next(defaultAnswer, {});
}

MsgAnswer ScriptedMessagePort::askWithHelp(MsgIcon icon, const QString& prompt, const QString& title,
                                           MsgButtons buttons, MsgAnswer defaultAnswer,
                                           const std::function<void()>& onHelp)
{
    messages.push_back({icon, prompt, title, true, buttons, defaultAnswer, true});
    return next(defaultAnswer, onHelp);
}

// Help presses are empty entries, taken off until a real answer turns up. With a press and then
// Yes queued, askWithHelp runs onHelp once and returns Yes, while ask passes an empty function and
// just drops the press. An entry leaves the queue before onHelp runs, so a question asked inside
// the handler takes the following one.
MsgAnswer ScriptedMessagePort::next(MsgAnswer defaultAnswer, const std::function<void()>& onHelp)
{
    while (!m_answers.empty()) {
        const std::optional<MsgAnswer> a = m_answers.front();
        m_answers.pop_front();
        if (a)
            return *a;
        if (onHelp)
            onHelp();
    }
    return unscripted.value_or(defaultAnswer);
}

RecordingFeedbackPort::RecordingFeedbackPort()
    : m_previous(FeedbackPort::install(this))
{
}

RecordingFeedbackPort::~RecordingFeedbackPort()
{
    FeedbackPort::install(m_previous);
}

void RecordingFeedbackPort::setBusy(bool busy)
{
    ++busyCalls;
    // Nested calls add up: true, true, false leaves 1, and a balanced run ends at 0.
    busyDepth += busy ? 1 : -1;
    events.push_back(busy ? QStringLiteral("busy") : QStringLiteral("idle"));
}

RecordingShellPort::RecordingShellPort()
    : m_previous(ShellPort::install(this))
{
}

RecordingShellPort::~RecordingShellPort()
{
    ShellPort::install(m_previous);
}

QStringList RecordingShellPort::files() const
{
    QStringList paths;
    for (const QUrl& url : opened)
        paths << (url.isLocalFile() ? url.toLocalFile() : url.toString());
    return paths;
}

QStringList RecordingShellPort::fileNames() const
{
    QStringList names;
    for (const QUrl& url : opened)
        names << url.fileName();
    return names;
}
