// The read-back of SortList2: the six orders against a plain model of
// them, and what each row becomes as an entry (its pictures, priority name,
// colour and second line).

#include "listview/ListViewFixture.h"

#include "listview/ListViewReadBack.h"
#include "routine/PriorityTerms.h"

#include <algorithm>

namespace {

using namespace listviewtest;

struct Stored {
    short type, status;
    qint32 priority;
    const char* contents;
    const char* date;
    bool recurring = false, exception = false, performance = false;
    const char* subString = "";
};

// Ties on the chosen keys are frequent on purpose; texts differ in case.
const Stored kRows[] = {
    {3, 1, 5, "walk", "2025-10-01"},
    {3, 1, 2, "Buy", "None"},
    {3, 1, 5, "apples", "2025-03-09", true, false, true},
    {2, 3, 1, "Zebra", "2024-12-31"},
    {2, 1, 17, "call", "None"},
    {3, 1, 2, "buy", "2025-03-09"},
    {1, 1, 99, "Ant", "2025-01-01", false, true, false, "   "},
    {3, 4, 2, "BUY", "2025-03-09", true, true, true, "  Parent: Pack  "},
};

class ListViewReadBackTest : public ListViewRoutine {
protected:
    void Fill()
    {
        int n = 0;
        for (const Stored& s : kRows) {
            SortListRow row;
            row.ItemIdStr = QStringLiteral("T%1").arg(++n);
            row.ItemType = s.type;
            row.Status = s.status;
            row.PriorityId = s.priority;
            row.Contents = QString::fromLatin1(s.contents);
            row.ADateStr = QString::fromLatin1(s.date);
            row.UserADateStr = QStringLiteral("shown ") + row.ADateStr;
            row.IsRecurring = s.recurring;
            row.IsException = s.exception;
            row.IsPerformance = s.performance;
            row.SubString = QString::fromLatin1(s.subString);
            row.ItemColor = 0x100 + n;
            row.IconId = short(6 + n);
            SortDatabase::AddTo2(row);
        }
    }

    // The model of an order: the grouping keys, then the column's, compared
    // as the engine compares them (texts without regard to case), then the
    // order of appending; descending is the ascending order reversed.
    static QStringList Model(short column, short direction)
    {
        std::vector<int> order(std::size(kRows));
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        const auto text = [](const char* a, const char* b) {
            return QString::fromLatin1(a).compare(QString::fromLatin1(b), Qt::CaseInsensitive);
        };
        const auto less = [&](int x, int y) {
            const Stored& a = kRows[x];
            const Stored& b = kRows[y];
            std::vector<int> keys = {a.type - b.type, a.status - b.status};
            if (column == 4) {
                keys.push_back(a.priority - b.priority);
                keys.push_back(text(a.date, b.date));
            } else if (column == 5) {
                keys.push_back(text(a.contents, b.contents));
                keys.push_back(text(a.date, b.date));
                keys.push_back(a.priority - b.priority);
            } else {
                keys.push_back(text(a.date, b.date));
                keys.push_back(a.priority - b.priority);
            }
            keys.push_back(x - y);
            for (int k : keys) {
                if (k != 0)
                    return k < 0;
            }
            return false;
        };
        std::sort(order.begin(), order.end(), less);
        if (direction != 2)
            std::reverse(order.begin(), order.end());
        QStringList keys;
        for (int i : order)
            keys << QStringLiteral("T%1").arg(i + 1);
        return keys;
    }
};

TEST_F(ListViewReadBackTest, SixOrdersGroupByTypeAndStatusThenSortByTheColumn)
{
    Fill();
    for (short column : {0, 4, 5, 6, 7})
        for (short direction : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "column " << column << ", direction " << direction);
            QStringList keys;
            for (const ListEntry& e : ListViewReadBack::LoadListFromSortList(column, direction))
                keys << e.Key;
            EXPECT_EQ(keys.join(QLatin1Char(' ')).toStdString(), Model(column, direction).join(QLatin1Char(' ')).toStdString());
        }
    EXPECT_EQ(ListViewReadBack::SortQuery(5, 1).toStdString(),
              "SELECT * FROM SortList2 ORDER BY ItemType DESC, Status DESC, Contents DESC, ADateStr DESC, "
              "PriorityId DESC, Id DESC");
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(ListViewReadBackTest, EachRowBecomesAnEntryWithItsPicturesNameColourAndSecondLine)
{
    Fill();
    const std::vector<ListEntry> entries = ListViewReadBack::LoadListFromSortList(6, 2);
    ASSERT_EQ(entries.size(), std::size(kRows));
    for (const ListEntry& e : entries) {
        const int n = e.Key.mid(1).toInt();
        const Stored& s = kRows[n - 1];
        SCOPED_TRACE(e.Key.toStdString());
        EXPECT_EQ(e.Pictures[0], 6 + n);
        // The exception picture only for a recurring row.
        EXPECT_EQ(e.Pictures[1], s.recurring ? (s.exception ? 5 : 4) : 0);
        EXPECT_EQ(e.Pictures[2], s.performance ? 6 : 0);
        EXPECT_EQ(e.Priority, GetPriorityTerm(s.priority));
        EXPECT_EQ(e.Contents, QString::fromLatin1(s.contents));
        EXPECT_EQ(e.Date, QStringLiteral("shown ") + QString::fromLatin1(s.date));
        EXPECT_EQ(e.TextColour, 0x100 + n);
        // Blanks alone give no second line.
        EXPECT_EQ(e.SecondLine, QString::fromLatin1(s.subString).trimmed());
    }
    EXPECT_FALSE(GetPriorityTerm(2).isEmpty());
    // A priority without a row names nothing.
    EXPECT_TRUE(std::find_if(entries.begin(), entries.end(), [](const ListEntry& e) {
                    return e.Key == QStringLiteral("T7");
                })->Priority.isEmpty());
}

TEST_F(ListViewReadBackTest, AnEmptyTableGivesNoEntriesAndAMissingFileLosesTheListing)
{
    EXPECT_TRUE(ListViewReadBack::LoadListFromSortList(6, 2).empty());
    EXPECT_EQ(messages.count(), 0);
    EXPECT_FALSE(SortDatabase::Lost(true));

    // The sort file is no store of the user's: its failure is told to no
    // one, and the listing, which lost its rows, is to be made again.
    QFile::remove(ProgramState::current().SortDBPath);
    EXPECT_TRUE(ListViewReadBack::LoadListFromSortList(6, 2).empty());
    EXPECT_EQ(messages.count(), 0);
    EXPECT_TRUE(SortDatabase::Lost(true));
    SortDatabase::Prepare(true);
    EXPECT_FALSE(SortDatabase::Lost(true));
}

} // namespace
