/*
 * Packs a dragged calendar item into bytes under a private MIME type and unpacks it again; the
 * reader must take source, key and date in the order and widths the writer used.
 */
#include "calendar/CalendarDrag.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

const QString CalendarDrag::MimeType = QStringLiteral("application/x-vantrel-calendar-item");

QMimeData* CalendarDrag::Encode(short source, const QString& key, DayNumber date)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << source << key << qint32(date);
    // Created without a parent, so the caller owns it until it hands it on.
    auto* data = new QMimeData;
    data->setData(MimeType, bytes);
    return data;
}

bool CalendarDrag::Decode(const QMimeData& data, short& source, QString& key, DayNumber& date)
{
    if (!data.hasFormat(MimeType))
        return false;
    QDataStream in(data.data(MimeType));
    short readSource = 0;
    QString readKey;
    qint32 readDate = 0;
    in >> readSource >> readKey >> readDate;
    // Another program may offer bytes under our type; only a whole payload
    // from one of our sources counts.
    if (in.status() != QDataStream::Ok || (readSource != FromTaskList && readSource != FromView))
        return false;
    // The outputs are set only after the checks, so a refused payload leaves the caller's
    // variables as they were.
    source = readSource;
    key = readKey;
    date = readDate;
    return true;
}

bool CalendarDrag::Holds(const QMimeData& data)
{
    short source = 0;
    QString key;
    DayNumber date = 0;
    return Decode(data, source, key, date);
}
