#pragma once
// The coach pane's pictures, drawn for the program: for each of the four
// section headers a collapsed and an expanded look, each plain (white title)
// and highlighted (yellow title); the checklist's two marks (an empty box,
// a box with a red tick: the report pictures ReportPicture::EmptyBox and
// TickedBox); and the panel's illustration of a teacher at a
// chalk board. Each is drawn when the coach first shows it and kept in the
// icon service under "coach1" to "coach18" (the numbers the coach uses) and
// "coachPanel": an opening that shows the coach draws the four collapsed
// headers, not all sixteen looks.

#include <QIcon>
#include <QString>

namespace CoachPictures {

// The mark pictures of the checklist.
inline constexpr int NotDone = 17;
inline constexpr int Done = 18;

// The pictures of header i (0 to 3): collapsed plain, collapsed highlighted,
// expanded plain, expanded highlighted are 4i+1 to 4i+4.
inline constexpr int HeaderPicture(int header, bool expanded, bool highlighted)
{
    return 4 * header + 1 + (expanded ? 2 : 0) + (highlighted ? 1 : 0);
}

QString Name(int number);
inline QString PanelName()
{
    return QStringLiteral("coachPanel");
}

// The picture of that number (1 to 18) and the panel's illustration, drawn
// the first time they are asked for.
QIcon Picture(int number);
QIcon Panel();

} // namespace CoachPictures
