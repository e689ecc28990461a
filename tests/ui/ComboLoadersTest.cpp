// The combo loaders on a QComboBox: each loader's entries with their texts
// and codes, the table loaders over a routine's rows, and FindIndex.

#include "UiTestSupport.h"

#include "platform/db/Database.h"
#include "platform/db/TableDef.h"
#include "services/PriorityDialogPort.h"
#include "ui/ComboFill.h"
#include "testsupport/ScriptedPorts.h"

#include <QComboBox>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

using Entries = std::vector<std::pair<QString, qint32>>;  // key, code

// Fixture for loaders that fill a combo box from stored strings or from database rows. SetUp
// selects the built strings first, because both the loaders and the expected texts are looked up
// there. The single combo lives through one test, so loads made in sequence show whether a loader
// replaces or appends. The message port shows whether a load raised a complaint.
class ComboLoaders : public ::testing::Test {
protected:
    void SetUp() override { uitest::useBuiltStrings(tmp); }

    TempFolder tmp;
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
    QComboBox combo;
};

// Pairs each key with the code at the same position. The code iterator moves without an end check,
// so codes must be at least as long as list; surplus codes are silently ignored.
Entries keys(std::initializer_list<const char*> list, std::initializer_list<qint32> codes)
{
    Entries e;
    auto code = codes.begin();
    for (const char* key : list)
        e.emplace_back(QString::fromUtf8(key), *code++);
    return e;
}

void expectEntries(const QComboBox& combo, const Entries& expected)
{
    // Stops this helper on a wrong count, since the loop below indexes expected by the combo's own
    // rows. Only the helper returns; the calling test goes on with its next case.
    ASSERT_EQ(combo.count(), int(expected.size()));
    for (int i = 0; i < combo.count(); ++i) {
        SCOPED_TRACE(expected[size_t(i)].first.toStdString());
        const QString shown = uitest::text(expected[size_t(i)].first.toUtf8().constData());
        // Without this check, a lookup that gave "n/a" on both sides would pass the comparison
        // below.
        EXPECT_NE(shown, QStringLiteral("n/a"));
        EXPECT_EQ(combo.itemText(i), shown);
        EXPECT_EQ(combo.itemData(i).toInt(), expected[size_t(i)].second);
        // An absent code also converts to 0, so the comparison above cannot tell it from a real
        // code 0, such as that of "None". This line can.
        EXPECT_TRUE(combo.itemData(i).isValid());
    }
}

} // namespace

