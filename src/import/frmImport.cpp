/*
 * Shows the open import file as a tree and carries clicks, expansions and drops on to the rest of
 * the program. InstallOpeners puts the window behind ports and registries, through which other
 * code can reach it without naming the class. The constructor makes it the open window, selects
 * the import file and draws the tree; after that the tree's signals drive the handlers, and the
 * file itself comes from the cImportFile singleton. Unload takes all this back once, whether the
 * window is closed or destroyed.
 */
#include "import/frmImport.h"

#include "import/ImportReadOnlyFiles.h"
#include "import/frmImpSetup.h"
#include "import/ImportWindowPort.h"
#include "import/frmImpViewer.h"
#include "import/frmImportOptions.h"
#include "import/cImportFile.h"
#include "items/TreeNodeKey.h"
#include "services/CoachWindows.h"
#include "services/MainWindowParts.h"
#include "tree/NodeItemType.h"
#include "platform/FeedbackPort.h"
#include "schema/ItemTypes.h"
#include "schema/RoutinePreferences.h"
#include "selection/cCurItem.h"
#include "services/HelpTopics.h"
#include "services/MainWindowPort.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"
#include "services/TrappedSlot.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/cWindow.h"
#include "services/modFuncs.h"
#include "tree/TreeDrop.h"
#include "tree/TreeExpansion.h"
#include "tree/TreePopupMenu.h"
#include "tree/cTree.h"
#include "ui/PaneTreeView.h"
#include "ui/TreeWidgetSink.h"
#include "ui/ChildWindow.h"
#include "ui/HelpKey.h"
#include "ui/IconService.h"

#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

// The QPointer turns null when the window is destroyed. Unload clears it earlier, so Open()
// already answers nullptr for a closed window that has not been deleted yet.
QPointer<frmImport>& openWindow()
{
    static QPointer<frmImport> window;
    return window;
}

// The import file service's window: one import window at a time.
class ImportWindow : public ImportWindowPort {
public:
    void Show() override
    {
        // With a window open, only its tree is reloaded from the file that cImportFile now holds.
        // Otherwise the new window's constructor does the loading.
        if (frmImport* open = frmImport::Open()) {
            open->Redraw(true);
            return;
        }
        auto* window = new frmImport;
        window->pubFilename = cImportFile::instance().FileName();
        ChildWindow::Show(*window, true);
    }
    void Focus() override
    {
        if (frmImport* open = frmImport::Open()) {
            open->activateWindow();
            open->tvwImport->setFocus();
        }
    }
    void Close() override
    {
        // close() leads through closeEvent to Unload, which closes the import file as well.
        if (frmImport* open = frmImport::Open())
            open->close();
    }
};

// Twips are 15 to the pixel at the design resolution.
constexpr int kStripWithoutRoutine = 30 / 15;

} // namespace

frmImport::frmImport(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(QStringLiteral("Import File"));
    HelpKey::SetTopic(*this, QString::fromLatin1(kHelpTopic));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tvwImport = new PaneTreeView(this);
    tvwImport->setObjectName(QStringLiteral("tvwImport"));
    tvwImport->SetDragOrigin(TreeDrop::ImportTree);
    tvwImport->SetAcceptsNodeDrops(true);
    // Tells the tree whether to accept a drag over this target. It asks the same TreeDrop::Decide
    // that Drop acts on later, so a drop that would only beep or do nothing is turned down while
    // still dragging.
    tvwImport->SetDropRule([](short origin, const QString& key, QTreeWidgetItem* target) {
        // A read-only file takes every drop, to say why it refuses it.
        if (cImportFile::instance().IsReadOnly)
            return true;
        const TreeDrop::Action what =
            TreeDrop::Decide(TreeDrop::ImportTree, origin, key, PaneTreeView::KeyOf(target)).What;
        return what != TreeDrop::Action::Beep && what != TreeDrop::Action::Nothing;
    });
    layout->addWidget(tvwImport);
    setFocusProxy(tvwImport);
    // Must exist before the Redraw at the end of the constructor, because LoadTree asks it for its
    // icon size. LoadTree replaces it if the routine's preferences want large icons.
    m_sink = std::make_unique<TreeWidgetSink>(tvwImport, IconService::SmallTreeIcon);

    connect(tvwImport, &PaneTreeView::nodeMousePressed, this,
            TrappedSlot("frmImport - tvwImport_MouseDown",
                        [this](Qt::MouseButton button, QTreeWidgetItem* under) { MouseDown(button, under); }));
    connect(tvwImport, &PaneTreeView::nodeClicked, this,
            TrappedSlot("frmImport - tvwImport_NodeClick",
                        [this](QTreeWidgetItem* node) { NodeClick(node, QCursor::pos()); }));
    connect(tvwImport, &PaneTreeView::nodeMenuRequested, this,
            TrappedSlot("frmImport - tvwImport_NodeClick", [this](QTreeWidgetItem* node, const QPoint& at) {
                // Sets the right button itself, so a menu asked for without a mouse press, as from
                // the keyboard, still opens.
                m_lastButton = 2;
                NodeClick(node, at);
            }));
    connect(tvwImport, &PaneTreeView::nodeDropped, this,
            TrappedSlot("frmImport - tvwImport_OLEDragDrop",
                        [this](short origin, const QString& key, QTreeWidgetItem* target) { Drop(origin, key, target); }));
    connect(tvwImport, &QTreeWidget::itemExpanded, this,
            TrappedSlot("frmImport - tvwImport_Expand", [this](QTreeWidgetItem* node) { StoreExpansion(node, true); }));
    connect(tvwImport, &QTreeWidget::itemCollapsed, this,
            TrappedSlot("frmImport - tvwImport_Collapse",
                        [this](QTreeWidgetItem* node) { StoreExpansion(node, false); }));

    // The window's loading: it is the import file's window from now on.
    openWindow() = this;
    // The import file becomes the selected item before Redraw, because LoadTree ends by
    // highlighting the current item. The id is 0, as for the root in NodeClick.
    cImportFile& file = cImportFile::instance();
    file.ViewerOpen = true;
    ProgramState::current().SelectedItem = {file.FileName(), 2, 0, ItemTypeCode::ImportFile};
    cCurItem::instance().Load();
    Redraw(true);
}

