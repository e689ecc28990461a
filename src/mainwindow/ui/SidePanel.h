#pragma once
// The main window's side panel: the list bar's three pane buttons, the
// panes (success tree, coach, search) with their header strips and close
// buttons, and the splitter beside the client area; the layout that sizes
// them and keeps the pane's width within its bounds; and the host of the
// panes' bodies, each built when its pane is first shown.

#include "ui/SidePanelState.h"
#include "mainwindow/ui/CoachPane.h"

#include <QString>

#include <functional>

class MainWindowPort;
class QFrame;
class QSplitter;
class QTimer;
class QToolButton;
class QWidget;
class SearchPane;
class TreePane;
class cTranslator;

class SidePanel : public SidePanelState {
public:
    // Builds the panel into the splitter's first place. window is the main
    // window, whose width bounds the pane and whose commands the panes
    // refresh; showAbout runs the About command for the coach.
    SidePanel(QWidget& window, MainWindowPort& port, QSplitter& splitter, std::function<void()> showAbout);
    ~SidePanel();
    SidePanel(const SidePanel&) = delete;
    SidePanel& operator=(const SidePanel&) = delete;

    // The side panel is wanted, and its widths (twips): program state.
    bool& bShowTree;
    short& intListBarSize;
    short& intTreeViewSize;

    // A list-bar button's click (1 tree, 2 coach, 3 search) and a pane's
    // close button.
    void ChoosePane(short pane);
    void ClosePane();
    // The panel laid out for the window's width and the pane chosen, the
    // widths kept for the open routine once the layout settles.
    void ResizeXs();
    // Writes the widths of a layout that has settled into the open
    // routine and redraws the coach.
    void SettleLayout();
    // No more settling: the program is ending.
    void StopSettling();

    // The success tree pane: rebuilt for the open routine, and kept in
    // step with the appointments the calendar creates and renames.
    void DrawTrees();
    void AddAppointmentToTree(qint32 theEventId);
    void UpdateEventTitleInTree(const QString& theEventKey, const QString& theNewTitle);
    void ShowInTree(const QString& treeKey);
    // The coach pane: redrawn, and the "Show Coach on Startup" box as the
    // routine's opening sets it.
    void DrawCoach();
    void SetShowCoachChecked(bool checked);
    bool IsCoachVisible() const;

    // The panes' texts: the header buttons' tips (kept in the state for
    // panes not yet built), the list bar, the headers, the search pane's
    // labels and the coach's buttons.
    void Translate(cTranslator& t);
    // The coach's samples with the routine's terms.
    void ApplyTerms(cTranslator& t);

    // The coach pane's body: its sections, buttons and check box. It is
    // built when its pane is first shown (or first asked for here), with
    // the captions and the box's state the panel kept for it until then.
    CoachPane& Coach();
    bool IsCoachBuilt() const { return m_coach != nullptr; }
    // The success tree and search panes' bodies, each built when its pane
    // is first shown (or first asked for here); the tree then draws the
    // open routine, and the search pane takes its texts.
    TreePane& Tree();
    SearchPane& Search();
    bool IsTreeBuilt() const { return m_tree != nullptr; }
    bool IsSearchBuilt() const { return m_search != nullptr; }

    QSplitter* imgTVSplitter = nullptr;
    QWidget* picMain = nullptr;
    QToolButton* btnViewTree = nullptr;
    QToolButton* btnViewCoach = nullptr;
    QToolButton* btnViewSearch = nullptr;
    QFrame* picTree = nullptr;
    QFrame* picCoach = nullptr;
    QFrame* picSearch = nullptr;
    QToolButton* btnTreeClose = nullptr;
    QToolButton* btnCoachClose = nullptr;
    QToolButton* btnSearchClose = nullptr;

private:
    QFrame* buildPane(const QString& name, QToolButton*& closeButton);
    void buildTreePane();
    void showListBarSelection();
    void splitterReleased(int position);

    QWidget& m_window;
    MainWindowPort& m_port;
    std::function<void()> m_showAbout;
    QTimer* m_settle = nullptr;
    TreePane* m_tree = nullptr;
    SearchPane* m_search = nullptr;
    // The coach, once built; until then its captions and its box's state.
    CoachPane* m_coach = nullptr;
    CoachPane::Captions m_coachCaptions;
    bool m_coachChecked = false;
};
