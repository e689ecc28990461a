#include "testsupport/OtherProcess.h"

#include <QProcess>

OtherProcessOpen openFromOtherProcess(const QString& path, bool shared)
{
    QProcess p;
    p.start(QStringLiteral(VANTREL_DBPROBE), shared ? QStringList{path, QStringLiteral("shared")} : QStringList{path});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return OtherProcessOpen::Failed;
    switch (p.exitCode()) {
    case 0: return OtherProcessOpen::Opened;
    case 1: return OtherProcessOpen::Locked;
    default: return OtherProcessOpen::Failed;
    }
}
