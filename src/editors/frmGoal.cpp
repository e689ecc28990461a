/*
 * Builds the modal goal editor, fills it from a goal and writes the user's entries back when OK
 * succeeds. The constructor makes the tabs, wires the buttons and fields, then calls Load, which
 * sets the captions, the parent tree, the combos, the fields and the three lists. While the editor
 * is open the goal keeps its old field values: edits sit in the controls and in Lists until OK
 * collects them with entries(), has GoalEditorRules check them and passes both to SaveEntries. The
 * shared state is the goal behind pubGoal, the rows in Lists, and the remembered notice that
 * ShowNotice swaps in and out. WasCancelled starts true and becomes false only after a successful
 * save, so a caller can tell the two endings apart.
 */
#include "editors/frmGoal.h"

#include "editors/frmROR.h"
#include "editors/ui/AttachmentRow.h"
#include "editors/ui/AttachmentsFrame.h"
#include "ui/ColorButton.h"
#include "ui/DayDateEdit.h"
#include "editors/ui/EditorButtonBar.h"
#include "editors/ui/EditorPage.h"
#include "editors/ui/MessagePanel.h"
#include "editors/ui/NumericEdit.h"
#include "editors/ui/SampleText.h"
#include "editors/ui/SpellCheckBox.h"
#include "editors/ui/UnsavedChangesGuard.h"
#include "items/cGoal.h"
#include "items/GoalEditorPort.h"
#include "items/ItemRef.h"
#include "platform/FeedbackPort.h"
#include "routine/OpenRoutine.h"
#include "services/cTranslator.h"
#include "services/cWindow.h"
#include "services/HelpTopics.h"
#include "services/ProgramState.h"
#include "services/TrappedSlot.h"
#include "ui/ComboFill.h"
#include "ui/DialogSupport.h"
#include "ui/Mnemonics.h"
#include "ui/PlainText.h"
#include "tree/cTree.h"
#include "ui/TreeWidgetSink.h"
#include "ui/IconService.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using DialogSupport::TwipsToPixels;

namespace {

const QString kHelpTopic = QStringLiteral("Vantrel6/What_is_a_Goal.htm");

QString text(const char* key)
{
    return cTranslator().GetContents(QString::fromLatin1(key));
}

QString termText(const QString& key)
{
    return cTranslator().GetTranslatedContents(key);
}

// Tab leaves the box instead of typing a tab character, so the keyboard can pass through the page.
// The parent owns the box.
QPlainTextEdit* memoBox(QWidget* parent)
{
    auto* box = new QPlainTextEdit(parent);
    box->setTabChangesFocus(true);
    box->setMinimumHeight(TwipsToPixels(600));
    return box;
}

} // namespace

// The goal is kept by address, not copied, so it must outlive the dialog. The order inside
// matters: pages before their connections, Load after the controls exist, and the tree's own
// connection after Load.
frmGoal::frmGoal(cGoal& goal, EditorMode mode, QWidget* parent)
    : EditorDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , pubGoal(&goal)
    , pubMode(mode)
{
    setWindowTitle(QStringLiteral("Goal Editor"));
    setSizeGripEnabled(true);

    picBtnBar = new EditorButtonBar(this);
    btnOK = picBtnBar->AddOKButton(text("btnOK"));
    btnCancel = picBtnBar->AddCancelButton(text("btnCancel"));
    btnHelp = picBtnBar->AddHelpButton(text("btnHelp"));

    // Pages are reached by index later (TabProperties, TabNotes and so on), so the order in which
    // they are added here has to match those constants.
    tabGoal = new QTabWidget(this);
    BuildParentTab();
    BuildPropertiesTab();
    BuildAttachmentsTab();
    // BuildTextTab reads the tab count to pick its trace label, so each page must be added before
    // the next one is built. The order notes, benefits, reasons is the order of its label table.
    tabGoal->addTab(BuildTextTab(lblNotesMessage, fraNotes, txtNotes, btnSpellCheckNotes), QString());
    tabGoal->addTab(BuildTextTab(lblBenefitsMessage, fraBenefits, txtBenefits, btnSpellCheckBenefits), QString());
    tabGoal->addTab(BuildTextTab(lblReasonsMessage, fraReasons, txtReasons, btnSpellCheckReasons), QString());
    for (const GoalList list : GoalListRow::AllLists)
        BuildListTab(list);

    // The tab control keeps 270 twips on its left, 230 on its right.
    picBtnBar->PlaceOver(tabGoal, QMargins(270, 225, 230, 270));

    setMinimumSize(DialogSupport::TwipsToPixels(MinimumWidthTwips, MinimumHeightTwips));

    connect(btnOK, &QPushButton::clicked, this, TrappedSlot("frmGoal - btnOK_Click", [this] { OK(); }));
    connect(btnCancel, &QPushButton::clicked, this, TrappedSlot("frmGoal - btnCancel_Click", [this] { reject(); }));
    picBtnBar->OnHelp("frmGoal - btnHelp_Click", [this] { ShowHelp(); });
    connect(btnViewParent, &QPushButton::clicked, this,
            TrappedSlot("frmGoal - btnViewParent_Click", [this] { ViewSelectedParent(); }));
    // Qt reports activated for the user's own choice only, and the date
    // field reports only the user's changes: the dialog's own settings run
    // neither handler.
    connect(cboADatePreset, &QComboBox::activated, this,
            TrappedSlot("frmGoal - cboADatePreset_Click", [this](int index) { PresetChosen(index); }));
    connect(dtpADate, &DayDateEdit::dayChangedByUser, this,
            TrappedSlot("frmGoal - dtpADate_Change", [this] { DateChangedByUser(); }));

    // The controls' names, as tests and style sheets find them.
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    txtGoal->setObjectName(QStringLiteral("txtGoal"));
    txtGoalSupport->setObjectName(QStringLiteral("txtGoalSupport"));
    txtEventSupport->setObjectName(QStringLiteral("txtEventSupport"));
    txtNotice->setObjectName(QStringLiteral("txtNotice"));
    tvwParents->setObjectName(QStringLiteral("tvwParents"));
    dtpADate->setObjectName(QStringLiteral("dtpADate"));
    cboADatePreset->setObjectName(QStringLiteral("cboADatePreset"));
    cboPriority->setObjectName(QStringLiteral("cboPriority"));

    Load();

    // Connected only after Load, so filling the tree and highlighting the parent does not run the
    // handler; Load sets that caption from ParentId itself. Qt passes a null item when the tree is
    // left without a current one, hence the check.
    connect(tvwParents, &QTreeWidget::currentItemChanged, this,
            TrappedSlot("frmGoal - tvwParents_NodeClick", [this](QTreeWidgetItem* item) {
                if (item)
                    ParentNodeClicked(item->data(0, TreeWidgetSink::KeyRole).toString());
            }));
    // Comes after Load, so that what is measured is the filled fields and not the empty ones.
    Changes().Measure();
    Changes().Follow(m_unsure.action);
}

