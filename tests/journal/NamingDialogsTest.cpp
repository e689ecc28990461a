// The topic dialog and the page-title dialog on the screen, headless,
// reached as the program reaches them (cJournalTopic and cScratchPad's Add
// and Edit through their ports): what OK, Enter, Escape, Cancel and the
// close box store and answer, in one table; the title box's limit; a store
// that another process keeps out; help; and both ports in the program's
// own start.

#include "JournalFixture.h"

#include "journal/JournalTopicEditorPort.h"
#include "journal/ScratchPadTitlePort.h"
#include "journal/cJournalTopic.h"
#include "journal/cScratchPad.h"
#include "journal/frmJournalTopic.h"
#include "journal/frmScratchPadTitle.h"
#include "mainwindow/mdiMain.h"
#include "routine/cRoutine.h"
#include "testsupport/MainWindowFixture.h"
#include "testsupport/OtherProcess.h"
#include "ui/UiTestSupport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

using namespace journaltest;

namespace {

// Paths relative to the help folder. SetUp points HelpFilePath at that folder with its closing
// slash, so the folder and one of these joined give the whole file name that the F1 test expects
// to be opened.
const QString kTopicHelp = QStringLiteral("Vantrel6/Understanding_Journal_Topics.htm");
const QString kPageHelp = QStringLiteral("Vantrel6/Understanding_ScratchPad_Topics.htm");

// Sends the key press straight to the widget and returns once it has been handled, so a caller can
// look at the dialog on the next line. A key the box does not use itself, such as Enter or Escape,
// goes on to the dialog around it. A character key must carry its text, because a line edit
// inserts the event's text and not its key code.
void press(QWidget& target, int key, const QString& text = QString())
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&target, &down);
}

// Ok and Enter ask the dialog to store the name; the other three must leave both the file and the
// object alone.
enum class Ending { Ok, Enter, Escape, Cancel, CloseBox };

// Leaves the dialog in one of the five ways, or tries to: after a refused name the dialog is still
// open when this returns, which the caller checks.
void end(NamingDialog& d, QLineEdit& box, Ending how)
{
    switch (how) {
    case Ending::Ok:
        // From another control, so that a refusal must bring the focus back.
        d.btnCancel->setFocus();
        d.btnOK->click();
        break;
    case Ending::Enter: press(box, Qt::Key_Return); break;
    case Ending::Escape: press(box, Qt::Key_Escape); break;
    case Ending::Cancel: d.btnCancel->click(); break;
    case Ending::CloseBox: d.close(); break;
    }
}


// Gives each test a routine file with both dialogs installed behind their ports, so that Add and
// Edit of the two objects open the real dialogs. A test makes its object with topicFor or pageFor,
// scripts what the user does, then compares the object with what topics or pages read back from
// the file.
class NamingDialogs : public JournalRoutine {
protected:
    void SetUp() override
    {
        JournalRoutine::SetUp();
        // The ports are shared by the whole test program, so those found here are remembered
        // before the two installs below replace them; read any later, they would be the dialogs'
        // own.
        m_topics = JournalTopicEditorPort::installed();
        m_pages = ScratchPadTitlePort::installed();
        InstallJournalTopicDialog();
        InstallScratchPadTitleDialog();
        ProgramState::current().HelpFilePath = QStringLiteral(VANTREL_BUILD_DIR "/help/");
    }
    void TearDown() override
    {
        JournalTopicEditorPort::install(m_topics);
        ScratchPadTitlePort::install(m_pages);
    }

    // Topic 1 "Health", loaded, for Edit; a fresh object for Add.
    cJournalTopic topicFor(EditorMode mode)
    {
        // Inserted for Add too, so that a topic added by the test becomes row 2 beside an
        // untouched row 1. The Id 1 used below holds only in a routine with no topics yet, so call
        // this once for each fresh routine.
        exec(QStringLiteral("INSERT INTO JournalTopics (Topic, ParentId, ParentType) VALUES ('Health', 0, 10)"));
        cJournalTopic t;
        t.SetDefaults();
        t.FileName = file;
        if (mode == EditorMode::Edit) {
            t.Id = 1;
            t.LoadFromId();
        }
        return t;
    }

