#pragma once
// The flat colours windows paint behind their controls: the light grey of
// the data windows (journal, scratch pad, list view) and the white of button
// bars and pages. One way of filling a widget with either.

#include <QColor>

class QWidget;

// The grey the data windows show around their panes.
inline QColor WindowGrey() { return QColor(0xE6, 0xE6, 0xE6); }

// Fills widget with colour behind its children; the rest of its palette
// stays as it was.
void FillBackground(QWidget& widget, const QColor& colour);
