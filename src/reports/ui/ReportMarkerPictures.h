#pragma once
// The attachment markers of the report rows, drawn for the program: a
// loudspeaker for a sound ("picSound"), a film strip for a video
// ("picVideo"), a paper clip for a file link ("picLink") and a globe for a
// web link ("hypWebLink"). They are added to the icon service under those
// names, at 16 by 16 pixels and larger for print.

namespace ReportMarkerPictures {

// The markers' size on the screen, in pixels.
inline constexpr int Size = 16;

// Draws the pictures and adds them to the icon service; once is enough.
void Prepare();

} // namespace ReportMarkerPictures
