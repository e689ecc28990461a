/*
 * Shows the routine's scratch pad pages one at a time in an editor, and turns highlighted text
 * into items of the program. pubScratchPad is the page on screen, rtfScratchPad holds its text as
 * typed, and lblNotSaved stands between them and knows whether the text still has to be stored.
 * Switching to, adding or opening another page first goes through SaveScratchPadEntry and stops
 * when that fails. Whoever changes the set of pages reloads the titles first and the entry second,
 * since the entry looks up its own title in the list.
 */
#include "journal/frmScratchPad.h"

#include "journal/JournalActions.h"
#include "journal/ui/RichTextSpellTarget.h"
#include "journal/ui/basJournalPrint.h"
#include "services/MainWindowParts.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/SpellChecker.h"
#include "selection/cCurItem.h"
#include "services/OpenRoutinePort.h"
#include "services/SpellCheck.h"
#include "services/TrappedSlot.h"
#include "services/UserAction.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"
#include "ui/DialogSupport.h"
#include "ui/FileTextDocument.h"
#include "ui/FileTextEdit.h"
#include "ui/Mnemonics.h"
#include "ui/PrintJob.h"
#include "ui/StoreNotice.h"
#include "ui/TextPlace.h"
#include "ui/Background.h"
#include "ui/ChildWindow.h"
#include "ui/HelpKey.h"
#include "ui/IconService.h"
#include "ui/PlainText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

using ScratchPadConversion::Button;

// A routine without pages gets the page a new routine starts with, so that
// what the user types has a row to go to.
void EnsureAPage(const QString& file)
{
    Trap("frmScratchPad - Form_Load", [&] {
        {
            // The inner block closes this handle before the action below starts to write.
            db::Database routine = db::Database::open(file);
            if (routine.scalar(QStringLiteral("SELECT COUNT(*) FROM ScratchPad")).toInt() > 0)
                return;
        }
        cScratchPad page;
        page.SetDefaults();
        page.FileName = file;
        cTranslator words;
        page.Title = words.GetContents(QStringLiteral("InitialScratchPadTitle"));
        page.Contents = words.GetContents(QStringLiteral("InitialScratchPadNotice"));
        // As the routine's only page it has to be the default, which is the page the constructor
        // asks for next through GetDefaultId.
        page.IsDefault = true;
        // Added only while the routine has no page: again, nothing more.
        UserAction action(UserAction::Repeat::WritesTheSame, file, JournalActions::Page(page.Title));
        action.Run([&] { page.AddToDatabase(); });
        action.Finish();
    });
}

// Makes a flat, square button whose icon takes two thirds of its side. A side of 26 pixels gives
// an icon of 26 * 2 / 3 = 17; multiplying first matters, as 2 / 3 alone is 0 in whole numbers.
QToolButton* pictureButton(QWidget* parent, const QIcon& icon, int sizeTwips)
{
    auto* button = new QToolButton(parent);
    button->setIcon(icon);
    const int size = DialogSupport::TwipsToPixels(sizeTwips);
    button->setIconSize(QSize(size * 2 / 3, size * 2 / 3));
    button->setFixedSize(size, size);
    button->setAutoRaise(true);
    return button;
}

} // namespace

