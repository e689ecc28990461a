/*
 * Shows the routine files and the import files on two tabs and lets the user open, create or
 * delete them, with backup and restore for routines. The highlight drives the window: a change
 * copies the item's key into pubRoutineItemKey or pubImportItemKey and sets the buttons, and the
 * handlers then work from those keys. Opening a routine first closes the one in use, which can
 * close this window too, so those paths hold a QPointer to it and finish in afterOpening. An event
 * filter on the child widgets catches shortcuts, list keys and double clicks before the controls
 * do.
 */
#include "routine/frmRtnManager.h"

#include "import/cImportFile.h"
#include "services/MainWindowParts.h"

#include "ui/Background.h"
#include "ui/HelpKey.h"
#include "platform/FeedbackPort.h"
#include "routine/basBKRestore.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "routine/frmRestore.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/Goal.h"
#include "services/HelpTopics.h"
#include "services/MainWindowPort.h"
#include "services/ProgramState.h"
#include "services/TrappedSlot.h"
#include "ui/DialogSupport.h"
#include "ui/IconService.h"
#include "ui/PlainText.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

using RtnManagerLists::ListKind;

namespace {

constexpr char kRoutinesHelpTopic[] = "Vantrel6/Creating_Your_Personal_Vantrel_Routine_File.htm";
constexpr char kImportFilesHelpTopic[] = "Vantrel6/What_is_an_Import_File_.htm";

// An item carries its key under this role: the full path for a file, a fixed word for a command
// such as the new import file. The handlers go by the key; the text is for the eye.
constexpr int KeyRole = Qt::UserRole;

// The pictures of the lists, by their keys: a routine file shows the
// program's routine picture; the commands and import files take the
// desktop's icon theme, the style's own pictures where it has none.
QIcon listIcon(const QString& name)
{
    QStyle* style = QApplication::style();
    if (name == QLatin1String("new") || name == QLatin1String("newimport"))
        return IconService::instance().CommandIcon(QStringLiteral("document-new"),
                                                   *style, QStyle::SP_FileDialogNewFolder);
    if (name == QLatin1String("import"))
        return IconService::instance().CommandIcon(QStringLiteral("package-x-generic"), *style, QStyle::SP_DriveHDIcon);
    // The path below names a picture built into the program, so the pictures are loaded before it
    // is asked for. Names not matched above end up here too.
    IconService::LoadProgramPictures();
    return QIcon(QStringLiteral(":/icons/routine.svg"));
}

QListWidget* iconList(QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setViewMode(QListView::IconMode);
    list->setFlow(QListView::LeftToRight);
    list->setWrapping(true);
    list->setResizeMode(QListView::Adjust);
    // The user cannot drag the icons about; together with Adjust, the grid is laid out again when
    // the list changes its width.
    list->setMovement(QListView::Static);
    list->setIconSize(QSize(48, 48));
    list->setGridSize(QSize(140, 90));
    list->setWordWrap(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

QPushButton* button(QWidget* parent)
{
    auto* b = new QPushButton(parent);
    b->setAutoDefault(false);
    b->setMinimumSize(DialogSupport::TwipsToPixels(1200, 315));
    return b;
}

// A tab's page: the list on the left with the buttons in a column on its
// right; Cancel stands level with the list's bottom.
QWidget* tabPage(QWidget* parent, QListWidget*& list, std::initializer_list<QPushButton**> buttons,
                 QPushButton*& cancel, QCheckBox** check)
{
    // The list, the buttons and the check box are handed back through the parameters, which point
    // at the window's members; those members are unset until this has run. A null check means the
    // page gets no check box.
    auto* page = new QWidget(parent);
    list = iconList(page);
    auto* column = new QVBoxLayout;
    column->setSpacing(DialogSupport::TwipsToPixels(30));
    for (QPushButton** b : buttons) {
        *b = button(page);
        column->addWidget(*b);
    }
    column->addStretch();
    cancel = button(page);
    column->addWidget(cancel);

    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(DialogSupport::TwipsToPixels(90), DialogSupport::TwipsToPixels(90),
                             DialogSupport::TwipsToPixels(90), DialogSupport::TwipsToPixels(90));
    grid->setHorizontalSpacing(DialogSupport::TwipsToPixels(120));
    grid->addWidget(list, 0, 0);
    grid->addLayout(column, 0, 1);
    if (check) {
        *check = new QCheckBox(page);
        grid->addWidget(*check, 1, 0);
    }
    grid->setColumnStretch(0, 1);
    // The list's row takes the spare height, so the check box below it keeps its natural one.
    grid->setRowStretch(0, 1);
    return page;
}

// The key of the list's highlighted item: the current item while it is
// selected. A click on the empty part of the list leaves none.
QString highlightedKey(const QListWidget& list)
{
    const QListWidgetItem* item = list.currentItem();
    return item && item->isSelected() ? item->data(KeyRole).toString() : QString();
}

// The folder of the user's own routine files, where Ctrl+Alt+O starts.
QString userFilesFolder()
{
    // The two parts are joined without a separator, so the special folder's path has to end with
    // one.
    return Goal::GetSpecialFolderPath(Goal::CSIDL_LOCAL_APPDATA) + QStringLiteral("Kestova/Vantrel/Files");
}

} // namespace

frmRtnManager::frmRtnManager(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("File Options"));
    // The window deletes itself after closing, so it must be created on the heap, and code that
    // runs after a call that may close it must not count on its members.
    setAttribute(Qt::WA_DeleteOnClose);

    picSplash = new QWidget(this);
    FillBackground(*picSplash, Qt::white);

    tabMain = new QTabWidget(picSplash);
    // The order of the two addTab calls matters: routines become tab 0 and imports tab 1, and the
    // help topic, the captions and the focus below go by these numbers. The titles stay empty
    // until the loading steps set them.
    tabMain->addTab(tabPage(tabMain, lvwRoutine,
                            {&btnRtnOpen, &btnRtnOpenOther, &btnRtnNew, &btnRtnBackup, &btnRtnRestore, &btnRtnDelete,
                             &btnRtnHelp},
                            btnRtnCancel, &chkLoadOnStartUp),
                    QString());
    tabMain->addTab(tabPage(tabMain, lvwImport,
                            {&btnImpOpen, &btnImpOpenOther, &btnImpNew, &btnImpBackup, &btnImpDelete, &btnImpHelp},
                            btnImpCancel, nullptr),
                    QString());

    auto* splash = new QVBoxLayout(picSplash);
    splash->setContentsMargins(DialogSupport::TwipsToPixels(450), DialogSupport::TwipsToPixels(450),
                               DialogSupport::TwipsToPixels(450), DialogSupport::TwipsToPixels(450));
    splash->addWidget(tabMain);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picSplash);

