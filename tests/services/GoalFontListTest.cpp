/*
 * Checks that Goal::LoadFontList reads the system's font families once into a cache in the program
 * state and fills lists from there. A fixed font port supplies the names and counts the reads,
 * while recording classes note what reaches the list and the progress display. Each test fills the
 * cache first and only then a list.
 */
#include "platform/FontPort.h"
#include "services/Goal.h"

#include <gtest/gtest.h>

namespace {

class FixedFonts : public FontPort {
public:
    // install() hands back the port that was there before; the destructor puts it back, so the
    // replacement lasts only as long as this object.
    explicit FixedFonts(QStringList names) : names(std::move(names)) { m_previous = install(this); }
    ~FixedFonts() override { install(m_previous); }
    QStringList families() override
    {
        ++reads;
        return names;
    }
    QStringList names;
    int reads = 0;

private:
    FontPort* m_previous;
};

class RecordingList : public Goal::FontNameList {
public:
    void ClearList() override { items.clear(); }
    void AddItem(const QString& name) override { items << name; }
    QStringList items;
};

class RecordingProgress : public Goal::FontLoadProgress {
public:
    void begin(int maximum) override { events << QStringLiteral("begin %1").arg(maximum); }
    void step(int value) override { steps << value; }
    void end() override { events << QStringLiteral("end"); }
    QStringList events;
    QList<int> steps;
};

QStringList fontNames(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("Font %1").arg(i);
    return names;
}

class FontList : public ::testing::Test {
protected:
    // The cache is shared program state and would outlive the test, so it is emptied for the next
    // one.
    void TearDown() override { ProgramState::current().FontNameCache.clear(); }
};

} // namespace

TEST_F(FontList, CacheIsFilledOnceWithProgressOverEveryIndex)
{
    FixedFonts fonts(fontNames(150));
    RecordingProgress progress;
    Goal::LoadFontList(Goal::FontListFillCache, nullptr, &progress);

    EXPECT_EQ(ProgramState::current().FontNameCache, fonts.names);
    // The maximum is the last index, not the count: 150 names give "begin 149" and steps 0 to 149.
    EXPECT_EQ(progress.events, QStringList({QStringLiteral("begin 149"), QStringLiteral("end")}));
    ASSERT_EQ(progress.steps.size(), 150);
    EXPECT_EQ(progress.steps.first(), 0);
    EXPECT_EQ(progress.steps.last(), 149);

    // Filling lists reads the cache, not the system again.
    RecordingList list;
    Goal::LoadFontList(Goal::FontListFillList, &list);
    EXPECT_EQ(fonts.reads, 1);
}

TEST_F(FontList, FillingAListTwiceLeavesOneCopyInCacheOrder)
{
    FixedFonts fonts({QStringLiteral("Sans"), QStringLiteral("Mono"), QStringLiteral("Serif")});
    Goal::LoadFontList(Goal::FontListFillCache, nullptr);
    RecordingList list;
    // An entry from before must disappear, which shows that filling clears the list first and does
    // not append.
    list.items << QStringLiteral("left over");
    Goal::LoadFontList(Goal::FontListFillList, &list);
    Goal::LoadFontList(Goal::FontListFillList, &list);
    EXPECT_EQ(list.items, fonts.names);

    // Other commands do nothing.
    Goal::LoadFontList(7, &list);
    EXPECT_EQ(list.items, fonts.names);
    EXPECT_EQ(fonts.reads, 1);
}