    // The default page as the scratch pad shows it, with text typed on it
    // and, for Add, its title cleared as the add button does.
    cScratchPad pageFor(EditorMode mode)
    {
        cScratchPad p;
        p.SetDefaults();
        p.FileName = file;
        // Finds the Id that LoadFromId then reads by, so the two calls must stay in this order.
        // The tests expect the default page to be Id 1.
        p.GetDefaultId();
        p.LoadFromId();
        // Differs on purpose from the stored contents, which begin with "Welcome". An Edit that is
        // confirmed must write it (the row then shows "Call"), one that is cancelled must not, and
        // a new page must not take it over. For Add the object also keeps Id 1 until the new row
        // is stored.
        p.Contents = QStringLiteral("Call Ann");
        if (mode == EditorMode::Add)
            p.Title.clear();
        return p;
    }

    QStringList topics()
    {
        // Read through a connection of its own, so the lines show what the file holds and not what
        // the object believes. A topic "Work" added after "Health" gives "1|Health|0|10" and
        // "2|Work|0|10".
        QStringList lines;
        db::Database d = db::Database::open(file);
        db::Query q(d, QStringLiteral("SELECT Id, Topic, ParentId, ParentType FROM JournalTopics ORDER BY Id"));
        while (q.next())
            lines << QStringLiteral("%1|%2|%3|%4").arg(q.toInt(0)).arg(q.text(1)).arg(q.toInt(2)).arg(q.toInt(3));
        return lines;
    }
    // Id|Title|the contents' first word|IsDefault.
    QStringList pages()
    {
        QStringList lines;
        db::Database d = db::Database::open(file);
        // The first word is enough to tell the texts apart: "Call Ann" gives "Call", and a page
        // without contents leaves the field empty, as in "2|Ideas||0".
        db::Query q(d, QStringLiteral("SELECT Id, Title, Contents, IsDefault FROM ScratchPad ORDER BY Id"));
        while (q.next())
            lines << QStringLiteral("%1|%2|%3|%4")
                         .arg(q.toInt(0))
                         .arg(q.text(1), q.text(2).section(QLatin1Char(' '), 0, 0))
                         .arg(q.toInt(3));
        return lines;
    }

    // Keeps a list of what the dialogs ask the desktop to open, which the help test compares with
    // the pages it expects.
    RecordingShellPort shell;

private:
    // What was installed before SetUp, kept only to be put back by TearDown.
    JournalTopicEditorPort* m_topics = nullptr;
    ScratchPadTitlePort* m_pages = nullptr;
};