    // Every button and key acts on the highlighted item, however it came to
    // be highlighted: a click, the arrow keys, or a refill that leaves none.
    connect(lvwRoutine, &QListWidget::currentItemChanged, this,
            TrappedSlot("frmRtnManager - lvwRoutine_ItemClick", [this] { OnRoutineHighlightChanged(); }));
    // Both signals are needed, since a click on the empty part of the list drops the selection but
    // keeps the current item. One click can fire both, the first while the change is half done;
    // the handler works everything out from the list again, so the last call leaves the right
    // state.
    connect(lvwRoutine, &QListWidget::itemSelectionChanged, this,
            TrappedSlot("frmRtnManager - lvwRoutine_ItemClick", [this] { OnRoutineHighlightChanged(); }));
    connect(lvwImport, &QListWidget::currentItemChanged, this,
            TrappedSlot("frmRtnManager - lvwImport_ItemClick", [this] { OnImportHighlightChanged(); }));
    connect(lvwImport, &QListWidget::itemSelectionChanged, this,
            TrappedSlot("frmRtnManager - lvwImport_ItemClick", [this] { OnImportHighlightChanged(); }));
    // Mouse events of a list arrive at its viewport, key events at the list itself. The loop over
    // the children further down reaches the viewports as well, but installing the same filter
    // twice does not make it run twice.
    lvwRoutine->viewport()->installEventFilter(this);
    lvwImport->viewport()->installEventFilter(this);
    connect(btnRtnOpen, &QPushButton::clicked, this,
            TrappedSlot("frmRtnManager - btnRtnOpen_Click", [this] { OnRtnOpen(); }));
    connect(btnRtnOpenOther, &QPushButton::clicked, this,
            TrappedSlot("frmRtnManager - btnRtnOpenOther_Click", [this] { OnRtnOpenOther(); }));
    connect(btnRtnNew, &QPushButton::clicked, this,
            TrappedSlot("frmRtnManager - btnRtnNew_Click", [this] { OnRtnNew(); }));
    connect(btnRtnBackup, &QPushButton::clicked, this,
            TrappedSlot("frmRtnManager - btnRtnBackup_Click", [this] { OnRtnBackup(); }));
    connect(btnRtnRestore, &QPushButton::clicked, this,
            TrappedSlot("frmRtnManager - btnRtnRestore_Click", [this] { OnRtnRestore(); }));
    connect(btnRtnDelete, &QPushButton::clicked, this,
            TrappedSlot("frmRtnManager - btnRtnDelete_Click", [this] { OnRtnDelete(); }));
    connect(btnRtnHelp, &QPushButton::clicked, this, TrappedSlot("frmRtnManager - btnRtnHelp_Click", [] {
                HelpTopics::Show(QString::fromLatin1(kRoutinesHelpTopic));
            }));
    connect(btnRtnCancel, &QPushButton::clicked, this,
            TrappedSlot("frmRtnManager - btnRtnCancel_Click", [this] { Unload(); }));
    // clicked comes from pressing the box and not from setChecked, so showing the state of a newly
    // highlighted file does not store anything.
    connect(chkLoadOnStartUp, &QCheckBox::clicked, this,
            TrappedSlot("frmRtnManager - chkLoadOnStartUp_Click", [this] { OnLoadOnStartUpClicked(); }));
    connect(btnImpOpen, &QPushButton::clicked, this,
            TrappedSlot("frmRtnManager - btnImpOpen_Click", [this] { OnImpOpen(); }));
    connect(btnImpOpenOther, &QPushButton::clicked, this,
            TrappedSlot("frmRtnManager - btnImpOpenOther_Click", [this] { OnImpOpenOther(); }));
    connect(btnImpNew, &QPushButton::clicked, this,
            TrappedSlot("frmRtnManager - btnImpNew_Click", [this] { OnImpNew(); }));
    connect(btnImpDelete, &QPushButton::clicked, this,
            TrappedSlot("frmRtnManager - btnImpDelete_Click", [this] { OnImpDelete(); }));
    connect(btnImpHelp, &QPushButton::clicked, this, TrappedSlot("frmRtnManager - btnImpHelp_Click", [] {
                HelpTopics::Show(QString::fromLatin1(kImportFilesHelpTopic));
            }));
    connect(btnImpCancel, &QPushButton::clicked, this,
            TrappedSlot("frmRtnManager - btnImpCancel_Click", [this] { Unload(); }));
    connect(tabMain, &QTabWidget::currentChanged, this,
            TrappedSlot("frmRtnManager - tabMain_Click", [this] { ResizeXs(); }));

