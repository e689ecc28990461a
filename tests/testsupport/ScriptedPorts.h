#pragma once
// Ports for tests: they record every call and answer from a script, and
// never block. Installed for their lifetime.

#include "platform/FeedbackPort.h"
#include "platform/MessagePort.h"
#include "platform/ShellPort.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

struct RecordedMessage {
    MsgIcon icon;
    QString prompt;
    QString title;
    bool question = false;
    MsgButtons buttons = MsgButtons::Ok;
    MsgAnswer defaultAnswer = MsgAnswer::Ok;
    bool help = false;  // the box offered a Help button
};

class ScriptedMessagePort : public MessagePort {
public:
    ScriptedMessagePort();
    ~ScriptedMessagePort() override;

    void show(MsgIcon icon, const QString& prompt, const QString& title) override;
    MsgAnswer ask(MsgIcon icon, const QString& prompt, const QString& title, MsgButtons buttons,
                  MsgAnswer defaultAnswer) override;
    MsgAnswer askWithHelp(MsgIcon icon, const QString& prompt, const QString& title, MsgButtons buttons,
                          MsgAnswer defaultAnswer, const std::function<void()>& onHelp) override;

    // Answers for the coming questions, in order; once used up, questions
    // take their default answer (or the unscripted one).
    void script(std::initializer_list<MsgAnswer> answers)
    {
        for (MsgAnswer a : answers)
            m_answers.push_back(a);
    }
    // A press of the Help button before the next scripted answer; a box
    // without one takes the press as nothing.
    void scriptHelp() { m_answers.push_back(std::nullopt); }
    // The answer to questions beyond the script, in place of each one's
    // default (a test whose user confirms every question).
    std::optional<MsgAnswer> unscripted;

    std::vector<RecordedMessage> messages;
    int count() const { return int(messages.size()); }
    const RecordedMessage& last() const { return messages.back(); }
    void clear() { messages.clear(); }

private:
    std::deque<std::optional<MsgAnswer>> m_answers;
    MsgAnswer next(MsgAnswer defaultAnswer, const std::function<void()>& onHelp);
    MessagePort* m_previous;
};

class RecordingFeedbackPort : public FeedbackPort {
public:
    RecordingFeedbackPort();
    ~RecordingFeedbackPort() override;
    void beep() override { ++beeps; events.push_back(QStringLiteral("beep")); }
    void setBusy(bool busy) override;

    int beeps = 0;
    int busyDepth = 0;
    int busyCalls = 0;
    std::vector<QString> events;

private:
    FeedbackPort* m_previous;
};

// The desktop's opener: records every address it is asked to open and
// answers as told, opening nothing.
class RecordingShellPort : public ShellPort {
public:
    RecordingShellPort();
    ~RecordingShellPort() override;
    bool openUrl(const QUrl& url) override
    {
        opened << url;
        return accepts;
    }
    // The opened addresses as local paths, or their text where not local.
    QStringList files() const;
    QStringList fileNames() const;
    void clear() { opened.clear(); }

    QList<QUrl> opened;
    bool accepts = true;

private:
    ShellPort* m_previous;
};
