#pragma once
// The layout of an editor's tab page: its message panel on top and its
// frames under it, as wide as the page leaves them, with the editors' page
// margins; spacing between them in twips.

class QVBoxLayout;
class QWidget;

QVBoxLayout* EditorPageLayout(QWidget* page, int spacingTwips = 90);
