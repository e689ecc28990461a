/*
 * Takes over how a document's layout sizes and paints its images. DrawFor registers a handler with
 * the layout, which then calls intrinsicSize while laying out and drawObject while painting. Both
 * get the image through PictureOf, which asks the source on a miss and answers from m_kept
 * afterwards, until Forget empties it.
 */
#include "ui/DrawnPictures.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPaintDevice>
#include <QTextDocument>
#include <QTextFormat>

#include <cmath>
#include <utility>

DrawnPictures::DrawnPictures(Source source, QObject* parent)
    : QObject(parent)
    , m_source(std::move(source))
{
}

DrawnPictures* DrawnPictures::DrawFor(QTextDocument& document, Source source)
{
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    // A second call for the same layout answers the handler already there and drops the new
    // source.
    if (auto* drawn = dynamic_cast<DrawnPictures*>(layout->handlerForObject(QTextFormat::ImageObject)))
        return drawn;
    auto* drawn = new DrawnPictures(std::move(source), &document);
    layout->registerHandler(QTextFormat::ImageObject, drawn);
    return drawn;
}

void DrawnPictures::Forget()
{
    m_kept.clear();
}

QImage DrawnPictures::PictureOf(const QString& name)
{
    const void* held = name.constData();
    const auto kept = m_kept.constFind(held);
    // The key is an address, so a hit costs no hashing or comparing of a long name. The kept name
    // shares those characters, so no other string can take the address while the entry stands. An
    // equal name held elsewhere misses and asks the source again.
    if (kept != m_kept.cend() && kept->name.constData() == held)
        return kept->picture;
    QImage picture = m_source(name);
    m_kept.insert(held, Kept{name, picture});
    return picture;
}

QSizeF DrawnPictures::intrinsicSize(QTextDocument* document, int, const QTextFormat& format)
{
    const QTextImageFormat image = format.toImageFormat();
    const bool wide = image.hasProperty(QTextFormat::ImageWidth);
    const bool high = image.hasProperty(QTextFormat::ImageHeight);
    QSizeF size(std::round(image.width()), std::round(image.height()));
    // As Qt's own: a side the format leaves out in the picture's shape, and
    // the sizes at the device's resolution beside a screen's.
    const QPaintDevice* device = document->documentLayout()->paintDevice();
    QImage picture;
    if (!wide || !high || device)
        picture = PictureOf(image.name());
    if (!wide || !high) {
        const QSizeF own = picture.deviceIndependentSize();
        // With only a width of 200 given, a 400 by 300 picture gets the height 200 * 300 / 400 =
        // 150.
        if (!wide)
            size.setWidth(high && own.height() > 0 ? std::round(size.height() * own.width() / own.height())
                                                   : own.width());
        if (!high)
            size.setHeight(wide && own.width() > 0 ? std::round(size.width() * own.height() / own.width())
                                                   : own.height());
    }
    // At 1200 dots an inch the factor is 12.5, so 200 becomes 2500. A null picture keeps its size
    // unscaled.
    if (device && !picture.isNull())
        size *= device->logicalDpiY() / 96.0;
    return size;
}

void DrawnPictures::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                               const QTextFormat& format)
{
    const QImage picture = PictureOf(format.toImageFormat().name());
    painter->drawImage(rect, picture, picture.rect());
}
