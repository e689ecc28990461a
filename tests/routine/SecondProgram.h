#pragma once
// A second program (the closing's crash helper) that takes a routine and
// keeps it until it is killed: "open" opens it as the program does, "hold"
// keeps the engine's own lock on the file, "close" opens and closes it and
// stops at the closing step given after the path. Dies at once when killed,
// as a crash would leave it. On a file system that refuses locks it meets
// one as the kill-point library plays it.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <csignal>

class SecondProgram {
public:
    enum class Locks { Kept, Refused };
    SecondProgram(const QString& mode, const QString& path, const QStringList& more = {}, Locks locks = Locks::Kept)
    {
        if (locks == Locks::Refused) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VANTREL_KILLPOINT_SHIM));
            env.insert(QStringLiteral("KILLPOINT_NO_LOCKS"), QStringLiteral("1"));
            m_process.setProcessEnvironment(env);
        }
        m_process.start(QStringLiteral(VANTREL_CLOSE_CRASH_HELPER), QStringList{mode, path} + more);
        m_process.waitForStarted(30000);
        m_process.waitForReadyRead(60000);
        said = QString::fromLatin1(m_process.readAllStandardOutput()).trimmed();
    }
    ~SecondProgram() { kill(); }
    SecondProgram(const SecondProgram&) = delete;
    SecondProgram& operator=(const SecondProgram&) = delete;

    void kill()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished(30000);
    }
    // The boxes it showed, one a line as "[title] prompt", once it has
    // ended (killed here when it still runs).
    QStringList boxes()
    {
        kill();
        QStringList shown;
        for (const QString& line : QString::fromUtf8(m_process.readAllStandardError()).split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1Char('[')))
                shown << line;
        return shown;
    }
    // "opened", "holding", "refused" or "step <n>".
    QString said;

private:
    QProcess m_process;
};
