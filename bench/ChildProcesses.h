#pragma once
// What the processes a bench's program starts take: the judges of rich text
// it keeps running and those it has waited for. Read from the kernel's
// figures, so that the bench counts any program's helpers alike.

#include <QDir>
#include <QFile>
#include <QStringList>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <string>

namespace benchsupport {

// The running children of this process, by their ids.
inline QStringList LiveChildren()
{
    QStringList children;
    const QString self = QString::number(getpid());
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (entry.isEmpty() || !entry.at(0).isDigit())
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // After the name in parentheses: state, parent, ...
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(1) == self.toLatin1())
            children << entry;
    }
    return children;
}

// The processor time of the children this process has waited for and of
// those still running, in ms.
inline double ChildrenCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    double ms = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000
                + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
    const double tick = double(sysconf(_SC_CLK_TCK));
    for (const QString& child : LiveChildren()) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(child));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        // utime and stime, the 14th and 15th fields of the line.
        if (fields.size() > 12)
            ms += (fields.at(11).toDouble() + fields.at(12).toDouble()) * 1000 / tick;
    }
    return ms;
}

// The resident high marks of the running children, summed, and of the
// largest child waited for, in MB.
inline double ChildrenPeakMb()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    double mb = double(usage.ru_maxrss) * 1024.0 / 1e6;
    for (const QString& child : LiveChildren()) {
        QFile status(QStringLiteral("/proc/%1/status").arg(child));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                mb += line.mid(6).trimmed().split(' ').first().toDouble() * 1024.0 / 1e6;
        }
    }
    return mb;
}

// As ChildrenPeakMb, less what the running children share with other
// processes now (the pages of the libraries the program has loaded too):
// the memory the children add beside the program. A child waited for
// counts whole.
inline double ChildrenPeakOwnMb()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    double mb = double(usage.ru_maxrss) * 1024.0 / 1e6;
    for (const QString& child : LiveChildren()) {
        double peak = 0;
        double shared = 0;
        QFile status(QStringLiteral("/proc/%1/status").arg(child));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : status.readAll().split('\n')) {
                if (line.startsWith("VmHWM:"))
                    peak = line.mid(6).trimmed().split(' ').first().toDouble();
            }
        }
        QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(child));
        if (rollup.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : rollup.readAll().split('\n')) {
                if (line.startsWith("Shared_Clean:") || line.startsWith("Shared_Dirty:"))
                    shared += line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toDouble();
            }
        }
        mb += std::max(0.0, peak - shared) * 1024.0 / 1e6;
    }
    return mb;
}

} // namespace benchsupport
