/*
 * Runs the journal window: an editor for one entry, a calendar that picks the date and a list that
 * picks the topic. When the user picks another date or topic, the editor's text is stored first,
 * then the marks of the list are refreshed, the entry for the new pair is chosen into pubJournal
 * and the editor shows it; a store that fails stops the move. The date is kept in ProgramState,
 * the topic rows in m_topics. Stores go through the notice over the editor, which calls back into
 * StoreEntry. Load has to follow the constructor once the window is shown.
 */
#include "journal/frmJournal.h"

#include "ui/MonthCalendar.h"
#include "ui/ColorButton.h"
#include "journal/DefaultJournalName.h"
#include "journal/JournalActions.h"
#include "journal/JournalLayout.h"
#include "journal/JournalPrintSource.h"
#include "journal/JournalWindowRules.h"
#include "journal/cJournalTopic.h"
#include "journal/frmJournalPrint.h"
#include "journal/ui/JournalEditCommand.h"
#include "journal/ui/JournalTextFormat.h"
#include "journal/ui/RichTextSpellTarget.h"
#include "services/CoachWindows.h"
#include "services/MainWindowParts.h"
#include "platform/MessagePort.h"
#include "platform/SpellChecker.h"
#include "routine/cRoutine.h"
#include "schema/RoutinePreferences.h"
#include "services/Goal.h"
#include "services/MainWindowPort.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"
#include "services/TrappedSlot.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"
#include "services/SpellCheck.h"
#include "ui/ComboFill.h"
#include "ui/DialogSupport.h"
#include "ui/FileTextDocument.h"
#include "ui/FileTextEdit.h"
#include "ui/Background.h"
#include "ui/ChildWindow.h"
#include "ui/HelpKey.h"
#include "ui/IconService.h"
#include "ui/PrintButton.h"
#include "ui/StoreNotice.h"
#include "ui/TextPlace.h"
#include "ui/ToolTips.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QSplitter>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Serves as the space around the panes and as the width of both splitter handles.
constexpr int kMarginPixels = 10;
// Set by the constructor. The QPointer turns null by itself when the window is destroyed, so
// OpenWindow cannot hand out a dangling pointer.
QPointer<frmJournal> s_openWindow;

// The topics list's pictures, by JournalTopicsList::Picture.
QIcon ListPicture(int picture)
{
    IconService& icons = IconService::instance();
    switch (picture) {
    case JournalTopicsList::NoEntry: return icons.Picture(QStringLiteral("mark-clear"));
    case JournalTopicsList::HasEntry: return icons.Picture(QStringLiteral("mark-ticked"));
    case JournalTopicsList::FreeTopic: return icons.TreeIcon(QStringLiteral("journal"), IconService::SmallTreeIcon);
    default: break;
    }
    // The order must match the pictures that follow Objective in JournalTopicsList: the distance
    // from Objective is the index, so Objective + 2 gives "task".
    static const char* const kinds[] = {"obj", "goal", "task", "app", "creed", "question", "stimulant"};
    const int kind = picture - JournalTopicsList::Objective;
    // A number outside the seven kinds gives an empty icon instead of a read past the array.
    if (kind < 0 || kind >= int(std::size(kinds)))
        return QIcon();
    return icons.TreeIcon(QString::fromLatin1(kinds[kind]), IconService::SmallTreeIcon);
}

// The font combo fills from the program's cache of font names.
class FontCombo : public Goal::FontNameList {
public:
    // Keeps a reference to the combo, so it must not outlive it; LoadTexts holds it on the stack
    // for a single fill.
    explicit FontCombo(QComboBox& combo)
        : m_combo(combo)
    {
    }
    void ClearList() override { m_combo.clear(); }
    void AddItem(const QString& name) override { m_combo.addItem(name); }

private:
    QComboBox& m_combo;
};

QToolButton* NewFormatButton(QWidget* parent, const char* name, const char* iconName, bool twoState = true)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(IconService::instance().CommandIcon(QString::fromLatin1(iconName)));
    button->setIconSize(QSize(16, 16));
    // A button that is not two-state, such as the spelling check, only starts an action and has no
    // format to show.
    button->setCheckable(twoState);
    button->setAutoRaise(true);
    // Without a focus of its own the button leaves the keyboard in the editor, so the user can
    // type on right after a click.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QFrame* NewSeparator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    QPalette grey = line->palette();
    grey.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    line->setPalette(grey);
    return line;
}

// JournalLayout reckons in twips while widgets are sized in pixels, so figures are multiplied by
// this on the way in and brought back with TwipsToPixels.
constexpr int kTwips = DialogSupport::TwipsPerPixel;

QToolButton* NewDateButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setAutoRaise(true);
    return button;
}

} // namespace

frmJournal::frmJournal(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmJournal"));
    // The order counts: the texts and the connections need the widgets that BuildControls makes,
    // and the two combos are filled before their signals are connected.
    BuildControls();
    Trap("frmJournal - Form_Load", [&] { LoadTexts(); });
    ConnectHandlers();
    ConnectEditing();
    // Both margins are ten pixels expressed in twips, the same distance as kMarginPixels.
    intMarginH = int(std::lround(10.0 * kTwips));
    intMarginV = int(std::lround(10.0 * kTwips));
    // JournalCalendarSize is the height asked for and sngCalendarSize the one the layout allows.
    // They start equal and part when the window is too low for the height asked for.
    JournalCalendarSize = JournalLayout::InitialCalendarHeight(kTwips);
    sngCalendarSize = JournalCalendarSize;
    setMinimumSize(DialogSupport::TwipsToPixels(JournalLayout::MinimumWindowTwips, JournalLayout::MinimumWindowTwips));
    HelpKey::SetTopic(*this, QStringLiteral("Vantrel6/Understanding_Journal_Topics.htm"));
    // The entry exists before the window shows: the calendar asks for its
    // day colours from then on, and they are read from the entry's file.
    JournalWindowRules::ResetEntry(pubJournal, RoutineFile(), JournalDate());
    JournalPrintSource::current() = JournalPrintSource::ForRoutine(RoutineFile());
    s_openWindow = this;
    // The notice gets three callbacks: how to name the entry, which file it belongs to and how to
    // store it. They read pubJournal when they are called, not now, so they stay right when the
    // window moves on to another entry.
    lblNotSaved->Keep(*rtfJournal, m_registration,
                      {[this] { return JournalActions::Entry(pubJournal.EntryDate); },
                       [this] { return pubJournal.FileName; }, [this] { return StoreEntry(); }});
}

frmJournal::~frmJournal() = default;

