// The calendar's drag data: what a source encodes comes back whole, and
// nothing else decodes as a calendar drag.

#include "calendar/CalendarDrag.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>
#include <gtest/gtest.h>
#include <memory>

// Exercises the calendar's drag payload without a widget or a real drag, passing QMimeData
// straight from Encode to Decode and Holds. The first test makes a round trip per source. The
// second hands over foreign, truncated and wrongly sourced data, and expects a refusal that leaves
// the caller's variables alone.
TEST(CalendarDragTest, WhatIsEncodedDecodesWhole)
{
    struct Case { const char* name; short source; QString key; DayNumber date; };
    const Case cases[] = {
        {"a task from the task list", CalendarDrag::FromTaskList, QStringLiteral("T17"), 46000},
        {"a predicted appointment from a view", CalendarDrag::FromView, QStringLiteral("R 4"), 46003},
        {"an item without a key", CalendarDrag::FromView, QString(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QMimeData> data(CalendarDrag::Encode(c.source, c.key, c.date));
        EXPECT_TRUE(data->hasFormat(CalendarDrag::MimeType));
        short source = 0;
        // Neither this text nor the -1 below is an expected result, so a Decode that returned true
        // without writing them would fail, even for the item with no key and date 0.
        QString key = QStringLiteral("unchanged");
        DayNumber date = -1;
        ASSERT_TRUE(CalendarDrag::Decode(*data, source, key, date));
        EXPECT_TRUE(CalendarDrag::Holds(*data));
        EXPECT_EQ(source, c.source);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(date, c.date);
    }
}

TEST(CalendarDragTest, OtherDataIsNoCalendarDrag)
{
    auto withBytes = [](const QString& type, const QByteArray& bytes) {
        auto data = std::make_unique<QMimeData>();
        data->setData(type, bytes);
        return data;
    };
    QByteArray treeNode;
    {
        QDataStream out(&treeNode, QIODevice::WriteOnly);
        out << short(1) << QStringLiteral("G12");
    }
    QByteArray unknownSource;
    {
        // All three fields are present under the calendar's own type, leaving the source value 1
        // as the reason to refuse.
        QDataStream out(&unknownSource, QIODevice::WriteOnly);
        out << short(1) << QStringLiteral("A3") << qint32(46000);
    }
    std::unique_ptr<QMimeData> whole(CalendarDrag::Encode(CalendarDrag::FromView, QStringLiteral("A3"), 46000));
    // QDataStream writes a short in two bytes and a QString's length in four, so with the field
    // order used above, six bytes end just before the key's text.
    const QByteArray cut = whole->data(CalendarDrag::MimeType).left(6);

    struct Case { const char* name; std::unique_ptr<QMimeData> data; };
    Case cases[] = {
        {"a file from another program", withBytes(QStringLiteral("text/uri-list"), "file:///tmp/a.txt\r\n")},
        {"a node of the success tree", withBytes(QStringLiteral("application/x-vantrel-tree-node"), treeNode)},
        {"plain text", withBytes(QStringLiteral("text/plain"), "A3")},
        {"our type with a payload cut short", withBytes(CalendarDrag::MimeType, cut)},
        {"our type from no calendar source", withBytes(CalendarDrag::MimeType, unknownSource)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Start values that must survive: a Decode that filled in some fields before failing would
        // show up here.
        short source = 9;
        QString key = QStringLiteral("unchanged");
        DayNumber date = -1;
        EXPECT_FALSE(CalendarDrag::Decode(*c.data, source, key, date));
        EXPECT_FALSE(CalendarDrag::Holds(*c.data));
        EXPECT_EQ(source, 9);
        EXPECT_EQ(key, QStringLiteral("unchanged"));
        EXPECT_EQ(date, -1);
    }
}
