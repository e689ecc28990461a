// The scratch pad window, headless, on routines made by the program: the
// page flows (opening, switching, adding, renaming, deleting, the default
// mark, a page without a title), a paste kept through a refresh, the
// conversions' family table and what a confirmed or cancelled conversion
// does to the page, the spell check, and the page printed to PDF.

#include "JournalFixture.h"

#include "items/EnhancementEditorPort.h"
#include "items/EventEditorPort.h"
#include "items/GoalEditorPort.h"
#include "items/cEnhancement.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "journal/NamingDialogRules.h"
#include "journal/ScratchPadConversion.h"
#include "journal/ScratchPadTitlePort.h"
#include "journal/cScratchPad.h"
#include "journal/frmScratchPad.h"
#include "journal/ui/basJournalPrint.h"
#include "platform/SpellChecker.h"
#include "platform/SpellPort.h"
#include "routine/cRoutine.h"
#include "selection/cCurItem.h"
#include "services/cTranslator.h"
#include "testsupport/PdfText.h"
#include "testsupport/StandInMainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

using namespace journaltest;
using ScratchPadConversion::Button;

namespace {

// The page-title dialog answered by script: a title confirmed as the dialog
// confirms it, or cancelled when none is left.
class ScriptedTitles : public ScratchPadTitlePort {
public:
    // Starts as cancelled and clears the mark only when the rules have stored the title. A refused
    // title and an empty script therefore both look like Cancel to the window.
    void Show(cScratchPad& page, EditorMode mode) override
    {
        ++shown;
        page.WasCancelled = true;
        if (titles.empty())
            return;
        const QString title = titles.front();
        // Each title serves one call. With one title scripted, the first AddPage is confirmed and
        // the second is cancelled.
        titles.erase(titles.begin());
        if (NamingDialogRules::ConfirmPageTitle(page, mode, title) == NamingDialogRules::Confirmation::Stored)
            page.WasCancelled = false;
    }
    std::vector<QString> titles;
    // Counts cancelled calls too, so zero proves that the dialog was not asked for at all.
    int shown = 0;
};

// The three editors: each records the item it was handed and stores it
// when confirm is set.
class ScriptedEditors : public GoalEditorPort, public EventEditorPort, public EnhancementEditorPort {
public:
    void Show(cGoal& goal, EditorMode) override
    {
        // The last two values are constants and not read from the goal, so for goals only the text
        // and the parent's id say anything in a test.
        record(goal.Goal, goal.ParentId, 2, 0);
        goal.WasCancelled = !confirm;
        if (confirm)
            goal.AddToDatabase();
    }
    void Show(cEvent& event, EditorMode) override
    {
        // Contents is what the test compares with the highlighted text, and EventStyle tells a
        // task (3) from an appointment (4).
        record(event.Contents, event.ParentId, event.ParentType, event.EventStyle);
        event.WasCancelled = !confirm;
        if (confirm)
            event.AddToDatabase();
    }
    // Questions are recorded the same way as the other enhancements. The EnhancementType in the
    // record tells them apart.
    bool ShowQuestionEditor(cEnhancement& item, EditorMode mode, bool) override { return ShowEnhancementEditor(item, mode); }
    bool ShowEnhancementEditor(cEnhancement& item, EditorMode) override
    {
        record(item.Enhancement, item.ParentId, item.ParentType, item.EnhancementType);
        if (confirm)
            item.AddToDatabase();
        // The sense is reversed against confirm: true means cancelled. The goal and event editors
        // report the same through WasCancelled.
        return !confirm;
    }

