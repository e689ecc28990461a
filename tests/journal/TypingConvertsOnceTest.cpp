// A key typed into the journal or the scratch pad turns the text into rich
// text at most once: the store and the check against what is stored share
// that one conversion, and a key that changes nothing converts nothing and
// writes nothing. After every key the stored text is what the editor shows,
// so a close writes nothing more: a letter, an arrow, an undo back to the
// stored text (after a close refused over the change too) and one away from
// it, a paste, a key after a store that failed, a key after moving to
// another day or page. Ctrl+W in either
// window closes that window and nothing else; outside the child windows it
// closes the routine.

#include "JournalAndScratchPadFixture.h"

#include "journal/frmScratchPad.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/ui/MainWindowShell.h"
#include "mainwindow/ui/SidePanel.h"
#include "routine/cRoutine.h"
#include "testsupport/MainWindowFixture.h"
#include "testsupport/OtherProcess.h"
#include "tree/ui/TreePane.h"
#include "ui/PaneTreeView.h"
#include "ui/StoreNotice.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest/QTest>

#include <functional>
#include <memory>

using namespace journaltest;

namespace {

const QString kStored = QStringLiteral("Ran 5 km.");

// The journal or the scratch pad, on a stored text, the cursor at its end;
// the text stored is the plain text.
struct Typed : TypedWindow {
    // Moves on to another day's entry or another page, holding "w".
    std::function<void()> moveOn;
};

class TypingConvertsOnce : public JournalAndScratchPad {
protected:
    Typed journal()
    {
        addEntry(kToday, 0, kStored);
        addEntry(kToday - 1, 0, QStringLiteral("w"));
        open();
        return {{window->rtfJournal, window->lblNotSaved, [this] { return storedEntry("Contents"); }},
                [this] {
                    window->pubLoading = true;
                    window->ctCurDate->SetDay(kToday - 1);
                    window->pubLoading = false;
                    window->DayPicked();
                }};
    }
    Typed scratchPad()
    {
        homePage(kStored);
        exec(QStringLiteral("INSERT INTO ScratchPad (Title, Contents, IsDefault) VALUES ('Work', 'w', 0)"));
        openPad();
        return {{pad->rtfScratchPad, pad->lblNotSaved,
                 [this] {
                     QTextDocument page;
                     page.setHtml(storedPage());
                     return page.toPlainText();
                 }},
                [this] {
                    pad->cboScratchPadTopics->setCurrentIndex(pad->cboScratchPadTopics->findText(QStringLiteral("Work")));
                    pad->SwitchPage();
                }};
    }
    QByteArray bytes() const
    {
        QFile routine(file);
        return routine.open(QIODevice::ReadOnly) ? routine.readAll() : QByteArray();
    }
};

TEST_F(TypingConvertsOnce, AKeyConvertsTheTextAtMostOnceAndLeavesItStored)
{
    const struct {
        const char* name;
        // What happened before the key.
        std::function<void(Typed&)> before;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // The conversions the key costs, and whether it writes the file.
        int conversions;
        bool writes;
    } cases[] = {
        {"a letter", [](Typed&) {}, Qt::Key_X, Qt::NoModifier, 1, true},
        {"an arrow", [](Typed&) {}, Qt::Key_Left, Qt::NoModifier, 0, false},
        {"an undo back to the stored text of a change no key stored",
         [](Typed& t) { t.editor->textCursor().insertText(QStringLiteral(" Again")); }, Qt::Key_Z, Qt::ControlModifier,
         1, false},
        {"an undo of a word stored", [](Typed& t) { QTest::keyClicks(t.editor, QStringLiteral(" Again")); }, Qt::Key_Z,
         Qt::ControlModifier, 1, true},
        {"a paste",
         [](Typed&) { QGuiApplication::clipboard()->setText(QStringLiteral(" Pasted")); }, Qt::Key_V,
         Qt::ControlModifier, 1, true},
        {"a key after a store that failed",
         [this](Typed& t) {
             HeldByOtherProcess other(file);
             ASSERT_TRUE(other.ready());
             QTest::keyClick(t.editor, Qt::Key_Y);
             ASSERT_TRUE(t.notice->Holding());
         },
         Qt::Key_Z, Qt::NoModifier, 1, true},
        {"an undo back to the stored text after a close refused over the change",
         [this](Typed& t) {
             t.editor->textCursor().insertText(QStringLiteral(" Again"));
             HeldByOtherProcess other(file);
             ASSERT_TRUE(other.ready());
             ASSERT_EQ(t.notice->StoreTold(), StoreNotice::Outcome::Failed);
         },
         Qt::Key_Z, Qt::ControlModifier, 1, false},
        {"a key after moving to another day or page",
         [](Typed& t) {
             t.moveOn();
             ASSERT_EQ(t.editor->toPlainText(), QStringLiteral("w"));
             ToEnd(*t.editor);
         },
         Qt::Key_Q, Qt::NoModifier, 1, true},
    };
    for (const bool inJournal : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(inJournal ? "the journal, " : "the scratch pad, ") + c.name);
            fresh();
            Typed typed = inJournal ? journal() : scratchPad();
            ASSERT_EQ(typed.editor->toPlainText(), kStored);
            typed.editor->setFocus();
            ToEnd(*typed.editor);
            c.before(typed);
            if (HasFatalFailure())
                return;
            const QByteArray before = bytes();
            const long converted = StoreNotice::Conversions();
            QTest::keyClick(typed.editor, c.key, c.modifiers);
            EXPECT_EQ(StoreNotice::Conversions() - converted, c.conversions);
            EXPECT_FALSE(typed.notice->Holding());
            EXPECT_EQ(typed.stored(), typed.editor->toPlainText());
            EXPECT_EQ(bytes() != before, c.writes);

            // Stored: the closing check converts and writes nothing more.
            const QByteArray stored = bytes();
            const long atClose = StoreNotice::Conversions();
            EXPECT_EQ(typed.notice->StoreTold(), StoreNotice::Outcome::Stored);
            EXPECT_EQ(StoreNotice::Conversions(), atClose);
            EXPECT_TRUE(bytes() == stored);
        }
    }
}