    // F1 opens the topic of the tab shown.
    HelpKey::SetTopic(*this, QString::fromLatin1(kRoutinesHelpTopic));
    // The constructor's own call covers the first tab; this one follows each change of tab.
    connect(tabMain, &QTabWidget::currentChanged, this, [this](int tab) {
        HelpKey::SetTopic(*this, QString::fromLatin1(tab == 1 ? kImportFilesHelpTopic : kRoutinesHelpTopic));
    });

    // The window sees every key before its controls.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    // Loading: each step runs even when one before it failed.
    Trap("frmRtnManager - Form_Load", [&] {
        cTranslator t;
        tabMain->setCurrentIndex(1);
        tabMain->setTabText(1, t.GetContents(QStringLiteral("frmRtnManager.tab1")));
        // The routines tab is chosen last, so it is the one in front when the window appears.
        tabMain->setCurrentIndex(0);
        tabMain->setTabText(0, t.GetContents(QStringLiteral("frmRtnManager.tab0")));
    });
    Trap("frmRtnManager - Form_Load", [&] {
        cTranslator t;
        const QString open = t.GetContents(QStringLiteral("frmRtnManager.btnOpen"));
        const QString openOther = t.GetContents(QStringLiteral("frmRtnManager.btnOpenOther"));
        const QString createNew = t.GetContents(QStringLiteral("frmRtnManager.btnNew"));
        const QString backup = t.GetContents(QStringLiteral("frmRtnManager.btnBackup"));
        const QString del = t.GetContents(QStringLiteral("frmRtnManager.btnDelete"));
        const QString help = t.GetContents(QStringLiteral("frmRtnManager.btnHelp"));
        const QString cancel = t.GetContents(QStringLiteral("btnCancel"));
        btnRtnOpen->setText(open);
        btnImpOpen->setText(open);
        btnRtnOpenOther->setText(openOther);
        btnImpOpenOther->setText(openOther);
        btnRtnNew->setText(createNew);
        btnImpNew->setText(createNew);
        btnRtnBackup->setText(backup);
        btnImpBackup->setText(backup);
        btnRtnRestore->setText(t.GetContents(QStringLiteral("frmRtnManager.btnRestore")));
        btnRtnDelete->setText(del);
        btnImpDelete->setText(del);
        btnRtnHelp->setText(help);
        btnImpHelp->setText(help);
        btnRtnCancel->setText(cancel);
        btnImpCancel->setText(cancel);
    });
    Trap("frmRtnManager - Form_Load", [&] {
        chkLoadOnStartUp->setText(cTranslator().GetContents(QStringLiteral("frmRtnManager.chkLoadOnStartUp")));
    });
    chkLoadOnStartUp->setEnabled(false);
    LoadListBoxes();
    // Nothing is highlighted after the first filling, so the buttons that act on a file start
    // switched off; the highlight handlers switch them on.
    for (QPushButton* b : {btnRtnBackup, btnRtnDelete, btnRtnRestore, btnImpBackup, btnImpDelete})
        b->setEnabled(false);