    // Values copied out of the item, which is only lent to the editor for the length of the call.
    struct Seen {
        QString text;
        qint32 parentId;
        qint16 parentType;
        qint16 kind;
    };
    std::vector<Seen> seen;
    // Editors cancel unless a test sets this, so by default no item is added to the file.
    bool confirm = false;

private:
    void record(const QString& text, qint32 parentId, qint16 parentType, qint16 kind)
    {
        seen.push_back({text, parentId, parentType, kind});
    }
};

// Lets a test see that a refresh reached the main window, by comparing the count before and after
// a step.
class CountingMainWindow : public StandInMainWindow {
public:
    void UpdateInterface() override { ++interfaceUpdates; }
    int interfaceUpdates = 0;
};

// Gives each test an empty ScratchPad table in the fixture's file, with that file set as the
// current routine. Rows are written and read here directly, apart from the window, so the tests
// compare what is shown with what is stored.
class ScratchPadWindow : public JournalRoutine {
protected:
    void SetUp() override
    {
        JournalRoutine::SetUp();
        m_savedFile = cRoutine::instance().FileName;
        // Must come before a window is built, because frmScratchPad is constructed without being
        // told a file.
        cRoutine::instance().FileName = file;
        // The tests check exact lists and row counts, so pages already in the routine would upset
        // them.
        exec(QStringLiteral("DELETE FROM ScratchPad"));
    }
    void TearDown() override
    {
        cRoutine::instance().FileName = m_savedFile;
        // The current item is a singleton. A goal selected in one test would otherwise still be
        // selected in the next and could become the parent of its new items.
        cCurItem::instance().SetCurType(0);
    }

    // Adds a page straight to the file and returns its Id. A null title is stored as SQL NULL,
    // which makes the page without a title, and the default mark is written as -1.
    qint32 page(const QString& title, const QString& contents, bool isDefault)
    {
        db::Database d = db::Database::open(file);
        return qint32(d.append(QStringLiteral("ScratchPad"),
                               {QStringLiteral("Title"), QStringLiteral("Contents"), QStringLiteral("IsDefault")},
                               {title.isNull() ? QVariant() : QVariant(title), contents, isDefault ? -1 : 0}));
    }
    // Opens the file anew on each call, so it reads what has been stored and not what the window
    // holds.
    QString contentsOf(qint32 id)
    {
        db::Database d = db::Database::open(file);
        return d.scalar(QStringLiteral("SELECT Contents FROM ScratchPad WHERE Id = ?"), {id}).toString();
    }
    bool isDefault(qint32 id)
    {
        db::Database d = db::Database::open(file);
        return d.scalar(QStringLiteral("SELECT IsDefault FROM ScratchPad WHERE Id = ?"), {id}).toInt() != 0;
    }
    int pageCount()
    {
        db::Database d = db::Database::open(file);
        return d.scalar(QStringLiteral("SELECT COUNT(*) FROM ScratchPad")).toInt();
    }
    static QStringList listed(const frmScratchPad& w)
    {
        QStringList titles;
        for (int i = 0; i < w.cboScratchPadTopics->count(); ++i)
            titles << w.cboScratchPadTopics->itemText(i);
        return titles;
    }
    // Reduces stored markup to its words, so the tests don't depend on the HTML Qt writes. A bare
    // line break in unmarked text would come back as a blank, as HTML has it.
    static QString plain(const QString& stored)
    {
        QTextDocument document;
        document.setHtml(stored);
        return document.toPlainText();
    }
    // The user's choice of a list entry.
    static void choose(frmScratchPad& w, const QString& title)
    {
        // Setting the index from code does not emit the combo box's activated signal as a user's
        // choice does, so SwitchPage is called by hand. A title not in the list gives -1, which is
        // no choice.
        w.cboScratchPadTopics->setCurrentIndex(w.cboScratchPadTopics->findText(title));
        w.SwitchPage();
    }

