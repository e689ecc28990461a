/*
 * Shows the open routine's preferences as a property tree beside one page at a time, and stores
 * them all with one OK. The constructor builds frame and pages, then calls Load, which fills the
 * lists before the binding table puts the stored values into the controls. pubCurTab names the
 * page shown: a caller, a tree node or a failed check sets it, and DrawTab brings the window into
 * line with it. Confirm reads the controls back through the same table, checks them, and writes
 * preferences and objective ticks in one action, restoring memory if that fails.
 */
#include "options/frmOptions.h"

#include "ui/ColorButton.h"
#include "services/MainWindowParts.h"
#include "options/FontChoicePort.h"
#include "options/OptionsLists.h"
#include "options/frmColorSettings.h"
#include "options/OptionsPages.h"
#include "options/ui/OptionsFieldBindings.h"
#include "routine/cRoutine.h"
#include "schema/PreferenceFields.h"
#include "schema/RoutinePreferences.h"
#include "services/MainWindowPort.h"
#include "services/OpenRoutinePort.h"
#include "services/UserAction.h"
#include "services/HelpTopics.h"
#include "services/TrappedSlot.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"
#include "ui/ComboFill.h"
#include "ui/DialogSupport.h"
#include "ui/Background.h"
#include "ui/BgrColor.h"
#include "ui/DayDateEdit.h"
#include "ui/FieldBinding.h"
#include "ui/FocusReturn.h"
#include "ui/HelpKey.h"
#include "ui/IconService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace {

// NodeClicked and DrawTab match an item to its page by this key and not by its caption, which is
// translated.
constexpr int kNodeKeyRole = Qt::UserRole;
constexpr int kNodeImageRole = Qt::UserRole + 1;

// The tree's eight pictures: a theme icon where the freedesktop names have
// one that fits, else one of the program's own.
QIcon TreePicture(const QString& imageKey)
{
    IconService& icons = IconService::instance();
    // Built first, as branches below pass it as their fallback: preferences-other, with
    // emblem-system as the second choice. A key with no branch gets it too.
    const QIcon gears = icons.CommandIcon(QStringLiteral("preferences-other"),
                                          icons.CommandIcon(QStringLiteral("emblem-system")));
    if (imageKey == QLatin1String("programsettings"))
        return icons.CommandIcon(QStringLiteral("preferences-system"), gears);
    if (imageKey == QLatin1String("successtree"))
        return icons.TreeIcon(QStringLiteral("root"), IconService::SmallTreeIcon);
    if (imageKey == QLatin1String("calendar"))
        return icons.CommandIcon(QStringLiteral("x-office-calendar"), gears);
    if (imageKey == QLatin1String("graph"))
        return icons.Picture(QStringLiteral("performance"));
    if (imageKey == QLatin1String("report"))
        return icons.CommandIcon(QStringLiteral("x-office-document"), gears);
    if (imageKey == QLatin1String("listview"))
        return icons.TreeIcon(QStringLiteral("search"), IconService::SmallTreeIcon);
    if (imageKey == QLatin1String("glimmora"))
        return icons.CommandIcon(QStringLiteral("image-x-generic"), gears);
    return gears;
}

// Appends coded entries; a separator shows but cannot be chosen.
void AddEntries(QComboBox& combo, const std::vector<OptionsListEntry>& entries, cTranslator& t)
{
    for (const OptionsListEntry& entry : entries) {
        // The code travels as item data, so a choice can be known by its code and not by its row
        // or its translated text.
        combo.addItem(OptionsLists::TextOf(entry, t), entry.Code);
        // The entry just added is the last row: after the third addItem, count is 3 and the row is
        // 2. Without flags an item is neither enabled nor selectable. A combo whose model is not a
        // QStandardItemModel keeps its separator as an ordinary entry.
        if (entry.IsSeparator())
            if (auto* model = qobject_cast<QStandardItemModel*>(combo.model()))
                model->item(combo.count() - 1)->setFlags(Qt::NoItemFlags);
    }
}

// Qt selects the first entry a list is given; a list filled here has no
// selection until the binding table shows the stored choice.
template <typename Fill>
void Refill(QComboBox& combo, Fill&& fill)
{
    // Clearing and filling change the current index, and listeners would take that for a choice of
    // the user. The blocker ends with this function, so a setCurrentIndex made by the caller
    // afterwards is heard.
    const QSignalBlocker quiet(combo);
    combo.clear();
    fill();
    combo.setCurrentIndex(-1);
}