    m_registration.Register(QStringLiteral("RtnManager"), cWindow::SetupWindow);

    tabMain->setMinimumSize(DialogSupport::TwipsToPixels(3300, 3000));

    // The window's focus goes to the list of its tab, the first stop of the
    // tab order, so the arrow keys work at once.
    const auto focusList = [this] { setFocusProxy(tabMain->currentIndex() == 1 ? lvwImport : lvwRoutine); };
    // Run once by hand, because the tab is already chosen and no change signal will come for it.
    focusList();
    connect(tabMain, &QTabWidget::currentChanged, this, focusList);
}

frmRtnManager::~frmRtnManager() = default;

QStringList frmRtnManager::Keys(const QListWidget& list)
{
    QStringList keys;
    for (int i = 0; i < list.count(); ++i)
        keys << list.item(i)->data(KeyRole).toString();
    return keys;
}

// Empties the list and builds it again from what LoadList gives, so pointers to earlier items are
// dead afterwards. The items are added whether or not the folder could be read; the answer tells
// the caller which it was.
bool frmRtnManager::fillList(QListWidget& list, ListKind kind, const QString& folder)
{
    list.clear();
    QString createNew;
    // Trapped on its own: if the translation fails, the caption stays empty but the files are
    // still listed.
    Trap("frmRtnManager - LoadListBoxes",
         [&] { createNew = cTranslator().GetContents(QStringLiteral("frmRtnManager.CreateNew")); });
    const RtnManagerLists::FileList files = RtnManagerLists::LoadList(kind, folder, createNew);
    for (const RtnManagerLists::ListItem& entry : files.items) {
        auto* item = new QListWidgetItem(listIcon(entry.icon), entry.text, &list);
        item->setData(KeyRole, entry.key);
        item->setToolTip(PlainText::Tip(entry.key));
    }
    // A folder listed again, after it was told, is told no more.
    if (!files.folderReadable && !m_lists.Again())
        RtnManagerLists::ReportUnreadableFolder(folder);
    return files.folderReadable;
}

