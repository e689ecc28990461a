// The list of the list view, headless: a routine's rows built, read back and
// shown with their pictures in their slots, their colours and their parent
// lines drawn under them; and a failure of the task listing reaching the
// program's top-level handler.

#include "listview/ListViewFixture.h"

#include "listview/ListViewBuilders.h"
#include "listview/ListViewReadBack.h"
#include "listview/ui/ListViewList.h"
#include "testsupport/IsolatedProfile.h"
#include "testsupport/StandInPorts.h"
#include "ui/BgrColor.h"
#include "ui/VantrelApplication.h"

#include <QEvent>
#include <QHeaderView>
#include <QImage>
#include <QTimer>

namespace {

using namespace listviewtest;

class ListViewListTest : public ListViewRoutine {};

TEST_F(ListViewListTest, EntriesShowTheirPicturesColoursAndParentLines)
{
    cRoutine& r = cRoutine::instance();
    r.ColorStyle = 1;
    r.ListViewShowParents = true;
    const int objective = Goal({.title = QStringLiteral("Health"), .color = 0x00008000});
    const int goal = Goal({.title = QStringLiteral("Run; far"), .parentId = objective, .priority = 2,
                           .color = 0x00800000});
    const int task = Event({.text = QStringLiteral("Jog"), .recurring = true, .priority = 3, .color = 0x00000080});
    Recurrence(task, true);

    ListViewBuilders::BuildAllItems({});
    ListViewList list;
    list.SetParentColour(0x000000FF);  // red
    list.resize(640, 300);
    list.SetEntries(ListViewReadBack::LoadListFromSortList(6, 2));
    list.show();

    ASSERT_EQ(list.topLevelItemCount(), 3);
    struct Expected {
        QString key;
        int pictures[3];
        QString contents;
        qint32 colour;
        QString secondLine;
    };
    const Expected expected[] = {
        {QStringLiteral("G%1").arg(objective), {7, 0, 0}, QStringLiteral("Health"), 0x00008000, QString()},
        // The ";" of a title stays in its cell.
        {QStringLiteral("G%1").arg(goal), {13, 0, 0}, QStringLiteral("Run; far"), 0x00800000,
         QStringLiteral("Parent: Health")},
        {QStringLiteral("T%1").arg(task), {19, 4, 6}, QStringLiteral("Jog"), 0x00000080, QString()},
    };
    for (int i = 0; i < 3; ++i) {
        const QTreeWidgetItem& item = *list.topLevelItem(i);
        const Expected& e = expected[i];
        SCOPED_TRACE(e.key.toStdString());
        EXPECT_EQ(ListViewList::Key(item), e.key);
        for (int slot = 0; slot < 3; ++slot) {
            EXPECT_EQ(item.data(slot, ListViewList::PictureRole).toInt(), e.pictures[slot]);
            EXPECT_EQ(item.icon(slot).isNull(), e.pictures[slot] == 0) << "slot " << slot;
        }
        EXPECT_EQ(item.text(ListViewList::ContentsColumn), e.contents);
        EXPECT_EQ(item.foreground(ListViewList::ContentsColumn).color(), ColorFromBgr(e.colour));
        EXPECT_EQ(item.foreground(ListViewList::DateColumn).color(), ColorFromBgr(e.colour));
        EXPECT_EQ(item.foreground(ListViewList::PriorityColumn).color(), QColor(Qt::blue));
        EXPECT_FALSE(item.text(ListViewList::PriorityColumn).isEmpty());
        EXPECT_EQ(ListViewList::SecondLine(item), e.secondLine);
    }

    // The columns: three picture columns, the priority, the text taking the
    // rest, and the date; the recurrence and performance headers pictured.
    EXPECT_EQ(list.columnWidth(0), 20);
    EXPECT_EQ(list.columnWidth(3), 60);
    EXPECT_EQ(list.columnWidth(5), 100);
    EXPECT_EQ(list.columnWidth(4), list.viewport()->width() - ListViewList::FixedWidth);
    EXPECT_FALSE(list.headerItem()->icon(1).isNull());
    EXPECT_FALSE(list.headerItem()->icon(2).isNull());
    EXPECT_EQ(list.headerItem()->text(3), QStringLiteral("Priority"));

    // The entry with a parent line is a line taller, and the line is drawn
    // in the parent colour under the text.
    const QRect plain = list.visualItemRect(list.topLevelItem(0));
    const QRect withLine = list.visualItemRect(list.topLevelItem(1));
    EXPECT_GE(withLine.height() - plain.height(), list.fontMetrics().height());
    const QImage shot = list.viewport()->grab().toImage();
    const QRect secondLine(list.header()->sectionPosition(4), withLine.top() + plain.height() - 3,
                           list.columnWidth(4), withLine.height() - plain.height() + 3);
    int red = 0;
    for (int y = secondLine.top(); y <= secondLine.bottom(); ++y)
        for (int x = secondLine.left(); x <= secondLine.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            red += c.red() > 150 && c.green() < 90 && c.blue() < 90;
        }
    EXPECT_GT(red, 5);
    if (qEnvironmentVariableIsSet("VANTREL_LISTVIEW_SHOT"))
        list.grab().save(qEnvironmentVariable("VANTREL_LISTVIEW_SHOT"));
}

// A long listing enters the list a few screens at a time: the rest comes
// as the list is scrolled to its end or when all is asked for, and a new
// listing never takes entries of the one before.
TEST_F(ListViewListTest, ALongListingEntersAsItIsScrolledAndANewOneReplacesIt)
{
    const auto listing = [](int count, const QString& prefix) {
        std::vector<ListEntry> entries(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            entries[size_t(i)].Key = prefix + QString::number(i);
            entries[size_t(i)].Contents = prefix + QString::number(i);
        }
        return entries;
    };
    const int total = ListViewList::FirstEntries + ListViewList::MoreEntries + 200;
    ListViewList list;
    list.resize(640, 300);
    list.show();
    list.SetEntries(listing(total, QStringLiteral("G")));
    EXPECT_EQ(list.EntryCount(), total);
    ASSERT_EQ(list.topLevelItemCount(), ListViewList::FirstEntries);

    list.scrollToBottom();
    ASSERT_EQ(list.topLevelItemCount(), ListViewList::FirstEntries + ListViewList::MoreEntries);
    EXPECT_EQ(ListViewList::Key(*list.topLevelItem(ListViewList::FirstEntries)),
              QStringLiteral("G%1").arg(ListViewList::FirstEntries));
    list.FillAll();
    ASSERT_EQ(list.topLevelItemCount(), total);
    EXPECT_EQ(ListViewList::Key(*list.topLevelItem(total - 1)), QStringLiteral("G%1").arg(total - 1));

    list.SetEntries(listing(3, QStringLiteral("T")));
    list.scrollToBottom();
    list.FillAll();
    QStringList keys;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        keys << ListViewList::Key(*list.topLevelItem(i));
    EXPECT_EQ(keys, (QStringList{QStringLiteral("T0"), QStringLiteral("T1"), QStringLiteral("T2")}));
}

// An object whose event runs a listing, as the window's handlers do.
class Listing : public QObject {
protected:
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        ListViewBuilders::BuildAllItems({});
        return true;
    }
};

TEST_F(ListViewListTest, ATaskListingFailureIsShownByTheTopLevelHandler)
{
    const int objective = Goal({.title = QStringLiteral("Health")});
    const int first = Event({.text = QStringLiteral("first"), .priority = 1});
    Event({.text = QStringLiteral("a priority SortList2 cannot hold"), .priority = 40000});
    Enhancement({});

    Listing listing;
    QCoreApplication::postEvent(&listing, new QEvent(QEvent::User));
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    EXPECT_EQ(QCoreApplication::exec(), 0);

    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("<Vantrel2008>")));
    // The rows before the failure stay; the builders after it did not run.
    EXPECT_EQ(Keys(), (QStringList{QStringLiteral("G%1").arg(objective), QStringLiteral("T%1").arg(first)}));
}

} // namespace

int main(int argc, char** argv)
{
    IsolatedProfile profile;
    VantrelApplication app(argc, argv);
    StandInPorts ports;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