    ScriptedTitles titles;
    // Declared after titles because it refers to it. Members are destroyed in reverse order, so
    // the override goes first.
    ScratchPadTitlePort::Override titlePort{titles};

private:
    QString m_savedFile;
};

// Three openings on the same file, each in its own block, so that one window is gone before the
// next block changes the pages.
TEST_F(ScratchPadWindow, OpensOnTheDefaultPage)
{
    {
        SCOPED_TRACE("a marked page");
        const qint32 first = page("Shopping", "eggs", false);
        const qint32 marked = page("Ideas", "a novel", true);
        frmScratchPad w;
        EXPECT_EQ(w.pubScratchPad.Id, marked);
        // Sorted by title, not by age: Ideas was added after Shopping but is listed first.
        EXPECT_EQ(listed(w), (QStringList{"Ideas", "Shopping"}));
        EXPECT_EQ(w.cboScratchPadTopics->currentText(), QStringLiteral("Ideas"));
        EXPECT_EQ(w.rtfScratchPad->toPlainText(), QStringLiteral("a novel"));
        EXPECT_TRUE(w.chkDefault->isChecked());
        // The default page can be neither unmarked nor deleted, so both controls must be off.
        EXPECT_FALSE(w.chkDefault->isEnabled() || w.btnDelete->isEnabled());
        EXPECT_FALSE(isDefault(first));
    }
    {
        SCOPED_TRACE("none marked: the oldest page, marked in the file");
        exec(QStringLiteral("DELETE FROM ScratchPad"));
        page("Zeta", "z", false);
        const qint32 newer = page("Alpha", "a", false);
        exec(QStringLiteral("DELETE FROM ScratchPad WHERE Title = 'Zeta'"));
        const qint32 newest = page("Beta", "b", false);
        frmScratchPad w;
        // Despite its name, newer is the older of the two pages left once Zeta is gone. Opening
        // the window also writes the mark to the file, which the next check reads back.
        EXPECT_EQ(w.pubScratchPad.Id, newer);
        EXPECT_TRUE(isDefault(newer));
        EXPECT_FALSE(isDefault(newest));
    }
    {
        SCOPED_TRACE("no page at all: the first page of a new routine, which takes what is typed");
        exec(QStringLiteral("DELETE FROM ScratchPad"));
        frmScratchPad w;
        ASSERT_EQ(pageCount(), 1);
        ASSERT_GE(w.pubScratchPad.Id, 0);
        cTranslator words;
        // The expected words come from the translator, so the test doesn't tie itself to their
        // wording.
        EXPECT_EQ(listed(w), QStringList{words.GetContents(QStringLiteral("InitialScratchPadTitle"))});
        EXPECT_EQ(w.rtfScratchPad->toPlainText(), words.GetContents(QStringLiteral("InitialScratchPadNotice")));
        w.rtfScratchPad->setPlainText(QStringLiteral("typed"));
        // setPlainText sends no key event, and typing is stored on the release of a key, so one is
        // sent by hand. sendEvent delivers it before returning, so the event may live on the
        // stack.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_D, Qt::NoModifier, QStringLiteral("d"));
        QApplication::sendEvent(w.rtfScratchPad, &release);
        EXPECT_EQ(plain(contentsOf(w.pubScratchPad.Id)), QStringLiteral("typed"));
        EXPECT_EQ(feedback.beeps, 0);
    }
}

// Follows one window through a switch, an empty choice, a confirmed new page and a cancelled one.
// Before each of the first three the text is changed without a key, so only leaving the page can
// have stored it.
TEST_F(ScratchPadWindow, SwitchingAndAddingStoreThePageLeft)
{
    const qint32 home = page("Home", "old", true);
    const qint32 work = page("Work", "<p>work <b>notes</b></p>", false);
    frmScratchPad w;

    w.rtfScratchPad->setPlainText(QStringLiteral("pasted, no key"));
    choose(w, QStringLiteral("Work"));
    EXPECT_EQ(plain(contentsOf(home)), QStringLiteral("pasted, no key"));
    EXPECT_EQ(w.pubScratchPad.Id, work);
    EXPECT_EQ(w.rtfScratchPad->toPlainText(), QStringLiteral("work notes"));
    EXPECT_TRUE(w.chkDefault->isEnabled() && w.btnDelete->isEnabled());

    w.rtfScratchPad->setPlainText(QStringLiteral("changed"));
    // With no entry chosen, SwitchPage still stores the text but has no page to go to, so Work
    // stays the current one.
    w.cboScratchPadTopics->setCurrentIndex(-1);
    w.SwitchPage();
    EXPECT_EQ(plain(contentsOf(work)), QStringLiteral("changed")) << "stored also when no entry is chosen";
    EXPECT_EQ(w.pubScratchPad.Id, work);

    w.rtfScratchPad->setPlainText(QStringLiteral("before adding"));
    // The only title scripted: it serves the next AddPage and leaves none for the one at the end.
    titles.titles = {QStringLiteral("Errands")};
    w.AddPage();
    EXPECT_EQ(plain(contentsOf(work)), QStringLiteral("before adding"));
    EXPECT_EQ(w.cboScratchPadTopics->currentText(), QStringLiteral("Errands"));
    EXPECT_TRUE(w.rtfScratchPad->toPlainText().isEmpty());
    EXPECT_FALSE(isDefault(w.pubScratchPad.Id));
    EXPECT_TRUE(w.chkDefault->isEnabled());

    choose(w, QStringLiteral("Work"));
    w.AddPage();  // cancelled
    EXPECT_EQ(titles.shown, 2);
    // Cancelling brings back the page that was shown, with its title, and adds no row: the three
    // are Home, Work and Errands.
    EXPECT_EQ(w.pubScratchPad.Id, work);
    EXPECT_EQ(w.pubScratchPad.Title, QStringLiteral("Work"));
    EXPECT_EQ(pageCount(), 3);
}

// Work is renamed and then made the default, which frees Home, the former default, to be deleted.
// The steps depend on that order, since a default page cannot be deleted.
TEST_F(ScratchPadWindow, RenameDeleteAndTheDefaultMark)
{
    const qint32 home = page("Home", "h", true);
    const qint32 work = page("Work", "w", false);
    page("Plans", "p", false);
    frmScratchPad w;

    choose(w, QStringLiteral("Work"));
    titles.titles = {QStringLiteral("Agenda")};
    w.EditPage();
    // The new title is sorted in at once: Work stood last after Home and Plans, and Agenda stands
    // first. The selection moves with the page, whose Id is unchanged.
    EXPECT_EQ(listed(w), (QStringList{"Agenda", "Home", "Plans"}));
    EXPECT_EQ(w.cboScratchPadTopics->currentText(), QStringLiteral("Agenda"));
    EXPECT_EQ(w.pubScratchPad.Id, work);

    // Marking one page takes the mark off the other in the file, so a single default remains.
    w.chkDefault->click();
    EXPECT_TRUE(isDefault(work));
    EXPECT_FALSE(isDefault(home));
    EXPECT_FALSE(w.chkDefault->isEnabled() || w.btnDelete->isEnabled());
    choose(w, QStringLiteral("Home"));
    EXPECT_TRUE(w.chkDefault->isEnabled() && w.btnDelete->isEnabled());
    EXPECT_FALSE(w.chkDefault->isChecked());

    // Home is the page shown, so it is the one deleted. The window then falls back on the default
    // page, now called Agenda.
    w.DeletePage();
    EXPECT_EQ(pageCount(), 2);
    EXPECT_EQ(w.pubScratchPad.Id, work) << "the default page is shown after a delete";
    EXPECT_EQ(listed(w), (QStringList{"Agenda", "Plans"}));
    EXPECT_EQ(w.cboScratchPadTopics->currentText(), QStringLiteral("Agenda"));
}

TEST_F(ScratchPadWindow, PageWithoutTitleIsNotListedAndCannotBeRenamedOrDeleted)
{
    page("Home", "h", true);
    const qint32 untitled = page(QString(), "hidden", false);
    frmScratchPad w;
    EXPECT_EQ(listed(w), QStringList{"Home"});
    // An untitled page is not in the list and cannot be chosen there, so it is set on the window's
    // page object. The Id must be set before LoadFromId reads the row, and LoadScratchPadEntry
    // then shows what was read.
    w.pubScratchPad.Id = untitled;
    w.pubScratchPad.LoadFromId();
    w.LoadScratchPadEntry();
    EXPECT_EQ(w.cboScratchPadTopics->currentIndex(), -1);
    EXPECT_EQ(w.rtfScratchPad->toPlainText(), QStringLiteral("hidden"));
    // A title is ready, so a dialog opened by mistake would succeed and be counted. The zero below
    // shows that EditPage stopped before it.
    titles.titles = {QStringLiteral("Named")};
    w.EditPage();
    w.DeletePage();
    EXPECT_EQ(titles.shown, 0);
    EXPECT_EQ(pageCount(), 2);
}

// Pasting through the editor's own call involves no key, so the refresh must not load the older
// stored text over it. The text is checked both in the window and in the file.
TEST_F(ScratchPadWindow, PasteThenRefreshKeepsThePastedText)
{
    const qint32 home = page("Home", "start ", true);
    frmScratchPad w;
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    // textCursor returns a copy, so the moved cursor has to be set back. At the end of "start "
    // the paste gives "start pasted".
    QTextCursor end = w.rtfScratchPad->textCursor();
    end.movePosition(QTextCursor::End);
    w.rtfScratchPad->setTextCursor(end);
    w.rtfScratchPad->paste();
    cWindow::instance().RefreshAllWindows(cWindow::AllWindows);
    EXPECT_EQ(w.rtfScratchPad->toPlainText(), QStringLiteral("start pasted"));
    EXPECT_EQ(plain(contentsOf(home)), QStringLiteral("start pasted"));
}

// Answers each misspelt word with its first suggestion.
class FirstSuggestion : public SpellPort {
public:
    SpellAnswer ask(const QString& word, const QStringList& suggestions) override
    {
        asked << word;
        // A word without suggestions is ignored, since there is no first one to take.
        return suggestions.isEmpty() ? SpellAnswer{SpellAnswer::Ignore, {}}
                                     : SpellAnswer{SpellAnswer::Replace, suggestions.first()};
    }
    QStringList asked;
};

// The boxes, each with the page's stored text at the moment it shows.
class BoxReadingPage : public ScriptedMessagePort {
public:
    void show(MsgIcon icon, const QString& prompt, const QString& title) override
    {
        // Reads the page before passing the box on, which is what lets a test prove that the store
        // came before the message.
        storedWhenShown << stored();
        ScriptedMessagePort::show(icon, prompt, title);
    }
    // Must be set before a box shows, since calling an empty std::function throws.
    std::function<QString()> stored;
    QStringList storedWhenShown;
};

// Runs the check with a three-word dictionary of its own, so the result doesn't depend on
// dictionaries installed on the machine.
TEST_F(ScratchPadWindow, TheSpellCheckKeepsTheFormatStoresThenTells)
{
    const QString aff = tmp.file(QStringLiteral("tiny.aff"));
    const QString dic = tmp.file(QStringLiteral("tiny.dic"));
    // The word list opens with its number of words, 3. Of the page's words only "milkk" is missing
    // from it, and dropping one letter gives "milk".
    for (const auto& [path, text] : {std::pair{aff, QByteArray("SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n")},
                                     std::pair{dic, QByteArray("3\nbuy\nmilk\ntoday\n")}}) {
        // Closed at the end of each round, so both files are fully written before the checker
        // below reads them.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    const SpellChecker checker(aff, dic);
    FirstSuggestion spelling;
    SpellPort::Override spellingInstalled{spelling};
    const qint32 home = page("Home", "<p>buy <b>milkk</b> today</p>", true);
    BoxReadingPage boxes;
    boxes.stored = [&] { return plain(contentsOf(home)); };
    frmScratchPad w;
    w.SpellCheck(checker);
    EXPECT_EQ(spelling.asked, QStringList{QStringLiteral("milkk")});
    EXPECT_EQ(boxes.storedWhenShown, QStringList{QStringLiteral("buy milk today")}) << "stored, then the box";
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().icon, MsgIcon::Information);
    QTextDocument stored;
    stored.setHtml(contentsOf(home));
    QTextCursor at(&stored);
    // charFormat gives the format of the character before the cursor. In "buy milk today" position
    // 6 follows the "i" of "milk", and position 10 follows the "t" of "today", which must not have
    // become bold.
    at.setPosition(6);
    EXPECT_GE(at.charFormat().fontWeight(), QFont::Bold) << "the word replaced stays bold";
    at.setPosition(10);
    EXPECT_LT(at.charFormat().fontWeight(), QFont::Bold);
}

// Compares ParentFor with a table written out here, over 7 buttons, 7 selected types and 2 files,
// 98 cases in all. The paths are only compared as names, so no file is needed.
TEST(ScratchPadConversion, ParentsFollowTheFamilyTable)
{
    using namespace ItemTypeCode;
    const QString routine = QStringLiteral("/r/Plans.vtr");
    const QString importFile = QStringLiteral("/r/Other.vti");
    // The kinds each button can hang under, and the parent type it gets.
    const auto rule = [](Button b, qint32 type) -> std::optional<qint16> {
        switch (b) {
        // A goal hangs under an objective or another goal, and the parent type is Goal in both
        // cases.
        case Button::Goal: return type == Objective || type == Goal ? std::optional<qint16>(Goal) : std::nullopt;
        case Button::Task:
        case Button::Appointment:
            // An objective is again given as Goal. With objective 42 selected in the routine, the
            // Task button yields the parent 42 of type Goal.
            if (type == Objective || type == Goal)
                return Goal;
            // Under a task or an appointment the parent keeps its own type.
            return type == Task || type == Appointment ? std::optional<qint16>(qint16(type)) : std::nullopt;
        case Button::Question:
            // Unlike the buttons above, a question finds no parent in an objective.
            return type == Goal || type == Task || type == Appointment ? std::optional<qint16>(qint16(type))
                                                                         : std::nullopt;
        // Objective, Creed and Stimulant take no parent, whatever is selected.
        default: return std::nullopt;
        }
    };
    const Button buttons[] = {Button::Objective, Button::Goal, Button::Task, Button::Appointment,
                              Button::Creed, Button::Question, Button::Stimulant};
    const qint32 selections[] = {None, Objective, Goal, Task, Appointment, Creed, JournalEntry};
    for (const Button b : buttons) {
        for (const qint32 type : selections) {
            for (const QString& file : {routine, importFile}) {
                SCOPED_TRACE(testing::Message() << "button " << int(b) << ", selected type " << type << " in "
                                                << file.toStdString());
                const ItemSelection selected{file, 1, 42, type};
                // A selection counts only in the routine's own file. The same item selected in the
                // import file yields an empty parent, because its id means nothing in the routine.
                const auto expected = file == routine && type != None ? rule(b, type) : std::nullopt;
                const ScratchPadConversion::Parent parent = ScratchPadConversion::ParentFor(b, selected, routine);
                const ScratchPadConversion::Parent wanted =
                    expected ? ScratchPadConversion::Parent{42, *expected} : ScratchPadConversion::Parent{};
                EXPECT_EQ(parent, wanted);
            }
        }
    }
}

class ScratchPadConversions : public ScratchPadWindow {
protected:
    void SetUp() override
    {
        ScratchPadWindow::SetUp();
        pageId = page("Home", "buy milk\nrun", true);
    }
    // Selects from the first position up to, but not including, the second. A line break takes one
    // position.
    void highlight(frmScratchPad& w, int from, int to)
    {
        QTextCursor cursor(w.rtfScratchPad->document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        w.rtfScratchPad->setTextCursor(cursor);
    }
    int count(const char* table)
    {
        db::Database d = db::Database::open(file);
        // A table name cannot be bound as a parameter, so it is put into the statement. Callers
        // pass literals.
        return d.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }

    qint32 pageId = 0;
    ScriptedEditors editors;
    GoalEditorPort::Override goalPort{editors};
    EventEditorPort::Override eventPort{editors};
    EnhancementEditorPort::Override enhancementPort{editors};
    CountingMainWindow mainWindow;
    MainWindowPort::Override mainPort{mainWindow};
};

TEST_F(ScratchPadConversions, NoHighlightOpensNoEditor)
{
    frmScratchPad w;
    // A new window has no selection, so the click must end in the message and not reach an editor.
    w.btnTask->click();
    EXPECT_TRUE(editors.seen.empty());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().prompt, cTranslator().GetContents(QStringLiteral("frmScratchPad.NoHighlightedTextMsg")));
}

TEST_F(ScratchPadConversions, ConfirmedTakesTheTextOffThePageAndRefreshes)
{
    // The routine may already hold items, so the totals at the end are compared with these counts.
    const int goalsBefore = count("Goals"), eventsBefore = count("Events"),
              enhancementsBefore = count("Enhancements");
    editors.confirm = true;
    // The button is a pointer to member because each case builds its own window. The kind is the
    // one the editor should record, and 2 marks the goal cases, where it isn't compared.
    const struct {
        QToolButton* frmScratchPad::*button;
        qint16 kind;
        const char* table;
    } cases[] = {
        {&frmScratchPad::btnObjective, 2, "Goals"}, {&frmScratchPad::btnGoal, 2, "Goals"},
        {&frmScratchPad::btnTask, 3, "Events"},     {&frmScratchPad::btnAppointment, 4, "Events"},
        {&frmScratchPad::btnCreed, 5, "Enhancements"}, {&frmScratchPad::btnQuestion, 6, "Enhancements"},
        {&frmScratchPad::btnStimulant, 7, "Enhancements"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // The case before left only "run" on the page. The text is put back before the window is
        // built, so that the window loads it.
        exec(QStringLiteral("UPDATE ScratchPad SET Contents = 'buy milk\nrun' WHERE Id = ?"), {pageId});
        frmScratchPad w;
        editors.seen.clear();
        // Taken after the window is built, so updates caused by opening it don't count.
        const int updates = mainWindow.interfaceUpdates;
        // "buy milk" is 8 characters and the line break is the ninth, so the whole first line goes
        // and no empty line stays behind.
        highlight(w, 0, 9);
        (w.*c.button)->click();
        ASSERT_EQ(editors.seen.size(), 1u);
        // Qt marks a break in selected text with a Unicode separator, while the item must receive
        // a plain newline.
        EXPECT_EQ(editors.seen[0].text, QStringLiteral("buy milk\n"));
        // ScriptedEditors records a kind of 0 for every goal, so there is nothing to compare.
        if (c.kind != 2)
            EXPECT_EQ(editors.seen[0].kind, c.kind);
        EXPECT_EQ(w.rtfScratchPad->toPlainText(), QStringLiteral("run"));
        EXPECT_EQ(plain(contentsOf(pageId)), QStringLiteral("run")) << "stored at once";
        EXPECT_GT(mainWindow.interfaceUpdates, updates) << "a refresh of every window";
    }
    // Two buttons make goals, two make events and three make enhancements, one row for each click.
    EXPECT_EQ(count("Goals"), goalsBefore + 2);
    EXPECT_EQ(count("Events"), eventsBefore + 2);
    EXPECT_EQ(count("Enhancements"), enhancementsBefore + 3);
}

// A highlight of nothing but blanks still counts as one and is handed over untrimmed. The editors
// keep their default of cancelling, so page and tables must stay as they were.
TEST_F(ScratchPadConversions, BlanksAreHandedOverAndCancelChangesNothing)
{
    exec(QStringLiteral("UPDATE ScratchPad SET Contents = 'a  \n  b' WHERE Id = ?"), {pageId});
    frmScratchPad w;
    // Read after the window has opened, so a change made by opening it would not be blamed on the
    // cancelled conversion.
    const QString stored = contentsOf(pageId);
    const int goals = count("Goals");
    // In "a", two blanks, break, two blanks, "b", positions 1 to 6 cover the five characters
    // between the letters.
    highlight(w, 1, 6);
    w.btnGoal->click();
    ASSERT_EQ(editors.seen.size(), 1u);
    EXPECT_EQ(editors.seen[0].text, QStringLiteral("  \n  "));
    EXPECT_EQ(w.rtfScratchPad->toPlainText(), QStringLiteral("a  \n  b"));
    EXPECT_EQ(contentsOf(pageId), stored) << "nothing stored";
    EXPECT_EQ(count("Goals"), goals);
}

TEST_F(ScratchPadConversions, TheNewItemHangsUnderTheSelectedGoal)
{
    cCurItem& selected = cCurItem::instance();
    // The selection must name the routine's own file, or it gives no parent.
    selected.SetFileName(file);
    selected.SetCurType(ItemTypeCode::Goal);
    // Any id will do: the editor cancels, so no row is stored that refers to goal 77.
    selected.SetId(77);
    frmScratchPad w;
    highlight(w, 0, 3);
    w.btnQuestion->click();
    ASSERT_EQ(editors.seen.size(), 1u);
    EXPECT_EQ(editors.seen[0].parentId, 77);
    EXPECT_EQ(editors.seen[0].parentType, ItemTypeCode::Goal);
}

TEST_F(ScratchPadWindow, PagePrintsInsideOneInchMargins)
{
    page("Home", "<p>First line of the page</p><p>Second line</p>", true);
    frmScratchPad w;
    const QString pdf = tmp.file(QStringLiteral("page.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // Set explicitly so that the layout doesn't depend on the default paper of the machine.
    printer.setPageSize(QPageSize(QPageSize::Letter));
    ASSERT_TRUE(basJournalPrint::PrintRichText(*w.rtfScratchPad->document(), printer, basJournalPrint::OneInchMargins));
    ASSERT_EQ(pdftext::PageCount(pdf), 1);
    // With -bbox, pdftotext writes a box for each word, in points from the paper's left edge.
    const QString html = pdftext::Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const int first = html.indexOf(QStringLiteral("xMin=\""));
    ASSERT_GE(first, 0);
    // Skips the 6 characters of the attribute's name, equals sign and quote, then cuts at the
    // closing quote: xMin="72.000000" yields 72.
    const double left = html.mid(first + 6, 10).section(QLatin1Char('"'), 0, 0).toDouble();
    // One inch is 72 points, and the tolerance of 1.5 allows for rounding and the space beside the
    // first letter.
    EXPECT_NEAR(left, 72, 1.5) << "the text starts one inch from the paper's left edge";
    EXPECT_TRUE(pdftext::PageText(pdf, 1).contains(QStringLiteral("Second line")));
}

} // namespace