// The font command's chooser: Qt's font dialog, with its underline.
class QtFontChoice : public FontChoicePort {
public:
    // choice is both the starting font and the result. It is written only after the user's OK, so
    // a cancelled dialog returns false with choice untouched.
    bool Choose(FontChoice& choice) override
    {
        QFont initial(choice.Family);
        // QFont takes no point size of 0 or less; in that case the default font's size stays.
        if (choice.Size > 0)
            initial.setPointSizeF(choice.Size);
        initial.setBold(choice.Bold);
        initial.setItalic(choice.Italic);
        initial.setUnderline(choice.Underline);
        bool ok = false;
        const FocusReturn back;
        const QFont chosen = QFontDialog::getFont(&ok, initial, DialogSupport::ActiveWindow());
        if (!ok)
            return false;
        choice.Family = chosen.family();
        choice.Size = chosen.pointSizeF();
        choice.Bold = chosen.bold();
        choice.Italic = chosen.italic();
        choice.Underline = chosen.underline();
        return true;
    }
};

QFrame* Panel(QWidget* parent, const char* name)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    FillBackground(*panel, QColor(200, 200, 200));
    return panel;
}

QLabel* BoldLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    QFont bold = label->font();
    bold.setBold(true);
    // Relative to the label's own font: 10 points become 12.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    label->setFont(bold);
    return label;
}

} // namespace

