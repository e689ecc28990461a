#pragma once
// The goal editor: the modal dialog in which an objective or a goal is
// added or edited, behind cGoal::Add and cGoal::Edit. Its tabs show the
// goal's parent, properties, attachments, notes, benefits and reasons. The
// rules (what the fields show, the checks, the storing) live in
// GoalEditorRules; this window wires its controls to them. It writes
// nothing while open; only a successful OK stores the goal and clears
// WasCancelled.

#include "editors/GoalEditorRules.h"
#include "editors/GoalLists.h"
#include "editors/ui/EditorDialog.h"
#include "schema/ItemTypes.h"

#include <memory>

class AttachmentsFrame;
class ColorButton;
class DayDateEdit;
class EditorButtonBar;
class MessagePanel;
class NumericEdit;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TreeWidgetSink;
class cGoal;

class frmGoal : public EditorDialog {
    Q_OBJECT
public:
    // Loads the goal into the dialog (the goal's WasCancelled becomes true).
    frmGoal(cGoal& goal, EditorMode mode, QWidget* parent = nullptr);
    ~frmGoal() override;

    cGoal* pubGoal;
    EditorMode pubMode;
    // The resources, challenges and requirements as edited so far, with
    // the temporary-id counter (pubTMPId) they share.
    GoalLists Lists;

    enum TabIndex {
        TabParent = 0, TabProperties, TabAttachments, TabNotes, TabBenefits, TabReasons,
        TabResources, TabChallenges, TabRequirements,
    };

    EditorButtonBar* picBtnBar = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;
    QTabWidget* tabGoal = nullptr;

    // Parent
    MessagePanel* lblParentMessage = nullptr;
    QTreeWidget* tvwParents = nullptr;
    QCheckBox* chkExpand = nullptr;
    QPushButton* btnViewParent = nullptr;

    // Properties
    QGroupBox* fraGoal = nullptr;
    QLabel* lblTitle = nullptr;
    QLineEdit* txtTitle = nullptr;
    ColorButton* btnColor = nullptr;
    QLabel* lblWriteGoal = nullptr;
    QPlainTextEdit* txtGoal = nullptr;
    QFrame* picADate = nullptr;
    QLabel* lblADate = nullptr;
    QComboBox* cboADatePreset = nullptr;
    DayDateEdit* dtpADate = nullptr;
    QLabel* lblPriority = nullptr;
    QComboBox* cboPriority = nullptr;
    QLabel* lblNotice = nullptr;
    NumericEdit* txtNotice = nullptr;
    QLabel* lblGoalSupport = nullptr;
    NumericEdit* txtGoalSupport = nullptr;
    QLabel* lblEventSupport = nullptr;
    NumericEdit* txtEventSupport = nullptr;

    // Attachments
    MessagePanel* lblAttachmentsMessage = nullptr;
    AttachmentsFrame* fraAttachments = nullptr;

    // The spell checks of the four long texts.
    QPushButton* btnSpellCheckGoal = nullptr;
    QPushButton* btnSpellCheckNotes = nullptr;
    QPushButton* btnSpellCheckBenefits = nullptr;
    QPushButton* btnSpellCheckReasons = nullptr;

    // Additional notes, benefits, reasons
    MessagePanel* lblNotesMessage = nullptr;
    QGroupBox* fraNotes = nullptr;
    QPlainTextEdit* txtNotes = nullptr;
    MessagePanel* lblBenefitsMessage = nullptr;
    QGroupBox* fraBenefits = nullptr;
    QPlainTextEdit* txtBenefits = nullptr;
    MessagePanel* lblReasonsMessage = nullptr;
    QGroupBox* fraReasons = nullptr;
    QPlainTextEdit* txtReasons = nullptr;

    // Resources, challenges, requirements: one tab each.
    struct ListTab {
        MessagePanel* message = nullptr;
        QGroupBox* frame = nullptr;
        QTreeWidget* view = nullptr;
        QPushButton* add = nullptr;
        QPushButton* edit = nullptr;
        QPushButton* remove = nullptr;
        QTreeWidgetItem* current = nullptr;  // the item Edit and Remove act on
    };
    ListTab& listTab(GoalList list);
    QTreeWidget* lvwResources = nullptr;
    QTreeWidget* lvwChallenges = nullptr;
    QTreeWidget* lvwRequirements = nullptr;
    QPushButton* btnAddResource = nullptr;
    QPushButton* btnEditResource = nullptr;
    QPushButton* btnRemoveResource = nullptr;
    QPushButton* btnAddChallenge = nullptr;
    QPushButton* btnEditChallenge = nullptr;
    QPushButton* btnRemoveChallenge = nullptr;
    QPushButton* btnAddRequirement = nullptr;
    QPushButton* btnEditRequirement = nullptr;
    QPushButton* btnRemoveRequirement = nullptr;

    // The fields as OK reads them.
    GoalEntries entries() const;
    // The key of the selected parent node; empty when none is selected.
    QString selectedParentKey() const;

    // The buttons' and the fields' handlers.
    void OK();
    void ViewSelectedParent();
    void ShowHelp();
    void PresetChosen(int index);
    void DateChangedByUser();
    void ParentNodeClicked(const QString& key);
    // A list's buttons: Add asks for a text in frmROR; Edit and Remove act
    // on the list's current item and beep when there is none.
    void AddListEntry(GoalList list);
    void EditListEntry(GoalList list);
    void RemoveListEntry(GoalList list);
    // The loaders, as the editor's opening calls them.
    void LoadResourcesArrayList();
    void LoadChallengesArrayList();
    void LoadRequirementsArrayList();

    // The least outer size, in twips.
    static constexpr int MinimumWidthTwips = 7200;
    static constexpr int MinimumHeightTwips = 6690;

protected:
    void Leave() override;

private:
    void BuildParentTab();
    void BuildPropertiesTab();
    void BuildAttachmentsTab();
    QWidget* BuildTextTab(MessagePanel*& message, QGroupBox*& frame, QPlainTextEdit*& text, QPushButton*& spellCheck);
    QPushButton* SpellCheckButton(QWidget* parent, QPlainTextEdit* box, const char* traceLabel);
    void BuildListTab(GoalList list);
    void LoadList(GoalList list);
    void Load();
    void ShowFields();
    // The notice field by the preset shown: with a due date it holds the
    // notice to store and takes typing; without one it shows 0, as OK
    // stores, and keeps the days typed for when a date is chosen again.
    void ShowNotice();
    void Focus(GoalEditorRules::Field field);

    std::unique_ptr<TreeWidgetSink> m_parentSink;
    ListTab m_listTabs[3];
    QString m_datedNotice;     // the notice kept while no due date is chosen
    bool m_noticeOpen = true;  // the notice field takes typing
    // An OK told "perhaps", found out at the next OK.
    GoalEditorRules::UnsureSave m_unsure;
};

// Makes frmGoal the program's goal editor.
void InstallGoalEditor();