frmImport::~frmImport()
{
    // Covers a window destroyed without a close event, for instance along with its parent. After a
    // normal close this call does nothing.
    Unload();
}

// Each entry is filled only if it is still empty, so calling this again is harmless and a port or
// command installed earlier stays in force.
void frmImport::InstallOpeners()
{
    // The ports are given the address of this object and of readOnly below, so both are static and
    // last until the program ends.
    static ImportWindow window;
    if (!ImportWindowPort::installed())
        ImportWindowPort::install(&window);
    static ImportReadOnlyFiles readOnly;
    if (!ReadOnlyFilePort::installed())
        ReadOnlyFilePort::install(&readOnly);
    MainWindowParts& parts = MainWindowParts::current();
    if (!parts.FocusImportWindow)
        parts.FocusImportWindow = [] { ImportWindowPort::current().Focus(); };
    if (!parts.CloseImportWindow)
        parts.CloseImportWindow = [] { ImportWindowPort::current().Close(); };
    if (!parts.ImportSetup)
        parts.ImportSetup = [] { frmImpSetup::ShowWindow(); };
    if (!parts.ImportSettingsPassword)
        parts.ImportSettingsPassword = [] { return cImportFile::instance().SettingsPassword; };
    frmImportOptions::InstallOpener();
    frmImpViewer::InstallOpener();
    auto& samples = CoachWindows::current().OpenImportFile;
    if (!samples)
        samples = [](const QString& path) {
            Trap("mdiMain - btnCoachSam_Click", [&] { cImportFile::instance().OpenThisFile(path, false); });
        };
}

frmImport* frmImport::Open()
{
    return openWindow().data();
}

void frmImport::LoadTree()
{
    // While this is true, StoreExpansion ignores the expand and collapse signals that filling the
    // tree sets off; without it, loading could write to the file. The rollback restores the old
    // value on every way out, an exception included.
    const QScopedValueRollback loading(m_loading, true);
    const int iconSize =
        OpenRoutinePreferences().UseLargeIconsInTree ? IconService::LargeTreeIcon : IconService::SmallTreeIcon;
    // The sink is rebuilt only when the icon size has changed, and before cTree borrows the raw
    // pointer below; replacing it later would leave cTree with a deleted sink.
    if (m_sink->IconSize() != iconSize)
        m_sink = std::make_unique<TreeWidgetSink>(tvwImport, iconSize);
    cTree tree;
    tree.TreeControl = m_sink.get();
    tree.FileName = cImportFile::instance().FileName();
    tree.LoadTree();
    tree.HighlightCurrentItem();
}

void frmImport::Redraw(bool reload)
{
    // While no routine is open, a strip stays free above the tree.
    const int top = OpenRoutinePort::current().FileName().isEmpty() ? kStripWithoutRoutine : 0;
    // The strip is 30 / 15 = 2 pixels high. It is set even when no reload is asked for, since a
    // routine may have been opened or closed in between.
    layout()->setContentsMargins(0, top, 0, 0);
    if (reload && !cImportFile::instance().FileName().trimmed().isEmpty())
        LoadTree();
}

// Notes which button was pressed so that NodeClick can tell whether to open a menu; a button other
// than left or right counts as 4. Only a left press on a node moves the current item here. For a
// right press NodeClick does that.
void frmImport::MouseDown(Qt::MouseButton button, QTreeWidgetItem* under)
{
    m_lastButton = button == Qt::LeftButton ? 1 : button == Qt::RightButton ? 2 : 4;
    cCurItem::instance().StartDragFrom = TreeDrop::ImportTree;
    if (button == Qt::LeftButton && under)
        tvwImport->setCurrentItem(under);
}