frmOptions::frmOptions(short curTab, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , pubCurTab(curTab)
{
    setObjectName(QStringLiteral("frmOptions"));
    // The order is fixed: NewPageBox puts its boxes into stkPages, which BuildFrame creates, and
    // Load writes to controls that must exist by then.
    BuildFrame();
    BuildPages();
    Load();
}

frmOptions::~frmOptions() = default;

void frmOptions::BuildFrame()
{
    FillBackground(*this, QColor(171, 171, 171));
    // Wide and tall enough for the report styles' whole sample.
    setMinimumSize(DialogSupport::TwipsToPixels(13200, 10800));

    auto* picBtnBar = new QFrame(this);
    picBtnBar->setObjectName(QStringLiteral("picBtnBar"));
    FillBackground(*picBtnBar, Qt::white);
    static_cast<QFrame*>(picBtnBar)->setFrameStyle(QFrame::Panel | QFrame::Raised);
    btnOK = new QPushButton(picBtnBar);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(picBtnBar);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnHelp = new QPushButton(picBtnBar);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    auto* bar = new QHBoxLayout(picBtnBar);
    bar->setContentsMargins(DialogSupport::TwipsToPixels(1020), 6, 12, 6);
    bar->addWidget(btnOK);
    bar->addWidget(btnCancel);
    bar->addStretch(1);
    bar->addWidget(btnHelp);

    auto* picTreePanel = Panel(this, "picTreePanel");
    auto* lblTree = BoldLabel(picTreePanel, "lblTree");
    lblTree->setText(QStringLiteral("Vantrel Properties"));
    tvwProperties = new QTreeWidget(picTreePanel);
    tvwProperties->setObjectName(QStringLiteral("tvwProperties"));
    tvwProperties->setHeaderHidden(true);
    tvwProperties->setColumnCount(1);
    tvwProperties->setRootIsDecorated(true);
    tvwProperties->setIconSize(QSize(IconService::SmallTreeIcon, IconService::SmallTreeIcon));
    tvwProperties->setMinimumWidth(DialogSupport::TwipsToPixels(3555));
    auto* tree = new QVBoxLayout(picTreePanel);
    tree->setContentsMargins(12, 10, 12, 12);
    tree->addWidget(lblTree);
    tree->addWidget(tvwProperties, 1);

    auto* picPropertyPanel = Panel(this, "picPropertyPanel");
    lblProperty = BoldLabel(picPropertyPanel, "lblProperty");
    auto* picPropertyPage = new QWidget(picPropertyPanel);
    picPropertyPage->setObjectName(QStringLiteral("picPropertyPage"));
    picPropertyPage->setAutoFillBackground(true);
    picPropertyPage->setMinimumSize(DialogSupport::TwipsToPixels(7395, 7035));
    auto* shpCoach = new QFrame(picPropertyPage);
    shpCoach->setObjectName(QStringLiteral("shpCoach"));
    // The rule names shpCoach because QLabel is itself a QFrame: a bare QFrame rule would draw the
    // border round lblCoach too.
    shpCoach->setStyleSheet(QStringLiteral("QFrame#shpCoach { background-color: rgb(255, 251, 168); "
                                           "border: 1px solid rgb(200, 190, 110); border-radius: 8px; }"));
    lblCoach = new QLabel(shpCoach);
    lblCoach->setObjectName(QStringLiteral("lblCoach"));
    lblCoach->setTextFormat(Qt::PlainText);
    lblCoach->setWordWrap(true);
    lblCoach->setStyleSheet(QStringLiteral("color: rgb(0, 0, 192); background: transparent;"));
    lblCoach->setMinimumHeight(DialogSupport::TwipsToPixels(765));
    auto* coach = new QVBoxLayout(shpCoach);
    coach->setContentsMargins(6, 6, 6, 6);
    coach->addWidget(lblCoach);
    stkPages = new QStackedWidget(picPropertyPage);
    stkPages->setObjectName(QStringLiteral("stkPages"));
    auto* page = new QVBoxLayout(picPropertyPage);
    page->setContentsMargins(DialogSupport::TwipsToPixels(180), DialogSupport::TwipsToPixels(180),
                             DialogSupport::TwipsToPixels(180), DialogSupport::TwipsToPixels(180));
    page->addWidget(shpCoach);
    page->addWidget(stkPages, 1);
    auto* property = new QVBoxLayout(picPropertyPanel);
    property->setContentsMargins(10, 10, 10, 10);
    property->addWidget(lblProperty);
    property->addWidget(picPropertyPage, 1);

    auto* panels = new QHBoxLayout;
    panels->setContentsMargins(DialogSupport::TwipsToPixels(210), DialogSupport::TwipsToPixels(255),
                               DialogSupport::TwipsToPixels(210), DialogSupport::TwipsToPixels(210));
    panels->setSpacing(DialogSupport::TwipsToPixels(195));
    panels->addWidget(picTreePanel, 0);
    panels->addWidget(picPropertyPanel, 1);
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->setSpacing(0);
    whole->addWidget(picBtnBar);
    whole->addLayout(panels, 1);

    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnHelp, &QPushButton::clicked, this,
            TrappedSlot("frmOptions - btnHelp_Click", [this] { HelpTopics::Show(HelpTopic()); }));
    // A mouse click on another node sends both this signal and the one below, so NodeClicked can
    // run twice for one click; the second run draws the same page again.
    connect(tvwProperties, &QTreeWidget::itemClicked, this,
            TrappedSlot("frmOptions - tvwProperties_NodeClick", [this](QTreeWidgetItem* node) { NodeClicked(node); }));
    // The keyboard moves the highlight; the highlighted node is the page shown.
    connect(tvwProperties, &QTreeWidget::currentItemChanged, this,
            TrappedSlot("frmOptions - tvwProperties_NodeClick", [this](QTreeWidgetItem* node) { NodeClicked(node); }));
}

QWidget* frmOptions::NewPageBox(short page)
{
    // page must be 1 to 19 here, as it is used directly for the index: page 14 goes to slot 13.
    // DrawTab picks a box by its pointer, so the order in which boxes are added does not matter.
    auto* box = new QWidget(stkPages);
    box->setObjectName(QString::fromLatin1(OptionsPages::Of(page).PageBox));
    FillBackground(*box, Qt::white);
    stkPages->addWidget(box);
    m_pageBoxes[std::size_t(page - OptionsPage::First)] = box;
    return box;
}

QWidget* frmOptions::PageBox(short page) const
{
    // Goes through Of first, so a number outside 1 to 19 lands on page 1's slot 0 and not outside
    // the array.
    return m_pageBoxes[std::size_t(OptionsPages::Of(page).Page - OptionsPage::First)];
}

QString frmOptions::HelpTopic() const
{
    // Looked up from pubCurTab at each call, so the Help button and the help key follow the page
    // shown.
    return QString::fromLatin1(OptionsPages::Of(pubCurTab).HelpTopic);
}

bool frmOptions::Run(short page)
{
    // Becomes true only when the modal dialog has ended with the flag cleared; an error before
    // that leaves the answer false.
    bool confirmed = false;
    Trap("frmOptions - Form_Load", [&] {
        frmOptions dialog(page, DialogSupport::ActiveWindow());
        DialogSupport::RunModal(dialog);
        confirmed = !dialog.pubWasCancelled;
    });
    return confirmed;
}

