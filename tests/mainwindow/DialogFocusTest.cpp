// The focus after dialogs, driven by typed keys through the program's own
// modal dialogs and message boxes: an editor whose recurrence dialog came
// and went has the focus again, and once the editor is discarded the main
// window has it, on the tree node the user started from, so the next key
// (Ctrl+Q, an arrow) reaches the program. A command refused because the
// journal or the scratch pad holds text the routine cannot take, and the
// preferences' OK, leave the next keys in that text; a topic added to the
// journal leaves them in the new topic's entry.

#include "RoutineWindowFixture.h"

#include "journal/frmJournal.h"
#include "journal/frmScratchPad.h"
#include "mainwindow/ui/CoachPane.h"
#include "mainwindow/ui/MainWindowShell.h"
#include "mainwindow/ui/SidePanel.h"
#include "services/cWindow.h"
#include "testsupport/FailingDisk.h"
#include "ui/StoreNotice.h"
#include "tree/ui/TreePane.h"
#include "ui/PaneTreeView.h"
#include "ui/QtMessagePort.h"
#include "ui/QtModalDialogPort.h"
#include "ui/TreeWidgetSink.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

// Keys for the dialogs as they come up, each step typed into the dialog on
// top once it is the active window. A dialog that does not become active
// on its own is activated, as a window manager activates a new window, and
// the step notes that it had to.
class KeyScript : public QObject {
public:
    struct Step {
        const char* dialog;  // the class of the dialog the keys are for
        std::function<void()> keys;
    };

    explicit KeyScript(std::vector<Step> steps)
        : m_steps(std::move(steps))
    {
        m_ticks.setInterval(10);
        connect(&m_ticks, &QTimer::timeout, this, [this] { Tick(); });
        m_ticks.start();
    }

    // The dialogs, each named once, that were not active when they came up
    // again after another dialog over them had closed.
    QStringList leftInactive;
    size_t done = 0;

private:
    void Tick()
    {
        QWidget* dialog = QApplication::activeModalWidget();
        if (done >= m_steps.size() || !dialog || dialog == m_last || !dialog->isVisible()
            || !dialog->inherits(m_steps[done].dialog))
            return;
        if (QApplication::activeWindow() != dialog) {
            if (m_seen.contains(dialog)) {
                // The activation the program asks for comes through the
                // window system's queue, which the event loop serves after
                // the timers due at the same moment: on a busy machine this
                // tick can come first. Only a dialog that stays inactive
                // was left so.
                QElapsedTimer& since = m_inactiveSince[dialog];
                if (!since.isValid())
                    since.start();
                if (since.elapsed() < kActivationGraceMs)
                    return;
                if (!leftInactive.contains(QLatin1String(m_steps[done].dialog)))
                    leftInactive << QLatin1String(m_steps[done].dialog);
            }
            dialog->activateWindow();
            return;
        }
        m_inactiveSince.remove(dialog);
        m_seen.insert(dialog);
        m_last = dialog;
        // Typed from the event loop: a key that opens a box waits in it,
        // and the script goes on meanwhile.
        QTimer::singleShot(0, m_steps[done++].keys);
    }

    std::vector<Step> m_steps;
    QTimer m_ticks;
    QWidget* m_last = nullptr;
    QSet<QWidget*> m_seen;
    QHash<QWidget*, QElapsedTimer> m_inactiveSince;
    static constexpr qint64 kActivationGraceMs = 1000;
};

void type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, key, modifiers);
}

