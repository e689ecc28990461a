#pragma once
// What a printed PDF holds, read with poppler's tools: its page count and
// the text of one page, laid out as printed.

#include <QString>
#include <QStringList>

namespace pdftext {

// The standard output of a tool run with the arguments.
QString Run(const QString& program, const QStringList& arguments);
// -1 when the file cannot be read.
int PageCount(const QString& pdf);
QString PageText(const QString& pdf, int page);

} // namespace pdftext
