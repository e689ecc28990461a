#pragma once
// The layout of an editor's tab page: its message panel on top and its
// frames under it, as wide as the page leaves them, with the editors' page
// margins; spacing between them in twips.

class MessagePanel;
class QGroupBox;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

QVBoxLayout* EditorPageLayout(QWidget* page, int spacingTwips = 90);

// The parent tab of the task and enhancement editors: the message panel
// over a frame holding the parent tree and, under it, the button that views
// the chosen parent.
struct EditorParentPage {
    QWidget* page = nullptr;
    MessagePanel* message = nullptr;
    QGroupBox* frame = nullptr;
    QTreeWidget* tree = nullptr;
    QPushButton* viewParent = nullptr;
};
EditorParentPage BuildEditorParentPage(QWidget* tabs, int messageWidthTwips, int spacingTwips);
