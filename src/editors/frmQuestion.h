#pragma once
// The question editor: the modal dialog in which a success question is
// added or edited, behind cEnhancement::Add and cEnhancement::Edit. Beside
// what it shares with the creed and stimulant editor (EnhancementDialog),
// it picks the question's parent in a tree of the file's goals, tasks and
// appointments, and holds the question's answers.

#include "editors/ui/EditorPage.h"
#include "editors/ui/EnhancementDialog.h"

// The parent tab's controls are EditorParentPage's.
class frmQuestion : public EnhancementDialog, public EditorParentPage {
    Q_OBJECT
public:
    // Loads the question into the dialog; showAnswers opens it on the
    // answers rather than on the question.
    frmQuestion(cEnhancement& item, EditorMode mode, bool showAnswers, QWidget* parent = nullptr);
    ~frmQuestion() override;

    bool pubShowAnswers;
    QString pubTipsSpellCheckAnswers;

    QTabWidget*& tabQuestion = tabs;
    QGroupBox*& fraQuestion = fraItem;
    QPlainTextEdit*& txtQuestion = txtItem;

    // The answers tab.
    MessagePanel* lblAnswersMessage = nullptr;
    QGroupBox* fraAnswers = nullptr;
    QPlainTextEdit* txtAnswers = nullptr;
    QPushButton* btnSpellCheckAnswers = nullptr;

    // Opens the editor of the goal, task or appointment selected in the
    // parent tree; the root or no node beeps.
    void ViewSelectedParent();
    // Always false; kept for callers of the original design.
    bool AnySessionSelected() const { return false; }

protected:
    void AddOwnEntries(EnhancementEntries& entries) const override;
    void FocusParentTree() override;

private:
    QWidget* BuildParentPage();
    QWidget* BuildAnswersPage();
    void Load();
};