class DialogFocus : public RoutineWindow {
protected:
    // Every kind of item has its word, as the preferences' OK asks.
    void BeforeOpening() override
    {
        db::Database d = db::Database::open(file);
        for (const char* term : {"Objective", "Goal", "Task", "Appointment", "Creed", "Question", "Stimulant"})
            d.execute(QStringLiteral("UPDATE Preferences SET %1Term = ? WHERE TRIM(COALESCE(%1Term, '')) = ''")
                          .arg(QLatin1String(term)),
                      {QLatin1String(term)});
    }
    // The main window on the screen and active, the routine's start-up
    // window up after it, with the program's own dialogs and message boxes.
    void ShowWindow()
    {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        realDialogs.emplace(dialogs);
        realBoxes.emplace(boxes);
    }
    // The dialog gone, the main window active again and its events handled;
    // then the focus is on `expected`.
    void ExpectFocusBackOn(const QWidget* expected)
    {
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }, 1000));
        QCoreApplication::processEvents();
        const QWidget* focused = QApplication::focusWidget();
        EXPECT_EQ(focused, expected) << (focused ? focused->objectName().toStdString() : "nothing");
    }
    // A window that stores as the user types, opened from the View menu.
    struct TypedWindow {
        const char* name;
        const char* command;
        bool journal;
    };
    const std::vector<TypedWindow> typedWindows{{"the journal", "mnuViewJournal", true},
                                                {"the scratch pad", "mnuViewScratchPad", false}};
    struct Typing {
        QPointer<QWidget> window;
        QTextEdit* editor = nullptr;
        StoreNotice* notice = nullptr;
    };
    // The window opened, the keys going to its text.
    Typing Open(const TypedWindow& typed)
    {
        window->Shell().Action(QLatin1String(typed.command))->trigger();
        // The window it took the place of goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Typing open;
        if (auto* journal = window->findChild<frmJournal*>(); journal && typed.journal)
            open = {journal, journal->rtfJournal, journal->lblNotSaved};
        else if (auto* pad = window->findChild<frmScratchPad*>(); pad && !typed.journal)
            open = {pad, pad->rtfScratchPad, pad->lblNotSaved};
        if (open.editor)
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == open.editor; }, 1000));
        return open;
    }

    QtModalDialogPort dialogs;
    QtMessagePort boxes;
    std::optional<ModalDialogPort::Override> realDialogs;
    std::optional<MessagePort::Override> realBoxes;
};

TEST_F(DialogFocus, AfterTheRecurrenceDialogAndADiscardedEditorTheMainWindowHasTheFocus)
{
    ShowWindow();

    const struct {
        const char* name;
        const char* command;
        std::function<void()> answerYes;
    } cases[] = {
        {"a new task, Yes by its key", "mnuFileAddTask", [] { type(Qt::Key_Y, Qt::AltModifier); }},
        {"a new appointment, Yes by Tab and Enter", "mnuFileAddAppointment",
         [] {
             type(Qt::Key_Tab);
             type(Qt::Key_Return);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TreePane& pane = window->Panel().Tree();
        window->Panel().ChoosePane(1);
        pane.tvwMain->setFocus();
        QTreeWidgetItem* health = pane.Sink().ItemByKey(ids.key("G", "health"));
        ASSERT_NE(health, nullptr);
        pane.NodeClick(health);
        ASSERT_EQ(QApplication::focusWidget(), pane.tvwMain);

        KeyScript script({
            {"frmEvent",
             [] {
                 QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Call"));
                 type(Qt::Key_R, Qt::AltModifier);
             }},
            {"frmRecurrence", [] { type(Qt::Key_Escape); }},
            {"frmEvent", [] { type(Qt::Key_Escape); }},
            {"QMessageBox", c.answerYes},
        });
        window->Shell().Action(QLatin1String(c.command))->trigger();

        EXPECT_EQ(script.done, 4u);
        EXPECT_TRUE(script.leftInactive.isEmpty()) << script.leftInactive.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }, 1000));
        EXPECT_EQ(QApplication::focusWidget(), pane.tvwMain);
    }
}