void frmJournal::BuildControls()
{
    FillBackground(*this, WindowGrey());
    const QColor headerGrey(0xAB, 0xAB, 0xAB);

    picBtnBar = new QWidget(this);
    picBtnBar->setObjectName(QStringLiteral("picBtnBar"));
    FillBackground(*picBtnBar, Qt::white);
    auto* bar = new QHBoxLayout(picBtnBar);
    bar->setContentsMargins(kMarginPixels, kMarginPixels / 2, kMarginPixels, kMarginPixels / 2);
    BuildToolbar();
    bar->addWidget(picFont, 0, Qt::AlignVCenter);
    bar->addStretch(1);
    // Printing opens the print-journal dialog on the entry shown.
    btnPrint = NewPrintButton(picBtnBar);
    connect(btnPrint, &QPushButton::clicked, this, TrappedSlot("frmJournal - btnPrint_Click", [this] {
                // The dialog gets the editor's text as it stands, with keys that are not stored
                // yet; no store is made first.
                frmJournalPrint dialog(rtfJournal->toPlainText(), JournalDate(), this);
                DialogSupport::RunModal(dialog);
            }));
    bar->addWidget(btnPrint, 0, Qt::AlignVCenter);

    // The left pane: the title over the editor.
    auto* viewPane = new QWidget(this);
    auto* view = new QVBoxLayout(viewPane);
    view->setContentsMargins(0, 0, 0, 0);
    view->setSpacing(0);
    lblJournalTitle = new QLabel(viewPane);
    lblJournalTitle->setObjectName(QStringLiteral("lblJournalTitle"));
    // As plain text, a character such as < in a translated title is shown and not read as markup.
    lblJournalTitle->setTextFormat(Qt::PlainText);
    FillBackground(*lblJournalTitle, headerGrey);
    lblJournalTitle->setContentsMargins(4, 2, 4, 2);
    QFont bold = lblJournalTitle->font();
    bold.setBold(true);
    lblJournalTitle->setFont(bold);
    rtfJournal = new FileTextEdit(viewPane);
    rtfJournal->setObjectName(QStringLiteral("rtfJournal"));
    rtfJournal->setAcceptRichText(true);
    // Replaces Qt's own menu: the signal that this policy raises leads to ShowEditMenu, which
    // shows the main window's journal menu.
    rtfJournal->setContextMenuPolicy(Qt::CustomContextMenu);
    lblNotSaved = new StoreNotice(viewPane);
    view->addWidget(lblJournalTitle);
    view->addWidget(lblNotSaved);
    view->addWidget(rtfJournal, 1);
    viewPane->setMinimumWidth(150);

    // The right pane: the date header over the calendar, then the topics.
    auto* monthBlock = new QWidget(this);
    auto* month = new QVBoxLayout(monthBlock);
    month->setContentsMargins(0, 0, 0, 0);
    month->setSpacing(0);
    picCurDateHeader = new QWidget(monthBlock);
    picCurDateHeader->setObjectName(QStringLiteral("picCurDateHeader"));
    FillBackground(*picCurDateHeader, headerGrey);
    auto* header = new QHBoxLayout(picCurDateHeader);
    header->setContentsMargins(1, 1, 1, 1);
    header->setSpacing(1);
    btnYearBack = NewDateButton(picCurDateHeader, "btnYearBack", QStringLiteral("\u2039"));
    btn5YearBack = NewDateButton(picCurDateHeader, "btn5YearBack", QStringLiteral("\u00AB"));
    btnToday = new QPushButton(picCurDateHeader);
    btnToday->setObjectName(QStringLiteral("btnToday"));
    btnToday->setFlat(true);
    btn5YearNext = NewDateButton(picCurDateHeader, "btn5YearNext", QStringLiteral("\u00BB"));
    btnYearNext = NewDateButton(picCurDateHeader, "btnYearNext", QStringLiteral("\u203A"));
    header->addWidget(btnYearBack);
    header->addWidget(btn5YearBack);
    header->addWidget(btnToday, 1);
    header->addWidget(btn5YearNext);
    header->addWidget(btnYearNext);
    ctCurDate = new MonthCalendar(monthBlock);
    ctCurDate->setObjectName(QStringLiteral("ctCurDate"));
    month->addWidget(picCurDateHeader);
    month->addWidget(ctCurDate, 1);
    // The month reads whole: the calendar never shrinks below its title,
    // day header, six weeks and today button (Qt's own hint counts neither
    // our title nor our header).
    ctCurDate->setMinimumHeight(ctCurDate->fontMetrics().height() * 13);

    auto* topicsBlock = new QWidget(this);
    auto* topics = new QVBoxLayout(topicsBlock);
    topics->setContentsMargins(0, 0, 0, 0);
    topics->setSpacing(2);
    lblTopicsTitle = new QLabel(topicsBlock);
    lblTopicsTitle->setObjectName(QStringLiteral("lblTopicsTitle"));
    lblTopicsTitle->setTextFormat(Qt::PlainText);
    lblTopicsTitle->setFont(bold);
    ctJournalEntries = new QTreeWidget(topicsBlock);
    ctJournalEntries->setObjectName(QStringLiteral("ctJournalEntries"));
    ctJournalEntries->setRootIsDecorated(false);
    ctJournalEntries->setHeaderHidden(true);
    ctJournalEntries->setSelectionMode(QAbstractItemView::SingleSelection);
    ctJournalEntries->setIconSize(QSize(16, 16));
    // If the translated title marks a letter with an ampersand, that key moves the focus to the
    // list, as a label cannot take it.
    lblTopicsTitle->setBuddy(ctJournalEntries);
    btnAdd = new QPushButton(topicsBlock);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnEdit = new QPushButton(topicsBlock);
    btnEdit->setObjectName(QStringLiteral("btnEdit"));
    btnDelete = new QPushButton(topicsBlock);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    for (QPushButton* button : {btnAdd, btnEdit, btnDelete})
        button->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnEdit);
    buttons->addWidget(btnDelete);
    chkFilter = new QCheckBox(topicsBlock);
    chkFilter->setObjectName(QStringLiteral("chkFilter"));
    topics->addWidget(lblTopicsTitle);
    topics->addWidget(ctJournalEntries, 1);
    topics->addLayout(buttons);
    topics->addWidget(chkFilter);

    imgHSplitter = new QSplitter(Qt::Vertical, this);
    imgHSplitter->setObjectName(QStringLiteral("imgHSplitter"));
    // With collapsing off, a drag stops at a pane's minimum size, such as the 150 pixels of the
    // editor's pane, and cannot make the pane vanish.
    imgHSplitter->setChildrenCollapsible(false);
    imgHSplitter->setHandleWidth(kMarginPixels);
    // The panes take their sizes when the splitter is released.
    imgHSplitter->setOpaqueResize(false);
    imgHSplitter->addWidget(monthBlock);
    imgHSplitter->addWidget(topicsBlock);
    imgHSplitter->setStretchFactor(1, 1);

    imgVSplitter = new QSplitter(Qt::Horizontal, this);
    imgVSplitter->setObjectName(QStringLiteral("imgVSplitter"));
    imgVSplitter->setChildrenCollapsible(false);
    imgVSplitter->setHandleWidth(kMarginPixels);
    imgVSplitter->setOpaqueResize(false);
    imgVSplitter->addWidget(viewPane);
    imgVSplitter->addWidget(imgHSplitter);
    imgVSplitter->setStretchFactor(0, 1);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(picBtnBar);
    auto* panes = new QVBoxLayout;
    panes->setContentsMargins(kMarginPixels, kMarginPixels, kMarginPixels, kMarginPixels);
    panes->addWidget(imgVSplitter, 1);
    page->addLayout(panes, 1);

    setTabOrder(rtfJournal, ctCurDate);
    setTabOrder(ctCurDate, ctJournalEntries);
    // Focus given to the window, as Open and ShowEntry do at their end, lands in the editor.
    setFocusProxy(rtfJournal);
}