// Runs every row of the table through the same steps: a fresh routine, a script for the dialog,
// then Add or Edit, which returns when the dialog has ended. The script notes what it sees in
// local variables, and the checks follow afterwards. A new way of closing or a new rule for names
// needs only another row.
TEST_F(NamingDialogs, WhatEachWayOfClosingStoresAndAnswers)
{
    enum Dialog { TopicDialog, PageDialog };
    // One way through one dialog and everything it must leave behind. The rows are the whole table
    // and not just the changed one, so a row too many fails the case as well.
    struct Case {
        const char* name;
        Dialog dialog;
        EditorMode mode;
        QString typed;
        Ending ending;
        bool refused;         // the no-name or too-long message shown, the dialog open, the focus in the box
        bool answer;          // what Add or Edit answered
        QString nameAfter;    // the object's Topic or Title afterwards
        QStringList rowsAfter;
    };
    // Two different halves, so that a name cut or shifted would not compare equal. With 50 more
    // characters it is 150 long and refused; with a space in front it is 101 as typed but 100 once
    // trimmed, and is accepted, which shows that the limit counts the trimmed name.
    const QString hundred = QString(50, u'a') + QString(50, u'b');
    const QStringList health{QStringLiteral("1|Health|0|10")};
    // The default page carries -1 in IsDefault; a page added by the dialog gets 0.
    const QStringList firstPage{QStringLiteral("1|My Scratch Pad|Welcome|-1")};
    // A refused or cancelled Add leaves the name empty, and a refused or cancelled Edit leaves the
    // old one, with the rows unchanged in both. Only the outer spaces go: "  Work  Plans  " is
    // stored as "Work  Plans", with both inner spaces.
    const Case cases[] = {
        {"topic: an empty box", TopicDialog, EditorMode::Add, QString(), Ending::Ok, true, false, QString(), health},
        {"topic: spaces only", TopicDialog, EditorMode::Edit, QStringLiteral("    "), Ending::Ok, true, false,
         QStringLiteral("Health"), health},
        {"topic: spaces around cut, spaces inside kept", TopicDialog, EditorMode::Add,
         QStringLiteral("  Work  Plans  "), Ending::Ok, false, true, QStringLiteral("Work  Plans"),
         health + QStringList{QStringLiteral("2|Work  Plans|0|10")}},
        {"topic: 150 characters refused, never cut", TopicDialog, EditorMode::Add, hundred + QString(50, u'c'),
         Ending::Enter, true, false, QString(), health},
        {"topic: 100 characters kept whole", TopicDialog, EditorMode::Edit, QStringLiteral(" ") + hundred,
         Ending::Ok, false, true, hundred, {QStringLiteral("1|%1|0|10").arg(hundred)}},
        {"topic: renamed", TopicDialog, EditorMode::Edit, QStringLiteral("Fitness"), Ending::Ok, false, true,
         QStringLiteral("Fitness"), {QStringLiteral("1|Fitness|0|10")}},
        {"topic: Escape", TopicDialog, EditorMode::Edit, QStringLiteral("Fitness"), Ending::Escape, false, false,
         QStringLiteral("Health"), health},
        {"topic: Cancel", TopicDialog, EditorMode::Add, QStringLiteral("Work"), Ending::Cancel, false, false,
         QString(), health},
        {"topic: the close box", TopicDialog, EditorMode::Edit, QStringLiteral("Work"), Ending::CloseBox, false,
         false, QStringLiteral("Health"), health},
        {"page: an empty box", PageDialog, EditorMode::Add, QString(), Ending::Enter, true, false, QString(),
         firstPage},
        {"page: spaces only", PageDialog, EditorMode::Edit, QStringLiteral("  "), Ending::Ok, true, false,
         QStringLiteral("My Scratch Pad"), firstPage},
        {"page: a new page is empty and not the default", PageDialog, EditorMode::Add, QStringLiteral(" Ideas  "),
         Ending::Ok, false, true, QStringLiteral("Ideas"), firstPage + QStringList{QStringLiteral("2|Ideas||0")}},
        {"page: a new title is stored with the shown text and mark", PageDialog, EditorMode::Edit,
         QStringLiteral("Errands "), Ending::Enter, false, true, QStringLiteral("Errands"),
         {QStringLiteral("1|Errands|Call|-1")}},
        {"page: Escape", PageDialog, EditorMode::Add, QStringLiteral("Ideas"), Ending::Escape, false, false,
         QString(), firstPage},
        {"page: Cancel", PageDialog, EditorMode::Edit, QStringLiteral("Ideas"), Ending::Cancel, false, false,
         QStringLiteral("My Scratch Pad"), firstPage},
        {"page: the close box", PageDialog, EditorMode::Add, QStringLiteral("Ideas"), Ending::CloseBox, false,
         false, QString(), firstPage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected rows name Ids 1 and 2, which come out only if no earlier case has left rows
        // behind. The messages are emptied for the same reason, as their number is checked
        // exactly.
        openFreshRoutine();
        messages.clear();
        bool openAfter = false;
        bool focusInBox = false;
        QString typedName;  // the box's text when the dialog was left
        uitest::ScriptedModal modal;
        // Runs while Add or Edit below is waiting for the dialog, so the variables it fills must
        // be declared before it and are read only after that call has returned.
        modal.then([&](QDialog& shown) {
            auto& d = dynamic_cast<NamingDialog&>(shown);
            QLineEdit* box = c.dialog == TopicDialog ? dynamic_cast<frmJournalTopic&>(d).txtTopic
                                                     : dynamic_cast<frmScratchPadTitle&>(d).txtTitle;
            // The box must have the focus as soon as the dialog opens, so that the user can type
            // at once.
            EXPECT_EQ(d.focusWidget(), box);
            box->setText(c.typed);
            end(d, *box, c.ending);
            // Noted here because the dialog belongs to the call to Add or Edit and cannot be asked
            // once that has returned. The focus is taken from the dialog's own focusWidget, which
            // does not depend on the window being the active one.
            openAfter = d.isVisible();
            focusInBox = d.focusWidget() == box;
            typedName = box->text();
        });
        bool answer = false;
        QString nameAfter;
        QStringList rowsAfter;
        // Before an Add the topic's Id is 0 but the page's is 1, that of the page it was loaded
        // from, so the value is noted and not assumed.
        qint32 idBefore = 0;
        qint32 idAfter = 0;
        if (c.dialog == TopicDialog) {
            cJournalTopic topic = topicFor(c.mode);
            idBefore = topic.Id;
            answer = c.mode == EditorMode::Add ? topic.Add() : topic.Edit();
            nameAfter = topic.Topic;
            idAfter = topic.Id;
            EXPECT_EQ(topic.WasCancelled, !answer);
            rowsAfter = topics();
        } else {
            cScratchPad page = pageFor(c.mode);
            idBefore = page.Id;
            answer = c.mode == EditorMode::Add ? page.Add() : page.Edit();
            nameAfter = page.Title;
            idAfter = page.Id;
            EXPECT_EQ(page.WasCancelled, !answer);
            EXPECT_EQ(page.FileName, file);
            rowsAfter = pages();
        }
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(nameAfter, c.nameAfter);
        EXPECT_EQ(rowsAfter, c.rowsAfter);
        // A confirmed Add stands for the new row; anything else keeps its Id.
        EXPECT_EQ(idAfter, c.answer && c.mode == EditorMode::Add ? 2 : idBefore);
        // Only a refusal keeps the dialog open; a stored name and each way of cancelling close it.
        EXPECT_EQ(openAfter, c.refused);
        if (c.refused) {
            EXPECT_TRUE(focusInBox);
            // Stops here if there is no message, since the checks below read the last one.
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
            // Works out which refusal is due from the trimmed name: 150 characters are over the
            // limit of 100 and must get the message that gives both numbers, while four spaces
            // trim to nothing and must get the one for a missing name.
            if (c.typed.trimmed().size() > cJournalTopic::TopicLength) {
                EXPECT_EQ(messages.last().title, uitest::text("frmTopic.VerifyTopicTooLongTitle"));
                EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("100")) && messages.last().prompt.contains(QStringLiteral("150")))
                    << messages.last().prompt.toStdString();
                EXPECT_EQ(typedName, c.typed) << "the box keeps the name as typed";
            } else {
                EXPECT_EQ(messages.last().title, uitest::text(c.dialog == TopicDialog ? "frmTopic.VerifyNoTopicTitle"
                                                                                       : "frmScratchPadTitle.VerifyNoTitleTitle"));
                EXPECT_EQ(messages.last().prompt, uitest::text(c.dialog == TopicDialog ? "frmTopic.VerifyNoTopicMsg"
                                                                                        : "frmScratchPadTitle.VerifyNoTitleMsg"));
            }
        } else {
            EXPECT_EQ(messages.count(), 0);
        }
        // Exactly one dialog, recognised by its caption: a refusal must not open a second one.
        EXPECT_EQ(modal.shown, std::vector<QString>{uitest::text(c.dialog == TopicDialog ? "frmJournalTopic.Caption"
                                                                                         : "frmScratchPadTitle.Caption")});
    }
}

