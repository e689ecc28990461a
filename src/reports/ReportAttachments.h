#pragma once
// An item's attachments as a report shows them: which markers its sound,
// video and link give, where each marker sits on the marker row, the
// program picture each shows, the marker text of column 3 ("A" and the
// indent) and the test that tells a web address from a file. The composer
// writes the markers with them; the windows that play a clicked marker and
// show the attachments box read them back.

#include <QString>
#include <optional>

namespace ReportAttachments {

enum class Marker { Sound, Video, FileLink, WebLink };

// A web address: a link that begins with "http://", "https://" or "www.",
// in any letter case, once blanks at either end are trimmed. It names no
// file, so it is shown and opened without a file test.
bool IsWebLink(const QString& link);

// The markers an item's attachments show. A sound or a video shows when
// its text is not empty and names an existing file; a link shows as a web
// link without a test, and as a file link only when the file exists.
struct Markers {
    bool Sound = false;
    bool Video = false;
    std::optional<Marker> Link;   // FileLink or WebLink

    bool Any() const { return Sound || Video || Link.has_value(); }
};
Markers MarkersOf(const QString& theSound, const QString& theVideo, const QString& theLink);

// The first of a marker's two columns at indent 0 (15, 17, 19; a web link
// sits where a file link does); the indent moves it right.
int MarkerColumn(Marker marker);
// The marker whose cells cover a column of a row marked with the indent;
// none outside them.
std::optional<Marker> MarkerAt(int column, int indent);

// The name of a marker's picture among the program's pictures ("picSound",
// "picVideo", "picLink", "hypWebLink").
QString PictureName(Marker marker);

// Column 3 of a marker row: "A" followed by the indent ("A0", "A2").
QString MarkerText(int indent);
// The indent of a marker row's column 3; none for a row that is no marker
// row.
std::optional<int> MarkerIndent(const QString& markerText);

} // namespace ReportAttachments