// Defined here, where the tree sink's type is complete, because the unique_ptr in m_parentSink
// needs that to delete it.
frmGoal::~frmGoal() = default;

void frmGoal::BuildParentTab()
{
    auto* page = new QWidget(tabGoal);
    QVBoxLayout* layout = EditorPageLayout(page);
    lblParentMessage = new MessagePanel(855, page);
    tvwParents = new QTreeWidget(page);
    tvwParents->setHeaderHidden(true);
    tvwParents->setColumnCount(1);
    tvwParents->setMinimumHeight(TwipsToPixels(900));
    chkExpand = new QCheckBox(page);
    btnViewParent = new QPushButton(page);
    auto* row = new QHBoxLayout;
    row->setSpacing(TwipsToPixels(45));
    row->addWidget(chkExpand);
    row->addWidget(btnViewParent, 1);
    layout->addWidget(lblParentMessage);
    layout->addWidget(tvwParents, 1);
    layout->addLayout(row);
    layout->setSpacing(TwipsToPixels(45));
    // Load hands this sink to cTree, which fills the widget through it. The editor later reads
    // each node's key back under TreeWidgetSink::KeyRole.
    m_parentSink = std::make_unique<TreeWidgetSink>(tvwParents, IconService::LargeTreeIcon);
    tabGoal->addTab(page, QString());
}

