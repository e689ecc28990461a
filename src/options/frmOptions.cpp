#include "options/frmOptions.h"

#include "mainwindow/MainCommands.h"
#include "options/OptionsLists.h"
#include "options/frmColorSettings.h"
#include "options/OptionsPages.h"
#include "routine/cRoutine.h"
#include "schema/RoutinePreferences.h"
#include "services/OpenRoutinePort.h"
#include "services/HelpTopics.h"
#include "services/TrappedSlot.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"
#include "services/ui/ComboFill.h"
#include "services/ui/DialogSupport.h"
#include "ui/DayDateEdit.h"
#include "ui/HelpKey.h"
#include "ui/IconService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace {

constexpr int kNodeKeyRole = Qt::UserRole;
constexpr int kNodeImageRole = Qt::UserRole + 1;

// The tree's eight pictures: a theme icon where the freedesktop names have
// one that fits, else one of the program's own.
QIcon TreePicture(const QString& imageKey)
{
    IconService& icons = IconService::instance();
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
        combo.addItem(OptionsLists::TextOf(entry, t), entry.Code);
        if (entry.IsSeparator())
            if (auto* model = qobject_cast<QStandardItemModel*>(combo.model()))
                model->item(combo.count() - 1)->setFlags(Qt::NoItemFlags);
    }
}

// Qt selects the first entry a list is given; a list filled here has no
// selection until its loader or the dialog's load chooses one.
template <typename Fill>
void Refill(QComboBox& combo, Fill&& fill)
{
    const QSignalBlocker quiet(combo);
    combo.clear();
    fill();
    combo.setCurrentIndex(-1);
}

void Select(QComboBox& combo, qint32 code)
{
    combo.setCurrentIndex(modFuncs::FindIndex(code, combo));
}

QFrame* Panel(QWidget* parent, const char* name)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setAutoFillBackground(true);
    QPalette grey = panel->palette();
    grey.setColor(QPalette::Window, QColor(200, 200, 200));
    panel->setPalette(grey);
    return panel;
}

QLabel* BoldLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    QFont bold = label->font();
    bold.setBold(true);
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
    BuildFrame();
    BuildPages();
    Load();
}

frmOptions::~frmOptions() = default;

void frmOptions::BuildFrame()
{
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(171, 171, 171));
    setPalette(back);
    setMinimumSize(DialogSupport::TwipsToPixels(12180, 9000));

    picBtnBar = new QFrame(this);
    picBtnBar->setObjectName(QStringLiteral("picBtnBar"));
    picBtnBar->setAutoFillBackground(true);
    QPalette white = picBtnBar->palette();
    white.setColor(QPalette::Window, Qt::white);
    picBtnBar->setPalette(white);
    static_cast<QFrame*>(picBtnBar)->setFrameStyle(QFrame::Panel | QFrame::Raised);
    btnOK = new QPushButton(picBtnBar);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    // OK commits the pages once their writing is in place; until then the
    // dialog only shows the preferences.
    btnOK->setEnabled(false);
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

    picTreePanel = Panel(this, "picTreePanel");
    lblTree = BoldLabel(picTreePanel, "lblTree");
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

    picPropertyPanel = Panel(this, "picPropertyPanel");
    lblProperty = BoldLabel(picPropertyPanel, "lblProperty");
    picPropertyPage = new QWidget(picPropertyPanel);
    picPropertyPage->setObjectName(QStringLiteral("picPropertyPage"));
    picPropertyPage->setAutoFillBackground(true);
    picPropertyPage->setMinimumSize(DialogSupport::TwipsToPixels(7395, 7035));
    shpCoach = new QFrame(picPropertyPage);
    shpCoach->setObjectName(QStringLiteral("shpCoach"));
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
    connect(tvwProperties, &QTreeWidget::itemClicked, this,
            TrappedSlot("frmOptions - tvwProperties_NodeClick", [this](QTreeWidgetItem* node) { NodeClicked(node); }));
    // The keyboard moves the highlight; the highlighted node is the page shown.
    connect(tvwProperties, &QTreeWidget::currentItemChanged, this,
            TrappedSlot("frmOptions - tvwProperties_NodeClick", [this](QTreeWidgetItem* node) { NodeClicked(node); }));
}

QWidget* frmOptions::NewPageBox(short page)
{
    auto* box = new QWidget(stkPages);
    box->setObjectName(QString::fromLatin1(OptionsPages::Of(page).PageBox));
    box->setAutoFillBackground(true);
    QPalette white = box->palette();
    white.setColor(QPalette::Window, Qt::white);
    box->setPalette(white);
    stkPages->addWidget(box);
    m_pageBoxes[std::size_t(page - OptionsPage::First)] = box;
    return box;
}

QWidget* frmOptions::PageBox(short page) const
{
    return m_pageBoxes[std::size_t(OptionsPages::Of(page).Page - OptionsPage::First)];
}

