/*
 * Runs command-line PDF tools and reads their standard output; a tool that cannot start gives
 * empty text, which PageCount turns into -1.
 */
#include "testsupport/PdfText.h"

#include <QProcess>

namespace pdftext {

QString Run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int PageCount(const QString& pdf)
{
    // A line "Pages: 3" loses its first 6 characters and the blanks, leaving 3.
    for (const QString& line : Run(QStringLiteral("pdfinfo"), {pdf}).split(u'\n'))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

QString PageText(const QString& pdf, int page)
{
    // The same number as first and last page limits the text to that page; the final "-" sends it
    // to standard output.
    return Run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                            QString::number(page), QStringLiteral("-layout"), pdf,
                                            QStringLiteral("-")});
}

} // namespace pdftext
