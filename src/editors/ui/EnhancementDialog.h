#pragma once
// What the creed and stimulant editor (frmEnhancement) and the question
// editor (frmQuestion) share: the button bar, the item tab with its text,
// priority, colour and spell check, the daily-review tab with its sessions,
// frequency, days and schedule picker, the attachments tab, and the
// commands OK, Cancel and Help. Each editor puts the shared pages on its
// tabs in its own order and adds its own; the rules live in
// EnhancementEditorRules. Only a successful OK stores the item and clears
// pubWasCancelled; every other way out reports a cancellation.

#include "editors/EnhancementEditorRules.h"
#include "editors/ui/EditorDialog.h"
#include "schema/ItemTypes.h"

#include <array>
#include <deque>

class AttachmentsFrame;
class ColorButton;
class EditorButtonBar;
class MessagePanel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QVBoxLayout;
class cEnhancement;

class EnhancementDialog : public EditorDialog {
    Q_OBJECT
public:
    ~EnhancementDialog() override;

    cEnhancement* pubEnhancement;
    EditorMode pubMode;
    // The outcome the caller reads after the dialog closed.
    bool pubWasCancelled = true;
    // The tip the spell-check button shows, and the one shown at present.
    QString pubTips;
    QString pubTipsSpellCheckGoal;

    EnhancementEditorKind kind() const { return m_kind; }

    EditorButtonBar* picBtnBar = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;
    QTabWidget* tabs = nullptr;  // tabEnhancement or tabQuestion

    // The item tab.
    MessagePanel* lblMessage = nullptr;
    QGroupBox* fraItem = nullptr;         // fraEnhancement or fraQuestion
    QPlainTextEdit* txtItem = nullptr;    // txtEnhancement or txtQuestion
    QLabel* lblPriority = nullptr;
    QComboBox* cboPriority = nullptr;
    QLabel* lblColor = nullptr;
    ColorButton* btnColor = nullptr;
    QPushButton* btnSpellCheck = nullptr;

    // The daily-review tab.
    MessagePanel* lblReviewMessage = nullptr;
    QWidget* picReview = nullptr;
    QGroupBox* fraIncludeIn = nullptr;
    QCheckBox* chkAMSession = nullptr;
    QCheckBox* chkPMSession = nullptr;
    QCheckBox* chkWeekendSession = nullptr;
    QGroupBox* fraFrequency = nullptr;
    QRadioButton* rdoWeekly = nullptr;
    QRadioButton* rdoMonthly = nullptr;
    QGroupBox* fraSchedule = nullptr;
    QWidget* picWeekly = nullptr;
    std::array<QCheckBox*, 7> chkDays{};  // chkSunday .. chkSaturday
    QWidget* picMonthly = nullptr;
    QLabel* lblSchedule = nullptr;
    QPushButton* btnSchedule = nullptr;

    // The attachments tab.
    MessagePanel* lblAttachmentsMessage = nullptr;
    AttachmentsFrame* fraAttachments = nullptr;

    // The fields as OK reads them.
    EnhancementEntries entries() const;

    // The buttons' handlers.
    void OK();
    void ShowHelp();
    // The frequency options, as a click on them runs them.
    void ChooseWeekly();
    void ChooseMonthly();
    // btnSchedule and a click on lblSchedule.
    void RunSchedulePicker();

    // Kept for callers of the original design; they do nothing.
    void LoadReviewSessions() {}
    void LoadReviewSessionSelections() {}
    void UpdateReviewSessions() {}

    // The least outer size, in twips.
    static constexpr int MinimumWidthTwips = 6800;
    static constexpr int MinimumHeightTwips = 6690;

protected:
    // Cancel, Escape and the close box, once the closing check let them.
    void Leave() override;

    // traceForm: the form name the slots trap under ("frmQuestion").
    EnhancementDialog(cEnhancement& item, EditorMode mode, EnhancementEditorKind kind, const char* traceForm,
                      QWidget* parent);

    // The shared pages; each editor adds them to its tabs in its order.
    QWidget* BuildItemPage();
    QWidget* BuildReviewPage(qint32 scheduleBackground);
    QWidget* BuildAttachmentsPage(const QString& mediaFolder);
    // A spell-check button for a text box, trapping under the handler's name.
    QPushButton* SpellCheckButton(QWidget* parent, QPlainTextEdit* box, const char* handler);
    // Lays the bar and the tabs out.
    void FinishLayout();

    // Loading: the captions of the shared controls that both editors take
    // from the same keys, the item's values, the priorities of its file.
    void LoadSharedCaptions();
    void ShowValues();
    void Focus(EnhancementEditorRules::Field field);
    // Fixes the least size once the texts are in, opens at it, and puts
    // the cursor at the end of the item's text.
    void OpenAtSize();

    // The editor's own part of the entries (the question's parent and answers).
    virtual void AddOwnEntries(EnhancementEntries&) const {}
    virtual void FocusParentTree() {}

    bool eventFilter(QObject* watched, QEvent* event) override;

    QByteArray m_traceForm;

private:
    // The trace label "<form> - <handler>" of a slot.
    const char* trace(const char* handler);
    std::deque<QByteArray> m_traceLabels;
    EnhancementEditorKind m_kind;
    // The OKs told "perhaps", found out before the next.
    UnsureAction m_ticket{UnsureAction::Stores::OneItem};
};
