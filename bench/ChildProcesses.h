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
#include <initializer_list>
#include <string>

namespace benchsupport {

// The fields of /proc/<pid>/stat after the name in parentheses (state,
// parent, ...); none for a process gone.
inline QList<QByteArray> StatFields(const QString& pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2).split(' ');
}

// The kB a /proc file of the process gives on the lines that start with
// any of the names, summed.
inline double KbIn(const QString& pid, const char* file, std::initializer_list<const char*> names)
{
    QFile figures(QStringLiteral("/proc/%1/%2").arg(pid, QLatin1String(file)));
    if (!figures.open(QIODevice::ReadOnly))
        return 0;
    double kb = 0;
    for (const QByteArray& line : figures.readAll().split('\n')) {
        for (const char* name : names) {
            if (line.startsWith(name))
                kb += line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toDouble();
        }
    }
    return kb;
}

// The running children of this process, by their ids.
inline QStringList LiveChildren()
{
    QStringList children;
    const QByteArray self = QByteArray::number(getpid());
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (entry.isEmpty() || !entry.at(0).isDigit())
            continue;
        const QList<QByteArray> fields = StatFields(entry);
        if (fields.size() > 1 && fields.at(1) == self)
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
        const QList<QByteArray> fields = StatFields(child);
        // utime and stime, the 14th and 15th fields of the line.
        if (fields.size() > 12)
            ms += (fields.at(11).toDouble() + fields.at(12).toDouble()) * 1000 / tick;
    }
    return ms;
}

// The resident high marks of the running children, summed, and of the
// largest child waited for, in MB. With `ownOnly`, less what the running
// children share with other processes now (the pages of the libraries the
// program has loaded too): the memory the children add beside the
// program. A child waited for counts whole.
inline double ChildrenPeakMb(bool ownOnly = false)
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    double mb = double(usage.ru_maxrss) * 1024.0 / 1e6;
    for (const QString& child : LiveChildren()) {
        const double peak = KbIn(child, "status", {"VmHWM:"});
        const double shared = ownOnly ? KbIn(child, "smaps_rollup", {"Shared_Clean:", "Shared_Dirty:"}) : 0;
        mb += std::max(0.0, peak - shared) * 1024.0 / 1e6;
    }
    return mb;
}

} // namespace benchsupport