TEST_F(ComboLoaders, EachFixedLoaderShowsItsKeysTextsWithTheirCodes)
{
    // The codes skip 4: "1 week" has 3 and "1 month" has 5. From there on, a preset's code is no
    // longer its position plus one.
    const Entries presets = keys({"Today", "Tomorrow", "1 week", "1 month", "End of Month", "60 days", "90 days",
                                  "6 months", "1 year", "End of Year", "3 years", "5 years", "10 years", "15 years",
                                  "20 years"},
                                 {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    // Builds the expected list from a copy of the presets, so the cases do not affect each other.
    // With both ends, the 15 presets become 17 entries, "None" with code 0 at the front and
    // "CustomDate" with code 17 at the back.
    auto withEnds = [&](bool none, bool custom) {
        Entries e = presets;
        if (none)
            e.insert(e.begin(), {QStringLiteral("None"), 0});
        if (custom)
            e.emplace_back(QStringLiteral("CustomDate"), 17);
        return e;
    };
    struct Case {
        const char* name;
        std::function<void(QComboBox&)> load;
        Entries expected;
    };
    // Expected entries are in display order, which need not be code order: the contribution styles
    // show code 2 before code 1.
    const Case cases[] = {
        {"date presets, neither end", [](QComboBox& c) { modFuncs::LoadADatePresetsCombo(c, false, false); }, withEnds(false, false)},
        {"date presets, None", [](QComboBox& c) { modFuncs::LoadADatePresetsCombo(c, true, false); }, withEnds(true, false)},
        {"date presets, CustomDate", [](QComboBox& c) { modFuncs::LoadADatePresetsCombo(c, false, true); }, withEnds(false, true)},
        {"date presets, both ends", [](QComboBox& c) { modFuncs::LoadADatePresetsCombo(c, true, true); }, withEnds(true, true)},
        {"contribution style, 2 first", [](QComboBox& c) { modFuncs::LoadContributionStyleCombo(c); },
         keys({"frmRecurrence.ContributionStyleAddTo", "frmRecurrence.ContributionStyleIndicateNew"}, {2, 1})},
        {"day of week", [](QComboBox& c) { modFuncs::LoadDayOfWeekCombo(c); },
         keys({"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "weekday", "weekend day"},
              {1, 2, 3, 4, 5, 6, 7, 8, 9})},
        {"duration minutes", [](QComboBox& c) { modFuncs::LoadDurationMinutesCombo(c); },
         keys({"0 minutes", "15 minutes", "30 minutes", "45 minutes"}, {0, 1, 2, 3})},
        {"increase from", [](QComboBox& c) { modFuncs::LoadIncreaseFromCombo(c); },
         keys({"frmRecurrence.IncreaseFromLastContribution", "frmRecurrence.IncreaseFromLastActual"}, {1, 2})},
        {"increase style", [](QComboBox& c) { modFuncs::LoadIncreaseStyleCombo(c); },
         keys({"frmRecurrence.IncreaseStyleNone", "frmRecurrence.IncreaseStyleActual",
               "frmRecurrence.IncreaseStylePercentage"},
              {0, 1, 2})},
        {"month", [](QComboBox& c) { modFuncs::LoadMonthCombo(c); },
         keys({"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
               "November", "December"},
              {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})},
        {"number style", [](QComboBox& c) { modFuncs::LoadNumberStyleCombo(c); },
         keys({"frmRecurrence.NumberStyle", "frmRecurrence.CurrencyStyle"}, {1, 2})},
        {"repetition", [](QComboBox& c) { modFuncs::LoadRepetitionCombo(c); },
         keys({"First", "Second", "Third", "Fourth", "Last"}, {1, 2, 3, 4, 5})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A loader empties what the list held before.
        combo.clear();
        // This stray entry would raise the count and push the expected rows down if a loader
        // merely appended.
        combo.addItem(QStringLiteral("left over"), 99);
        c.load(combo);
        expectEntries(combo, c.expected);
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(ComboLoaders, TextsAreStoredWordsWithoutTheRoutinesTerms)
{
    // A key whose text holds a term token shows the token as it stands.
    const QString copy = tmp.file(QStringLiteral("strings.vtt"));
    // The test edits a text, so it works on its own copy and leaves the built database unchanged.
    ASSERT_TRUE(QFile::copy(ProgramState::current().StringsDBPath, copy));
    // QFile::copy carries the source's permissions over, so a read-only source would give a copy
    // that the update could not write to.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    {
        // The inner block ends the life of this database object before the loader reads the same
        // file.
        db::Database d = db::Database::open(copy);
        d.execute(QStringLiteral("UPDATE Strings SET English = ? WHERE Key = ?"),
                  {QStringLiteral("Each [*_GOAL_*]"), QStringLiteral("frmRecurrence.NumberStyle")});
    }
    // The loader takes no path, so the edited copy reaches it through the shared program state.
    ProgramState::current().StringsDBPath = copy;
    modFuncs::LoadNumberStyleCombo(combo);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("Each [*_GOAL_*]"));
}

TEST_F(ComboLoaders, FontSizesAreAppendedWithoutItemData)
{
    combo.addItem(QStringLiteral("kept"));
    modFuncs::LoadFontSizeCombo(combo);
    modFuncs::LoadFontSizeCombo(combo);
    // One kept entry plus two loads of 16 sizes gives 33. Unlike the fixed loaders above, this one
    // does not empty the list.
    ASSERT_EQ(combo.count(), 33);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("kept"));
    QStringList sizes;
    for (int i = 1; i <= 16; ++i)
        sizes << combo.itemText(i);
    EXPECT_EQ(sizes.join(QLatin1Char(' ')), QStringLiteral("8 9 10 11 12 14 16 18 20 22 24 26 28 36 48 72"));
    // Index 17 is the start of the second load: one kept entry and 16 sizes come before it.
    EXPECT_EQ(combo.itemText(17), QStringLiteral("8"));
    EXPECT_FALSE(combo.itemData(1).isValid());
}

TEST_F(ComboLoaders, TableLoadersShowStoredNamesWithTheirIds)
{
    const QString file = tmp.file(QStringLiteral("rows.vtr"));
    {
        // Id without a key, so a row may lack it.
        db::Database d = db::Database::create(file);
        // Both tables are made, but only Priorities gets rows. Times stays empty for the last
        // check.
        for (const char* table : {"Priorities", "Times"})
            d.appendTable(db::TableDef(QString::fromLatin1(table)).field(QStringLiteral("Id"), db::FieldType::Long).text(QStringLiteral("Name"), 20));
        const QString insert = QStringLiteral("INSERT INTO Priorities (Id, Name) VALUES (?, ?)");
        // Id 3 goes in before Id 1, so finding A ahead of C below shows that the loader sorts by
        // Id and does not keep insertion order.
        d.execute(insert, {3, QStringLiteral("C")});
        d.execute(insert, {1, QStringLiteral("A")});
        d.execute(insert, {2, QVariant()});                 // no name: left out
        d.execute(insert, {QVariant(), QStringLiteral("?")}); // no id: no item data
    }
    modFuncs::LoadPriorityCombo(combo, file);
    // Four rows went in and the one without a name is left out, which leaves three.
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("?"));  // Null sorts first by Id
    EXPECT_FALSE(combo.itemData(0).isValid());
    EXPECT_EQ(combo.itemText(1), QStringLiteral("A"));
    EXPECT_EQ(combo.itemData(1).toInt(), 1);
    EXPECT_EQ(combo.itemText(2), QStringLiteral("C"));
    EXPECT_EQ(combo.itemData(2).toInt(), 3);

    // An empty table empties the list.
    modFuncs::LoadTimesCombo(combo, file);
    // The three priorities from the load before are gone, so a table without rows still clears the
    // list.
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(ComboLoaders, AFileThatCannotBeOpenedLeavesTheListAsItWas)
{
    combo.addItem(QStringLiteral("kept"), 7);
    modFuncs::LoadPriorityCombo(combo, tmp.file(QStringLiteral("missing.vtr")));
    // The old entry survives, so a loader must not clear the combo until the file has been opened.
    ASSERT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("kept"));
    // A failure of the file, told in plain words that name it.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("missing.vtr"))) << messages.last().prompt.toStdString();
}

TEST_F(ComboLoaders, FindIndexAnswersTheFirstEntryOfTheCodeOrMinusOne)
{
    EXPECT_EQ(modFuncs::FindIndex(1, combo), -1) << "empty list";
    // With both ends loaded, "None" holds index 0 and the presets start at 1. Code 3 therefore
    // sits at index 3, but code 5 sits at index 4 because code 4 is missing.
    modFuncs::LoadADatePresetsCombo(combo, true, true);
    EXPECT_EQ(modFuncs::FindIndex(0, combo), 0);
    EXPECT_EQ(modFuncs::FindIndex(3, combo), 3);
    EXPECT_EQ(modFuncs::FindIndex(4, combo), -1) << "no preset carries code 4";
    EXPECT_EQ(modFuncs::FindIndex(5, combo), 4);
    EXPECT_EQ(modFuncs::FindIndex(17, combo), 16);
    // This second entry with code 5 lands at index 17, after "1 month" at index 4, so a search
    // from the end would give the wrong answer.
    combo.addItem(QStringLiteral("again"), 5);
    EXPECT_EQ(modFuncs::FindIndex(5, combo), 4) << "the lower index of two";
}

TEST_F(ComboLoaders, SelectPriorityAnswersTheChosenIdOrMinusOne)
{
    struct Case { const char* name; PriorityChoice choice; qint32 answer; };
    // The cancelled row carries id 9 on purpose: the answer must be -1 whatever id comes with a
    // cancelled choice.
    const Case cases[] = {
        {"cancelled", {true, 9}, -1},
        {"OK on another priority", {false, 3}, 3},
        {"OK on the current one", {false, 5}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stands in for the real dialog: it records the file and id it was asked to show and
        // returns the prepared choice at once, so no window waits for a user.
        struct ScriptedDialog : PriorityDialogPort {
            PriorityChoice Choose(const QString& file, qint32 id) override
            {
                shownFile = file;
                shownId = id;
                return choice;
            }
            PriorityChoice choice;
            QString shownFile;
            qint32 shownId = 0;
        } dialog;
        dialog.choice = c.choice;
        // Declared after the dialog, so it is destroyed first at the end of each pass and never
        // outlives the object it refers to.
        PriorityDialogPort::Override installed(dialog);
        EXPECT_EQ(modFuncs::SelectPriority(5, QStringLiteral("/routines/Plan.vtr")), c.answer);
        EXPECT_EQ(dialog.shownFile, QStringLiteral("/routines/Plan.vtr"));
        // The current id must reach the dialog unchanged, whichever id is then chosen.
        EXPECT_EQ(dialog.shownId, 5);
    }
}