// Refills go through m_lists and not straight to FillListBoxes, because the filling asks
// m_lists.Again() whether it is a repeat.
void frmRtnManager::LoadListBoxes()
{
    m_lists.Fill();
}

// Fills both lists and answers whether both folders could be read. The highlighted keys are taken
// before the filling, since clearing a list also clears its highlight and the key member that
// follows it. On an ordinary filling, such as after a deletion, the keys stay empty and no
// highlight is put back.
bool frmRtnManager::FillListBoxes()
{
    // Listed again, after a folder that could not be: what the user
    // highlighted since stays highlighted where it is still listed.
    const QString routineKey = m_lists.Again() ? highlightedKey(*lvwRoutine) : QString();
    const QString importKey = m_lists.Again() ? highlightedKey(*lvwImport) : QString();
    const cGlobalSettings& settings = cGlobalSettings::instance();
    // Both results are taken before they are combined; joining the two calls with && would leave
    // the import list unfilled when the routine folder cannot be read.
    const bool routines = fillList(*lvwRoutine, ListKind::Routines, settings.FilesFolder);
    const bool imports = fillList(*lvwImport, ListKind::Imports, settings.ImportFilesFolder);
    // Items are found again by key and not by row: a file that stood in row 3 is still found in
    // row 4 when another has been listed before it. An empty key skips the search, and a key no
    // longer listed leaves nothing highlighted.
    for (const auto& [list, key] : {std::pair(lvwRoutine, routineKey), std::pair(lvwImport, importKey)}) {
        for (int i = 0; !key.isEmpty() && i < list->count(); ++i) {
            if (list->item(i)->data(KeyRole).toString() == key) {
                list->setCurrentItem(list->item(i));
                break;
            }
        }
    }
    // A refilled list has nothing highlighted, so nothing may act on the
    // file that was.
    OnRoutineHighlightChanged();
    OnImportHighlightChanged();
    return routines && imports;
}

// Runs on each resize and each change of tab. It sets the same minimum again, so repeated calls
// are harmless; while this widget or the window holding it is minimized, it leaves the size alone.
void frmRtnManager::ResizeXs()
{
    if (isMinimized() || (window() && window()->isMinimized()))
        return;
    tabMain->setMinimumSize(DialogSupport::TwipsToPixels(3300, 3000));
}

void frmRtnManager::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ResizeXs();
}

// Reads the highlight afresh and sets the buttons and the check box from it, so it may be called
// at any time and any number of times. Besides the key, the state depends on whether a routine is
// in use, meaning its file name is not blank, and on the start-up setting.
void frmRtnManager::OnRoutineHighlightChanged()
{
    pubRoutineItemKey = highlightedKey(*lvwRoutine);
    const RtnManagerLists::RoutineTabState state = RtnManagerLists::RoutineItemHighlighted(
        pubRoutineItemKey, !cRoutine::instance().FileName.trimmed().isEmpty(), cGlobalSettings::instance().LoadOnStartUp);
    btnRtnOpen->setEnabled(state.openEnabled);
    btnRtnBackup->setEnabled(state.fileActionsEnabled);
    btnRtnRestore->setEnabled(state.fileActionsEnabled);
    btnRtnDelete->setEnabled(state.fileActionsEnabled);
    chkLoadOnStartUp->setEnabled(state.checkEnabled);
    // checked is optional: without a value the tick stays as it is. The flag is down only while
    // the program itself sets the tick, and OnLoadOnStartUpClicked passes it on so that such a
    // change can be told from the user's.
    if (state.checked) {
        pubUserClickedChkLoadOnStartUp = false;
        chkLoadOnStartUp->setChecked(*state.checked);
        pubUserClickedChkLoadOnStartUp = true;
    }
}