void frmJournal::BuildToolbar()
{
    picFont = new QWidget(picBtnBar);
    picFont->setObjectName(QStringLiteral("picFont"));
    auto* tools = new QHBoxLayout(picFont);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->setSpacing(2);
    cboFonts = new QComboBox(picFont);
    cboFonts->setObjectName(QStringLiteral("cboFonts"));
    cboFonts->setEditable(true);
    // A typed name must not become an item of the list. The field is editable also because
    // UpdateToolbar shows the text's font there, even one the list lacks.
    cboFonts->setInsertPolicy(QComboBox::NoInsert);
    cboFonts->setMinimumContentsLength(16);
    cboFontSizes = new QComboBox(picFont);
    cboFontSizes->setObjectName(QStringLiteral("cboFontSizes"));
    cboFontSizes->setEditable(true);
    cboFontSizes->setInsertPolicy(QComboBox::NoInsert);
    cboFontSizes->setMinimumContentsLength(3);
    btnBold = NewFormatButton(picFont, "btnBold", "format-text-bold");
    btnItalic = NewFormatButton(picFont, "btnItalic", "format-text-italic");
    btnUnderline = NewFormatButton(picFont, "btnUnderline", "format-text-underline");
    btnLeft = NewFormatButton(picFont, "btnLeft", "format-justify-left");
    btnCenter = NewFormatButton(picFont, "btnCenter", "format-justify-center");
    btnRight = NewFormatButton(picFont, "btnRight", "format-justify-right");
    btnBullet = NewFormatButton(picFont, "btnBullet", "format-list-unordered");
    ctColor = new ColorButton(picFont);
    ctColor->setObjectName(QStringLiteral("ctColor"));
    ctColor->setFocusPolicy(Qt::NoFocus);
    btnSpellCheck = NewFormatButton(picFont, "btnSpellCheck", "tools-check-spelling", false);
    tools->addWidget(cboFonts);
    tools->addWidget(cboFontSizes);
    tools->addWidget(NewSeparator(picFont));
    for (QToolButton* button : {btnBold, btnItalic, btnUnderline})
        tools->addWidget(button);
    tools->addWidget(NewSeparator(picFont));
    for (QToolButton* button : {btnLeft, btnCenter, btnRight})
        tools->addWidget(button);
    tools->addWidget(NewSeparator(picFont));
    tools->addWidget(btnBullet);
    tools->addWidget(NewSeparator(picFont));
    tools->addWidget(ctColor);
    tools->addWidget(btnSpellCheck);
}

void frmJournal::LoadTexts()
{
    cTranslator t;
    FontCombo fonts(*cboFonts);
    Goal::LoadFontList(Goal::FontListFillList, &fonts);
    modFuncs::LoadFontSizeCombo(*cboFontSizes);
    // Has to run before the loop below, which appends the key to the tip already on the button: a
    // tip "Bold" becomes "Bold (Ctrl+B)" where that is the platform's key.
    SetToolTips(t, {
                       {&pubTipsFontBold, btnBold, "frmJournal.btnFontBold.Tips"},
                       {&pubTipsFontItal, btnItalic, "frmJournal.btnFontItal.Tips"},
                       {&pubTipsFontUnder, btnUnderline, "frmJournal.btnFontUnder.Tips"},
                       {&pubTipsFontColor, ctColor, "frmJournal.btnFontColor.Tips"},
                       {&pubTipsLeft, btnLeft, "frmJournal.btnLeft.Tips"},
                       {&pubTipsCenter, btnCenter, "frmJournal.btnCenter.Tips"},
                       {&pubTipsRight, btnRight, "frmJournal.btnRight.Tips"},
                       {&pubTipsBullet, btnBullet, "frmJournal.btnBullet.Tips"},
                       {&pubTipsSpellCheck, btnSpellCheck, "frmJournal.btnSpellCheck.Tips"},
                       {&pubTipsPrint, btnPrint, "frmJournal.btnPrint.Tips"},
                   });
    // The keys that press the format buttons are named in their tips.
    for (const auto& [button, key] : FormatKeys())
        button->setToolTip(button->toolTip() + QStringLiteral(" (") + QKeySequence(key).toString(QKeySequence::NativeText)
                           + u')');
    t.TranslateDropDownColor(*ctColor);
    btnAdd->setToolTip(t.GetContents(QStringLiteral("frmJournal.btnAddTopic.Tips")));
    btnEdit->setToolTip(t.GetContents(QStringLiteral("frmJournal.btnEditTopic.Tips")));
    btnDelete->setToolTip(t.GetContents(QStringLiteral("frmJournal.btnDeleteTopic.Tips")));
    ctCurDate->setCalDayHeader(t.GetContents(QStringLiteral("DateControl.CalDayHeader")));
    ctCurDate->setMonthNames(t.GetContents(QStringLiteral("DateControl.ShortMonthNames")));
    const QString today = t.GetContents(QStringLiteral("DateControl.CalTodayText"));
    ctCurDate->setCalTodayText(today);
    btnToday->setText(today);
    btnAdd->setText(t.GetContents(QStringLiteral("frmJournal.btnAdd")));
    btnEdit->setText(t.GetContents(QStringLiteral("frmJournal.btnEdit")));
    btnDelete->setText(t.GetContents(QStringLiteral("frmJournal.btnDelete")));
    chkFilter->setText(t.GetContents(QStringLiteral("frmJournal.chkFilter")));
    btnPrint->setText(t.GetContents(QStringLiteral("frmJournal.btnPrint")));
}

void frmJournal::ConnectHandlers()
{
    const struct {
        QAbstractButton* button;
        DateButton which;
    } dateButtons[] = {
        {btnYearBack, DateButton::YearBack},     {btn5YearBack, DateButton::FiveYearsBack},
        {btnToday, DateButton::Today},           {btn5YearNext, DateButton::FiveYearsNext},
        {btnYearNext, DateButton::YearNext},
    };
    // The lambda takes a copy of the button's meaning, because the array it comes from is gone
    // when this method returns.
    for (const auto& date : dateButtons)
        connect(date.button, &QAbstractButton::clicked, this,
                TrappedSlot("frmJournal - DateButton_Click", [this, which = date.which] { DateButtonClick(which); }));
    connect(ctCurDate, &MonthCalendar::dayChanged, this,
            TrappedSlot("frmJournal - ctCurDate_Change", [this] { CurrentDateChanged(); }));
    // The calendar does not know the entries. It asks with a month and a year, and LoadDayInfo
    // answers by setting the colour of each day that has one.
    connect(ctCurDate, &MonthCalendar::dayInfoRequested, this,
            TrappedSlot("frmJournal - LoadDayInfo", [this](int month, int year) { LoadDayInfo(month, year); }));
    // The calendar reports a date change whoever made it; a change made
    // while the user works the calendar (mouse or keys) is the user's pick.
    for (QWidget* input : {static_cast<QWidget*>(ctCurDate->findChild<QTableView*>()),
                           ctCurDate->findChild<QTableView*>() ? ctCurDate->findChild<QTableView*>()->viewport()
                                                               : nullptr,
                           static_cast<QWidget*>(ctCurDate->todayButton())}) {
        // findChild gives null when the calendar holds no table view; such an item is passed over.
        if (input)
            input->installEventFilter(this);
    }
    // This signal comes for changes made by code too. That is why PrepareEntriesList,
    // ShowTopicRows and SelectRow block the list's signals: otherwise TopicSelected would store
    // and reload in the middle of their work.
    connect(ctJournalEntries, &QTreeWidget::itemSelectionChanged, this,
            TrappedSlot("frmJournal - ctJournalEntries_RowSelected", [this] { TopicSelected(SelectedRow()); }));
    // clicked, unlike toggled, is not raised when code calls setChecked, so only the user's click
    // gets here.
    connect(chkFilter, &QCheckBox::clicked, this, TrappedSlot("frmJournal - chkFilter_Click", [this] { FilterClick(); }));
    connect(btnAdd, &QPushButton::clicked, this, TrappedSlot("frmJournal - btnAdd_Click", [this] { AddTopic(); }));
    connect(btnEdit, &QPushButton::clicked, this, TrappedSlot("frmJournal - btnEdit_Click", [this] { EditTopic(); }));
    connect(btnDelete, &QPushButton::clicked, this,
            TrappedSlot("frmJournal - btnDelete_Click", [this] { DeleteTopic(); }));
}

