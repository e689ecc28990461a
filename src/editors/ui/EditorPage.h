#pragma once
// The layout of an editor's tab page: its message panel on top and its
// frames under it, as wide as the page leaves them, with the editors' page
// margins; spacing between them in twips.

#include <QString>
#include <memory>

class MessagePanel;
class QGroupBox;
class QPushButton;
class QTreeWidget;
class TreeWidgetSink;
class QVBoxLayout;
class QWidget;

QVBoxLayout* EditorPageLayout(QWidget* page, int spacingTwips = 90);

// The parent tab of the task and enhancement editors, under the names the
// editors give its controls: the message panel over a frame holding the
// parent tree and, under it, the button that views the chosen parent.
class EditorParentPage {
public:
    MessagePanel* lblParentMessage = nullptr;
    QGroupBox* fraParent = nullptr;
    QTreeWidget* tvwParents = nullptr;
    QPushButton* btnViewParent = nullptr;

    // The key of the selected parent node; empty when none is selected.
    QString selectedParentKey() const;

protected:
    EditorParentPage();
    ~EditorParentPage();

    // The page in the tabs and its controls, with the sink through which
    // the parent tree is filled.
    QWidget* BuildParentControls(QWidget* tabs, int messageWidthTwips, int spacingTwips);

    std::unique_ptr<TreeWidgetSink> m_parentSink;
};