// The journal or the scratch pad holds words the routine, made read-only,
// could not take; a command that would close it is refused with one box,
// closed by Escape, and the keys typed next go on in the window's text: none
// reaches the button that gave the command (a space would press it again),
// none is lost.
TEST_F(DialogFocus, AfterACommandRefusedOverUnstoredTextTheKeysTypedNextGoIntoThatText)
{
    ShowWindow();
    window->Panel().ChoosePane(2);
    window->SetCoachSections(true, true, false, false);
    window->DrawCoach();
    const struct {
        const char* name;
        std::function<void()> give;
    } doors[] = {
        {"a checklist entry of the coach, clicked",
         [&] {
             QAbstractButton* entry = window->Panel().Coach().btnCoachDC[1];
             ASSERT_TRUE(entry->isVisible() && entry->isEnabled());
             QTest::mouseClick(entry, Qt::LeftButton);
         }},
        {"a button of the side bar, clicked",
         [&] {
             MainWindowShell& shell = window->Shell();
             QWidget* button = shell.tbrMain->widgetForAction(shell.ToolbarButton(17));
             ASSERT_NE(button, nullptr);
             QTest::mouseClick(button, Qt::LeftButton);
         }},
        {"a command of the View menu", [&] { window->Shell().Action(QStringLiteral("mnuViewCalendar"))->trigger(); }},
    };
    for (const TypedWindow& typed : typedWindows) {
        for (const auto& door : doors) {
            SCOPED_TRACE(std::string(typed.name) + ", " + door.name);
            Typing open = Open(typed);
            ASSERT_TRUE(open.window);
            // The text as the case before left it begins again.
            open.editor->clear();
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ran"));
            ASSERT_FALSE(open.notice->Holding());
            {
                const ReadOnlyRoutine readOnly(file);
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" 5 km"));
                ASSERT_TRUE(open.notice->Holding());

                // A second box, from a key that pressed the button again,
                // is closed as well, and counted.
                KeyScript script({
                    {"QMessageBox", [] { type(Qt::Key_Escape); }},
                    {"QMessageBox", [] { type(Qt::Key_Escape); }},
                });
                door.give();
                EXPECT_EQ(script.done, 1u);
                ASSERT_TRUE(open.window);
                EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }, 1000));
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" abc"));
                QCoreApplication::processEvents();
                EXPECT_EQ(script.done, 1u);
                EXPECT_EQ(QApplication::focusWidget(), open.editor);
                EXPECT_EQ(open.editor->toPlainText(), QStringLiteral("Ran 5 km abc"));
            }
            // The routine takes the words again: the window stores them and
            // goes.
            KeyScript none({{"QMessageBox", [] { type(Qt::Key_Escape); }}});
            EXPECT_TRUE(cWindow::instance().CloseAllWindows(cWindow::AllWindows));
            EXPECT_EQ(none.done, 0u);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(open.window);
        }
    }
}

// The preferences' OK redraws every window and the coach; the control the
// user was in (the journal's or the scratch pad's text, with its cursor, or
// an entry of the coach) has the focus again, so the keys typed next go
// where they went before.
TEST_F(DialogFocus, AfterThePreferencesOkTheControlThatHadTheFocusHasItAgain)
{
    ShowWindow();
    window->Panel().ChoosePane(2);
    window->SetCoachSections(true, true, false, false);
    window->DrawCoach();
    for (const TypedWindow& typed : typedWindows) {
        SCOPED_TRACE(typed.name);
        Typing open = Open(typed);
        ASSERT_TRUE(open.window);
        open.editor->clear();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ran"));
        const struct {
            const char* name;
            QWidget* control;
        } cases[] = {
            {"its text", open.editor},
            {"a checklist entry of the coach", window->Panel().Coach().btnCoachDC[1]},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            c.control->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), c.control);
            KeyScript script({{"frmOptions", [] { type(Qt::Key_Return); }}});
            window->Shell().Action(QStringLiteral("mnuEditPreferences"))->trigger();
            EXPECT_EQ(script.done, 1u);
            ExpectFocusBackOn(c.control);
            // The redraw on its own, the window active all the while.
            cWindow::instance().RefreshAllWindows(cWindow::AllWindows);
            const QWidget* focused = QApplication::focusWidget();
            EXPECT_EQ(focused, c.control) << (focused ? focused->objectName().toStdString() : "nothing");
        }
        open.editor->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" 5 km"));
        EXPECT_EQ(open.editor->toPlainText(), QStringLiteral("Ran 5 km"));
    }
}

// A topic added from the journal is a topic to write in: after the topic
// dialog's OK the journal's text has the focus, not the Add button that
// asked for it, and the keys typed next are the new topic's entry.
TEST_F(DialogFocus, AfterTheTopicDialogsOkTheJournalsTextHasTheFocus)
{
    ShowWindow();
    Typing open = Open(typedWindows[0]);
    ASSERT_TRUE(open.window);
    auto* journal = static_cast<frmJournal*>(open.window.data());
    journal->btnAdd->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), journal->btnAdd);
    KeyScript script({{"frmJournalTopic", [] {
                           QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Health"));
                           type(Qt::Key_Return);
                       }}});
    QTest::keyClick(journal->btnAdd, Qt::Key_Space);
    EXPECT_EQ(script.done, 1u);
    ExpectFocusBackOn(open.editor);
    const int row = journal->SelectedRow();
    ASSERT_GE(row, 0);
    EXPECT_EQ(journal->ctJournalEntries->topLevelItem(row)->text(2), QStringLiteral("Health"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ran"));
    EXPECT_EQ(open.editor->toPlainText(), QStringLiteral("Ran"));
}

} // namespace
