#pragma once
// The import window: the open import file shown as a tree among the main
// window's child windows. A node click selects its item in the import file
// and, after a right-button press, opens the main window's pop-up menu for
// it; expanding and collapsing a branch is kept in the file; items dragged
// inside the tree move, items dragged from the success tree are copied in.
// Closing the window closes the import file, without compaction.

#include <QWidget>

#include <memory>

class PaneTreeView;
class QTreeWidgetItem;
class TreeWidgetSink;

class frmImport : public QWidget {
    Q_OBJECT
public:
    static constexpr char kHelpTopic[] = "Vantrel6/What_is_an_Import_File_.htm";

    explicit frmImport(QWidget* parent = nullptr);
    ~frmImport() override;

    // Puts the import window behind the import file service's window port
    // and the program's read-only answer behind ReadOnlyFilePort, and adds
    // the import window's commands to the main window's registries (View >
    // Import File, the routine pop-up's Close, the properties command with
    // its settings password, the View commands' import viewer, the coach's
    // samples).
    static void InstallOpeners();
    // The open import window, or nullptr.
    static frmImport* Open();

    // Fills the tree afresh from the import file and selects the node of
    // the selected item, or the root.
    void LoadTree();
    // Places the tree (below a strip while no routine is open) and, when
    // reload is true, reloads it, also while the window is minimised.
    void Redraw(bool reload);

    // The tree's events, callable without a screen.
    void MouseDown(Qt::MouseButton button, QTreeWidgetItem* under);
    void NodeClick(QTreeWidgetItem* node, const QPoint& globalPos);
    void StoreExpansion(QTreeWidgetItem* node, bool expanded);
    void Drop(short origin, const QString& sourceKey, QTreeWidgetItem* target);

    TreeWidgetSink& Sink() const { return *m_sink; }
    // The mouse button of the last press (1 left, 2 right, 0 none yet).
    short LastButton() const { return m_lastButton; }

    QString pubFilename;
    PaneTreeView* tvwImport = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Unload();

    std::unique_ptr<TreeWidgetSink> m_sink;
    short m_lastButton = 0;
    bool m_loading = false;
    bool m_unloaded = false;
};