QString frmJournal::RoutineFile() const
{
    return OpenRoutinePort::current().FileName();
}

// The date belongs to the program and not to the window, so a window opened again starts on the
// date shown last.
DayNumber frmJournal::JournalDate() const
{
    return ProgramState::current().JournalCurrentDate;
}

// Needs the window shown, since it measures the splitters. ResizeXs reads JournalCalendarSize,
// which is therefore reset before it.
void frmJournal::Load()
{
    ProgramState& state = ProgramState::current();
    pubJournal.EntryDate = state.JournalCurrentDate;
    JournalCalendarSize = JournalLayout::InitialCalendarHeight(kTwips);
    ResizeXs();
    // The month block starts at the height that shows the whole month.
    const int block = imgHSplitter->widget(0)->sizeHint().height();
    imgHSplitter->setSizes({block, std::max(imgHSplitter->height() - block, 0)});
    // Each step needs the one before: the rows must exist before they get marks, the choice of the
    // first entry is made from m_topics, and LoadJournalEntry shows what that choice left in
    // pubJournal.
    PrepareEntriesList();
    LoadJournalEntriesList();
    UpdateJournalEntriesList();
    LoadFirstJournalEntryFromTopicsList();
    LoadJournalEntry();
    // SetDay makes the calendar report a change. While pubLoading is set CurrentDateChanged
    // ignores it, and the day colours are asked for once, below.
    pubLoading = true;
    ctCurDate->SetDay(state.JournalCurrentDate);
    pubLoading = false;
    ctCurDate->RequestDayInfo();
    // Undo starts from the entry as loaded, not from the steps that put it into the editor.
    rtfJournal->document()->clearUndoRedoStacks();

    // OpenWindow looks for this key, so the window counts as open only from here on.
    m_registration.Register(QString::fromLatin1(ChildWindowKeys::Journal), cWindow::DataWindow);
}

// --- The topics list ---

void frmJournal::PrepareEntriesList()
{
    cTranslator t;
    lblTopicsTitle->setText(t.GetContents(QStringLiteral("frmJournal.TopicsTitle")));
    const QSignalBlocker quiet(ctJournalEntries);
    ctJournalEntries->clear();
    // Column 0 shows whether the topic has an entry on the date, column 1 the topic's picture and
    // column 2 its name, which takes the width that the two fixed columns leave.
    ctJournalEntries->setColumnCount(3);
    QHeaderView* columns = ctJournalEntries->header();
    columns->setStretchLastSection(true);
    for (int picture : {0, 1}) {
        columns->setSectionResizeMode(picture, QHeaderView::Fixed);
        // Room for a 16-pixel icon and 6 pixels of space.
        ctJournalEntries->setColumnWidth(picture, 22);
    }
}

void frmJournal::LoadJournalEntriesList()
{
    m_topics.Load(RoutineFile(), DefaultJournalName(OpenRoutinePort::current().Terms().First));
    ShowTopicRows();
}

void frmJournal::ShowTopicRows()
{
    const QSignalBlocker quiet(ctJournalEntries);
    ctJournalEntries->clear();
    for (const JournalTopicRow& row : m_topics.Rows) {
        auto* entry = new QTreeWidgetItem(ctJournalEntries);
        // A new row starts with the mark for no entry, whatever the file holds.
        // UpdateJournalEntriesList has to follow to show the true marks for the date.
        entry->setIcon(0, ListPicture(JournalTopicsList::NoEntry));
        entry->setIcon(1, ListPicture(row.TopicPicture));
        entry->setText(2, row.Name);
        entry->setData(0, Qt::UserRole, row.TopicId);
    }
    // A rebuilt list has no selection, so SelectedRow gives -1 until a caller uses SelectRow or
    // the user picks a row.
    ctJournalEntries->setCurrentItem(nullptr);
    ctJournalEntries->clearSelection();
}

void frmJournal::UpdateJournalEntriesList()
{
    m_topics.Update(RoutineFile(), JournalDate());
    ShowEntryMarks();
}

void frmJournal::ShowEntryMarks()
{
    // Topics and list items are matched by position alone, so both must be in the same order. The
    // second bound keeps a list with fewer items from being read past its end.
    for (int row = 0; row < m_topics.Count() && row < ctJournalEntries->topLevelItemCount(); ++row) {
        const JournalTopicRow& topic = m_topics.Rows[size_t(row)];
        ctJournalEntries->topLevelItem(row)->setIcon(
            0, ListPicture(topic.HasEntry ? JournalTopicsList::HasEntry : JournalTopicsList::NoEntry));
        // UserRole holds the topic's Id and the role after it the Id of that topic's entry.
        ctJournalEntries->topLevelItem(row)->setData(0, Qt::UserRole + 1, topic.EntryId);
    }
}

int frmJournal::SelectedRow() const
{
    const QList<QTreeWidgetItem*> selected = ctJournalEntries->selectedItems();
    // -1 stands for no selection, and SelectRow takes the same value to clear it. The list allows
    // one selected row at most, so the first is the only one.
    return selected.isEmpty() ? -1 : ctJournalEntries->indexOfTopLevelItem(selected.first());
}

void frmJournal::SelectRow(int row)
{
    // The selection moves silently, so TopicSelected does not run and the editor stays as it is. A
    // negative row, or one past the end, gives no item and only clears the selection.
    const QSignalBlocker quiet(ctJournalEntries);
    QTreeWidgetItem* entry = row >= 0 ? ctJournalEntries->topLevelItem(row) : nullptr;
    ctJournalEntries->clearSelection();
    ctJournalEntries->setCurrentItem(entry);
    if (entry)
        entry->setSelected(true);
}

// --- The entry ---

void frmJournal::LoadFirstJournalEntryFromTopicsList()
{
    // Changes pubJournal but not the editor. LoadJournalEntry must follow before any store, or the
    // old text would be written to the newly chosen entry.
    JournalWindowRules::ChooseFirstEntry(pubJournal, m_topics, SelectedRow(), RoutineFile(), JournalDate());
}