void frmOptions::InstallOpeners()
{
    MainWindowParts& parts = MainWindowParts::current();
    // Fills only the places still empty, so a second call changes nothing and an opener or chooser
    // set earlier stays.
    if (!parts.Preferences)
        parts.Preferences = [] { return Run(OptionsPage::First); };
    if (!parts.PreferencesOnPage)
        parts.PreferencesOnPage = [](short page) { return Run(page); };
    // The report styles' font command asks Qt's font dialog.
    static QtFontChoice fonts;
    // fonts is static because the port is given its address, which must stay valid after this
    // function returns.
    if (!FontChoicePort::installed())
        FontChoicePort::install(&fonts);
    // Edit > Color: the other dialog of the routine's preferences.
    if (!parts.ColorSettings)
        parts.ColorSettings = [] { return frmColorSettings::Run(); };
}

void frmOptions::Load()
{
    const RoutinePreferences& p = OpenRoutinePreferences();
    const QString file = OpenRoutinePort::current().FileName();
    cTranslator t;
    setWindowTitle(t.GetContents(QStringLiteral("frmReportOptions.Caption")));
    LoadCaptions(t);

    // The lists are filled before FieldBinding::Show below: a stored choice can only be selected
    // in a list that already has its entry.
    for (const char* name : {"cboCalStartTime", "cboCalEndTime", "cboStartTime", "cboEndTime"}) {
        QComboBox* times = Control<QComboBox>(name);
        Refill(*times, [&] { modFuncs::LoadTimesCombo(*times, file); });
    }
    LoadTimeUnitsCombo();
    pubWasCancelled = true;

    // The stored password is a hash and never shown: both boxes open empty
    // and, left so, keep it.
    txtPassword->clear();
    txtVerify->clear();
    LoadObjectiveList();
    LoadTimeFrameCombo();
    LoadStartUpWindowCombo();
    LoadDateFormatCombo();

    pubCurArea = ReportStyles::Title;
    LoadReportAreaCombo();
    LoadBorderStyleCombo();
    // pubStyles is a working copy of the report styles. It reaches the preferences only in
    // Confirm, through Into, so Cancel has nothing to take back.
    pubStyles = ReportStyleCopy::Of(p);
    ShowCurrentFontSettings();
    RedrawReport();

    // Every preference the pages show, through the dialog's binding table.
    FieldBinding::Values stored;
    // Each row names a preference field by text. A name FindField does not know puts no value into
    // stored; the others are kept under the field's own name.
    for (const FieldBinding::Row& row : OptionsFieldBindings::Rows())
        if (const Prefs::Field* field = Prefs::FindField(QString::fromLatin1(row.Field)))
            stored.insert(field->name, Prefs::Get(p, *field));
    FieldBinding::Show(*this, OptionsFieldBindings::Rows(), stored);
    ShowGlimmoraBackground(p.GlimmoraBGColor);

    LoadPropertyTree();
    DrawTab();
}

void frmOptions::ShowGlimmoraBackground(qint32 bgr)
{
    QPalette back = picGlimmoraBackground->palette();
    back.setColor(QPalette::Window, ColorFromBgr(bgr));
    picGlimmoraBackground->setPalette(back);
}

void frmOptions::LoadDateFormatCombo()
{
    Refill(*cboDateFormat, [this] {
        Trap("modFuncs.LoadDateFormatCombo", [this] {
            cTranslator t;
            AddEntries(*cboDateFormat, OptionsLists::DateFormats(), t);
        });
    });
}

void frmOptions::LoadObjectiveList()
{
    ctObjectives->clear();
    // Kept as loaded, beside the list the user ticks, because Confirm hands both to
    // ObjectiveFilter::Store. Both are emptied first, so that a failed load leaves neither with
    // rows of an earlier one.
    m_loadedObjectives.clear();
    Trap("frmReportOptions - LoadObjectiveList", [this] {
        m_loadedObjectives = ObjectiveFilter::Load(OpenRoutinePort::current().FileName());
        for (const ObjectiveTick& objective : m_loadedObjectives) {
            // Giving the list as parent also adds the row. The id goes along as data, since a
            // title alone need not tell two objectives apart.
            auto* row = new QListWidgetItem(objective.Title, ctObjectives);
            row->setData(Qt::UserRole, objective.Id);
            row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            row->setCheckState(objective.Shown ? Qt::Checked : Qt::Unchecked);
        }
    });
}