TEST_F(NamingDialogs, OpenWithTheirTextsAndTheNameInTheBox)
{
    cJournalTopic topic = topicFor(EditorMode::Edit);
    frmJournalTopic t(topic, EditorMode::Edit);
    EXPECT_EQ(t.windowTitle(), uitest::text("frmJournalTopic.Caption"));
    EXPECT_EQ(t.lblTopic->text(), uitest::text("frmJournalTopic.lblTopic.Caption"));
    // The label's buddy is the box, so the label's shortcut key moves the focus there.
    EXPECT_EQ(t.lblTopic->buddy(), t.txtTopic);
    EXPECT_EQ(t.txtTopic->text(), QStringLiteral("Health"));
    // True before the dialog has been answered, so that leaving it without a confirmed OK counts
    // as cancelled.
    EXPECT_TRUE(topic.WasCancelled);

    cScratchPad page = pageFor(EditorMode::Edit);
    frmScratchPadTitle p(page, EditorMode::Edit);
    EXPECT_EQ(p.windowTitle(), uitest::text("frmScratchPadTitle.Caption"));
    EXPECT_EQ(p.lblTitle->text(), uitest::text("frmScratchPadTitle.lblTitle"));
    EXPECT_EQ(p.txtTitle->text(), QStringLiteral("My Scratch Pad"));
    EXPECT_TRUE(page.WasCancelled);
    // The list's type is written out because the two pointers are of different classes and none
    // could be deduced from them.
    for (NamingDialog* d : std::initializer_list<NamingDialog*>{&t, &p}) {
        EXPECT_EQ(uitest::shown(d->btnOK->text()), uitest::text("btnOK"));
        EXPECT_EQ(uitest::shown(d->btnCancel->text()), uitest::text("btnCancel"));
        EXPECT_EQ(uitest::shown(d->btnHelp->text()), uitest::text("btnHelp"));
        // Enter typed in the box presses the default button, which is how Ending::Enter comes to
        // store.
        EXPECT_TRUE(d->btnOK->isDefault());
    }
}

