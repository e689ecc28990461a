/*
 * Builds the question editor's five tabs on top of EnhancementDialog and fills them from the item.
 * The constructor adds the pages, finishes the layout and then calls Load, which translates the
 * captions, fills the priority list and the parent tree and shows the values. The answers box and
 * the selected parent are this window's own contribution to the entries, handed over by
 * AddOwnEntries. The parent tree's selection also decides which editor ViewSelectedParent opens.
 */
#include "editors/frmQuestion.h"

#include "editors/ui/AttachmentRow.h"
#include "editors/ui/EditorPage.h"
#include "editors/ui/MessagePanel.h"
#include "items/ItemRef.h"
#include "items/cEnhancement.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "platform/FeedbackPort.h"
#include "routine/OpenRoutine.h"
#include "services/TrappedSlot.h"
#include "services/cTranslator.h"
#include "ui/ComboFill.h"
#include "ui/DialogSupport.h"
#include "tree/cTree.h"
#include "ui/TreeWidgetSink.h"
#include "ui/IconService.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using DialogSupport::TwipsToPixels;
namespace Tab = EnhancementEditorRules::QuestionTab;

namespace {

// The schedule's background, white as the question's other boxes.
constexpr qint32 kScheduleBackground = 0x00FFFFFF;

} // namespace

frmQuestion::frmQuestion(cEnhancement& item, EditorMode mode, bool showAnswers, QWidget* parent)
    : EnhancementDialog(item, mode, EnhancementEditorKind::Question, "frmQuestion", parent)
    , pubShowAnswers(showAnswers)
{
    setWindowTitle(QStringLiteral("Question Editor"));
    // The pages must be added in the order of the QuestionTab constants, because Load addresses
    // the tabs by those indices. The English captions stand only until Load replaces them.
    tabs->addTab(BuildParentPage(), QStringLiteral("Parent"));
    tabs->addTab(BuildItemPage(), QStringLiteral("Success Question"));
    tabs->addTab(BuildReviewPage(kScheduleBackground), QStringLiteral("Daily Review"));
    tabs->addTab(BuildAttachmentsPage(AttachmentRow::StandardFolder(AttachmentKind::Image)),
                 QStringLiteral("Attachments"));
    tabs->addTab(BuildAnswersPage(), QStringLiteral("Answers"));
    FinishLayout();
    txtQuestion->setObjectName(QStringLiteral("txtQuestion"));
    tvwParents->setObjectName(QStringLiteral("tvwParents"));
    txtAnswers->setObjectName(QStringLiteral("txtAnswers"));
    Load();
    OpenAtSize();
    // Load has only turned to the Answers tab; the cursor still has to be put into the box.
    if (pubShowAnswers)
        txtAnswers->setFocus();
}

frmQuestion::~frmQuestion() = default;

// The base class makes the controls, while the click is connected here so that its trace label
// carries this window's name.
QWidget* frmQuestion::BuildParentPage()
{
    QWidget* page = BuildParentControls(tabs, 1125, 105);
    connect(btnViewParent, &QPushButton::clicked, this,
            TrappedSlot("frmQuestion - btnViewParent_Click", [this] { ViewSelectedParent(); }));
    return page;
}

QWidget* frmQuestion::BuildAnswersPage()
{
    auto* page = new QWidget(tabs);
    QVBoxLayout* layout = EditorPageLayout(page, 105);
    lblAnswersMessage = new MessagePanel(1125, page);
    fraAnswers = new QGroupBox(page);
    txtAnswers = new QPlainTextEdit(fraAnswers);
    // Without this the Tab key would type a tab character instead of moving on to the next
    // control.
    txtAnswers->setTabChangesFocus(true);
    txtAnswers->setMinimumHeight(TwipsToPixels(900));
    btnSpellCheckAnswers = SpellCheckButton(fraAnswers, txtAnswers, "btnSpellCheckAnswers_Click");
    auto* inside = new QVBoxLayout(fraAnswers);
    inside->addWidget(txtAnswers, 1);
    inside->addWidget(btnSpellCheckAnswers, 0, Qt::AlignRight);
    // The answers' panel and frame stand 150 twips narrower than the
    // other tabs', their left sides in line.
    layout->setContentsMargins(layout->contentsMargins() + QMargins(0, 0, TwipsToPixels(150), 0));
    layout->addWidget(lblAnswersMessage);
    layout->addWidget(fraAnswers, 1);
    return page;
}