OptionsValues frmOptions::PageValues() const
{
    OptionsValues v;
    v.Fields = FieldBinding::Read(*this, OptionsFieldBindings::Rows());
    v.Password = txtPassword->text();
    v.Verify = txtVerify->text();
    v.RemovePassword = chkRemovePassword->isChecked();
    for (int i = 0; i < ctObjectives->count(); ++i) {
        const QListWidgetItem* row = ctObjectives->item(i);
        v.Objectives.push_back({row->data(Qt::UserRole).toInt(), row->text(), row->checkState() == Qt::Checked});
    }
    return v;
}

void frmOptions::Confirm()
{
    // The window turns its own pages: the report time frame's dates stand
    // on its page.
    if (!DialogSupport::DatesRead(*this, [this](QWidget&) {
            pubCurTab = OptionsPage::ReportTimeFrame;
            DrawTab();
        }))
        return;
    const OptionsValues values = PageValues();
    if (const std::optional<OptionsCheckFailure> failure = OptionsCommit::Check(values)) {
        cTranslator t;
        QWidget* box = findChild<QWidget*>(QString::fromLatin1(failure->Control));
        // A message about one of several boxes alike names it by its label.
        QString message = t.GetContents(QString::fromLatin1(failure->MessageKey));
        if (box && message.contains(QLatin1String("%1")))
            message = message.arg(DialogSupport::CaptionOf(*box));
        modFuncs::ShowErrorMessage(message, t.GetContents(QString::fromLatin1(failure->TitleKey)));
        // The page is turned before the focus is set, since a box on a hidden page cannot take the
        // keyboard.
        pubCurTab = failure->Page;
        DrawTab();
        if (box)
            box->setFocus();
        return;
    }
    cRoutine& routine = cRoutine::instance();
    // An earlier OK of unknown outcome has to be settled first, because the copy taken as before
    // must be what the file really holds. If it is still unknown, this OK ends here with nothing
    // changed; if it was stored, memory takes over its values; if not, memory already holds the
    // old ones.
    if (m_unsure.Holds()) {
        switch (m_unsure.Settle()) {
        case db::CommitFate::Unknown:
            return;
        case db::CommitFate::Stored:
            // The routine holds that OK: what it stored is what this one
            // changes, so an OK with nothing changed since writes the same.
            static_cast<RoutinePreferences&>(routine) = m_unsureStored;
            m_loadedObjectives = m_unsureObjectives;
            break;
        case db::CommitFate::NotStored:
            break;
        }
    }
    // Both copies hold the RoutinePreferences part alone. The new set is built up in after, so the
    // routine changes in a single assignment once the set is complete.
    const RoutinePreferences before = routine;
    RoutinePreferences after = OptionsCommit::Apply(values, before);
    pubStyles.Into(after);
    // The cast assigns the base part only and leaves the rest of cRoutine alone. It comes before
    // Save, which takes no values and so relies on what the routine holds.
    static_cast<RoutinePreferences&>(routine) = after;
    const QString file = OpenRoutinePort::current().FileName();
    // The objective ticks and the Preferences row are stored together or
    // not at all.
    UserAction action(m_unsure, file, cTranslator().GetContents(QStringLiteral("UserAction.Preferences")));
    action.Run([&] { ObjectiveFilter::Store(file, values.Objectives, m_loadedObjectives); });
    action.Run([&] {
        if (!routine.Save())
            action.Fail(QStringLiteral("The preferences were not written."));
    });
    if (!action.Finish()) {
        // Nothing was stored, or perhaps all of it, as the message said:
        // memory goes back to what the file held, and the dialog stays open
        // with the user's edits for another try, which finds out a
        // "perhaps" first.
        m_unsure.Keep(action);
        // These copies are taken while the routine still holds the values just tried. After the
        // assignment below they would record the old ones, and a later Stored would put those into
        // memory as if they were in the file.
        if (m_unsure.Holds()) {
            m_unsureStored = routine;
            m_unsureObjectives = values.Objectives;
        }
        static_cast<RoutinePreferences&>(routine) = before;
        return;
    }
    // Only a finished action gets here, so the main window is not told of names that were not
    // stored.
    pubWasCancelled = false;
    MainWindowPort::current().UpdateTerminology();
    // The status bar names the user, whose name may have just changed.
    MainWindowPort::current().UpdateStatusBar();
    accept();
}