// Sets only the backup and delete buttons, from the key and from whether an import file is in use.
// Open and New are not touched here.
void frmRtnManager::OnImportHighlightChanged()
{
    pubImportItemKey = highlightedKey(*lvwImport);
    const bool enabled = RtnManagerLists::ImportFileActionsEnabled(
        pubImportItemKey, !ProgramState::current().ImportFileName.trimmed().isEmpty());
    btnImpBackup->setEnabled(enabled);
    btnImpDelete->setEnabled(enabled);
}

// Serves the double click and the Enter key alike; both rely on pubRoutineItemKey already matching
// the highlight.
void frmRtnManager::OnRoutineDoubleClick()
{
    switch (RtnManagerLists::DoubleClick(ListKind::Routines, pubRoutineItemKey)) {
    case RtnManagerLists::DoubleClickAction::Beep: FeedbackPort::current().beep(); break;
    case RtnManagerLists::DoubleClickAction::CreateNew: showRoutineSetup(); break;
    case RtnManagerLists::DoubleClickAction::Open: openChosenRoutine(); break;
    }
}

// Unlike the routine list, this one asks the matching button first, so a double click or Enter
// cannot do what the button would refuse.
void frmRtnManager::OnImportDoubleClick()
{
    switch (RtnManagerLists::DoubleClick(ListKind::Imports, pubImportItemKey)) {
    case RtnManagerLists::DoubleClickAction::Beep: FeedbackPort::current().beep(); break;
    // The import file buttons may be off; the list then only beeps.
    case RtnManagerLists::DoubleClickAction::CreateNew:
        btnImpNew->isEnabled() ? OnImpNew() : FeedbackPort::current().beep();
        break;
    case RtnManagerLists::DoubleClickAction::Open:
        btnImpOpen->isEnabled() ? OnImpOpen() : FeedbackPort::current().beep();
        break;
    }
}

void frmRtnManager::openChosenRoutine()
{
    // Closing the routine closes this window too, so the path is taken first.
    const QString path = pubRoutineItemKey;
    // Becomes null when the window is destroyed. From CloseRoutine on, the method works with its
    // local variables alone.
    QPointer<frmRtnManager> self(this);
    cRoutine& routine = cRoutine::instance();
    // A blank file name means no routine is in use, so there is nothing to close first.
    if (!routine.FileName.trimmed().isEmpty()) {
        routine.CloseRoutine();
        if (routine.IsOpen())
            return;  // the closing was refused; the routine stays in use
    }
    routine.OpenThisRoutine(path);
    afterOpening(self);
}

// The common end of the ways to open a routine: the window closes if one is open now, and
// otherwise it stays or is shown again. It works through self alone, because the window it is
// called for may be gone already.
void frmRtnManager::afterOpening(const QPointer<frmRtnManager>& self)
{
    if (cRoutine::instance().IsOpen()) {
        // Both tests are needed: a closed window is deleted a little later, so the pointer can
        // still be set when the window has been unloaded.
        if (self && !self->IsUnloaded())
            self->Unload();
        return;
    }
    // A refused or cancelled opening leaves the user here, where the
    // message that told why can be acted on; closing the routine before it
    // may have closed this window.
    if (!self || self->IsUnloaded()) {
        // Without an installed main window there is nobody to show the manager again, and the user
        // is left without it.
        if (MainWindowPort* main = MainWindowPort::installed())
            main->ShowRtnManager(0);
    }
}