void frmJournal::LoadJournalEntry()
{
    // A store in doubt is the entry shown until now's: it is found out at
    // the store that lets another entry in, and never applied to another.
    m_inDoubt.store.Forget();
    {
        // Filling the editor would otherwise raise its change, selection and cursor signals as if
        // the user were at work. The toolbar is brought up to date once, further down, instead.
        const QSignalBlocker quiet(rtfJournal);
        // Id above 0 means a stored entry, shown from its rich text or, without that, its plain
        // text. An Id of -1 or 0 has no row behind it and gives an empty page.
        if (pubJournal.Id > 0 && !pubJournal.FContents.isEmpty())
            FileTextDocument::Show(*rtfJournal, pubJournal.FContents);
        else if (pubJournal.Id > 0)
            // An entry stored as plain text alone shows that text, so that
            // the next store keeps it instead of deleting a blank entry.
            FileTextDocument::ShowPlain(*rtfJournal, pubJournal.Contents);
        else
            rtfJournal->clear();
    }
    // What the entry's file holds: no close stores it again unchanged.
    lblNotSaved->Loaded();
    UpdateToolbar();
    cTranslator t;
    // The date in the title comes from ProgramState and not from pubJournal.EntryDate, so the two
    // should agree by the time this runs.
    const QString title = JournalWindowRules::Title(t.GetContents(QStringLiteral("frmJournal.lblJournalTitle")),
                                                    JournalDate());
    lblJournalTitle->setText(title);
    setWindowTitle(title);
}

bool frmJournal::SaveJournalEntry()
{
    // Refused, unsure and failed stores all count as false here. A caller about to put another
    // entry into the editor must stop on false, or the user's text is lost.
    return lblNotSaved->StoreTold() == StoreNotice::Outcome::Stored;
}

// Called by the notice through the function given to Keep. The window's own methods ask the notice
// for a store, so that its message stays in step with the outcome.
StoreNotice::Outcome frmJournal::StoreEntry()
{
    // m_inDoubt is passed by address because it lasts from one attempt to the next: a store whose
    // outcome is unknown can be settled by the next one.
    switch (JournalWindowRules::SaveEntry(pubJournal, lblNotSaved->Text(), rtfJournal->toPlainText(), &m_inDoubt)) {
    case JournalWindowRules::EntryStore::Stored: return StoreNotice::Outcome::Stored;
    case JournalWindowRules::EntryStore::NotStored: return StoreNotice::Outcome::Refused;
    case JournalWindowRules::EntryStore::Unsure: return StoreNotice::Outcome::Unsure;
    // Leaves the switch, so a failure and any value not listed here are both reported as Failed.
    case JournalWindowRules::EntryStore::Failed: break;
    }
    return StoreNotice::Outcome::Failed;
}

// Replaces the editor's text without storing it. Whoever calls this has stored the text already:
// Redraw, DateButtonClick and DayPicked each return early when that did not succeed.
void frmJournal::Reload()
{
    UpdateJournalEntriesList();
    LoadFirstJournalEntryFromTopicsList();
    LoadJournalEntry();
}

void frmJournal::Redraw()
{
    // What the editor holds since the last store (a paste, an undo, a time
    // stamp) is stored before the entry is read back; when it could not be
    // stored, the editor keeps it for the next store, and the notice over
    // it says so, as at a key.
    if (!lblNotSaved->StoreTyped())
        return;
    // The same entry read back keeps the cursor, the selection and the
    // scroll where the user left them, so a key after a redraw (a dialog's
    // OK) goes on where the last one went.
    const qint32 entry = pubJournal.Id;
    // Taken before Reload, which fills the editor anew and would lose the cursor. It is put back
    // only if the same stored entry returns: with Id 17 before and after it is restored, with 17
    // before and 18 after it would point into another text.
    const TextPlace place(*rtfJournal);
    Reload();
    if (entry > 0 && pubJournal.Id == entry)
        place.Restore(*rtfJournal);
}

// --- The calendar ---

void frmJournal::DateButtonClick(DateButton button)
{
    // An entry that could not be stored stays in the editor, on its date.
    if (!SaveJournalEntry())
        return;
    // Years are counted from the day the calendar shows, so two clicks on the button for five
    // years back go ten years back.
    const DayNumber shown = ctCurDate->Day();
    // Today is the starting value, which is why its case below has nothing left to do.
    DayNumber day = ProgramState::current().TodayDate;
    switch (button) {
    case DateButton::YearBack: day = JournalWindowRules::StepYears(shown, -1); break;
    case DateButton::FiveYearsBack: day = JournalWindowRules::StepYears(shown, -5); break;
    case DateButton::FiveYearsNext: day = JournalWindowRules::StepYears(shown, 5); break;
    case DateButton::YearNext: day = JournalWindowRules::StepYears(shown, 1); break;
    case DateButton::Today: break;
    }
    // The calendar reports this change as well, but the buttons of the date header do not set
    // m_userOnCalendar, so CurrentDateChanged only asks for colours. The new date and the reload
    // are seen to here.
    ctCurDate->SetDay(day);
    // Taken back from the calendar rather than from day, so that the program's date is the one the
    // calendar really shows.
    ProgramState::current().JournalCurrentDate = ctCurDate->Day();
    ctCurDate->RequestDayInfo();
    Reload();
}

void frmJournal::CurrentDateChanged()
{
    if (pubLoading)
        return;
    // A pick by the user stores the entry and loads another. A change made by code only needs the
    // month's colours, since the code that set the day does the rest itself.
    if (m_userOnCalendar) {
        DayPicked();
        return;
    }
    ctCurDate->RequestDayInfo();
}

void frmJournal::DayPicked()
{
    if (pubLoading)
        return;
    if (!SaveJournalEntry()) {
        // The entry that could not be stored stays in the editor, and the
        // calendar goes back to its date.
        pubLoading = true;
        // JournalCurrentDate still holds the old date, as it is set only after a successful store.
        // pubLoading keeps the report of this change from starting a second store.
        ctCurDate->SetDay(JournalDate());
        pubLoading = false;
        return;
    }
    // Must come before Reload, which reads the marks and the entry for the program's date.
    ProgramState::current().JournalCurrentDate = ctCurDate->Day();
    ctCurDate->RequestDayInfo();
    Reload();
}