QString frmOptions::HelpTopic() const
{
    return QString::fromLatin1(OptionsPages::Of(pubCurTab).HelpTopic);
}

bool frmOptions::Run(short page)
{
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
    if (!parts.Preferences)
        parts.Preferences = [] { return Run(OptionsPage::First); };
    if (!parts.PreferencesOnPage)
        parts.PreferencesOnPage = [](short page) { return Run(page); };
    // Edit > Color: the other dialog of the routine's preferences.
    if (!parts.ColorSettings)
        parts.ColorSettings = [] { return frmColorSettings::Run(); };
}

void frmOptions::Load()
{
    const RoutinePreferences& preferences = OpenRoutinePreferences();
    const QString file = OpenRoutinePort::current().FileName();
    cTranslator t;
    setWindowTitle(t.GetContents(QStringLiteral("frmReportOptions.Caption")));
    LoadCaptions(t);

    for (QComboBox* times : {cboCalStartTime, cboCalEndTime, cboStartTime, cboEndTime})
        Refill(*times, [&] { modFuncs::LoadTimesCombo(*times, file); });
    LoadTimeUnitsCombo();
    pubWasCancelled = true;

    Select(*cboCalStartTime, OptionsLists::GetTimeIndex(preferences.CalendarTimeStart));
    Select(*cboCalEndTime, OptionsLists::GetTimeIndex(preferences.CalendarTimeEnd));
    Select(*cboStartTime, OptionsLists::GetTimeIndex(preferences.CalendarPrimeTimeStart));
    Select(*cboEndTime, OptionsLists::GetTimeIndex(preferences.CalendarPrimeTimeEnd));
    chkShowBusyBar->setChecked(preferences.CalendarShowBusyBar);
    chkShow24Hour->setChecked(preferences.Calendar24Hour);

    LoadTimeFrameCombo();
    LoadStartUpWindowCombo();
    // The pickers open on the stored dates, whatever the frame's list did.
    dtpSDate->setDay(preferences.ReportSDate);
    dtpEDate->setDay(preferences.ReportEDate);

    // Selecting the window fills its contents list.
    Select(*cboStartUpWindow, preferences.StartUpWindow);
    Select(*cboStartUpWindowContents, preferences.StartUpWindowContents);

    LoadPropertyTree();
    DrawTab();
}

void frmOptions::LoadPropertyTree()
{
    const QSignalBlocker quiet(tvwProperties);
    tvwProperties->clear();
    Trap("frmOptions - LoadPropertyTree", [this] {
        cTranslator t;
        std::map<QString, QTreeWidgetItem*> groups;
        for (const PropertyTreeNode& node : OptionsPages::TreeNodes()) {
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
    const OptionsPageInfo& info = OptionsPages::Of(pubCurTab);
    cTranslator t;
    lblCoach->setText(t.GetContents(QString::fromLatin1(info.CoachKey)));
    lblProperty->setText(t.GetContents(QString::fromLatin1(info.TitleKey)));
    stkPages->setCurrentWidget(PageBox(info.Page));
    HelpKey::SetTopic(*this, HelpTopic());
    // The tree highlights the page shown, so the keyboard goes on from there.
    const QSignalBlocker quiet(tvwProperties);
    for (QTreeWidgetItemIterator it(tvwProperties); *it; ++it)
        if ((*it)->data(0, kNodeKeyRole).toString() == QLatin1String(info.NodeKey))
            tvwProperties->setCurrentItem(*it);
}

void frmOptions::NodeClicked(QTreeWidgetItem* node)
{
    if (!node)
        return;
    const std::optional<short> page = OptionsPages::PageOfNode(node->data(0, kNodeKeyRole).toString());
    if (!page)
        return;
    pubCurTab = *page;
    DrawTab();
}

void frmOptions::reject()
{
    pubWasCancelled = true;
    QDialog::reject();
}

void frmOptions::keyPressEvent(QKeyEvent* event)
{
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
    Select(*cboTimeFrame, OpenRoutinePreferences().ReportTimeFrame);
}

void frmOptions::LoadTimeUnitsCombo()
{
    Refill(*cboTimeUnits, [this] {
        Trap("modFuncs.LoadTimeUnitsCombo", [this] {
            cTranslator t;
            AddEntries(*cboTimeUnits, OptionsLists::TimeUnits(), t);
        });
    });
    Select(*cboTimeUnits, OpenRoutinePreferences().CalendarTimeUnits);
}

void frmOptions::TimeFrameChanged()
{
    const std::optional<qint32> frame = modFuncs::SelectedCode(*cboTimeFrame);
    // None and a custom frame leave the dates to the user.
    if (!frame || *frame < 1 || *frame > 14)
        return;
    dtpSDate->setDay(modFuncs::GetTimeFrameStartDate(*frame));
    dtpEDate->setDay(modFuncs::GetTimeFrameEndDate(*frame));
}