void frmGoal::BuildPropertiesTab()
{
    auto* page = new QWidget(tabGoal);
    QVBoxLayout* layout = EditorPageLayout(page);
    fraGoal = new QGroupBox(page);
    lblTitle = new QLabel(fraGoal);
    txtTitle = new QLineEdit(fraGoal);
    // The limit also holds for text set by code: QLineEdit cuts a longer title to its first 60
    // characters.
    txtTitle->setMaxLength(60);
    lblTitle->setBuddy(txtTitle);
    btnColor = new ColorButton(fraGoal);
    // The height is taken from the title box, so the two line up in the row they share.
    btnColor->setFixedSize(TwipsToPixels(855), txtTitle->sizeHint().height());
    lblWriteGoal = new QLabel(fraGoal);
    txtGoal = memoBox(fraGoal);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(9.75);
    txtGoal->setFont(arial);
    lblWriteGoal->setBuddy(txtGoal);

    picADate = new QFrame(fraGoal);
    picADate->setFrameShape(QFrame::StyledPanel);
    lblADate = new QLabel(picADate);
    cboADatePreset = new QComboBox(picADate);
    dtpADate = new DayDateEdit(picADate);
    lblADate->setBuddy(cboADatePreset);
    dtpADate->setCaption(lblADate);
    lblPriority = new QLabel(picADate);
    cboPriority = new QComboBox(picADate);
    lblPriority->setBuddy(cboPriority);
    lblNotice = new QLabel(picADate);
    txtNotice = new NumericEdit(0, 999, picADate);
    lblNotice->setBuddy(txtNotice);
    lblGoalSupport = new QLabel(picADate);
    txtGoalSupport = new NumericEdit(0, 99, picADate);
    lblGoalSupport->setBuddy(txtGoalSupport);
    lblEventSupport = new QLabel(picADate);
    txtEventSupport = new NumericEdit(0, 99, picADate);
    lblEventSupport->setBuddy(txtEventSupport);
    PlainText::Labels({lblWriteGoal, lblGoalSupport});
    txtGoalSupport->setDigitsOnly(true);
    txtGoalSupport->setEnterTarget(txtEventSupport);
    txtNotice->setDigitsOnly(true);
    txtNotice->setEnterTarget(btnOK);
    for (NumericEdit* edit : {txtNotice, txtGoalSupport, txtEventSupport})
        edit->setMinimumWidth(TwipsToPixels(900));

    auto* dates = new QGridLayout(picADate);
    dates->addWidget(lblADate, 0, 0);
    dates->addWidget(cboADatePreset, 0, 1);
    dates->addWidget(dtpADate, 0, 2, 1, 2);
    dates->addWidget(lblPriority, 1, 0);
    dates->addWidget(cboPriority, 1, 1);
    dates->addWidget(lblNotice, 1, 2);
    dates->addWidget(txtNotice, 1, 3);
    dates->addWidget(lblGoalSupport, 2, 0);
    dates->addWidget(txtGoalSupport, 2, 1, Qt::AlignLeft);
    dates->addWidget(lblEventSupport, 2, 2);
    dates->addWidget(txtEventSupport, 2, 3);
    dates->setColumnStretch(1, 1);
    dates->setColumnStretch(3, 1);

    auto* fields = new QGridLayout(fraGoal);
    fields->addWidget(lblTitle, 0, 0);
    fields->addWidget(txtTitle, 0, 1);
    fields->addWidget(btnColor, 0, 2);
    fields->addWidget(lblWriteGoal, 1, 0, 1, 3);
    fields->addWidget(txtGoal, 2, 0, 1, 3);
    // The box has to exist by now, because SpellCheckButton dereferences it at once.
    btnSpellCheckGoal = SpellCheckButton(fraGoal, txtGoal, "frmGoal - btnSpellCheckGoal_Click");
    fields->addWidget(btnSpellCheckGoal, 3, 2, Qt::AlignRight);
    fields->addWidget(picADate, 4, 0, 1, 3);
    fields->setColumnStretch(1, 1);
    // The goal's text takes the spare height of the page; the other rows keep their own.
    fields->setRowStretch(2, 1);
    layout->addWidget(fraGoal, 1);
    // Tab follows the page from the title down; the colour button, beside
    // the title, comes last, so that a space typed after a Tab never
    // presses it.
    QWidget* const order[] = {txtTitle,    txtGoal,   btnSpellCheckGoal, cboADatePreset,  dtpADate,
                              cboPriority, txtNotice, txtGoalSupport,    txtEventSupport, btnColor};
    // Qt links two widgets at a time, so the chain is laid from front to back: title to goal text,
    // goal text to its spell check button, and so on. Ten widgets make nine links, hence the start
    // at 1.
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    tabGoal->addTab(page, QString());
}

void frmGoal::BuildAttachmentsTab()
{
    auto* page = new QWidget(tabGoal);
    QVBoxLayout* layout = EditorPageLayout(page);
    lblAttachmentsMessage = new MessagePanel(1125, page);
    fraAttachments = new AttachmentsFrame(AttachmentRow::StandardFolder(AttachmentKind::Image), "frmGoal", page);
    layout->addWidget(lblAttachmentsMessage);
    layout->addWidget(fraAttachments);
    layout->addStretch(1);
    tabGoal->addTab(page, QString());
}

// The first four parameters are references to the dialog's own pointers, so one function fills a
// different set of members for each text page. The page is returned without being added; the
// constructor adds it.
QWidget* frmGoal::BuildTextTab(MessagePanel*& message, QGroupBox*& frame, QPlainTextEdit*& box,
                               QPushButton*& spellCheck)
{
    auto* page = new QWidget(tabGoal);
    QVBoxLayout* layout = EditorPageLayout(page);
    message = new MessagePanel(1125, page);
    frame = new QGroupBox(page);
    box = memoBox(frame);
    static const char* const labels[] = {"frmGoal - btnSpellCheckNotes_Click", "frmGoal - btnSpellCheckBenefits_Click",
                                         "frmGoal - btnSpellCheckReasons_Click"};
    // The index is the number of pages already added, less TabNotes. The first text page is built
    // when three pages exist, so TabNotes must be 3: counts of 3, 4 and 5 give labels 0, 1 and 2.
    // A text page built at any other point would index outside the table or take the wrong label.
    spellCheck = SpellCheckButton(frame, box, labels[tabGoal->count() - TabNotes]);
    auto* inside = new QVBoxLayout(frame);
    inside->addWidget(box);
    inside->addWidget(spellCheck, 0, Qt::AlignRight);
    layout->addWidget(message);
    layout->addWidget(frame, 1);
    return page;
}