void frmOptions::ResetTerminology()
{
    cTranslator t;
    // These seven words are translation keys in the order of TermBoxes: the box at index 2 gets
    // the text for Task. TermBoxes must not be longer than this list. Just the boxes change; the
    // preferences follow with OK.
    static constexpr const char* words[7] = {"Objective", "Goal", "Task", "Appointment",
                                             "Creed", "Question", "Stimulant"};
    for (std::size_t i = 0; i < OptionsCommit::TermBoxes.size(); ++i)
        Control<QLineEdit>(OptionsCommit::TermBoxes[i])->setText(t.GetContents(QString::fromLatin1(words[i])));
}

void frmOptions::LoadPropertyTree()
{
    // Without this, filling the tree could make a node current, and NodeClicked would replace the
    // page the dialog was asked to open on.
    const QSignalBlocker quiet(tvwProperties);
    tvwProperties->clear();
    Trap("frmOptions - LoadPropertyTree", [this] {
        cTranslator t;
        std::map<QString, QTreeWidgetItem*> groups;
        for (const PropertyTreeNode& node : OptionsPages::TreeNodes()) {
            // The lookup with at throws for a parent not yet met, so each group must stand before
            // its pages in TreeNodes. A group hangs directly from the tree, a page from its group.
            QTreeWidgetItem* item = node.Parent ? new QTreeWidgetItem(groups.at(QString::fromLatin1(node.Parent)))
                                                : new QTreeWidgetItem(tvwProperties);
            const QString key = QString::fromLatin1(node.Key);
            item->setText(0, t.GetContents(QString::fromLatin1(node.CaptionKey)));
            item->setData(0, kNodeKeyRole, key);
            item->setData(0, kNodeImageRole, QString::fromLatin1(node.ImageKey));
            item->setIcon(0, TreePicture(QString::fromLatin1(node.ImageKey)));
            if (!node.Parent)
                groups[key] = item;
        }
        tvwProperties->expandAll();
    });
}

void frmOptions::DrawTab()
{
    // Of gives page 1's row for a number outside 1 to 19, and HelpTopic looks it up the same way,
    // so a pubCurTab of 25 shows page 1 with page 1's help.
    const OptionsPageInfo& info = OptionsPages::Of(pubCurTab);
    cTranslator t;
    lblCoach->setText(t.GetContents(QString::fromLatin1(info.CoachKey)));
    lblProperty->setText(t.GetContents(QString::fromLatin1(info.TitleKey)));
    stkPages->setCurrentWidget(PageBox(info.Page));
    HelpKey::SetTopic(*this, HelpTopic());
    // The tree highlights the page shown, so the keyboard goes on from there.
    const QSignalBlocker quiet(tvwProperties);
    // Signals are held back from here on: setCurrentItem would otherwise call NodeClicked, which
    // calls DrawTab again.
    for (QTreeWidgetItemIterator it(tvwProperties); *it; ++it)
        if ((*it)->data(0, kNodeKeyRole).toString() == QLatin1String(info.NodeKey))
            tvwProperties->setCurrentItem(*it);
}

void frmOptions::NodeClicked(QTreeWidgetItem* node)
{
    if (!node)
        return;
    const std::optional<short> page = OptionsPages::PageOfNode(node->data(0, kNodeKeyRole).toString());
    // A group node has no page, so the page shown stays although the highlight is on the group.
    if (!page)
        return;
    pubCurTab = *page;
    DrawTab();
}

void frmOptions::reject()
{
    // Escape and the close box end here too, by way of QDialog. The routine needs no undoing, as
    // edits stay in the controls and pubStyles until Confirm.
    pubWasCancelled = true;
    QDialog::reject();
}

void frmOptions::keyPressEvent(QKeyEvent* event)
{
    // HelpTopic is asked when the key is pressed, so the help is that of the page then shown.
    if (HelpKey::OpenOnKey(*event, "frmOptions - Form_KeyDown", [this] { HelpTopics::Show(HelpTopic()); }))
        return;
    QDialog::keyPressEvent(event);
}

// --- The coded lists

