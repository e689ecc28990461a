#pragma once
// What draws the pictures of a document of rich text read from a file in
// place of Qt's own: Qt's reads a picture's name into a URL at every layout
// and every drawing of it, and a photograph's name (its data) is tens of
// megabytes, a second's work each time. This keeps each picture the
// document gave for a name, found by the name's own characters, and draws
// it at the size its format asks, or its own; the picture is asked of the
// document once (which decodes and bounds it), by the name as written.

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QTextObjectInterface>

#include <functional>

class QTextDocument;

class DrawnPictures : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    // The picture a document draws for a name as its text writes it.
    using Source = std::function<QImage(const QString& name)>;

    DrawnPictures(Source source, QObject* parent);

    // Draws the pictures of the document's layout from now on, asking the
    // source for each; the one that does.
    static DrawnPictures* DrawFor(QTextDocument& document, Source source);

    // Lets go of every picture kept (the document's text went).
    void Forget();

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;

private:
    // The picture the source gives for the name, kept.
    QImage PictureOf(const QString& name);

    Source m_source;

    // By where the name's characters are held; each with the name, which
    // keeps them there.
    struct Kept {
        QString name;
        QImage picture;
    };
    QHash<const void*, Kept> m_kept;
};
