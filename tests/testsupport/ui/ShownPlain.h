#pragma once
// What a window shows of some user texts, and whether it reads any of them
// as rich text. The walk paints the window (which is when a label loads the
// pictures its rich text names), then visits every widget of it: labels,
// buttons, boxes' titles, tabs, fields, text views, the items of its views
// with their headers, and the items of its menus. It counts the places
// that show each text as typed, notes every label, tool tip and item tip
// that Qt would take for rich text, and pops up each tip of a shown widget
// and of a shown item, as the mouse resting there does.

#include <QHash>
#include <QString>
#include <QStringList>

class QWidget;

namespace ShownPlain {

struct Shown {
    // For each text, how many places show it as typed.
    QHash<QString, int> places;
    // The places that would read one of the texts as rich text.
    QStringList rich;

    int total() const;
    // The texts that no place shows.
    QStringList missing(const QStringList& texts) const;
};

Shown Walk(QWidget& window, const QStringList& texts);

// Lays the widget out and paints it, and runs the events that follow.
void Render(QWidget& widget);

} // namespace ShownPlain
