/*
 * Decides which attachment markers an item gets and converts between a marker and its place on the
 * marker row. The indent travels as text in the row's third column; MarkerIndent reads it back,
 * and MarkerAt needs it to turn a column into a marker again. The columns in MarkerColumn and
 * MarkerAt have to agree.
 */
#include "reports/ReportAttachments.h"

#include "services/modFuncs.h"

namespace ReportAttachments {

bool IsWebLink(const QString& link)
{
    const QString text = link.trimmed();
    for (const QLatin1String start : {QLatin1String("http://"), QLatin1String("https://"), QLatin1String("www.")}) {
        if (text.startsWith(start, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

Markers MarkersOf(const QString& theSound, const QString& theVideo, const QString& theLink)
{
    // The emptiness tests take the texts as they are; FileExists takes a
    // text of blanks for no file.
    Markers markers;
    markers.Sound = !theSound.isEmpty() && modFuncs::FileExists(theSound);
    markers.Video = !theVideo.isEmpty() && modFuncs::FileExists(theVideo);
    if (IsWebLink(theLink))
        markers.Link = Marker::WebLink;
    else if (!theLink.isEmpty() && modFuncs::FileExists(theLink))
        markers.Link = Marker::FileLink;
    return markers;
}

int MarkerColumn(Marker marker)
{
    switch (marker) {
    case Marker::Sound: return 15;
    case Marker::Video: return 17;
    case Marker::FileLink:
    case Marker::WebLink: break;
    }
    return 19;
}

// At indent 2 the sound cells are columns 17 and 18, as 17 - 2 = 15. FileLink stands for both
// kinds of link here, so a caller has to test the link itself with IsWebLink.
std::optional<Marker> MarkerAt(int column, int indent)
{
    switch (column - indent) {
    case 15:
    case 16: return Marker::Sound;
    case 17:
    case 18: return Marker::Video;
    case 19:
    case 20: return Marker::FileLink;
    default: return std::nullopt;
    }
}

QString PictureName(Marker marker)
{
    switch (marker) {
    case Marker::Sound: return QStringLiteral("picSound");
    case Marker::Video: return QStringLiteral("picVideo");
    case Marker::FileLink: return QStringLiteral("picLink");
    case Marker::WebLink: break;
    }
    return QStringLiteral("hypWebLink");
}

QString MarkerText(int indent)
{
    return QStringLiteral("A") + QString::number(indent);
}

std::optional<int> MarkerIndent(const QString& markerText)
{
    if (!markerText.startsWith(QLatin1Char('A')))
        return std::nullopt;
    bool ok = false;
    const int indent = markerText.mid(1).toInt(&ok);
    // "A2" gives 2, while "A", "Ax" and "A-1" give none.
    if (!ok || indent < 0)
        return std::nullopt;
    return indent;
}

} // namespace ReportAttachments
