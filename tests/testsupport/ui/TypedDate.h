#pragma once
// The user typing over a date field (DayDateEdit) as the keyboard does:
// Ctrl+A, then the text key by key; and what a window's OK shows when the
// text cannot be read as a date: one message naming the field and the
// text, the window still open, the text as typed.

#include "testsupport/ScriptedPorts.h"
#include "ui/DayDateEdit.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <functional>

namespace TypedDate {

inline void TypeOver(DayDateEdit& field, const QString& text)
{
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
    QApplication::sendEvent(&field, &selectAll);
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&field, &press);
    }
}

inline QString Shown(const DayDateEdit& field)
{
    return field.findChild<QLineEdit*>()->text();
}

// The one message of an OK refused over `typed` in the field of that
// caption, with the window open and the text as typed; the message is
// taken off the list.
inline void ExpectRefused(ScriptedMessagePort& messages, const QWidget& window, const DayDateEdit& field,
                          const QString& caption, const QString& typed)
{
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().title, QStringLiteral("Date Not Read"));
    const QString& prompt = messages.last().prompt;
    EXPECT_TRUE(prompt.contains(QLatin1Char('"') + caption + QLatin1Char('"'))) << prompt.toStdString();
    EXPECT_TRUE(prompt.contains(QLatin1Char('"') + typed + QLatin1Char('"'))) << prompt.toStdString();
    EXPECT_TRUE(window.isVisible()) << "the window stays open";
    EXPECT_EQ(Shown(field), typed);
    messages.clear();
}

// The user's two tries at OK: `unread` typed over the field is refused
// (as ExpectRefused says) while `whileRefused` holds; `readable` typed over
// it then passes, and the window closes without a message.
inline void RefusedThenRead(ScriptedMessagePort& messages, const QWidget& window, QAbstractButton& ok,
                            DayDateEdit& field, const QString& caption, const QString& unread,
                            const QString& readable, const std::function<void()>& whileRefused)
{
    messages.clear();
    TypeOver(field, unread);
    ok.click();
    ExpectRefused(messages, window, field, caption, unread);
    whileRefused();
    TypeOver(field, readable);
    ok.click();
    EXPECT_EQ(messages.count(), 0);
    EXPECT_FALSE(window.isVisible());
}

} // namespace TypedDate