frmScratchPad::frmScratchPad(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmScratchPad"));
    // The window deletes itself when closed, so Open can create it with new and keep no owner. A
    // pointer to it is good only until then.
    setAttribute(Qt::WA_DeleteOnClose);
    BuildControls();

    cTranslator words;
    setWindowTitle(words.GetContents(QStringLiteral("frmScratchPad.TitleCaption")));
    lblScratchPadTopics->setText(words.GetContents(QStringLiteral("frmScratchPad.lblScratchPadTopics")));
    btnAdd->setText(words.GetContents(QStringLiteral("frmScratchPad.btnAdd")));
    btnEdit->setText(words.GetContents(QStringLiteral("frmScratchPad.btnEdit")));
    btnDelete->setText(words.GetContents(QStringLiteral("frmScratchPad.btnDelete")));
    chkDefault->setText(words.GetContents(QStringLiteral("frmScratchPad.chkDefault")));
    lblScratchPad->setText(words.GetContents(QStringLiteral("frmScratchPad.lblScratchPad")));
    // The keys are looked up exactly as spelled here, so they must match the translator's entries
    // letter for letter. The last field chooses GetTranslatedContents over GetContents.
    const struct {
        QWidget* control;
        const char* key;
        bool terms;
    } tips[] = {
        {btnAdd, "frmScrathPad.btnAdd.Tips", false},
        {btnEdit, "frmScrathPad.btnEdit.Tips", false},
        {btnDelete, "frmScrathPad.btnDelete.Tips", false},
        {chkDefault, "frmScrathPad.btnDefault.Tips", false},
        {btnSpellCheck, "frmScrathPad.btnSpellCheck.Tips", false},
        {btnPrint, "frmScrathPad.btnPrint.Tips", false},
        {btnObjective, "frmScrathPad.btnObj.Tips", true},
        {btnGoal, "frmScrathPad.btnGoal.Tips", true},
        {btnTask, "frmScrathPad.btnTask.Tips", true},
        {btnAppointment, "frmScrathAppointment.btnAdd.Tips", true},
        {btnCreed, "frmScrathPad.btnCreed.Tips", true},
        {btnQuestion, "frmScrathPad.btnQuestion.Tips", true},
        {btnStimulant, "frmScrathPad.btnStimulant.Tips", true},
    };
    for (const auto& tip : tips) {
        const QString key = QString::fromLatin1(tip.key);
        PlainText::SetTip(*tip.control, tip.terms ? words.GetTranslatedContents(key) : words.GetContents(key));
    }

    LoadScratchPadTitles();
    const QString file = OpenRoutinePort::current().FileName();
    // Runs before the default page is looked up, so that a routine without pages has one to find.
    EnsureAPage(file);
    pubScratchPad.SetDefaults();
    // GetDefaultId and LoadFromId are given no file, so the page must know its own before they
    // run.
    pubScratchPad.FileName = file;
    pubScratchPad.GetDefaultId();
    pubScratchPad.LoadFromId();
    // The page made just now is not in the list filled before it.
    if (cboScratchPadTopics->count() == 0)
        LoadScratchPadTitles();
    LoadScratchPadEntry();

    HelpKey::SetTopic(*this, QStringLiteral("Vantrel6/Understanding_ScratchPad_Topics.htm"));
    Mnemonics::Give(*this);
    // Focus given to the window, as Open does at its end, lands in the editor.
    setFocusProxy(rtfScratchPad);

    // The notice gets the editor to watch and three callbacks: the name of the action, the file
    // and the store itself. They read pubScratchPad when called, so they follow the user from page
    // to page without being set again.
    lblNotSaved->Keep(*rtfScratchPad, m_registration,
                      {[this] { return JournalActions::Page(pubScratchPad.Title); },
                       [this] { return pubScratchPad.FileName; }, [this] { return StorePageAsTyped(); }});
    m_registration.Register(QString::fromLatin1(ChildWindowKeys::ScratchPad), cWindow::DataWindow);
}

frmScratchPad::~frmScratchPad() = default;

