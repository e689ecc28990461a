/*
 * Starts helper programs as separate processes: a probe whose exit code becomes the answer, and a
 * holder that runs until its input is closed.
 */
#include "testsupport/OtherProcess.h"

#include <QProcess>

namespace {

OtherProcessOpen runProbe(const QStringList& arguments)
{
    QProcess p;
    p.start(QStringLiteral(VANTREL_DBPROBE), arguments);
    // A failed start, a crash and 30 seconds without an end all give Failed, as does an exit code
    // other than 0 or 1.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return OtherProcessOpen::Failed;
    switch (p.exitCode()) {
    case 0: return OtherProcessOpen::Opened;
    case 1: return OtherProcessOpen::Locked;
    default: return OtherProcessOpen::Failed;
    }
}

} // namespace

OtherProcessOpen openFromOtherProcess(const QString& path, bool shared)
{
    return runProbe(shared ? QStringList{path, QStringLiteral("shared")} : QStringList{path});
}

OtherProcessOpen writeFromOtherProcess(const QString& path, const QString& statement)
{
    return runProbe({path, QStringLiteral("shared"), statement});
}

HeldByOtherProcess::HeldByOtherProcess(const QString& path) : m_process(std::make_unique<QProcess>())
{
    m_process->start(QStringLiteral(VANTREL_DBHOLDER), {path});
    // Blocks until the holder first writes something; m_ready stays false on a timeout or any
    // other text.
    m_ready = m_process->waitForReadyRead(30000) && m_process->readAll().startsWith("ready");
}

HeldByOtherProcess::~HeldByOtherProcess()
{
    // The holder lets go of the file when its input ends.
    m_process->closeWriteChannel();
    m_process->waitForFinished(30000);
}