// The title box takes what the Title column holds and no more; the topic
// box takes more than the 100 characters a topic keeps.
TEST_F(NamingDialogs, TheTitleBoxTakesSixtyCharacters)
{
    cScratchPad page = pageFor(EditorMode::Add);
    frmScratchPadTitle p(page, EditorMode::Add);
    p.show();
    p.txtTitle->setText(QString(60, u't'));
    // Puts the cursor behind the last character with nothing selected; over a selection the key
    // would replace text, and the limit would not be tested.
    p.txtTitle->end(false);
    // The sixty-first character, typed as a key press, must be dropped without changing the sixty
    // already there.
    press(*p.txtTitle, Qt::Key_X, QStringLiteral("x"));
    EXPECT_EQ(p.txtTitle->text(), QString(60, u't'));
    p.btnOK->click();
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(pages().last(), QStringLiteral("2|%1||0").arg(QString(60, u't')));

    cJournalTopic topic = topicFor(EditorMode::Add);
    frmJournalTopic t(topic, EditorMode::Add);
    // Room for more than a topic keeps, so that a name of 150 characters reaches OK whole and is
    // refused with a message instead of being cut short in the box.
    EXPECT_EQ(t.txtTopic->maxLength(), 255);
}

// Another program holds the routine: the store fails with one message,
// the dialog stays open with what was typed, and Add does not answer true.
TEST_F(NamingDialogs, AStoreKeptOutByAnotherProcessLeavesTheDialogOpen)
{
    for (const bool topicDialog : {true, false}) {
        SCOPED_TRACE(topicDialog ? "topic" : "page");
        openFreshRoutine();
        cJournalTopic topic = topicFor(EditorMode::Add);
        cScratchPad page = pageFor(EditorMode::Add);
        // Read before the other process takes the routine and compared after it has let go, so
        // neither reading meets the lock.
        const QStringList topicsBefore = topics();
        const QStringList pagesBefore = pages();
        messages.clear();
        bool openAfter = false;
        QString boxAfter;
        uitest::ScriptedModal modal;
        {
            // Holds the routine until the end of this block. The check that it is ready matters:
            // without the hold in place the store would succeed and the test would prove nothing.
            HeldByOtherProcess other(file);
            ASSERT_TRUE(other.ready());
            modal.then([&](QDialog& shown) {
                auto& d = dynamic_cast<NamingDialog&>(shown);
                QLineEdit* box = topicDialog ? dynamic_cast<frmJournalTopic&>(d).txtTopic
                                             : dynamic_cast<frmScratchPadTitle&>(d).txtTitle;
                box->setText(QStringLiteral("Ideas"));
                d.btnOK->click();
                openAfter = d.isVisible();
                boxAfter = box->text();
            });
            EXPECT_FALSE(topicDialog ? topic.Add() : page.Add());
        }
        EXPECT_TRUE(openAfter);
        EXPECT_EQ(boxAfter, QStringLiteral("Ideas"));
        // One plain message naming what was not saved.
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().title, QStringLiteral("Not Saved"));
        EXPECT_TRUE(messages.last().prompt.startsWith(topicDialog ? QStringLiteral("The journal topic \"Ideas\"")
                                                                  : QStringLiteral("The scratch pad page \"Ideas\"")))
            << messages.last().prompt.toStdString();
        EXPECT_EQ(topics(), topicsBefore);
        EXPECT_EQ(pages(), pagesBefore);
        // The objects are as they were before the dialog.
        EXPECT_EQ(topic.Id, 0);
        // The typed "Ideas" must not remain in the object after a failed store, or the caller
        // would go on with a name that the file does not have.
        EXPECT_TRUE(topic.Topic.isEmpty());
        EXPECT_EQ(page.Id, 1);
        EXPECT_EQ(page.Contents, QStringLiteral("Call Ann"));
    }
}