// Creates and lays out the controls and connects them; the constructor adds captions and tips. No
// page is loaded yet at this point.
void frmScratchPad::BuildControls()
{
    using DialogSupport::TwipsToPixels;
    IconService& icons = IconService::instance();
    setMinimumSize(TwipsToPixels(5500), TwipsToPixels(5500));
    FillBackground(*this, WindowGrey());

    picBtnBar = new QWidget(this);
    picBtnBar->setObjectName(QStringLiteral("picBtnBar"));
    FillBackground(*picBtnBar, Qt::white);
    picBtnBar->setFixedHeight(TwipsToPixels(915));
    lblScratchPadTopics = new QLabel(picBtnBar);
    cboScratchPadTopics = new QComboBox(picBtnBar);
    cboScratchPadTopics->setFixedWidth(TwipsToPixels(4605));
    lblScratchPadTopics->setBuddy(cboScratchPadTopics);
    btnAdd = new QPushButton(picBtnBar);
    btnEdit = new QPushButton(picBtnBar);
    btnDelete = new QPushButton(picBtnBar);
    chkDefault = new QCheckBox(picBtnBar);
    btnSpellCheck = pictureButton(picBtnBar, icons.CommandIcon(QStringLiteral("tools-check-spelling")), 390);
    btnPrint = pictureButton(picBtnBar, icons.CommandIcon(QStringLiteral("document-print")), 795);

    auto* pageRow = new QHBoxLayout;
    pageRow->setSpacing(4);
    for (QPushButton* button : {btnAdd, btnEdit, btnDelete})
        pageRow->addWidget(button);
    pageRow->addSpacing(TwipsToPixels(120));
    pageRow->addWidget(chkDefault);
    pageRow->addStretch(1);
    auto* pageColumn = new QVBoxLayout;
    pageColumn->setSpacing(2);
    pageColumn->addWidget(lblScratchPadTopics);
    pageColumn->addWidget(cboScratchPadTopics);
    pageColumn->addLayout(pageRow);
    auto* bar = new QHBoxLayout(picBtnBar);
    bar->setContentsMargins(TwipsToPixels(1200), 2, 7, 2);
    bar->addLayout(pageColumn);
    bar->addStretch(1);
    bar->addWidget(btnSpellCheck);
    bar->addSpacing(TwipsToPixels(60));
    bar->addWidget(btnPrint);

    lblScratchPad = new QLabel(this);
    lblScratchPad->setAutoFillBackground(true);
    QPalette heading = lblScratchPad->palette();
    heading.setColor(QPalette::Window, QColor(0xC8, 0xC8, 0xC8));
    heading.setColor(QPalette::WindowText, Qt::black);
    lblScratchPad->setPalette(heading);
    QFont bold = lblScratchPad->font();
    bold.setBold(true);
    lblScratchPad->setFont(bold);
    lblScratchPad->setFixedHeight(TwipsToPixels(315));
    lblScratchPad->setIndent(4);
    lblNotSaved = new StoreNotice(this);

    picScratchPad = new QWidget(this);
    picScratchPad->setObjectName(QStringLiteral("picScratchPad"));
    picScratchPad->setAutoFillBackground(true);
    // Base is the colour of text entry areas, so the strip of buttons blends with the editor
    // beside it.
    picScratchPad->setBackgroundRole(QPalette::Base);
    picScratchPad->setFixedWidth(TwipsToPixels(975));
    const auto kindIcon = [&](const char* key) {
        return icons.TreeIcon(QString::fromLatin1(key), IconService::LargeTreeIcon);
    };
    btnObjective = pictureButton(picScratchPad, kindIcon("obj"), 585);
    btnGoal = pictureButton(picScratchPad, kindIcon("goal"), 585);
    btnTask = pictureButton(picScratchPad, kindIcon("task"), 585);
    btnAppointment = pictureButton(picScratchPad, kindIcon("app"), 585);
    btnCreed = pictureButton(picScratchPad, kindIcon("creed"), 585);
    btnQuestion = pictureButton(picScratchPad, kindIcon("question"), 585);
    btnStimulant = pictureButton(picScratchPad, kindIcon("stimulant"), 585);
    auto* strip = new QVBoxLayout(picScratchPad);
    strip->setContentsMargins(TwipsToPixels(180), TwipsToPixels(120), 0, 0);
    strip->setSpacing(2);
    for (QToolButton* button : {btnObjective, btnGoal, btnTask, btnAppointment})
        strip->addWidget(button);
    // The enhancements stand apart from the items of the branches.
    strip->addSpacing(TwipsToPixels(255));
    for (QToolButton* button : {btnCreed, btnQuestion, btnStimulant})
        strip->addWidget(button);
    strip->addStretch(1);

    rtfScratchPad = new FileTextEdit(this);
    rtfScratchPad->setObjectName(QStringLiteral("rtfScratchPad"));
    // An explicit minimum overrides the editor's own size hint in the layout, so the editor does
    // not hold the window wide.
    rtfScratchPad->setMinimumWidth(1);

    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(picScratchPad);
    body->addWidget(rtfScratchPad, 1);
    auto* below = new QVBoxLayout;
    below->setContentsMargins(7, 7, 7, 0);
    below->setSpacing(0);
    below->addWidget(lblScratchPad);
    below->addWidget(lblNotSaved);
    below->addLayout(body, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(picBtnBar);
    layout->addLayout(below, 1);

    // activated fires for the user's choice only. The loading methods set the index from code, and
    // with currentIndexChanged each of those calls would start SwitchPage.
    connect(cboScratchPadTopics, &QComboBox::activated, this,
            TrappedSlot("frmScratchPad - cboScratchPadTopics_Click", [this] { SwitchPage(); }));
    connect(btnAdd, &QPushButton::clicked, this, TrappedSlot("frmScratchPad - btnAdd_Click", [this] { AddPage(); }));
    connect(btnEdit, &QPushButton::clicked, this, TrappedSlot("frmScratchPad - btnEdit_Click", [this] { EditPage(); }));
    connect(btnDelete, &QPushButton::clicked, this,
            TrappedSlot("frmScratchPad - btnDelete_Click", [this] { DeletePage(); }));
    // clicked, not toggled, for the same reason: LoadScratchPadEntry and MakeDefault set the box
    // from code, which must not move the default mark.
    connect(chkDefault, &QCheckBox::clicked, this,
            TrappedSlot("frmScratchPad - chkDefault_Click", [this] { MakeDefault(); }));
    connect(btnPrint, &QToolButton::clicked, this, TrappedSlot("frmScratchPad - btnPrint_Click", [this] { Print(); }));
    connect(btnSpellCheck, &QToolButton::clicked, this,
            TrappedSlot("frmScratchPad - btnSpellCheck_Click", [this] { SpellCheck(SpellChecker::english()); }));
    const struct {
        QToolButton* button;
        const char* label;
        Button kind;
    } conversions[] = {
        {btnObjective, "frmScratchPad - btnObjective_Click", Button::Objective},
        {btnGoal, "frmScratchPad - btnGoal_Click", Button::Goal},
        {btnTask, "frmScratchPad - btnTask_Click", Button::Task},
        {btnAppointment, "frmScratchPad - btnAppointment_Click", Button::Appointment},
        {btnCreed, "frmScratchPad - btnCreed_Click", Button::Creed},
        {btnQuestion, "frmScratchPad - btnQuestion_Click", Button::Question},
        {btnStimulant, "frmScratchPad - btnStimulant_Click", Button::Stimulant},
    };
    for (const auto& conversion : conversions) {
        // Copied so that the slot can capture it by value: the table is local and is gone when the
        // button is clicked.
        const Button kind = conversion.kind;
        connect(conversion.button, &QToolButton::clicked, this,
                TrappedSlot(conversion.label, [this, kind] { Convert(kind); }));
    }
}

// Fills the list again and leaves it without a choice; LoadScratchPadEntry then selects the page
// on screen. If that call is left out, the box stays blank, and EditPage and DeletePage return at
// once.
void frmScratchPad::LoadScratchPadTitles()
{
    cboScratchPadTopics->clear();
    Trap("frmScratchPad.LoadScratchPadTitles", [&] {
        db::Database routine = db::Database::open(OpenRoutinePort::current().FileName());
        // The id settles the order of pages with the same title, so they keep their places from
        // one load to the next.
        db::Query q(routine, QStringLiteral("SELECT Id, Title FROM ScratchPad ORDER BY Title, Id"));
        const int id = q.column(QStringLiteral("Id")), title = q.column(QStringLiteral("Title"));
        while (q.next()) {
            // A page with a null title gets no row in the list.
            if (!q.isNull(title))
                cboScratchPadTopics->addItem(q.text(title), q.toInt(id));
        }
    });
    // The first addItem made its page current, which need not be the one in the editor.
    cboScratchPadTopics->setCurrentIndex(-1);
}

void frmScratchPad::ShowContents(QTextEdit& editor, const QString& contents)
{
    FileTextDocument::Show(editor, contents);
}

// Brings the controls in line with pubScratchPad. It reads nothing from the database, so callers
// load the page first.
void frmScratchPad::LoadScratchPadEntry()
{
    // A negative id means there is no page: the editor is emptied and the notice told, so the
    // blank text does not count as typed.
    if (pubScratchPad.Id < 0) {
        rtfScratchPad->clear();
        lblNotSaved->Loaded();
        chkDefault->setChecked(false);
        return;
    }
    // findData answers -1 for a page missing from the list, which leaves the box without a choice.
    cboScratchPadTopics->setCurrentIndex(cboScratchPadTopics->findData(pubScratchPad.Id));
    ShowContents(*rtfScratchPad, pubScratchPad.Contents);
    // What the page's file holds: no close stores it again unchanged.
    lblNotSaved->Loaded();
    chkDefault->setChecked(pubScratchPad.IsDefault);
    // The default page can be neither deleted nor unmarked here. The mark moves by marking another
    // page, so these two controls cannot leave the routine without a default.
    btnDelete->setEnabled(!pubScratchPad.IsDefault);
    chkDefault->setEnabled(!pubScratchPad.IsDefault);
}

// Answers true for Stored alone; a failed store and a refused one both hold the callers on the
// current page.
bool frmScratchPad::SaveScratchPadEntry()
{
    // Through the notice, which knows whether the page changed since it
    // was last stored: a page unchanged is not converted or written again.
    return lblNotSaved->StoreTold() == StoreNotice::Outcome::Stored;
}

// The store callback given to the notice in the constructor. It tells two failures apart: Failed
// when the action did not finish, Refused when it finished but Update answered false.
StoreNotice::Outcome frmScratchPad::StorePageAsTyped()
{
    // No page, no row: storing would only beep at every key.
    if (pubScratchPad.Id < 0)
        return StoreNotice::Outcome::Stored;
    // Taken from the notice before the action starts, so Update writes the text as it is at this
    // moment.
    pubScratchPad.Contents = lblNotSaved->Text();
    bool updated = false;
    UserAction action(UserAction::Repeat::WritesTheSame, pubScratchPad.FileName, JournalActions::Page(pubScratchPad.Title));
    action.Run([this, &updated] { updated = pubScratchPad.Update(); });
    if (!action.Finish())
        return StoreNotice::Outcome::Failed;
    if (!updated)
        return StoreNotice::Outcome::Refused;
    return StoreNotice::Outcome::Stored;
}

// Runs the steps as one action on the page's file and answers true only if the action finished and
// the steps answered true. DeletePage and MakeDefault change what is on screen only after that.
bool frmScratchPad::StorePage(const QString& what, const std::function<bool()>& steps)
{
    bool done = false;
    // A page's removal or its mark as the default: again, the same.
    UserAction action(UserAction::Repeat::WritesTheSame, pubScratchPad.FileName, what);
    action.Run([&] { done = steps(); });
    // Finish stands first so that it is called even when the steps answered false; the other way
    // round, && would skip it.
    return action.Finish() && done;
}

void frmScratchPad::Redraw()
{
    // A paste or a cut since the last key release is stored, not dropped;
    // a store that fails is the notice's to tell, as at a key.
    lblNotSaved->StoreTyped();
    // The same page read back keeps the cursor and the scroll, as the
    // journal's entry does.
    const qint32 page = pubScratchPad.Id;
    // Recorded before the reload, which puts the contents into the editor anew and would lose the
    // place.
    const TextPlace place(*rtfScratchPad);
    LoadScratchPadEntry();
    if (page >= 0 && pubScratchPad.Id == page)
        place.Restore(*rtfScratchPad);
}

// When this runs the box already shows the new page, while pubScratchPad and the editor still hold
// the old one. The old page is therefore stored first, and only then is pubScratchPad filled
// again.
void frmScratchPad::SwitchPage()
{
    if (!SaveScratchPadEntry()) {
        // The page that could not be stored stays in the editor.
        cboScratchPadTopics->setCurrentIndex(cboScratchPadTopics->findData(pubScratchPad.Id));
        return;
    }
    if (cboScratchPadTopics->currentIndex() < 0)
        return;
    pubScratchPad.SetDefaults();
    // Set after SetDefaults, so that the reset cannot undo it; LoadFromId then reads the page with
    // this id.
    pubScratchPad.Id = cboScratchPadTopics->currentData().toInt();
    pubScratchPad.LoadFromId();
    LoadScratchPadEntry();
}

void frmScratchPad::AddPage()
{
    // A page that could not be stored stays in the editor: no new page
    // takes its place.
    if (!SaveScratchPadEntry())
        return;
    // Add starts from pubScratchPad itself, so the old title is cleared to keep it from being
    // offered for the new page.
    pubScratchPad.Title.clear();
    if (pubScratchPad.Add()) {
        LoadScratchPadTitles();
        LoadScratchPadEntry();
    } else {
        // No page was added, but the title is already cleared, so the page still on screen is read
        // back by its id. The editor is left alone.
        pubScratchPad.LoadFromId();
    }
    rtfScratchPad->setFocus();
}

void frmScratchPad::EditPage()
{
    if (cboScratchPadTopics->currentIndex() < 0)
        return;
    if (pubScratchPad.Edit()) {
        // The title may have changed, and with it the page's place in the sorted list.
        LoadScratchPadTitles();
        LoadScratchPadEntry();
    }
}

// Removes the page on screen and goes back to the default page. If the removal is not stored, the
// method returns with the page, the list and the editor as they were.
void frmScratchPad::DeletePage()
{
    if (cboScratchPadTopics->currentIndex() < 0)
        return;
    if (!StorePage(JournalActions::PageRemoval(pubScratchPad.Title), [this] {
            pubScratchPad.Delete();
            // Delete's outcome is not passed on here, so success rests on whether the action
            // finishes.
            return true;
        }))
        return;
    // The deleted page's values are dropped before the default is looked up and read. The titles
    // follow, so the deleted page is gone from the list when LoadScratchPadEntry searches it.
    pubScratchPad.SetDefaults();
    pubScratchPad.GetDefaultId();
    pubScratchPad.LoadFromId();
    LoadScratchPadTitles();
    LoadScratchPadEntry();
}

// Works on a copy, so pubScratchPad still describes the stored page if the action fails.
void frmScratchPad::MakeDefault()
{
    // The mark moves in one action: every page loses it and this one takes
    // it, or nothing changes and the box stays clear.
    cScratchPad marked = pubScratchPad;
    marked.IsDefault = true;
    // Update writes the whole page, so the text typed so far goes with the mark. That is why the
    // notice can be told below that the page is stored.
    marked.Contents = lblNotSaved->Text();
    const bool stored = StorePage(JournalActions::DefaultPage(marked.Title), [&] {
        // Must come before Update; afterwards it would take away the mark just written.
        marked.SetAllDefaultOff();
        return marked.Update();
    });
    if (!stored) {
        // The click has already ticked the box, so it is put back by hand.
        chkDefault->setChecked(false);
        return;
    }
    // From here the screen and the page agree: the box is ticked, and the controls are locked as
    // LoadScratchPadEntry does for a default page.
    pubScratchPad = marked;
    lblNotSaved->Stored();
    chkDefault->setEnabled(false);
    btnDelete->setEnabled(false);
    chkDefault->setChecked(true);
}

// Prints the editor's own document, so text not yet stored is on paper too. The page goes out
// whole, and the callback leaves its Pages argument unused.
void frmScratchPad::Print()
{
    const QTextDocument& page = *rtfScratchPad->document();
    PrintJob::Run(this, windowTitle(), PrintJob::Form::Whole,
                  [&](QPrinter& printer, const PrintJob::Pages&, const PagePrinter::GoOn& goOn) {
                      return basJournalPrint::PrintRichText(page, printer, basJournalPrint::OneInchMargins, goOn);
                  });
}

void frmScratchPad::SpellCheck(const SpellChecker& checker)
{
    RichTextSpellTarget target(*rtfScratchPad);
    // Before :: the compiler looks only for namespaces and types, so this SpellCheck is not the
    // method of the same name.
    SpellCheck::Run(target, checker);
    // The page is stored before the box, so the corrections are kept
    // whatever the user does while it shows.
    SaveScratchPadEntry();
    cTranslator words;
    modFuncs::ShowInfoMessage(words.GetContents(QStringLiteral("SpellCheckMsg")),
                              words.GetContents(QStringLiteral("SpellCheckTitle")));
}

// Turns the highlighted text into an item of the button's kind. Two answers steer what follows:
// confirmed, from the item's editor, and pageStored, which says whether the page without the text
// was stored along with the item. With neither, the page stays untouched.
void frmScratchPad::Convert(Button button)
{
    QTextCursor highlight = rtfScratchPad->textCursor();
    if (!highlight.hasSelection()) {
        cTranslator words;
        modFuncs::ShowErrorMessage(words.GetContents(QStringLiteral("frmScratchPad.NoHighlightedTextMsg")),
                                   words.GetContents(QStringLiteral("frmScratchPad.NoHighlightedTextTitle")));
        return;
    }
    // The fragment's plain text has ordinary line breaks, whereas QTextCursor::selectedText would
    // return Unicode paragraph separators.
    const QString text = highlight.selection().toPlainText();
    const cCurItem& selected = cCurItem::instance();
    const ItemSelection selection{selected.FileName(), selected.Filetype(), selected.Id(), selected.CurType()};
    // The page as it is without the text goes with the item: the editor's
    // OK stores both in its one action and tells what became of them, so
    // the text leaves the page exactly when its item is stored.
    cScratchPad without = pubScratchPad;
    without.Contents = StoreNotice::HtmlWithout(*rtfScratchPad->document(), highlight.selectionStart(),
                                                highlight.selectionEnd());
    // A page shown as its plain words keeps what it stored: the text goes
    // to the item as a copy.
    const bool standsIn = FileTextDocument::StandsInFor(*rtfScratchPad->document()).has_value();
    bool confirmed = false;
    bool pageStored = false;
    {
        // The rider exists only for the length of this block, around the call that may store the
        // item, and is asked for its result before it ends. Without a page, shown by a negative
        // id, it has nothing to write.
        UserAction::Rider pageWithIt(without.FileName, [&] {
            if (without.Id >= 0)
                without.Update();
        });
        confirmed = ScratchPadConversion::AddItem(button, selection, without.FileName, text);
        pageStored = pageWithIt.Rode();
    }
    // An item stored with the page is the line's, whatever the editor
    // answered after.
    if (!confirmed && !pageStored)
        return;
    if (!standsIn) {
        highlight.removeSelectedText();
        // textCursor() returned a copy, so the editor's visible cursor has to be set from it after
        // the removal.
        rtfScratchPad->setTextCursor(highlight);
    }
    if (pageStored) {
        // pubScratchPad takes over the text just stored, and the notice learns that nothing is
        // pending; otherwise the same page would be stored a second time.
        pubScratchPad.Contents = without.Contents;
        lblNotSaved->Stored();
    } else {
        // The item was stored on its own: the page follows as typing does.
        lblNotSaved->StoreTyped();
    }
    // Comes last, when the item and the page have been dealt with, so the windows refresh from the
    // new state.
    cWindow::instance().RefreshAllWindows(cWindow::AllWindows);
}

// Without a page id the window stays on the default page its constructor loaded. With one, the id
// alone is replaced; the file remains the one set in the constructor.
frmScratchPad* frmScratchPad::Open(std::optional<qint32> pageId)
{
    auto* window = new frmScratchPad;
    ChildWindow::Show(*window, true);
    if (pageId) {
        // The page opened on is shown as stored; the default page shown
        // until now keeps its own text, and stays when that could not be
        // stored.
        if (window->SaveScratchPadEntry()) {
            window->pubScratchPad.Id = *pageId;
            window->pubScratchPad.LoadFromId();
            window->LoadScratchPadEntry();
        }
    }
    window->setFocus();
    return window;
}

void frmScratchPad::InstallOpeners()
{
    // The reference binds to the map's own entry, which [] creates empty for a missing key, so the
    // assignment below lands in the map. An opener already there is kept, and a second call
    // changes nothing.
    auto& opener = MainWindowParts::current().ChildWindows[QString::fromLatin1(ChildWindowKeys::ScratchPad)];
    if (!opener)
        opener = [](std::optional<qint32> startUpContents) {
            Trap("frmScratchPad - Form_Load", [&] { Open(startUpContents); });
        };
}