void frmQuestion::Load()
{
    cTranslator words;
    // Stands at true from the start, so the edit counts as cancelled until something clears it.
    pubWasCancelled = true;
    pubTips.clear();
    pubTipsSpellCheckGoal = words.GetContents(QStringLiteral("frmGoal.btnSpellCheckGoal.Tips"));
    pubTipsSpellCheckAnswers = words.GetContents(QStringLiteral("frmQuestion.btnSpellCheckAnswers.Tips"));
    btnSpellCheck->setToolTip(pubTipsSpellCheckGoal);
    btnSpellCheck->setAccessibleName(pubTipsSpellCheckGoal);
    btnSpellCheckAnswers->setToolTip(pubTipsSpellCheckAnswers);
    btnSpellCheckAnswers->setAccessibleName(pubTipsSpellCheckAnswers);
    // The number in the translation key is the tab's index, so index 1 reads frmQuestion.tab1;
    // moving a page means renumbering its key as well. The loop stops at Item because the Parent
    // tab takes the caption key set below.
    for (int tab = Tab::Answers; tab >= Tab::Item; --tab)
        tabQuestion->setTabText(tab, words.GetContents(QStringLiteral("frmQuestion.tab%1").arg(tab)));
    tabQuestion->setTabText(Tab::Parent, words.GetContents(QStringLiteral("tabParent")));
    // The title is the term from the open routine's preferences, not a translated text.
    fraQuestion->setTitle(OpenRoutinePreferences().QuestionTerm);
    modFuncs::LoadPriorityCombo(*cboPriority, pubEnhancement->FileName);
    lblParentMessage->setText(words.GetContents(QStringLiteral("FormParentMessage")));
    fraParent->setTitle(words.GetContents(QStringLiteral("fraParent")));
    btnViewParent->setText(words.GetContents(QStringLiteral("btnViewParent")));
    setWindowTitle(words.GetTranslatedContents(QStringLiteral("frmQuestion.Caption")));
    lblMessage->setText(words.GetTranslatedContents(QStringLiteral("frmQuestion.QuestionMessage")));
    LoadSharedCaptions();
    lblAnswersMessage->setText(words.GetTranslatedContents(QStringLiteral("frmQuestion.lblAnswers.Caption")));
    fraAnswers->setTitle(words.GetContents(QStringLiteral("frmQuestion.fraAnswers.Caption")));

    // The parent picker: the file's goals, tasks and appointments under
    // the root, the current parent highlighted.
    {
        // The cTree is needed only while the nodes are loaded and goes at the end of this block.
        // It gets a plain pointer to the sink, which m_parentSink keeps owning, so the sink must
        // exist before Load runs.
        cTree tree;
        tree.TreeControl = m_parentSink.get();
        tree.FileName = pubEnhancement->FileName;
        tree.LoadParentTree(pubEnhancement->EnhancementType, pubEnhancement->Id, true, true);
        const QString parent =
            EnhancementEditorRules::ParentNodeKey(pubEnhancement->ParentId, pubEnhancement->ParentType);
        // An empty key means there is no parent node to point at, so nothing is highlighted.
        if (!parent.isEmpty())
            tree.HighlightParent(parent);
    }

    // Kept after the filling of the priority list, so that there are rows to choose from when the
    // values are shown.
    ShowValues();
    txtAnswers->setPlainText(pubEnhancement->Answers);
    tabQuestion->setCurrentIndex(pubShowAnswers ? Tab::Answers : Tab::Item);
}

// ParentKey is the key of the tree node, not an item id; it takes the rules to turn it into one,
// as ParentViewOf does.
void frmQuestion::AddOwnEntries(EnhancementEntries& entries) const
{
    entries.Answers = txtAnswers->toPlainText();
    entries.ParentKey = selectedParentKey();
}

// Does not turn to the Parent tab itself, which must be current for the focus to be seen.
void frmQuestion::FocusParentTree()
{
    tvwParents->setFocus();
}

// Works on the node selected now, which may differ from the parent stored in the item. The tree is
// not reloaded here afterwards, so its nodes keep the texts they were loaded with.
void frmQuestion::ViewSelectedParent()
{
    using EnhancementEditorRules::ParentEditor;
    const EnhancementEditorRules::ParentView view = EnhancementEditorRules::ParentViewOf(selectedParentKey());
    // Beep and Nothing both open no editor; they differ only in whether the user hears it.
    switch (view.editor) {
    case ParentEditor::Beep:
        FeedbackPort::current().beep();
        break;
    case ParentEditor::Goal:
        // The parent is loaded afresh into a temporary that lives until Edit returns, which
        // suffices because the goal editor is modal. The item being edited in this window is not
        // touched.
        LoadItem<cGoal>(ItemRef{pubEnhancement->FileName, ItemTypeCode::Goal, view.id}).Edit();
        break;
    case ParentEditor::Event:
        // A node of neither style names no kind: the row says which it is.
        LoadItem<cEvent>(pubEnhancement->FileName, view.id).Edit();
        break;
    case ParentEditor::Nothing:
        break;
    }
}