bool frmJournal::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == rtfJournal) {
        // Every key released in the editor shows its formats in the
        // toolbar; the notice over the editor stores the entry.
        if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            Trap("frmJournal - rtfJournal_KeyUp", [&] { UpdateToolbar(); });
        // The base class answers false, here and at the end, so the filter only looks on and the
        // event still reaches its widget.
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
        // The event is handled after this filter returns; the flag is
        // dropped once the event loop turns again.
        if (!m_userOnCalendar) {
            // A press on a day sets the flag, then the calendar handles the press and reports the
            // new day, which CurrentDateChanged takes as the user's pick. The timer of 0 ms clears
            // the flag afterwards; testing the flag first keeps a second timer from being started
            // meanwhile.
            m_userOnCalendar = true;
            QTimer::singleShot(0, this, [this] { m_userOnCalendar = false; });
        }
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void frmJournal::LoadDayInfo(int month, int year)
{
    // Without a file there is nothing to read, and the days keep the calendar's own colour.
    if (pubJournal.FileName.isEmpty())
        return;
    // The filter box and the selected row are read at each request and not remembered, so a change
    // to either shows only after RequestDayInfo.
    const std::optional<qint32> topic =
        JournalWindowRules::ColouringTopic(chkFilter->isChecked(), m_topics, SelectedRow());
    for (int day : JournalWindowRules::DaysWithEntries(pubJournal.FileName, month, year, topic))
        ctCurDate->SetDayColor(day, JournalWindowRules::EntryDayColour);
}

void frmJournal::FilterClick()
{
    // A new request is all the click needs, because LoadDayInfo looks at the box itself.
    ctCurDate->RequestDayInfo();
}

// --- Editing ---

void frmJournal::ConnectEditing()
{
    // The same eventFilter also serves the calendar's widgets and tells the editor apart by its
    // pointer.
    rtfJournal->installEventFilter(this);
    connect(rtfJournal, &QTextEdit::textChanged, this,
            TrappedSlot("frmJournal - rtfJournal_Change", [this] { UpdateCutCopyPaste(); }));
    connect(rtfJournal, &QTextEdit::selectionChanged, this, TrappedSlot("frmJournal - rtfJournal_SelChange", [this] {
                UpdateCutCopyPaste();
                UpdateToolbar();
                UpdateUndo();
            }));
    // A click moves the cursor without a selection.
    connect(rtfJournal, &QTextEdit::cursorPositionChanged, this,
            TrappedSlot("frmJournal - rtfJournal_Click", [this] { UpdateToolbar(); }));
    connect(rtfJournal, &QWidget::customContextMenuRequested, this,
            TrappedSlot("frmJournal - rtfJournal_MouseUp", [this](const QPoint& at) {
                ShowEditMenu(rtfJournal->viewport()->mapToGlobal(at));
            }));
    const struct {
        QToolButton* button;
        Format format;
    } formats[] = {
        {btnBold, Format::Bold}, {btnItalic, Format::Italic}, {btnUnderline, Format::Underline},
        {btnLeft, Format::Left}, {btnCenter, Format::Centre}, {btnRight, Format::Right},
        {btnBullet, Format::Bullet},
    };
    // The format is copied into each lambda, as the array ends with this method.
    for (const auto& button : formats)
        connect(button.button, &QToolButton::clicked, this,
                TrappedSlot("frmJournal - FormatButton_Click", [this, format = button.format] { FormatClick(format); }));
    // While the user writes, Ctrl+B, Ctrl+I and Ctrl+U press their buttons,
    // as a click does: the button flips, then the format follows it.
    for (const auto& [button, key] : FormatKeys()) {
        auto* shortcut = new QShortcut(QKeySequence(key), rtfJournal);
        // Limits the keys to the time the editor itself has the focus: Ctrl+B pressed in the
        // topics list formats nothing.
        shortcut->setContext(Qt::WidgetShortcut);
        // FormatClick reads the state of the button, so calling it directly would apply the old
        // state. click also does nothing on a disabled button, which keeps the keys from a text
        // that takes no format.
        connect(shortcut, &QShortcut::activated, button, &QToolButton::click);
    }
    // activated comes from the user's choice only. The text that UpdateToolbar puts into the
    // combos does not return here as a choice and needs no guard.
    connect(cboFonts, &QComboBox::activated, this, TrappedSlot("frmJournal - cboFonts_Click", [this] { FontChosen(); }));
    connect(cboFontSizes, &QComboBox::activated, this,
            TrappedSlot("frmJournal - cboFontSizes_Click", [this] { FontSizeChosen(); }));
    // Unlike the combos, the colour button may report a colour set by code, so ColourChosen checks
    // m_updatingToolbar.
    connect(ctColor, &ColorButton::colorChanged, this,
            TrappedSlot("frmJournal - ctColor_Change", [this](qint32 bgr) { ColourChosen(bgr); }));
    connect(btnSpellCheck, &QToolButton::clicked, this, TrappedSlot("frmJournal - btnSpellCheck_Click", [this] {
                CheckSpelling(SpellChecker::english());
            }));
    // With opaque resizing off, the signal comes when the handle is released, so the width is
    // saved once for a drag. setSizes does not raise it, so ResizeXs cannot lead back here.
    connect(imgVSplitter, &QSplitter::splitterMoved, this,
            TrappedSlot("frmJournal - imgVSplitter_MouseUp", [this](int position, int) { ViewSplitterReleased(position); }));
    connect(imgHSplitter, &QSplitter::splitterMoved, this,
            TrappedSlot("frmJournal - imgHSplitter_MouseUp", [this](int position, int) {
                CalendarSplitterReleased(position);
            }));
}

std::vector<std::pair<QToolButton*, QKeySequence::StandardKey>> frmJournal::FormatKeys() const
{
    // The tips and the shortcuts are both made from this one list, so a tip cannot name a key that
    // is not connected.
    return {{btnBold, QKeySequence::Bold}, {btnItalic, QKeySequence::Italic}, {btnUnderline, QKeySequence::Underline}};
}

void frmJournal::UpdateToolbar()
{
    const JournalTextFormat shown = JournalTextFormat::Of(*rtfJournal);
    // Setting the colour below can raise colorChanged. Without this flag a mere move of the cursor
    // could write a colour into the text and store it.
    m_updatingToolbar = true;
    // A text that takes no format shows its formats on buttons that cannot
    // be pressed, by click or key.
    const bool formats = JournalTextFormat::Takes(*rtfJournal);
    for (QWidget* control : std::initializer_list<QWidget*>{cboFonts, cboFontSizes, btnBold, btnItalic, btnUnderline,
                                                            btnLeft, btnCenter, btnRight, btnBullet, ctColor})
        control->setEnabled(formats);
    // A format without one single value, as in a selection of mixed fonts, comes without a value
    // and empties the field.
    cboFonts->setCurrentText(shown.FontName.value_or(QString()));
    // Shown as a whole number, rounded down: 10.5 appears as 10. The text keeps 10.5 until the
    // user chooses a size.
    cboFontSizes->setCurrentText(shown.FontSize ? QString::number(int(std::floor(*shown.FontSize))) : QString());
    btnBold->setChecked(shown.Bold.value_or(false));
    btnItalic->setChecked(shown.Italic.value_or(false));
    btnUnderline->setChecked(shown.Underline.value_or(false));
    // Mixed alignments leave the three buttons as they are.
    if (shown.Align) {
        btnLeft->setChecked(*shown.Align == JournalTextFormat::Left);
        btnCenter->setChecked(*shown.Align == JournalTextFormat::Centre);
        btnRight->setChecked(*shown.Align == JournalTextFormat::Right);
    }
    btnBullet->setChecked(shown.Bullet.value_or(false));
    // Without a single colour the button shows 0, which is black.
    ctColor->setColor(shown.Colour.value_or(0));
    m_updatingToolbar = false;
}

void frmJournal::UpdateCutCopyPaste()
{
    MainWindowPort& main = MainWindowPort::current();
    const bool selected = rtfJournal->textCursor().hasSelection();
    // A read-only text can still be copied from, so only cut and paste depend on this.
    const bool changes = !rtfJournal->isReadOnly();
    main.SetCommandEnabled(QStringLiteral("mnuJournalCut"), selected && changes);
    main.SetCommandEnabled(QStringLiteral("mnuJournalCopy"), selected);
    main.SetCommandEnabled(QStringLiteral("mnuJournalPaste"),
                           changes && JournalEditCommands::CanPaste(QApplication::clipboard()->mimeData()));
}

void frmJournal::UpdateUndo()
{
    MainWindowPort::current().SetCommandEnabled(QStringLiteral("mnuJournalUndo"),
                                                rtfJournal->document()->isUndoAvailable());
}

void frmJournal::FormatClick(Format format)
{
    // The three alignment buttons are not an exclusive group in Qt, so the other two are released
    // here by hand. With Centre down, a click on Left presses Left, releases Centre and aligns the
    // text; setChecked raises no clicked signal, so this does not call itself.
    const auto align = [this](QToolButton* pressed, int alignment) {
        // A click that only released the pressed button changes nothing.
        if (!pressed->isChecked())
            return false;
        for (QToolButton* other : {btnLeft, btnCenter, btnRight}) {
            if (other != pressed)
                other->setChecked(false);
        }
        JournalTextFormat::SetAlignment(*rtfJournal, alignment);
        return true;
    };
    switch (format) {
    // The click has already flipped the button, so its state is the one wanted: a click on a
    // raised Bold button finds it checked and sets bold.
    case Format::Bold: JournalTextFormat::SetBold(*rtfJournal, btnBold->isChecked()); break;
    case Format::Italic: JournalTextFormat::SetItalic(*rtfJournal, btnItalic->isChecked()); break;
    case Format::Underline: JournalTextFormat::SetUnderline(*rtfJournal, btnUnderline->isChecked()); break;
    case Format::Bullet: JournalTextFormat::SetBullet(*rtfJournal, btnBullet->isChecked()); break;
    case Format::Left:
        // On false the method ends before the store, since the text has not changed.
        if (!align(btnLeft, JournalTextFormat::Left))
            return;
        break;
    case Format::Centre:
        if (!align(btnCenter, JournalTextFormat::Centre))
            return;
        break;
    case Format::Right:
        if (!align(btnRight, JournalTextFormat::Right))
            return;
        break;
    }
    // A format is stored as soon as it is set, as are a font, a size and a colour. The answer is
    // not needed: when the store fails, the editor keeps the text.
    lblNotSaved->StoreTyped();
}

void frmJournal::FontChosen()
{
    JournalTextFormat::SetFontName(*rtfJournal, cboFonts->currentText());
    lblNotSaved->StoreTyped();
}

void frmJournal::FontSizeChosen()
{
    JournalTextFormat::SetFontSize(*rtfJournal, cboFontSizes->currentText().toDouble());
    lblNotSaved->StoreTyped();
}

void frmJournal::ColourChosen(qint32 bgr)
{
    if (m_updatingToolbar)
        return;
    JournalTextFormat::SetColour(*rtfJournal, bgr);
    lblNotSaved->StoreTyped();
}

void frmJournal::CheckSpelling(const SpellChecker& checker)
{
    RichTextSpellTarget target(*rtfJournal);
    SpellCheck::Run(target, checker);
    btnSpellCheck->setDown(false);
    // The corrections are stored together after the whole run. The closing message is shown
    // whatever the outcome, as nothing replaces the text in the editor.
    SaveJournalEntry();
    cTranslator t;
    modFuncs::ShowInfoMessage(t.GetContents(QStringLiteral("SpellCheckMsg")),
                              t.GetContents(QStringLiteral("SpellCheckTitle")));
}

void frmJournal::ShowEditMenu(const QPoint& globalPos)
{
    // The clipboard can change without any signal from the editor, so the commands are brought up
    // to date just before the menu shows them.
    UpdateCutCopyPaste();
    UpdateUndo();
    MainWindowPort::current().ShowPopupMenu(QStringLiteral("mnuJournal"), globalPos);
}

// --- Layout ---

void frmJournal::ResizeXs()
{
    // Each step stands alone: a read that fails leaves the panes as they are.
    Trap("frmJournal - ResizeXs", [&] {
        // The figures go into JournalLayout in twips, and only its results are turned into pixels.
        JournalLayout::Frame frame;
        frame.Width = double(width()) * kTwips;
        frame.Height = double(height()) * kTwips;
        frame.MarginH = intMarginH;
        frame.MarginV = intMarginV;
        frame.TwipsPerPixel = kTwips;
        // The view's width comes first, as the width of the right pane is worked out from it.
        sngViewSize = JournalLayout::ViewWidth(OpenRoutinePreferences().PreferredJournalSize, frame);
        sngTaskSize = JournalLayout::TaskWidth(sngViewSize, frame);
        sngCalendarSize = JournalLayout::CalendarHeight(JournalCalendarSize, frame);
        // The two panes share the width without the handle. For 810 pixels and a handle of 10 that
        // is 800: a view of 500 gives 500 and 300, one of 900 is cut to 800 and leaves 0. The
        // lower bound of 0 keeps a splitter that has no size yet from giving negative sizes.
        const int across = imgVSplitter->width() - imgVSplitter->handleWidth();
        const int view = std::min(DialogSupport::TwipsToPixels(int(sngViewSize)), std::max(across, 0));
        imgVSplitter->setSizes({view, std::max(across - view, 0)});
        // The same sharing from top to bottom, between the month and the topics.
        const int down = imgHSplitter->height() - imgHSplitter->handleWidth();
        const int block = std::min(DialogSupport::TwipsToPixels(int(sngCalendarSize)), std::max(down, 0));
        imgHSplitter->setSizes({block, std::max(down - block, 0)});
        // Read after the sizes are set above, because the right pane's width follows from them.
        const int calendarWidth = imgHSplitter->width() * kTwips;
        ctCurDate->setDayHeaderVisible(JournalLayout::ShowsWeekdayHeader(calendarWidth));
        const int buttonWidth = DialogSupport::TwipsToPixels(JournalLayout::TopicButtonWidth(ctJournalEntries->width() * kTwips));
        for (QPushButton* button : {btnAdd, btnEdit, btnDelete})
            button->setMinimumWidth(buttonWidth);
    });
}

void frmJournal::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ResizeXs();
}

