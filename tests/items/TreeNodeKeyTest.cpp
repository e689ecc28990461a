// The one reader and writer of tree node keys: letters with their case and
// ids read and written back, the fixed keys read as no item, and keys that
// hold no whole number after the letter; the table of kinds with their
// letters, tables and icons.

#include "items/ItemKinds.h"
#include "items/TreeNodeKey.h"
#include "platform/AppError.h"
#include "schema/ItemTypes.h"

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

TEST(ItemKindTable, EveryKindsLetterTableAndIcons)
{
    struct Case {
        short type;
        char16_t letter;      // 0: none
        short readBack;       // the type its letter reads as
        const char* table;    // nullptr: none
        const char* icons[3]; // active, completed, not completed; "_archived" follows each
    };
    const Case cases[] = {
        {ItemTypeCode::Objective, u'G', ItemTypeCode::Goal, "Goals", {"obj", "obj_comp", "obj_notcomp"}},
        {ItemTypeCode::Goal, u'G', ItemTypeCode::Goal, "Goals", {"goal", "goal_comp", "goal_notcomp"}},
        {ItemTypeCode::Task, u'T', ItemTypeCode::Task, "Events", {"task", "task_comp", "task_notcomp"}},
        {ItemTypeCode::Appointment, u'A', ItemTypeCode::Appointment, "Events", {"app", "app_comp", "app_notcomp"}},
        {ItemTypeCode::Creed, u'C', ItemTypeCode::Creed, "Enhancements", {"creed", "creed", "creed"}},
        {ItemTypeCode::Question, u'Q', ItemTypeCode::Question, "Enhancements",
         {"question", "question_comp", "question_notcomp"}},
        {ItemTypeCode::Stimulant, u'S', ItemTypeCode::Stimulant, "Enhancements", {"stimulant", "stimulant", "stimulant"}},
        {ItemTypeCode::Routine, u'z', ItemTypeCode::None, nullptr, {"", "", ""}},
        {ItemTypeCode::ImportFile, 0, ItemTypeCode::None, nullptr, {"", "", ""}},
        {ItemTypeCode::JournalEntry, u'J', ItemTypeCode::JournalEntry, "Journal", {"", "", ""}},
        {ItemTypeCode::None, 0, ItemTypeCode::None, nullptr, {"", "", ""}},
    };
    const short statuses[] = {ItemStatus::Active, ItemStatus::Completed, ItemStatus::NotCompleted};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(ItemKinds::LetterOf(c.type), QChar(c.letter));
        if (c.letter != 0) {
            EXPECT_EQ(ItemKinds::TypeOfLetter(QChar(c.letter)), c.readBack);
        }
        const ItemKinds::Kind* kind = ItemKinds::OfType(c.type);
        EXPECT_EQ(kind && kind->Table ? QString::fromLatin1(kind->Table) : QString(),
                  c.table ? QString::fromLatin1(c.table) : QString());
        for (int s = 0; s < 3; ++s) {
            const QString icon = QString::fromLatin1(c.icons[s]);
            EXPECT_EQ(ItemKinds::IconKey(c.type, statuses[s], false), icon);
            EXPECT_EQ(ItemKinds::IconKey(c.type, statuses[s], true), icon + QStringLiteral("_archived"));
        }
    }
    // A question under its parent is a question; letters of no item and
    // the letter's case read as nothing.
    EXPECT_EQ(ItemKinds::TypeOfLetter(QChar(u'q')), ItemTypeCode::Question);
    for (char16_t letter : {u'g', u't', u'P', u'H', u'x', u'Z'})
        EXPECT_EQ(ItemKinds::TypeOfLetter(QChar(letter)), ItemTypeCode::None) << char(letter);
    EXPECT_TRUE(ItemKinds::IsEventLetter(QChar(u'T')));
    EXPECT_TRUE(ItemKinds::IsEventLetter(QChar(u'A')));
    EXPECT_FALSE(ItemKinds::IsEventLetter(QChar(u'G')));
}

} // namespace