void frmOptions::LoadStartUpWindowCombo()
{
    Refill(*cboStartUpWindow, [this] {
        Trap("frmReportOptions - LoadStartUpWindowCombo", [this] {
            cTranslator t;
            AddEntries(*cboStartUpWindow, OptionsLists::StartUpWindows(), t);
        });
    });
}

void frmOptions::LoadStartUpWindowContentsCombo()
{
    // No choice, or a code without a case, leaves the contents list as it is. The window therefore
    // has to be selected before this is called.
    const std::optional<qint32> window = modFuncs::SelectedCode(*cboStartUpWindow);
    if (!window)
        return;
    switch (*window) {
    case OptionsLists::Calendar: LoadStartUpWindowContentsWithCalendar(); break;
    case OptionsLists::Report: LoadStartUpWindowContentsWithReports(); break;
    case OptionsLists::Journal: LoadStartUpWindowContentsWithJournal(); break;
    case OptionsLists::ListView: LoadStartUpWindowContentsWithListView(); break;
    case OptionsLists::ScratchPad: LoadStartUpWindowContentsWithScratchPad(); break;
    default: break;
    }
}

namespace {

void FillContents(QComboBox& combo, qint32 window)
{
    Refill(combo, [&] {
        cTranslator t;
        AddEntries(combo, OptionsLists::StartUpContents(window), t);
    });
    // Refill has left no selection and released the signals, so choosing the first entry here is
    // announced to listeners. An empty list stays at -1.
    combo.setCurrentIndex(combo.count() > 0 ? 0 : -1);
}

} // namespace

void frmOptions::LoadStartUpWindowContentsWithCalendar()
{
    Trap("frmReportOptions - LoadStartUpWindowContentsWithCalendar",
         [this] { FillContents(*cboStartUpWindowContents, OptionsLists::Calendar); });
}

void frmOptions::LoadStartUpWindowContentsWithReports()
{
    FillContents(*cboStartUpWindowContents, OptionsLists::Report);
}

void frmOptions::LoadStartUpWindowContentsWithJournal()
{
    Trap("frmReportOptions - LoadStartUpWindowContentsWithJournal",
         [this] { FillContents(*cboStartUpWindowContents, OptionsLists::Journal); });
}

void frmOptions::LoadStartUpWindowContentsWithListView()
{
    FillContents(*cboStartUpWindowContents, OptionsLists::ListView);
}

void frmOptions::LoadStartUpWindowContentsWithScratchPad()
{
    Trap("frmScratchPad.LoadStartUpWindowContentsWithScratchPad", [this] {
        // Read first: a file that cannot be read leaves the list as it was.
        const std::vector<OptionsLists::ScratchPage> pages =
            OptionsLists::ScratchPadPages(OpenRoutinePort::current().FileName());
        // Scratch pad pages are the routine's own data, so title and id come from the file and not
        // from the coded entries FillContents adds.
        Refill(*cboStartUpWindowContents, [&] {
            for (const OptionsLists::ScratchPage& page : pages)
                cboStartUpWindowContents->addItem(page.Title, page.Id);
        });
        cboStartUpWindowContents->setCurrentIndex(pages.empty() ? -1 : 0);
    });
}

void frmOptions::LoadTimeFrameCombo()
{
    Refill(*cboTimeFrame, [this] {
        Trap("modFuncs.LoadTimeFrameCombo", [this] {
            cTranslator t;
            AddEntries(*cboTimeFrame, OptionsLists::TimeFrames(), t);
        });
    });
}

void frmOptions::LoadTimeUnitsCombo()
{
    Refill(*cboTimeUnits, [this] {
        Trap("modFuncs.LoadTimeUnitsCombo", [this] {
            cTranslator t;
            AddEntries(*cboTimeUnits, OptionsLists::TimeUnits(), t);
        });
    });
}

void frmOptions::TimeFrameChanged()
{
    // Codes 1 to 14 have computed dates, which overwrite both fields, even dates the user has
    // typed. With no selection, or with a code such as 0 or 15, both stay as they are.
    const std::optional<qint32> frame = modFuncs::SelectedCode(*cboTimeFrame);
    // None and a custom frame leave the dates to the user.
    if (!frame || *frame < 1 || *frame > 14)
        return;
    dtpSDate->setDay(modFuncs::GetTimeFrameStartDate(*frame));
    dtpEDate->setDay(modFuncs::GetTimeFrameEndDate(*frame));
}