void frmJournal::ViewSplitterReleased(int viewWidthPixels)
{
    // The frame's width and height stay unset here, as StoredViewWidth gets both widths as
    // arguments.
    JournalLayout::Frame frame;
    frame.MarginH = intMarginH;
    frame.MarginV = intMarginV;
    frame.TwipsPerPixel = kTwips;
    // The width is measured against the widget around the window, or against the window itself
    // when it stands alone.
    QWidget* outer = parentWidget() ? parentWidget() : this;
    const double stored =
        JournalLayout::StoredViewWidth(double(viewWidthPixels) * kTwips, double(outer->width()) * kTwips, frame);
    cRoutine& routine = cRoutine::instance();
    // SavePreferredSizes takes no argument, so the new width must be in the routine before it is
    // called.
    routine.PreferredJournalSize = float(stored);
    // Reports its own failure; the layout follows in any case.
    routine.SavePreferredSizes();
    ResizeXs();
}

void frmJournal::CalendarSplitterReleased(int calendarHeightPixels)
{
    // Kept as chosen; each layout bounds its own copy by the window.
    JournalCalendarSize = double(calendarHeightPixels) * kTwips;
    ResizeXs();
}

// --- Topics ---

void frmJournal::TopicSelected(int row)
{
    // The list has already moved its selection, but pubJournal still stands for the topic being
    // left, so the text is stored under the right one.
    if (!SaveJournalEntry()) {
        // The entry that could not be stored stays in the editor, under
        // its topic.
        SelectRow(m_topics.FindIndex(pubJournal.JournalTopicId));
        return;
    }
    // Read after the store, which may have added or removed an entry of the topic just left, so
    // that the marks show it. The choice below also works on these rows.
    UpdateJournalEntriesList();
    JournalWindowRules::ChooseTopicEntry(pubJournal, m_topics, row, RoutineFile(), JournalDate());
    LoadJournalEntry();
    // The days are coloured by the selected topic only under the filter, so only then does a new
    // selection call for new colours.
    if (chkFilter->isChecked())
        ctCurDate->RequestDayInfo();
}

