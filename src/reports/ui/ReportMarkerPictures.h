#pragma once
// The attachment markers of the report rows, drawn for the program: a
// loudspeaker for a sound ("picSound"), a film strip for a video
// ("picVideo"), a paper clip for a file link ("picLink") and a globe for a
// web link ("hypWebLink"). They are added to the icon service under those
// names, at 16 by 16 pixels and larger for print. With them come the marks
// of a performance record, the main window's pictures 17 and 18: an empty
// grey box and a box with a red tick, 13 by 13 pixels, which the login
// history and the coach's checklist show as the open and done marks.

#include <QString>

namespace ReportMarkerPictures {

// The markers' size on the screen, in pixels.
inline constexpr int Size = 16;
inline constexpr int BoxSize = 13;

// The size on the screen of one of the program's report pictures.
int SizeOf(const QString& name);

// Draws the pictures and adds them to the icon service; once is enough.
void Prepare();

} // namespace ReportMarkerPictures
