/*
 * Builds and fills the modal editor for a creed or a stimulant, and makes it and the question
 * editor reachable through EnhancementEditorPort. The constructor builds the pages, Load then sets
 * captions and values by the item's type, and the window is sized last. The port's methods run a
 * window and hand back its pubWasCancelled, so true stands for a cancelled editor.
 */
#include "editors/frmEnhancement.h"

#include "editors/frmQuestion.h"
#include "editors/ui/AttachmentRow.h"
#include "editors/ui/MessagePanel.h"
#include "items/EnhancementEditorPort.h"
#include "items/cEnhancement.h"
#include "routine/OpenRoutine.h"
#include "services/cTranslator.h"
#include "ui/ComboFill.h"
#include "ui/DialogSupport.h"

#include <QApplication>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The background of the schedule, a light yellow.
constexpr qint32 kScheduleBackground = 0x00CCFFFF;

} // namespace

frmEnhancement::frmEnhancement(cEnhancement& item, EditorMode mode, QWidget* parent)
    : EnhancementDialog(item, mode, EnhancementEditorKind::CreedOrStimulant, "frmEnhancement", parent)
{
    setWindowTitle(QStringLiteral("Enhancement Editor"));
    // The order of these calls fixes each page's index. Load addresses the pages through the
    // CreedTab values, so a page moved here needs its value moved too.
    tabs->addTab(BuildItemPage(), QStringLiteral("Success Enhancement"));
    tabs->addTab(BuildReviewPage(kScheduleBackground), QStringLiteral("Daily Review"));
    tabs->addTab(BuildAttachmentsPage(AttachmentRow::StandardFolder(AttachmentKind::Image)),
                 QStringLiteral("Attachments"));
    FinishLayout();
    txtEnhancement->setObjectName(QStringLiteral("txtEnhancement"));
    Load();
    OpenAtSize();
}

void frmEnhancement::Load()
{
    cTranslator words;
    // Starts as cancelled, so the port answers true unless something resets the flag while the
    // dialog is open.
    pubWasCancelled = true;
    const RoutinePreferences& terms = OpenRoutinePreferences();
    switch (pubEnhancement->EnhancementType) {
    case ItemTypeCode::Creed:
        pubTerm = terms.CreedTerm;
        setWindowTitle(words.GetTranslatedContents(QStringLiteral("frmEnhancement.CreedCaption")));
        lblMessage->setText(words.GetTranslatedContents(QStringLiteral("frmEnhancement.CreedMessage")));
        break;
    case ItemTypeCode::Stimulant:
        pubTerm = terms.StimulantTerm;
        setWindowTitle(words.GetTranslatedContents(QStringLiteral("frmEnhancement.StimulantCaption")));
        lblMessage->setText(words.GetTranslatedContents(QStringLiteral("frmEnhancement.StimulantMessage")));
        break;
    // Another type keeps the constructor's window title and leaves pubTerm empty, so the item tab
    // and its frame get an empty caption below.
    default:
        break;
    }
    modFuncs::LoadPriorityCombo(*cboPriority, pubEnhancement->FileName);
    pubTips.clear();
    // The text belongs to the goal editor's key, which the event editor reads as well: a new
    // wording shows in each of them.
    pubTipsSpellCheckGoal = words.GetContents(QStringLiteral("frmGoal.btnSpellCheckGoal.Tips"));
    btnSpellCheck->setToolTip(pubTipsSpellCheckGoal);
    btnSpellCheck->setAccessibleName(pubTipsSpellCheckGoal);
    tabEnhancement->setTabText(EnhancementEditorRules::CreedTab::Attachments,
                               words.GetContents(QStringLiteral("frmEnhancement.tab2")));
    tabEnhancement->setTabText(EnhancementEditorRules::CreedTab::Review,
                               words.GetContents(QStringLiteral("frmEnhancement.tab1")));
    tabEnhancement->setTabText(EnhancementEditorRules::CreedTab::Item, pubTerm);
    fraEnhancement->setTitle(pubTerm);
    LoadSharedCaptions();
    ShowValues();
    tabEnhancement->setCurrentIndex(EnhancementEditorRules::CreedTab::Item);
}

namespace {

class EnhancementEditors : public EnhancementEditorPort {
public:
    bool ShowQuestionEditor(cEnhancement& item, EditorMode mode, bool showAnswers) override
    {
        frmQuestion window(item, mode, showAnswers, QApplication::activeWindow());
        DialogSupport::RunModal(window);
        return window.pubWasCancelled;
    }
    bool ShowEnhancementEditor(cEnhancement& item, EditorMode mode) override
    {
        frmEnhancement window(item, mode, QApplication::activeWindow());
        DialogSupport::RunModal(window);
        return window.pubWasCancelled;
    }
};

} // namespace

void InstallEnhancementEditors()
{
    // Static because the port is given the object's address, which has to stay valid after this
    // function returns.
    static EnhancementEditors editors;
    EnhancementEditorPort::install(&editors);
}