void frmImport::NodeClick(QTreeWidgetItem* node, const QPoint& globalPos)
{
    if (!node)
        return;
    tvwImport->setCurrentItem(node);
    cImportFile& file = cImportFile::instance();
    const QString key = PaneTreeView::KeyOf(node);
    qint32 type = NodeItemType(key);
    // The root stands for the import file itself.
    if (type == ItemTypeCode::Routine)
        type = ItemTypeCode::ImportFile;
    // A goal node selects a goal, whatever its parent.
    if (type == ItemTypeCode::Objective)
        type = ItemTypeCode::Goal;
    // Only types from Objective to Stimulant take an id from the node's key; for the others the id
    // is 0. The test comes after the two replacements above, so it sees the type that is really
    // selected.
    const bool item = type >= ItemTypeCode::Objective && type <= ItemTypeCode::Stimulant;
    ProgramState::current().SelectedItem = {file.FileName(), 2, item ? TreeNodeKey::Read(key).Id() : 0, type};
    cCurItem::instance().Load();
    MainWindowPort& window = MainWindowPort::current();
    // The new selection is already in place, so the main window updates its commands for the node
    // just clicked.
    window.UpdateInterface();

    if (m_lastButton == 2) {
        // The menu depends on the type and on whether the file is read-only; an empty name means
        // that this node has no menu.
        const QString menu = TreePopupMenu::For(2, file.IsReadOnly, type);
        if (!menu.isEmpty())
            window.ShowPopupMenu(menu, globalPos);
        // The routine menu's Close may have closed the import file, and
        // this window with it.
        if (menu == QLatin1String("mnuRoutine") && file.FileName().trimmed().isEmpty())
            return;
    }
    // Back to the left button, so that a later click without a right press opens no menu. The
    // return above has to come first, because this line writes to a window that may be gone.
    m_lastButton = 1;
}

void frmImport::StoreExpansion(QTreeWidgetItem* node, bool expanded)
{
    // A read-only file's tree only shows the change.
    const cImportFile& file = cImportFile::instance();
    // Skips the signals that LoadTree causes, as well as changes the user makes in a read-only
    // file.
    if (m_loading || file.IsReadOnly)
        return;
    TreeExpansion::Store(file.FileName(), PaneTreeView::KeyOf(node), expanded);
}

void frmImport::Drop(short origin, const QString& sourceKey, QTreeWidgetItem* target)
{
    const cImportFile& file = cImportFile::instance();
    // The drop rule lets every drop through for a read-only file, so the refusal and its message
    // belong here, before anything is decided or run.
    if (file.IsReadOnly) {
        cTranslator t;
        modFuncs::ShowErrorMessage(t.GetContents(QStringLiteral("frmImport.ReadOnlyMsg")),
                                   t.GetContents(QStringLiteral("frmImport.ReadOnlyTitle")));
        return;
    }
    const TreeDrop::Decision decision =
        TreeDrop::Decide(TreeDrop::ImportTree, origin, sourceKey, PaneTreeView::KeyOf(target));
    // The outcome sets how much is redrawn: DrawTree reloads only this window's tree, while
    // RefreshAllWindows is passed on to the window registry.
    switch (TreeDrop::Run(decision, sourceKey, file.FileName(), OpenRoutinePort::current().FileName())) {
    case TreeDrop::After::Nothing: break;
    case TreeDrop::After::DrawTree: Redraw(true); break;
    case TreeDrop::After::RefreshAllWindows: cWindow::instance().RefreshAllWindows(cWindow::AllWindows); break;
    }
}

void frmImport::closeEvent(QCloseEvent* event)
{
    Unload();
    QWidget::closeEvent(event);
}

void frmImport::changeEvent(QEvent* event)
{
    // Comes both when the window is activated and when it loses activation, so the main window's
    // commands follow either change.
    if (event->type() == QEvent::ActivationChange) {
        if (MainWindowPort* window = MainWindowPort::installed())
            window->UpdateInterface();
    }
    QWidget::changeEvent(event);
}

void frmImport::keyPressEvent(QKeyEvent* event)
{
    // A key that opened the help stops here; any other key goes on to QWidget.
    if (HelpKey::OpenOnKey(*event, "frmImport - Form_KeyDown",
                           [] { HelpTopics::Show(QString::fromLatin1(kHelpTopic)); }))
        return;
    QWidget::keyPressEvent(event);
}

void frmImport::Unload()
{
    if (m_unloaded)
        return;
    // Set before the work starts, so that neither a call coming back in from the steps below nor
    // the destructor after closeEvent runs them twice.
    m_unloaded = true;
    if (openWindow() == this)
        openWindow() = nullptr;
    // Closing the window closes the import file, without compaction.
    cImportFile& file = cImportFile::instance();
    file.ViewerOpen = false;
    // Needs the file's name, so it must run before SetFileName empties it.
    cImportFile::HandOverSelection(file.FileName());
    file.SetFileName(QString());
    if (MainWindowPort* window = MainWindowPort::installed())
        window->UpdateInterface();
}