// The key is checked here too, so an empty key or the item for a new routine opens nothing.
void frmRtnManager::OnRtnOpen()
{
    if (RtnManagerLists::IsFileKey(ListKind::Routines, pubRoutineItemKey))
        openChosenRoutine();
}

void frmRtnManager::OnRtnOpenOther()
{
    cRoutine& routine = cRoutine::instance();
    // The same order as in openChosenRoutine: close the routine in use, stop if that was refused,
    // and only then ask for another. No path has to be kept, as the highlighted item plays no
    // part.
    QPointer<frmRtnManager> self(this);
    if (!routine.FileName.trimmed().isEmpty()) {
        routine.CloseRoutine();
        if (routine.IsOpen())
            return;
    }
    routine.OpenRoutine(QString());
    afterOpening(self);
}

void frmRtnManager::showRoutineSetup()
{
    MainWindowPort::current().ShowRtnSetup();
}

void frmRtnManager::OnRtnNew()
{
    showRoutineSetup();
}

void frmRtnManager::OnRtnBackup()
{
    QString target;
    // CopyRoutineFile answers with a code and fills in the path of the copy; the report needs
    // both.
    const qint32 result = basBKRestore::CopyRoutineFile(pubRoutineItemKey, &target);
    RtnManagerLists::ReportCopyResult(result, target);
}

void frmRtnManager::OnRtnRestore()
{
    frmRestore restore(this);
    // Set before the dialog runs, because it lists the copies of this file while loading.
    restore.pubFilename = pubRoutineItemKey;
    DialogSupport::RunModal(restore);
}

void frmRtnManager::OnRtnDelete()
{
    // The list is refilled also when the file had gone already, so that
    // nothing is left highlighted that no longer exists.
    const auto outcome = RtnManagerLists::DeleteWithConfirmation(ListKind::Routines, pubRoutineItemKey);
    if (outcome == RtnManagerLists::DeleteOutcome::Deleted || outcome == RtnManagerLists::DeleteOutcome::Missing)
        LoadListBoxes();
}

// An import file that opens closes this window (the service unloads it).
void frmRtnManager::OnImpOpen()
{
    if (pubImportItemKey.isEmpty() || pubImportItemKey == RtnManagerLists::NewImportKey) {
        FeedbackPort::current().beep();
        return;
    }
    // The last statement for a reason: this window may be unloaded when the call returns.
    cImportFile::instance().OpenThisFile(pubImportItemKey, false);
}

void frmRtnManager::OnImpOpenOther()
{
    cImportFile::instance().OpenFile();
}

void frmRtnManager::OnImpNew()
{
    // The entry may be empty when nothing has been registered for it; the button then does
    // nothing.
    if (const auto& showSetup = MainWindowParts::current().ImportSetup)
        showSetup();
}

void frmRtnManager::OnImpDelete()
{
    const auto outcome = RtnManagerLists::DeleteWithConfirmation(ListKind::Imports, pubImportItemKey);
    if (outcome == RtnManagerLists::DeleteOutcome::Deleted || outcome == RtnManagerLists::DeleteOutcome::Missing)
        LoadListBoxes();
}

// When the click could not be stored, the highlight handler works out the tick again from the
// setting, along with the buttons.
void frmRtnManager::OnLoadOnStartUpClicked()
{
    // A tick the settings could not keep is taken back: the box shows what
    // the next start-up will do.
    if (!RtnManagerLists::LoadOnStartUpClicked(chkLoadOnStartUp->isChecked(), pubRoutineItemKey,
                                               pubUserClickedChkLoadOnStartUp))
        OnRoutineHighlightChanged();
}