void frmJournal::AddTopic()
{
    cJournalTopic topic;
    topic.SetDefaults();
    topic.FileName = pubJournal.FileName;
    // The dialog stores the topic itself, so after a confirmed answer topic.Id is that of the new
    // row.
    if (!topic.Add())
        return;
    // The user goes on writing: the text has the focus, as after a page
    // added to the scratch pad, not the button that asked for the topic.
    const auto writeOn = qScopeGuard([this] { rtfJournal->setFocus(Qt::OtherFocusReason); });
    // The text is stored under its old topic before the new one takes the editor. The lists are
    // rebuilt whatever the answer, since the new topic is in the file already.
    const bool saved = SaveJournalEntry();
    LoadJournalEntriesList();
    UpdateJournalEntriesList();
    if (!saved) {
        // The new topic is listed; the entry that could not be stored
        // stays in the editor, under its own topic.
        SelectRow(m_topics.FindIndex(pubJournal.JournalTopicId));
        return;
    }
    SelectRow(m_topics.FindIndex(topic.Id));
    // A topic just made has no entries, so a blank one is shown without a search. The topic is set
    // after ResetEntry, which is not given one.
    JournalWindowRules::ResetEntry(pubJournal, RoutineFile(), JournalDate());
    pubJournal.JournalTopicId = topic.Id;
    LoadJournalEntry();
}

bool frmJournal::LoadSelectedTopic(cJournalTopic& topic, const char* nothingSelectedMsg,
                                   const char* nothingSelectedTitle)
{
    const int row = SelectedRow();
    // Row 0 is the user's own journal, which has no row in JournalTopics and so can be neither
    // renamed nor deleted; -1 means that nothing is selected. Each case has its own message.
    if (row <= 0) {
        cTranslator t;
        if (row < 0)
            modFuncs::ShowErrorMessage(t.GetContents(QString::fromLatin1(nothingSelectedMsg)),
                                       t.GetContents(QString::fromLatin1(nothingSelectedTitle)));
        else
            modFuncs::ShowErrorMessage(t.GetContents(QStringLiteral("frmJournal.EditDeleteDefaultTopicMsg")),
                                       t.GetContents(QStringLiteral("frmJournal.EditDeleteDefaultTopicTitle")));
        return false;
    }
    topic.SetDefaults();
    topic.FileName = pubJournal.FileName;
    topic.Id = m_topics.Rows[size_t(row)].TopicId;
    topic.LoadFromId();
    // The load gives Id -1 when the row has gone, so false keeps the caller from editing or
    // deleting a topic that no longer exists.
    return topic.Id > 0;
}

void frmJournal::EditTopic()
{
    cJournalTopic topic;
    if (!LoadSelectedTopic(topic, "frmJournal.EditBtnNothingSelectedMsg", "frmJournal.EditBtnNothingSelectedTitle")
        || !topic.Edit())
        return;
    // Rebuilding drops the selection. The topic is found again by its Id, as its place may have
    // changed with its name, and SelectRow leaves the editor alone.
    LoadJournalEntriesList();
    UpdateJournalEntriesList();
    SelectRow(m_topics.FindIndex(topic.Id));
}

void frmJournal::DeleteTopic()
{
    cJournalTopic topic;
    if (!LoadSelectedTopic(topic, "frmJournal.DeleteBtnNothingSelectedMsg", "frmJournal.DeleteBtnNothingSelectedTitle"))
        return;
    cTranslator t;
    const QString prompt =
        JournalWindowRules::DeleteQuestion(t.GetContents(QStringLiteral("frmJournal.TopicDelete_confirmMsgPartA")),
                                           topic.Topic,
                                           t.GetContents(QStringLiteral("frmJournal.TopicDelete_confirmMsgPartB")));
    // No is handed over as the preset answer, because the deletion takes the topic's entries on
    // every date with it.
    const MsgAnswer answer =
        MessagePort::current().ask(MsgIcon::None, prompt, t.GetContents(QStringLiteral("frmJournal.TopicDelete_confirmTitle")),
                                   MsgButtons::YesNo, MsgAnswer::No);
    // When the deletion fails, the file still holds the topic and its entries, so the list and the
    // editor stay as they are.
    if (answer != MsgAnswer::Yes || !topic.Delete())
        return;
    LoadJournalEntriesList();
    UpdateJournalEntriesList();
    // The editor may still show an entry of the deleted topic, so another is chosen. There must be
    // no store before LoadJournalEntry, as it would write that text under a topic that has gone.
    LoadFirstJournalEntryFromTopicsList();
    LoadJournalEntry();
    // The topic's days lose their colour with its entries.
    ctCurDate->RequestDayInfo();
}

// --- Life cycle ---

frmJournal* frmJournal::OpenWindow()
{
    // Both conditions must hold: the key is registered as open, and the object behind the pointer
    // still exists.
    if (cWindow::instance().IsWindowOpen(QString::fromLatin1(ChildWindowKeys::Journal)) < 0)
        return nullptr;
    return s_openWindow.data();
}

frmJournal* frmJournal::Open()
{
    frmJournal* window = OpenWindow();
    if (!window) {
        window = new frmJournal;
        // Shown first, because Load measures the panes.
        ChildWindow::Show(*window, true);
        window->Load();
    }
    window->setFocus();
    return window;
}

frmJournal* frmJournal::ShowEntry(qint32 entryId)
{
    frmJournal* window = OpenWindow();
    if (window) {
        // What the editor holds is stored before another entry takes it;
        // when it could not be stored, it stays.
        if (!window->SaveJournalEntry())
            return window;
    } else {
        window = new frmJournal;
        ChildWindow::Show(*window, true);
        window->Load();
    }
    // The order counts: ResetEntry gives pubJournal the file, then the Id says which row
    // LoadFromId reads. If that row has gone, Id becomes -1 and the window shows an empty page.
    JournalWindowRules::ResetEntry(window->pubJournal, window->RoutineFile(), window->JournalDate());
    window->pubJournal.Id = entryId;
    window->pubJournal.LoadFromId();
    window->LoadJournalEntriesList();
    // The marks, the title and the calendar follow JournalCurrentDate and not the entry just
    // loaded, so a caller sets that date to the entry's before asking for it.
    window->UpdateJournalEntriesList();
    window->LoadJournalEntry();
    window->ctCurDate->SetDay(window->JournalDate());
    window->setFocus();
    return window;
}

void frmJournal::InstallOpeners()
{
    MainWindowParts& parts = MainWindowParts::current();
    // The subscript creates an empty opener when the key is missing, and the reference then fills
    // that same place. Each opener is set only where none is, so a second call changes nothing.
    auto& opener = parts.ChildWindows[QString::fromLatin1(ChildWindowKeys::Journal)];
    if (!opener)
        opener = [](std::optional<short>) { Trap("frmJournal - Form_Load", [] { Open(); }); };
    if (!parts.ViewJournalEntry)
        parts.ViewJournalEntry = [](qint32 id) { Trap("frmJournal - Form_Load", [&] { ShowEntry(id); }); };
    if (!parts.JournalEdit)
        parts.JournalEdit = [](short code) {
            // An edit command that arrives while no journal window is open does nothing.
            if (frmJournal* window = OpenWindow())
                JournalEditCommand(window->rtfJournal, code);
        };
    auto& coach = CoachWindows::current().ShowJournal;
    if (!coach)
        coach = [] {
            Trap("frmJournal - Form_Load", [] {
                frmJournal* window = Open();
                // Open may return a window that was already there, so its text is stored and the
                // entry read again before the coach goes on.
                window->Redraw();
            });
        };
}