class CtrlW : public MainWindowFixture {};

TEST_F(CtrlW, ClosesTheJournalOrTheScratchPadItIsTypedInAndNothingElse)
{
    for (const char* view : {"mnuViewJournal", "mnuViewScratchPad"}) {
        SCOPED_TRACE(view);
        mdiMain window;
        ASSERT_EQ(window.Load(plan), mdiMain::StartOutcome::Started);
        window.activateWindow();
        QApplication::processEvents();
        window.Shell().Action(QString::fromLatin1(view))->trigger();
        QApplication::processEvents();
        auto* journal = window.findChild<frmJournal*>();
        auto* pad = window.findChild<frmScratchPad*>();
        QPointer<QWidget> child = journal ? static_cast<QWidget*>(journal) : pad;
        ASSERT_TRUE(child);
        QTextEdit* editor = journal ? journal->rtfJournal : pad->rtfScratchPad;
        editor->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), editor);
        QTest::keyClicks(editor, kStored);
        QTest::keyClick(editor, Qt::Key_W, Qt::ControlModifier);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(child);
        EXPECT_TRUE(cRoutine::instance().IsOpen());
        EXPECT_EQ(messages.count(), 0);

        // Outside the child windows the key closes the routine.
        window.Panel().ChoosePane(1);
        QWidget* tree = window.Panel().Tree().tvwMain;
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_W, Qt::ControlModifier);
        EXPECT_FALSE(cRoutine::instance().IsOpen());
        if (cRoutine::instance().IsOpen())
            cRoutine::instance().CloseRoutine();
    }
}

} // namespace