// Handles Ctrl+Alt+O, which closes the routine in use and starts opening one in the user's own
// folder. True means the key was used up, also when closing was refused; false lets it go on to
// the control.
bool frmRtnManager::HandleKeyUp(int key, Qt::KeyboardModifiers modifiers)
{
    // Other modifier bits, such as the keypad's, are masked out, but the three kept must match
    // exactly: with Shift held as well the shortcut does not apply. As this runs on release, Ctrl
    // and Alt must still be down when O comes up.
    const Qt::KeyboardModifiers held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key != Qt::Key_O || held != (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // Each step is reported on its own and the next one runs all the same.
    QPointer<frmRtnManager> self(this);
    cRoutine& routine = cRoutine::instance();
    Trap("frmRtnManager.Form_KeyUp", [&] {
        if (routine.IsOpen())
            routine.CloseRoutine();
    });
    // A routine whose closing was refused stays in use.
    if (routine.IsOpen())
        return true;
    Trap("frmRtnManager.Form_KeyUp", [&] { routine.OpenRoutine(userFilesFolder()); });
    // Trapped apart from the opening, so the window is closed or brought back even when
    // OpenRoutine failed.
    Trap("frmRtnManager.Form_KeyUp", [&] { afterOpening(self); });
    return true;
}

// Sees the events of the child widgets before they do. Returning true ends the event here; what is
// not handled goes on to the control as usual. Escape counts only without modifiers.
bool frmRtnManager::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
        && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        // Escape closes the manager, as its Cancel buttons do.
        Trap("frmRtnManager - btnRtnCancel_Click", [this] { Unload(); });
        return true;
    }
    if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A key held down sends repeated releases; they are skipped so that holding O opens once.
        if (!key->isAutoRepeat() && HandleKeyUp(key->key(), key->modifiers()))
            return true;
    } else if (event->type() == QEvent::KeyPress && (watched == lvwRoutine || watched == lvwImport)) {
        // Declared outside the trap: if the handler fails, it stays false and the list gets the
        // key after all.
        bool handled = false;
        Trap("frmRtnManager - List_KeyDown", [&] {
            handled = listKeyPressed(*static_cast<QListWidget*>(watched), *static_cast<QKeyEvent*>(event));
        });
        if (handled)
            return true;
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        // A double click acts on the item under the pointer; on the empty
        // part of the list there is none, and the window beeps.
        for (QListWidget* list : {lvwRoutine, lvwImport}) {
            if (watched != list->viewport())
                continue;
            // The event belongs to the viewport, so its position is already in the coordinates
            // itemAt expects.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Either branch brings the key member into line through the highlight signals before
            // the double click is acted on: the item's key, or an empty one when there is no item
            // under the pointer.
            if (QListWidgetItem* item = list->itemAt(mouse->position().toPoint()))
                list->setCurrentItem(item);
            else
                list->clearSelection();
            Trap(list == lvwRoutine ? "frmRtnManager - lvwRoutine_DblClick" : "frmRtnManager - lvwImport_DblClick", [&] {
                if (list == lvwRoutine)
                    OnRoutineDoubleClick();
                else
                    OnImportDoubleClick();
            });
            // The list's own double click handling is left out, as the action has been taken.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool frmRtnManager::listKeyPressed(QListWidget& list, const QKeyEvent& key)
{
    // The Enter key of the number pad carries the keypad modifier, so that one is let through;
    // with any other modifier the list keeps the key.
    if (key.modifiers() & ~Qt::KeypadModifier)
        return false;
    const bool routines = &list == lvwRoutine;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (routines)
            OnRoutineDoubleClick();
        else
            OnImportDoubleClick();
        return true;
    case Qt::Key_Delete: {
        QPushButton* del = routines ? btnRtnDelete : btnImpDelete;
        // Delete presses the button rather than calling the handler, so it obeys the button's
        // enabled state and runs through the same trapped slot.
        if (del->isEnabled())
            del->click();
        else
            FeedbackPort::current().beep();
        return true;
    }
    default:
        return false;
    }
}

// Covers releases that reach the window itself, for instance when no child has the focus. One that
// the filter handled was stopped there, so the shortcut does not run twice.
void frmRtnManager::keyReleaseEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat() && HandleKeyUp(event->key(), event->modifiers()))
        return;
    QWidget::keyReleaseEvent(event);
}
