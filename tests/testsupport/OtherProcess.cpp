#include "testsupport/OtherProcess.h"

#include <QProcess>

OtherProcessOpen openFromOtherProcess(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral(VANTREL_DBPROBE), {path});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return OtherProcessOpen::Failed;
    switch (p.exitCode()) {
    case 0: return OtherProcessOpen::Opened;
    case 1: return OtherProcessOpen::Locked;
    default: return OtherProcessOpen::Failed;
    }
}
