// What an add left of its item, and what a later store of its window finds
// of it: the row still as the add left it in the columns a window sets, the
// add's row changed since, no longer the add's, or past telling; the rows
// hanging on it that nobody changed; and a file that fails to read back
// never answers that the row is still the add's.

#include "platform/db/CommitFate.h"
#include "platform/db/Database.h"
#include "services/ItemSeal.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class ItemSeals : public ::testing::Test {
protected:
    void SetUp() override { Make(QStringLiteral("Plan.vtr")); }
    // A routine of one item with two notes hanging on it.
    void Make(const QString& name)
    {
        file = tmp.file(name);
        db::Database d = db::Database::create(file);
        d.execute(QStringLiteral("CREATE TABLE Rows (Id INTEGER PRIMARY KEY AUTOINCREMENT, Text TEXT, Flag INTEGER)"));
        d.execute(QStringLiteral("CREATE TABLE Notes (Id INTEGER PRIMARY KEY AUTOINCREMENT, RowId INTEGER, Text TEXT)"));
        d.execute(QStringLiteral("INSERT INTO Rows (Text, Flag) VALUES ('Water the plants', 0)"));
        d.execute(QStringLiteral("INSERT INTO Notes (RowId, Text) VALUES (1, 'the ferns'), (1, 'the palm')"));
    }
    // The add's commit, which stamps the file with its mark.
    void Add()
    {
        db::Database d = db::Database::open(file);
        d.execute(QStringLiteral("UPDATE Rows SET Flag = 0"));
    }
    // A window sets Text; Flag is the program's own.
    ItemSeal::Shape Shape() const
    {
        return ItemSeal::Shape{QStringLiteral("Rows"), QStringLiteral("Id"), {QStringLiteral("Text")},
                               {ItemSeal::Hanging{QStringLiteral("Notes"), QStringLiteral("RowId"), QStringLiteral("Id"),
                                                  {QStringLiteral("RowId"), QStringLiteral("Text")}}}};
    }
    // The add's commit: the file's last, whose mark it holds, or one it
    // never held.
    db::UnsureCommit Commit(bool held)
    {
        db::Database d = db::Database::open(file);
        db::UnsureCommit commit(db::detail::KeyFor(file), d.scalar(QStringLiteral("SELECT Commits FROM CommitStamp")).toLongLong());
        commit.mark = held ? d.scalar(QStringLiteral("SELECT Marks FROM CommitStamp")).toString().section(QLatin1Char(' '), 0, 0)
                           : QStringLiteral("0123456789abcdef");
        return commit;
    }

    TempFolder tmp;
    QString file;
};

TEST_F(ItemSeals, ALaterStoreFindsTheRowByTheColumnsAWindowSetsAndByTheAddsMark)
{
    enum class Mark { None, Held, NeverHeld };
    struct Case {
        const char* name;
        const char* change;  // what another program does after the add
        Mark mark;
        ItemSeal::Found found;
    };
    const Case cases[] = {
        {"nothing changed", "", Mark::None, ItemSeal::Found::AsLeft},
        {"only a flag no window sets", "UPDATE Rows SET Flag = -1", Mark::None, ItemSeal::Found::AsLeft},
        {"only a flag, the mark held", "UPDATE Rows SET Flag = -1", Mark::Held, ItemSeal::Found::AsLeft},
        {"the text, the mark held", "UPDATE Rows SET Text = 'Water the garden'", Mark::Held, ItemSeal::Found::Changed},
        {"the text, no mark to tell", "UPDATE Rows SET Text = 'Water the garden'", Mark::None,
         ItemSeal::Found::CannotTell},
        {"the row gone", "DELETE FROM Rows", Mark::Held, ItemSeal::Found::NotTheAdds},
        // An older copy put back, with another item under the add's Id
        // that even reads the same.
        {"a file without the add's mark", "", Mark::NeverHeld, ItemSeal::Found::NotTheAdds},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(QStringLiteral("Plan%1.vtr").arg(++made));
        Add();
        ItemSeal seal;
        {
            db::Database d = db::Database::open(file);
            seal = ItemSeal::Take(d, Shape(), 1);
        }
        ASSERT_FALSE(seal.IsNull());
        if (c.mark != Mark::None)
            seal.commit = Commit(c.mark == Mark::Held);
        db::Database d = db::Database::open(file);
        if (*c.change)
            d.execute(QString::fromLatin1(c.change));
        EXPECT_EQ(seal.Holds(d), c.found);
    }
}

TEST_F(ItemSeals, TheRowsHangingAsLeftAreThoseNobodyChangedOrAdded)
{
    ItemSeal seal;
    db::Database d = db::Database::open(file);
    seal = ItemSeal::Take(d, Shape(), 1);
    ASSERT_EQ(seal.hanging.size(), 2u);
    d.execute(QStringLiteral("UPDATE Notes SET Text = 'the fern by the door' WHERE Id = 1"));
    d.execute(QStringLiteral("INSERT INTO Notes (RowId, Text) VALUES (1, 'another program''s note')"));
    EXPECT_EQ(seal.RowsAsLeft(d, QStringLiteral("Notes")), std::vector<qint64>{2});
    EXPECT_TRUE(seal.RowsAsLeft(d, QStringLiteral("Rows")).empty());
}

TEST_F(ItemSeals, AReadBackThatFailsNeverAnswersTheRowIsStillTheAdds)
{
    db::Database d = db::Database::open(file);
    const ItemSeal seal = ItemSeal::Take(d, Shape(), 1);
    ASSERT_FALSE(seal.IsNull());
    // The tables can no longer be read where the seal reads them.
    d.execute(QStringLiteral("DROP TABLE Rows"));
    d.execute(QStringLiteral("DROP TABLE Notes"));
    // It throws, or answers the row no longer the add's or past telling.
    const bool refused = [&] {
        try {
            const ItemSeal::Found found = seal.Holds(d);
            return found == ItemSeal::Found::NotTheAdds || found == ItemSeal::Found::CannotTell;
        } catch (...) {
            return true;
        }
    }();
    EXPECT_TRUE(refused);
    const bool noneAsLeft = [&] {
        try {
            return seal.RowsAsLeft(d, QStringLiteral("Notes")).empty();
        } catch (...) {
            return true;
        }
    }();
    EXPECT_TRUE(noneAsLeft);
}

} // namespace
