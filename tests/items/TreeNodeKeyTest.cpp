// The one reader and writer of tree node keys: letters with their case and
// ids read and written back, the fixed keys read as no item, and keys that
// hold no whole number after the letter.

#include "items/TreeNodeKey.h"
#include "platform/AppError.h"

#include <gtest/gtest.h>

namespace {

TEST(TreeNodeKeys, LettersAndIdsAreReadAndWrittenBack)
{
    struct Case {
        const char* key;
        char16_t letter;
        qint32 id;
    };
    const Case items[] = {
        {"G12", u'G', 12},      {"T7", u'T', 7},   {"A3", u'A', 3},
        {"C1", u'C', 1},        {"Q5", u'Q', 5},   {"q5", u'q', 5},
        {"S40000", u'S', 40000}, {"J2", u'J', 2},  {"g12", u'g', 12},
        {"P2147483647", u'P', 2147483647},
    };
    for (const Case& c : items) {
        SCOPED_TRACE(c.key);
        const TreeNodeKey k = TreeNodeKey::Read(QString::fromLatin1(c.key));
        EXPECT_TRUE(k.IsItem());
        EXPECT_EQ(k.Letter(), QChar(c.letter));
        EXPECT_EQ(k.Id(), c.id);
        EXPECT_EQ(TreeNodeKey::Of(QChar(c.letter), c.id), QString::fromLatin1(c.key));
    }
    EXPECT_NE(TreeNodeKey::Read(QStringLiteral("Q5")).Letter(), TreeNodeKey::Read(QStringLiteral("q5")).Letter());

    const char* fixed[] = {"z0",     "HC0",    "HQ0",           "HS0",     "H0",         "x0",
                           "H0Obj",  "H0Goal", "H0Task",        "H0Appointment", "H0Creed", "H0Question",
                           "H0Stimulant", "H0Journal", ""};
    for (const char* key : fixed) {
        SCOPED_TRACE(key);
        const TreeNodeKey k = TreeNodeKey::Read(QString::fromLatin1(key));
        EXPECT_FALSE(k.IsItem());
        EXPECT_EQ(k.Id(), 0);
        EXPECT_EQ(TreeNodeKey::IsFixed(QString::fromLatin1(key)), *key != '\0');
    }
    EXPECT_EQ(TreeNodeKey::Read(QStringLiteral("z0")).Letter(), QChar(u'z'));
    EXPECT_TRUE(TreeNodeKey::Read(QStringLiteral("z0")).Is(TreeNodeKey::RoutineRoot));

    // Not keys of an item: the id fails to be read, nothing else does.
    for (const char* key : {"G", "Gx", "G 1", "G+1", "G1.5", "G0x10", "G2147483648", "H0obj"}) {
        SCOPED_TRACE(key);
        const TreeNodeKey k = TreeNodeKey::Read(QString::fromLatin1(key));
        EXPECT_FALSE(k.IsItem());
        try {
            (void)k.Id();
            ADD_FAILURE() << "an id was read";
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), 13);
        }
    }
}

} // namespace
