#pragma once
// A printed PDF's page as a picture (poppler's pdftoppm at 50 dpi), and the
// count of its coloured pixels: none on a print in greys.

#include "testsupport/PdfTools.h"

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace pdftools {

// Page `page` (from 1); a null picture when the file has no such page.
inline QImage PagePicture(const QString& pdf, int page)
{
    const QString prefix = pdf + QStringLiteral("-page");
    Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page),
                                     QStringLiteral("-l"), QString::number(page), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// Pixels whose channels differ by more than a shade of grey.
inline int ColouredPixels(const QImage& picture)
{
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c(picture.pixel(x, y));
            n += std::max({std::abs(c.red() - c.green()), std::abs(c.green() - c.blue()),
                           std::abs(c.red() - c.blue())}) > 8;
        }
    return n;
}

} // namespace pdftools