// F1 in the box and the Help button must open the same page, so each dialog is expected to open
// its page exactly twice, stay open and show no message.
TEST_F(NamingDialogs, F1AndHelpOpenEachDialogsTopic)
{
    cJournalTopic topic = topicFor(EditorMode::Add);
    cScratchPad page = pageFor(EditorMode::Edit);
    frmJournalTopic t(topic, EditorMode::Add);
    frmScratchPadTitle p(page, EditorMode::Edit);
    struct Case {
        NamingDialog* dialog;
        QLineEdit* box;
        QString topic;
    };
    const Case cases[] = {{&t, t.txtTopic, kTopicHelp}, {&p, p.txtTitle, kPageHelp}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topic.toStdString());
        // The list grows with each page opened, so the first dialog's two pages must go before the
        // second is counted.
        shell.clear();
        c.dialog->show();
        press(*c.box, Qt::Key_F1);
        c.dialog->btnHelp->click();
        const QUrl page = QUrl::fromLocalFile(QStringLiteral(VANTREL_BUILD_DIR "/help/") + c.topic);
        EXPECT_EQ(shell.opened, QList<QUrl>({page, page}));
        EXPECT_TRUE(c.dialog->isVisible());
        EXPECT_EQ(messages.count(), 0);
        c.dialog->reject();
    }
}

// The program's own start installs both dialogs and checks for their ports.
class NamingDialogsInTheProgram : public MainWindowFixture {
};

TEST_F(NamingDialogsInTheProgram, BothPortsAreInstalledAndChecked)
{
    // This fixture does not install the dialogs itself: the program's start does, so the ports
    // found beforehand are noted here and put back at the end, after the block has destroyed the
    // window.
    JournalTopicEditorPort* const topicsBefore = JournalTopicEditorPort::installed();
    ScratchPadTitlePort* const pagesBefore = ScratchPadTitlePort::installed();
    {
        mdiMain window;
        ASSERT_EQ(window.Load(plan), mdiMain::StartOutcome::Started);
        EXPECT_TRUE(mdiMain::MissingStartPorts().isEmpty());

        // The scripts are used in the order given, the topic's first and the page's second, so the
        // two Adds below must keep that order; otherwise the casts would meet the wrong dialog.
        uitest::ScriptedModal modal;
        modal.then([](QDialog& d) {
            dynamic_cast<frmJournalTopic&>(d).txtTopic->setText(QStringLiteral("Work"));
            dynamic_cast<frmJournalTopic&>(d).btnOK->click();
        });
        modal.then([](QDialog& d) {
            dynamic_cast<frmScratchPadTitle&>(d).txtTitle->setText(QStringLiteral("Ideas"));
            dynamic_cast<frmScratchPadTitle&>(d).btnOK->click();
        });
        cJournalTopic topic;
        topic.SetDefaults();
        topic.FileName = plan;
        EXPECT_TRUE(topic.Add());
        EXPECT_EQ(topic.Id, 1);
        cScratchPad page;
        page.SetDefaults();
        page.FileName = plan;
        EXPECT_TRUE(page.Add());
        // The plan already has its first page, so the new one is row 2, while the topic above is
        // the first in its table.
        EXPECT_EQ(page.Id, 2);

        // Installing returns the port that was there, which is put back before the other is taken
        // out. Each check therefore sees exactly one port missing and can expect a list with that
        // one name.
        JournalTopicEditorPort* const topics = JournalTopicEditorPort::install(nullptr);
        EXPECT_EQ(mdiMain::MissingStartPorts(), QStringList{QStringLiteral("JournalTopicEditorPort")});
        JournalTopicEditorPort::install(topics);
        ScratchPadTitlePort* const pages = ScratchPadTitlePort::install(nullptr);
        EXPECT_EQ(mdiMain::MissingStartPorts(), QStringList{QStringLiteral("ScratchPadTitlePort")});
        ScratchPadTitlePort::install(pages);
    }
    JournalTopicEditorPort::install(topicsBefore);
    ScratchPadTitlePort::install(pagesBefore);
}

} // namespace
