#pragma once
// Reads a printed PDF back with poppler's tools: its page count and the
// text of its pages, laid out as on the page.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace pdftools {

inline QString Run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// -1 when the file is no PDF.
inline int PageCount(const QString& pdf)
{
    for (const QString& line : Run(QStringLiteral("pdfinfo"), {pdf}).split(u'\n'))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// One page (from 1), or all of them with page 0.
inline QString Text(const QString& pdf, int page = 0)
{
    QStringList arguments = {QStringLiteral("-layout")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    arguments << pdf << QStringLiteral("-");
    return Run(QStringLiteral("pdftotext"), arguments);
}

} // namespace pdftools
