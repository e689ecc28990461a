#pragma once
// The small picture buttons on a side-panel pane's header strip (options,
// print): flat until hovered, square at the design size, with the
// command's icon.

class QToolButton;
class QWidget;

QToolButton* PaneHeaderButton(QWidget* header, const char* name, const char* icon);
