// The preferences dialog's coded lists and page table without a screen:
// every key they name has a text, the time conversions, and the scratch
// pad's pages as the start-up list offers them.

#include "items/EngineFixture.h"

#include "options/OptionsLists.h"
#include "options/OptionsPages.h"
#include "options/ReportPreview.h"
#include "testsupport/RoutineBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace enginetest;

// The trailing underscore keeps the fixture's name apart from OptionsLists, which the tests call.
// Tests that need a routine file or the engine set-up use it; the time conversions and the page
// table need neither and run as plain TEST cases.
class OptionsLists_ : public EngineRoutine {};

TEST_F(OptionsLists_, EveryKeyOfTheListsAndPagesHasAText)
{
    cTranslator t;
    // The trace names the key at fault, and EXPECT rather than ASSERT lets one run report each key
    // that lacks a text. "n/a" has to be tested apart from the empty text, because it would pass
    // as a word.
    const auto hasText = [&](const char* key) {
        SCOPED_TRACE(key);
        const QString text = t.GetContents(QString::fromLatin1(key));
        EXPECT_FALSE(text.isEmpty());
        EXPECT_NE(text, QStringLiteral("n/a"));
    };
    // The vector holds addresses, not copies, so each function must return a reference to a list
    // that outlives this test.
    std::vector<const std::vector<OptionsListEntry>*> lists = {
        &OptionsLists::StartUpWindows(), &OptionsLists::TimeFrames(),   &OptionsLists::TimeUnits(),
        &OptionsLists::DateFormats(),    &OptionsLists::ReportAreas(), &OptionsLists::BorderStyles()};
    // The start-up contents depend on the window chosen, so each of these windows brings its own
    // list to check.
    for (qint32 window = 1; window <= 4; ++window)
        lists.push_back(&OptionsLists::StartUpContents(window));
    for (const auto* list : lists)
        for (const OptionsListEntry& entry : *list)
            if (!entry.IsSeparator())
                hasText(entry.Key);
    for (const OptionsPageInfo& page : OptionsPages::All()) {
        hasText(page.TitleKey);
        hasText(page.CoachKey);
    }
    for (const PropertyTreeNode& node : OptionsPages::TreeNodes())
        hasText(node.CaptionKey);
    // A sample may have no key, and such a one is passed over before its null pointer could reach
    // the look-up.
    for (const ReportStyles::Sample& sample : ReportStyles::Samples())
        if (sample.TextKey)
            hasText(sample.TextKey);
}

TEST(OptionsListsTimes, MinutesToTheirTimesRowAndBack)
{
    struct Case {
        short minutes;
        short slot;
    };
    // Rows last 15 minutes and count from 1, so the row is minutes / 15 + 1 with the remainder
    // dropped: 370 / 15 is 24, giving row 25. A time below zero is held at row 1, while 1440 is
    // not held back and gives 97, one past the last row of the day.
    const Case toSlot[] = {{-5, 1}, {0, 1}, {14, 1}, {15, 2}, {360, 25}, {370, 25}, {1425, 96}, {1439, 96}, {1440, 97}};
    for (const Case& c : toSlot) {
        SCOPED_TRACE(c.minutes);
        EXPECT_EQ(OptionsLists::GetTimeIndex(c.minutes), c.slot);
    }
    // The way back gives the start of the row, (25 - 1) * 15 = 360, so a time such as 370 does not
    // survive the round trip.
    const Case toMinutes[] = {{0, 1}, {360, 25}, {1425, 96}};
    for (const Case& c : toMinutes) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(OptionsLists::GetTimeMinutes(c.slot), c.minutes);
    }
}

TEST(OptionsPagesTable, PagesOutsideTheRangeFallBackToTheFirstAndNodeKeysMatchExactly)
{
    EXPECT_EQ(OptionsPages::Of(0).Page, 1);
    EXPECT_EQ(OptionsPages::Of(20).Page, 1);
    EXPECT_EQ(OptionsPages::Of(-1).Page, 1);
    // The look-up respects letter case, and an unknown key gives no page at all, unlike an unknown
    // page number, which gives page 1.
    EXPECT_EQ(OptionsPages::PageOfNode(QStringLiteral("colorsfonts")), 15);
    EXPECT_EQ(OptionsPages::PageOfNode(QStringLiteral("ColorsFonts")), std::nullopt);
    EXPECT_EQ(OptionsPages::PageOfNode(QStringLiteral("RS0")), std::nullopt);
}

TEST_F(OptionsLists_, ScratchPadPagesComeInIdOrderWithoutUntitledOnes)
{
    // The new routine's own pages come first; the builder's rows follow.
    std::vector<OptionsLists::ScratchPage> expected = OptionsLists::ScratchPadPages(file);
    // AddRow returns the new row's Id, which the expected list needs. The untitled row is added
    // between the two titled ones, so it would show up in the middle if it were not left out.
    const int shopping = RoutineBuilder::AddRow(file, QStringLiteral("ScratchPad"), {{QStringLiteral("Title"), QStringLiteral("Shopping")}});
    RoutineBuilder::AddRow(file, QStringLiteral("ScratchPad"), {{QStringLiteral("Title"), QVariant()}});
    const int ideas = RoutineBuilder::AddRow(file, QStringLiteral("ScratchPad"), {{QStringLiteral("Title"), QStringLiteral("Ideas")}});
    expected.push_back({shopping, QStringLiteral("Shopping")});
    expected.push_back({ideas, QStringLiteral("Ideas")});
    EXPECT_EQ(OptionsLists::ScratchPadPages(file), expected);

    // An empty table must give an empty list.
    db::Database::open(file).execute(QStringLiteral("DELETE FROM ScratchPad"));
    EXPECT_TRUE(OptionsLists::ScratchPadPages(file).empty());
}

} // namespace
