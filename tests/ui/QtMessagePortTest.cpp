// The program's message boxes, headless: a key that types text, a button's
// letter or a space among them, does not answer a box the user may have
// been typing into when it came up; Alt with a button's letter, Enter (the
// default) and Escape do.

#include "ui/QtMessagePort.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Runs `onBox` on the box once it is up, then asks or shows through the
// port; tells whether the box was still up when `onBox` ended.
struct Outcome {
    std::optional<MsgAnswer> answer;
    bool upAfterKeys = false;
};

Outcome RunBox(const std::function<void(QMessageBox&)>& keys, const std::function<void(QMessageBox&)>& close,
            const std::function<std::optional<MsgAnswer>()>& open)
{
    Outcome outcome;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        // Its buttons' Alt keys answer while it is the active window.
        box->activateWindow();
        (void)QTest::qWaitForWindowActive(box);
        QPointer<QMessageBox> still(box);
        keys(*box);
        // A button's key clicks it a moment later, as it shows itself pressed.
        (void)QTest::qWaitFor([&] { return !still || !still->isVisible(); }, 400);
        outcome.upAfterKeys = still && still->isVisible();
        if (still && still->isVisible())
            close(*box);
    });
    poll.start();
    outcome.answer = open();
    return outcome;
}

// A key as typed: to the widget with the keyboard focus.
void Type(QMessageBox& box, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused && box.isAncestorOf(focused) ? focused : &box, key, modifiers);
}

// Every letter of the alphabet and a space, as a user goes on typing.
void TypeWords(QMessageBox& box)
{
    for (int key = Qt::Key_A; key <= Qt::Key_Z; ++key) {
        Type(box, Qt::Key(key));
        Type(box, Qt::Key(key), Qt::ShiftModifier);
        if (!box.isVisible())
            return;
    }
    Type(box, Qt::Key_Space);
    Type(box, Qt::Key_1);
}

TEST(QtMessagePort, TypedTextLeavesEveryBoxUpWhileAltWithTheButtonsLetterAndEnterAnswer)
{
    QtMessagePort port;
    struct Case {
        const char* name;
        MsgButtons buttons;
        MsgAnswer defaultAnswer;
    };
    const Case questions[] = {
        {"Yes and No", MsgButtons::YesNo, MsgAnswer::No},
        {"Yes, No and Cancel", MsgButtons::YesNoCancel, MsgAnswer::Cancel},
        {"OK and Cancel", MsgButtons::OkCancel, MsgAnswer::Cancel},
    };
    const auto ask = [&](const Case& c) {
        return [&port, c]() -> std::optional<MsgAnswer> {
            return port.ask(MsgIcon::Question, QStringLiteral("Move the dates?"), QStringLiteral("Dates"), c.buttons,
                            c.defaultAnswer);
        };
    };
    const auto pressEnter = [](QMessageBox& box) { Type(box, Qt::Key_Return); };
    for (const Case& c : questions) {
        SCOPED_TRACE(c.name);
        // Typed words and a space: the box stays; Enter takes the default.
        const Outcome typed = RunBox(TypeWords, pressEnter, ask(c));
        EXPECT_TRUE(typed.upAfterKeys);
        EXPECT_EQ(typed.answer, c.defaultAnswer);
        // Escape closes it as Cancel, or No where there is no Cancel.
        const Outcome escaped =
            RunBox([](QMessageBox& box) { Type(box, Qt::Key_Escape); }, [](QMessageBox& box) { box.reject(); }, ask(c));
        EXPECT_FALSE(escaped.upAfterKeys);
        EXPECT_EQ(escaped.answer, c.buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Cancel);
    }

    // Alt with a button's letter chooses that button.
    for (const auto& [letter, answer] : {std::pair{Qt::Key_Y, MsgAnswer::Yes}, std::pair{Qt::Key_N, MsgAnswer::No}}) {
        const Qt::Key key = letter;
        const Outcome chosen = RunBox([key](QMessageBox& box) { Type(box, key, Qt::AltModifier); }, pressEnter,
                                      ask(questions[1]));
        EXPECT_FALSE(chosen.upAfterKeys);
        EXPECT_EQ(chosen.answer, answer);
    }

    // A message waits for Enter too.
    const Outcome message = RunBox(TypeWords, pressEnter, [&port]() -> std::optional<MsgAnswer> {
        port.show(MsgIcon::Information, QStringLiteral("Not saved."), QStringLiteral("Not Saved"));
        return MsgAnswer::Ok;
    });
    EXPECT_TRUE(message.upAfterKeys);
}

} // namespace
