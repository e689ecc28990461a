#pragma once
// A second program (the closing's crash helper) that takes a routine and
// keeps it until it is killed: "open" opens it as the program does, "hold"
// keeps the engine's own lock on the file. Dies at once when killed, as a
// crash would leave it.

#include <QProcess>
#include <QString>

#include <csignal>

class SecondProgram {
public:
    SecondProgram(const QString& mode, const QString& path)
    {
        m_process.start(QStringLiteral(VANTREL_CLOSE_CRASH_HELPER), {mode, path});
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
    // "opened", "holding" or "refused".
    QString said;

private:
    QProcess m_process;
};