QPushButton* frmGoal::SpellCheckButton(QWidget* parent, QPlainTextEdit* box, const char* traceLabel)
{
    return SpellCheckBox::Button(parent, *box, traceLabel);
}

// The enumerator's value is the array index, here and in the label and caption tables. Resources,
// Challenges and Requirements therefore have to stay 0, 1 and 2, in step with the rows of those
// tables.
frmGoal::ListTab& frmGoal::listTab(GoalList list)
{
    return m_listTabs[int(list)];
}

// Makes one page for any of the three lists. The widgets are kept in the list's ListTab, through
// which the shared handlers work, and a list added to GoalList needs a case in the switch and a
// row in both text tables.
void frmGoal::BuildListTab(GoalList list)
{
    ListTab& tab = listTab(list);
    auto* page = new QWidget(tabGoal);
    QVBoxLayout* layout = EditorPageLayout(page);
    tab.message = new MessagePanel(1125, page);
    tab.frame = new QGroupBox(page);
    tab.view = new QTreeWidget(tab.frame);
    tab.view->setColumnCount(1);
    tab.view->setRootIsDecorated(false);
    tab.view->setSelectionMode(QAbstractItemView::SingleSelection);
    tab.view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tab.view->setUniformRowHeights(true);
    tab.view->header()->setStretchLastSection(true);
    tab.view->header()->setSectionsMovable(false);
    tab.add = new QPushButton(tab.frame);
    tab.edit = new QPushButton(tab.frame);
    tab.remove = new QPushButton(tab.frame);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(TwipsToPixels(15));
    for (QPushButton* button : {tab.add, tab.edit, tab.remove}) {
        button->setMinimumWidth(TwipsToPixels(1425));
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    auto* inside = new QHBoxLayout(tab.frame);
    inside->setSpacing(TwipsToPixels(120));
    inside->addWidget(tab.view, 1);
    inside->addLayout(buttons);
    layout->addWidget(tab.message);
    layout->addWidget(tab.frame, 1);
    tabGoal->addTab(page, QString());

    // The named members are second pointers to the same widgets, not further controls; the page's
    // widgets stay owned by their Qt parents.
    switch (list) {
    case GoalList::Resources:
        lvwResources = tab.view;
        btnAddResource = tab.add;
        btnEditResource = tab.edit;
        btnRemoveResource = tab.remove;
        break;
    case GoalList::Challenges:
        lvwChallenges = tab.view;
        btnAddChallenge = tab.add;
        btnEditChallenge = tab.edit;
        btnRemoveChallenge = tab.remove;
        break;
    case GoalList::Requirements:
        lvwRequirements = tab.view;
        btnAddRequirement = tab.add;
        btnEditRequirement = tab.edit;
        btnRemoveRequirement = tab.remove;
        break;
    }
    static const char* const labels[3][3] = {
        {"frmGoal - btnAddResource_Click", "frmGoal - btnEditResource_Click", "frmGoal - btnRemoveResource_Click"},
        {"frmGoal - btnAddChallenge_Click", "frmGoal - btnEditChallenge_Click", "frmGoal - btnRemoveChallenge_Click"},
        {"frmGoal - btnAddRequirement_Click", "frmGoal - btnEditRequirement_Click",
         "frmGoal - btnRemoveRequirement_Click"},
    };
    const auto& label = labels[int(list)];
    // The handlers capture the list's value, so the same three methods serve every list and look
    // up the tab when they run.
    connect(tab.add, &QPushButton::clicked, this, TrappedSlot(label[0], [this, list] { AddListEntry(list); }));
    connect(tab.edit, &QPushButton::clicked, this, TrappedSlot(label[1], [this, list] { EditListEntry(list); }));
    connect(tab.remove, &QPushButton::clicked, this, TrappedSlot(label[2], [this, list] { RemoveListEntry(list); }));
    // The highlighted item is the one the buttons act on, however it was
    // reached (a click or the keys).
    connect(tab.view, &QTreeWidget::itemSelectionChanged, this, [this, list] {
        ListTab& t = listTab(list);
        const QList<QTreeWidgetItem*> selected = t.view->selectedItems();
        // An emptied selection leaves current as it was. That is why actedOn asks for a selected
        // item as well as for current.
        if (!selected.isEmpty())
            t.current = selected.first();
    });
    // Going through the button's click gives a double click the same traced handler as the button,
    // and does nothing while the button is disabled.
    connect(tab.view, &QTreeWidget::itemDoubleClicked, this, [this, list] { listTab(list).edit->click(); });
}

// Fills the built dialog. Captions come first, then the tree and the combos, then the goal's
// values, because ShowFields can only choose combo entries that are already there.
void frmGoal::Load()
{
    ProgramState& state = ProgramState::current();
    const DayNumber today = state.TodayDate;
    cGoal& goal = *pubGoal;
    // Starts from empty lists; the rows are read further down by the three list loaders.
    Lists = GoalLists();
    // Cancelled until proved otherwise: OK clears this after the goal has been stored, so each
    // other way out reads as a cancel.
    goal.WasCancelled = true;

    cTranslator words;
    // The page's index is part of its key, so the notes page at index 3 reads "frmGoal.tab3".
    // Moving a page therefore means moving its text too. The parent page is left out of the loop
    // and has a key of its own.
    for (int tab = TabRequirements; tab >= TabProperties; --tab)
        tabGoal->setTabText(tab, words.GetContents(QStringLiteral("frmGoal.tab%1").arg(tab)));
    // Copies the caption just set, so it has to follow the loop.
    fraGoal->setTitle(tabGoal->tabText(TabProperties));
    tabGoal->setTabText(TabParent, words.GetContents(QStringLiteral("tabParent")));

    lblWriteGoal->setText(termText(GoalEditorRules::WriteGoalKey(goal.ParentId != 0)));
    lblParentMessage->setText(text("FormParentMessage"));
    btnViewParent->setText(text("btnViewParent"));
    chkExpand->setText(text("frmGoal.chkExpand.Caption"));
    lblTitle->setText(text("frmGoal.lblTitle.Caption"));
    lblADate->setText(text("frmGoal.lblADate.Caption"));
    lblPriority->setText(text("frmGoal.lblPriority.Caption"));
    lblNotice->setText(text("frmGoal.lblNotice.Caption"));
    lblGoalSupport->setText(termText(QStringLiteral("frmGoal.GoalSupport")));
    lblEventSupport->setText(text("frmGoal.EventSupport"));
    lblAttachmentsMessage->setText(termText(QStringLiteral("FormAttachmentsMessage")));
    fraAttachments->LoadCaptions();
    lblNotesMessage->setText(termText(QStringLiteral("frmGoal.NotesMessage")));
    fraNotes->setTitle(termText(QStringLiteral("frmGoal.fraNotes")));
    lblBenefitsMessage->setText(termText(QStringLiteral("frmGoal.BenefitsMessage")));
    fraBenefits->setTitle(termText(QStringLiteral("frmGoal.fraBenefits")));
    lblReasonsMessage->setText(termText(QStringLiteral("frmGoal.ReasonsMessage")));
    fraReasons->setTitle(termText(QStringLiteral("frmGoal.fraReasons")));
    const std::pair<QPushButton*, const char*> spellChecks[] = {
        {btnSpellCheckGoal, "frmGoal.btnSpellCheckGoal.Tips"},
        {btnSpellCheckReasons, "frmGoal.btnSpellCheckReasons.Tips"},
        {btnSpellCheckBenefits, "frmGoal.btnSpellCheckBenefits.Tips"},
        {btnSpellCheckNotes, "frmGoal.btnSpellCheckNotes.Tips"},
    };
    for (const auto& [button, key] : spellChecks) {
        button->setToolTip(text(key));
        // The tool tip doubles as the name that assistive tools read out, so it must be set first.
        button->setAccessibleName(button->toolTip());
    }
    static const char* const listKeys[3][5] = {
        {"frmGoal.ResourcesMessage", "frmGoal.fraResources", "frmGoal.btnAddResource", "frmGoal.btnEditResource",
         "frmGoal.btnRemoveResource"},
        {"frmGoal.ChallengesMessage", "frmGoal.fraChallenges", "frmGoal.btnAddChallenge", "frmGoal.btnEditChallenge",
         "frmGoal.btnRemoveChallenge"},
        {"frmGoal.RequirementsMessage", "frmGoal.fraRequirements", "frmGoal.btnAddRequirement",
         "frmGoal.btnEditRequirement", "frmGoal.btnRemoveRequirement"},
    };
    for (const GoalList list : GoalListRow::AllLists) {
        ListTab& tab = listTab(list);
        const auto& keys = listKeys[int(list)];
        tab.message->setText(text(keys[0]));
        tab.frame->setTitle(text(keys[1]));
        // The column header repeats the frame's title, which the line above has just set.
        tab.view->setHeaderLabels({tab.frame->title()});
        tab.add->setText(text(keys[2]));
        tab.edit->setText(text(keys[3]));
        tab.remove->setText(text(keys[4]));
    }
    words.TranslateDropDownDate(*dtpADate);
    words.TranslateDropDownColor(*btnColor);

    // The parent picker: the file's objectives and goals under the root,
    // without this goal and its branch.
    cTree tree;
    // The sink and the file name must be in place before the tree is loaded, and the tree loaded
    // before its parent node can be highlighted.
    tree.TreeControl = m_parentSink.get();
    tree.FileName = goal.FileName;
    tree.LoadParentTree(ItemTypeCode::Goal, goal.Id, false, true);
    tree.HighlightParent(GoalEditorRules::ParentNodeKey(goal.ParentId));

    const RoutinePreferences& terms = OpenRoutinePreferences();
    // A ParentId of 0 marks an objective, any other value a goal below something. The title is
    // more than decoration: OK compares it with ObjectiveTerm to tell Check which of the two it is
    // looking at.
    setWindowTitle(goal.ParentId == 0 ? terms.ObjectiveTerm : terms.GoalTerm);

    modFuncs::LoadADatePresetsCombo(*cboADatePreset, true, true);
    modFuncs::LoadPriorityCombo(*cboPriority, goal.FileName);
    ShowFields();
    LoadResourcesArrayList();
    LoadChallengesArrayList();
    LoadRequirementsArrayList();
    tabGoal->setCurrentIndex(TabProperties);
    dtpADate->setDayRange(today, ProgramState::MaxDate);
    // The button bar's keys, as in the other editors; the other captions
    // write theirs.
    Mnemonics::Give(*this, {btnOK, btnCancel, btnHelp});

    // Three quarters of the screen, centred.
    if (const QScreen* screen = QApplication::primaryScreen()) {
        // On an available area of 1920 by 1040 at the origin this asks for 1440 by 780, unless the
        // minimum size is larger. The integer division drops fractions of a pixel.
        const QRect area = screen->availableGeometry();
        resize(std::max(minimumWidth(), area.width() * 3 / 4), std::max(minimumHeight(), area.height() * 3 / 4));
        // Uses the size just set, so it must follow resize. In the same example the centres are
        // (959, 519) and (719, 389), which puts the window at (240, 130).
        move(area.center() - rect().center());
    }
    txtTitle->setFocus();
    SampleText::SelectForTyping(*txtTitle, pubMode);
    SampleText::SelectForTyping(*txtGoal, pubMode);
}

// Shows the goal's values by way of GoalEntries, the same structure that entries() fills in the
// other direction. A field added to one of the two has to be added to the other, or OK would save
// it unread.
void frmGoal::ShowFields()
{
    const GoalEntries e = GoalEditorRules::EntriesOf(*pubGoal, ProgramState::current().TodayDate);
    txtTitle->setText(e.Title);
    btnColor->setColor(e.ItemColor);
    txtGoal->setPlainText(e.Goal);
    txtGoalSupport->setValue(e.GoalSupport);
    txtEventSupport->setValue(e.EventSupport);
    txtNotice->setValue(e.Notice);
    // The notice is remembered from the goal itself and not from the field, and m_noticeOpen
    // starts from IsDated. ShowNotice relies on this pair to know what to bring back and whether
    // anything has changed.
    m_datedNotice = QString::number(pubGoal->Notice);
    m_noticeOpen = pubGoal->IsDated();
    lblNotice->setEnabled(m_noticeOpen);
    txtNotice->setEnabled(m_noticeOpen);
    dtpADate->setDay(e.ADate);
    // The preset and the priority are optional values read without a check, so EntriesOf has to
    // supply both.
    cboADatePreset->setCurrentIndex(modFuncs::FindIndex(*e.ADatePreset, *cboADatePreset));
    cboPriority->setCurrentIndex(modFuncs::FindIndex(*e.PriorityId, *cboPriority));
    fraAttachments->ShowPaths(e);
    txtReasons->setPlainText(e.Reasons);
    txtBenefits->setPlainText(e.Benefits);
    txtNotes->setPlainText(e.Notes);
    chkExpand->setChecked(e.ExpandInGoalTree);
}

// Goes by the selection, not by the tree's current item, and gives an empty key when nothing is
// selected.
QString frmGoal::selectedParentKey() const
{
    const QList<QTreeWidgetItem*> selected = tvwParents->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->data(0, TreeWidgetSink::KeyRole).toString();
}

GoalEntries frmGoal::entries() const
{
    GoalEntries e;
    e.Title = txtTitle->text();
    e.ItemColor = btnColor->color();
    e.Goal = txtGoal->toPlainText();
    e.GoalSupport = txtGoalSupport->value();
    e.EventSupport = txtEventSupport->value();
    e.Notice = txtNotice->value();
    // With no entry chosen the index is -1 and the optional stays unset, so the rules can tell
    // "nothing chosen" from a real value. The priority below follows the same pattern.
    if (cboADatePreset->currentIndex() >= 0)
        e.ADatePreset = short(cboADatePreset->currentData().toInt());
    if (cboPriority->currentIndex() >= 0)
        e.PriorityId = cboPriority->currentData().toInt();
    e.ADate = dtpADate->day();
    e.Reasons = txtReasons->toPlainText();
    e.Benefits = txtBenefits->toPlainText();
    e.Notes = txtNotes->toPlainText();
    fraAttachments->StorePaths(e);
    e.ExpandInGoalTree = chkExpand->isChecked();
    e.ParentKey = selectedParentKey();
    return e;
}

// OK brings the field's page to the front before calling this, so the focus lands on something the
// user can see.
void frmGoal::Focus(GoalEditorRules::Field field)
{
    switch (field) {
    case GoalEditorRules::Field::Title: txtTitle->setFocus(); break;
    case GoalEditorRules::Field::Goal: txtGoal->setFocus(); break;
    case GoalEditorRules::Field::GoalSupport: txtGoalSupport->setFocus(); break;
    case GoalEditorRules::Field::ParentTree: tvwParents->setFocus(); break;
    }
}

// Each step may end the attempt and leave the dialog open with the user's entries intact: dates
// that cannot be read, an entry that fails Check, a refused parent, a failed store. Only a stored
// goal reaches the lines after the switch.
void frmGoal::OK()
{
    if (!DialogSupport::DatesRead(*this))
        return;
    const GoalEntries e = entries();
    // The kind was settled when Load set the title, so choosing another parent in the tree does
    // not alter it. Code that changes the window title would change what is checked here.
    const bool isObjective = windowTitle() == OpenRoutinePreferences().ObjectiveTerm;
    // An empty result means that the entries passed; otherwise it names the page to show and the
    // field to focus.
    if (const auto failed = GoalEditorRules::Check(e, isObjective)) {
        tabGoal->setCurrentIndex(int(failed->tab));
        Focus(failed->focus);
        return;
    }
    // The lists and the unsure state go along with the entries. m_unsure is a member so that it
    // lasts from one press of OK to the next.
    switch (GoalEditorRules::SaveEntries(e, ProgramState::current().TodayDate, *pubGoal, pubMode, Lists, m_unsure)) {
    case GoalEditorRules::SaveOutcome::ParentRefused:
        tabGoal->setCurrentIndex(TabParent);
        tvwParents->setFocus();
        return;
    case GoalEditorRules::SaveOutcome::StoreFailed:
        // The message said what the routine holds: the user's entries and
        // lists stay for another try, which finds out a "perhaps" first.
        return;
    case GoalEditorRules::SaveOutcome::Stored:
        break;
    }
    AttachmentRow::StopPlayback();
    pubGoal->WasCancelled = false;
    // The qualified call runs QDialog's own done and bypasses any override of it in the editor
    // classes.
    QDialog::done(QDialog::Accepted);
}

void frmGoal::Leave()
{
    // Cancel, Escape and the close box: nothing is stored.
    AttachmentRow::StopPlayback();
    pubGoal->WasCancelled = true;
}

void frmGoal::ShowHelp()
{
    HelpTopics::Show(kHelpTopic);
}

// Opens the selected parent in an editor of its own. Only keys that begin with G stand for goals;
// the root, or no selection at all, gives a beep.
void frmGoal::ViewSelectedParent()
{
    const QString key = selectedParentKey();
    if (!key.startsWith(QLatin1Char('G'))) {
        FeedbackPort::current().beep();
        return;
    }
    // This is a separate object loaded for the occasion, so editing the parent leaves pubGoal and
    // this dialog's fields alone. The windows are refreshed only when Edit reports success.
    cGoal parent = LoadItem<cGoal>(ItemRef{pubGoal->FileName, ItemTypeCode::Goal, GoalEditorRules::ParentIdOf(key)});
    if (parent.Edit())
        cWindow::instance().RefreshAllWindows(0);
}

// Puts the date that belongs to the chosen preset into the date field, then brings the notice into
// line. The rule is also given the day now shown, along with the goal's creation date and today.
void frmGoal::PresetChosen(int index)
{
    const short preset = short(cboADatePreset->itemData(index).toInt());
    dtpADate->setDay(GoalEditorRules::DateForPreset(preset, pubGoal->CreateDate, ProgramState::current().TodayDate,
                                                    dtpADate->day()));
    ShowNotice();
    // A custom date is the user's to enter, so the focus moves to the date field.
    if (preset == DatePreset::Custom)
        dtpADate->setFocus();
}

// Opens or closes the notice field as the goal gains or loses a date. With a notice of 14,
// choosing a preset without a date stores "14", shows "0" and disables the field; choosing a dated
// one again brings 14 back.
void frmGoal::ShowNotice()
{
    std::optional<short> preset;
    if (cboADatePreset->currentIndex() >= 0)
        preset = short(cboADatePreset->currentData().toInt());
    const bool dated = GoalEditorRules::HasNotice(preset, pubGoal->ADatePreset);
    // Acts only on a real change. Without this, a second undated choice would store the "0" over
    // the remembered 14, and a second dated choice would replace a number the user has just typed
    // with the older one.
    if (dated == m_noticeOpen)
        return;
    if (dated) {
        txtNotice->setValue(m_datedNotice);
    } else {
        m_datedNotice = txtNotice->value();
        txtNotice->setValue(QStringLiteral("0"));
    }
    m_noticeOpen = dated;
    lblNotice->setEnabled(dated);
    txtNotice->setEnabled(dated);
}

void frmGoal::DateChangedByUser()
{
    const int custom = modFuncs::FindIndex(DatePreset::Custom, *cboADatePreset);
    // Setting the index from code does not emit activated, so PresetChosen does not run and the
    // day just entered is not recalculated.
    if (cboADatePreset->currentIndex() != custom)
        cboADatePreset->setCurrentIndex(custom);
    ShowNotice();
    dtpADate->setFocus();
}

// Keeps the prompt above the goal's text in step with the parent being looked at: H gives the
// wording for no parent, G the wording for a goal with one. Any other key leaves it as it is.
// Nothing is written to the goal here; the parent is read from the selection at OK.
void frmGoal::ParentNodeClicked(const QString& key)
{
    if (key.startsWith(QLatin1Char('H')))
        lblWriteGoal->setText(termText(GoalEditorRules::WriteGoalKey(false)));
    else if (key.startsWith(QLatin1Char('G')))
        lblWriteGoal->setText(termText(GoalEditorRules::WriteGoalKey(true)));
}

void frmGoal::LoadList(GoalList list)
{
    RORRows& rows = Lists.of(list);
    const bool read = rows.Load(pubGoal->FileName, pubGoal->Id);
    QTreeWidget* view = listTab(list).view;
    // Clearing deletes the items, so current must be reset with it or it would point at a deleted
    // one. Both happen even when the reading failed.
    view->clear();
    listTab(list).current = nullptr;
    // A list whose reading failed shows none of its rows.
    if (!read)
        return;
    for (const RORRow& row : rows.rows()) {
        auto* item = new QTreeWidgetItem(view, {row.Contents});
        // The row's id ties the item to its row in Lists; EditListEntry and RemoveListEntry find
        // the row by it, never by its text or position.
        item->setData(0, Qt::UserRole, row.Id);
    }
    // Nothing starts out selected, so Edit and Remove beep until the user picks a row.
    view->clearSelection();
}

void frmGoal::LoadResourcesArrayList()
{
    LoadList(GoalList::Resources);
}

void frmGoal::LoadChallengesArrayList()
{
    LoadList(GoalList::Challenges);
}

void frmGoal::LoadRequirementsArrayList()
{
    LoadList(GoalList::Requirements);
}

void frmGoal::AddListEntry(GoalList list)
{
    // The dialog numbers the lists from 1, so Resources, Challenges and Requirements are passed as
    // 1, 2 and 3.
    frmROR dialog(int(list) + 1, int(EditorMode::Add), this);
    DialogSupport::RunModal(dialog);
    if (dialog.pubWasCancelled)
        return;
    // The row goes into Lists first, because the new item needs the id and the text that the list
    // gives back. The goal's save receives Lists at OK.
    const RORRow& row = Lists.of(list).Add(dialog.text(), Lists.pubTMPId);
    ListTab& tab = listTab(list);
    auto* item = new QTreeWidgetItem(tab.view, {row.Contents});
    item->setData(0, Qt::UserRole, row.Id);
    // Making the item current also selects it in this view, so Edit and Remove can act on the new
    // row straight away.
    tab.view->setCurrentItem(item);
    tab.current = item;
}

namespace {

// The list's current item when it is also selected; else a beep.
QTreeWidgetItem* actedOn(const frmGoal::ListTab& tab)
{
    const QList<QTreeWidgetItem*> selected = tab.view->selectedItems();
    // Both conditions are needed: current can outlast a cleared selection, and the buttons should
    // act only on a row the user sees highlighted.
    if (tab.view->topLevelItemCount() == 0 || selected.isEmpty() || !tab.current) {
        FeedbackPort::current().beep();
        return nullptr;
    }
    return tab.current;
}

} // namespace

void frmGoal::EditListEntry(GoalList list)
{
    ListTab& tab = listTab(list);
    QTreeWidgetItem* item = actedOn(tab);
    if (!item)
        return;
    const qint32 id = item->data(0, Qt::UserRole).toInt();
    const RORRow* row = Lists.of(list).Find(id);
    // An item whose id has no row in Lists is left alone, without opening the dialog.
    if (!row)
        return;
    frmROR dialog(int(list) + 1, int(EditorMode::Edit), this);
    dialog.setText(row->Contents);
    DialogSupport::RunModal(dialog);
    if (dialog.pubWasCancelled)
        return;
    Lists.of(list).Edit(id, dialog.text());
    // Looks the row up again after the change, so the view shows the text as the list now holds it
    // and not simply what was typed.
    item->setText(0, Lists.of(list).Find(id)->Contents);
}

void frmGoal::RemoveListEntry(GoalList list)
{
    ListTab& tab = listTab(list);
    QTreeWidgetItem* item = actedOn(tab);
    if (!item)
        return;
    // The id is read from the item, so this must come before the item is taken out of the view.
    Lists.of(list).Remove(item->data(0, Qt::UserRole).toInt());
    // Taking the item out hands its ownership to the caller, and the unique_ptr deletes it when
    // the method ends. Qt may select a neighbour meanwhile, which sets current through the
    // selection handler; the lines below undo that, so current has to be cleared last.
    const std::unique_ptr<QTreeWidgetItem> gone(tab.view->takeTopLevelItem(tab.view->indexOfTopLevelItem(item)));
    // No item is highlighted afterwards, so Edit and Remove wait for a choice.
    tab.view->setCurrentItem(nullptr);
    tab.view->clearSelection();
    tab.current = nullptr;
}

// Ties the window to GoalEditorPort, so code that edits a goal can go through the port without
// knowing frmGoal.
void InstallGoalEditor()
{
    DialogSupport::InstallModalEditor<GoalEditorPort, frmGoal, cGoal, EditorMode>();
}
