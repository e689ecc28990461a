// The focus after dialogs, driven by typed keys through the program's own
// modal dialogs and message boxes: an editor whose recurrence dialog came
// and went has the focus again, and once the editor is discarded the main
// window has it, on the tree node the user started from, so the next key
// (Ctrl+Q, an arrow) reaches the program.

#include "RoutineWindowFixture.h"

#include "mainwindow/ui/MainWindowShell.h"
#include "mainwindow/ui/SidePanel.h"
#include "tree/ui/TreePane.h"
#include "ui/PaneTreeView.h"
#include "ui/QtMessagePort.h"
#include "ui/QtModalDialogPort.h"
#include "ui/TreeWidgetSink.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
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

class DialogFocus : public RoutineWindow {};

TEST_F(DialogFocus, AfterTheRecurrenceDialogAndADiscardedEditorTheMainWindowHasTheFocus)
{
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }));
    // The routine's start-up window comes up first.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QtModalDialogPort dialogs;
    ModalDialogPort::Override realDialogs(dialogs);
    QtMessagePort boxes;
    MessagePort::Override realBoxes(boxes);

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

} // namespace
