// The coach's panel as a table of states: which buttons stand where for
// the four section flags and the kind of day, and which days are weekend
// days for the checklist's first step.

#include "mainwindow/CoachLayout.h"

#include <gtest/gtest.h>

using CoachLayout::Group;
using CoachLayout::Placed;

namespace {

// "H0@1650 GS0@2040 ..." for a readable comparison.
QString describe(const std::vector<Placed>& placed)
{
    QStringList parts;
    for (const Placed& p : placed) {
        // A group with no case below keeps the empty tag, so its entry starts with a bare index
        // and matches no expected string.
        const char* tag = "";
        switch (p.group) {
        case Group::Header: tag = "H"; break;
        case Group::GettingStarted: tag = "GS"; break;
        case Group::Checklist: tag = "DC"; break;
        case Group::Samples: tag = "Sam"; break;
        case Group::Resources: tag = "Res"; break;
        }
        parts << QStringLiteral("%1%2@%3").arg(QLatin1String(tag)).arg(p.index).arg(p.top);
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

TEST(CoachLayout, SectionsStackInOrderWithTheirButtons)
{
    struct Case {
        const char* name;
        CoachLayout::Sections sections;
        bool weekend;
        const char* expected;
    };
    // The expected tops follow fixed steps: a collapsed header is followed by the next one 450
    // lower; an expanded header has its first button 390 below it, further buttons 285 apart, and
    // the next header 345 below the last button. With all expanded on a weekday, H1 at 2385 gives
    // DC0 at 2775, DC5 at 2775 + 5 * 285 = 4200 and H2 at 4545.
    const Case cases[] = {
        {"all collapsed", {}, false, "H0@1650 H1@2100 H2@2550 H3@3000"},
        {"all collapsed on a weekend day", {}, true, "H0@1650 H1@2100 H2@2550 H3@3000"},
        {"all expanded on a weekday",
         {true, true, true, true},
         false,
         "H0@1650 GS0@2040 H1@2385 DC0@2775 DC1@3060 DC2@3345 DC3@3630 DC4@3915 DC5@4200 "
         "H2@4545 Sam0@4935 Sam1@5220 Sam2@5505 Sam3@5790 Sam4@6075 Sam5@6360 "
         "H3@6705 Res0@7095 Res1@7380 Res2@7665"},
        {"a routine opened with the coach on a weekday",
         {true, true, false, false},
         false,
         "H0@1650 GS0@2040 H1@2385 DC0@2775 DC1@3060 DC2@3345 DC3@3630 DC4@3915 DC5@4200 H2@4545 H3@4995"},
        // Five steps; the samples header follows the fifth at its top plus 345.
        {"the checklist expanded on a Saturday",
         {false, true, false, false},
         true,
         "H0@1650 H1@2100 DC0@2490 DC1@2775 DC2@3060 DC3@3345 DC4@3630 H2@3975 H3@4425"},
        {"the resources alone", {false, false, false, true}, false,
         "H0@1650 H1@2100 H2@2550 H3@3000 Res0@3390 Res1@3675 Res2@3960"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Placed> placed = CoachLayout::Layout(c.sections, c.weekend);
        // Comparing the whole string also catches a missing, extra or misordered button, not just
        // a wrong top.
        EXPECT_EQ(describe(placed), QString::fromLatin1(c.expected));
    }
    // The last resource button ends at 7920.
    EXPECT_EQ(CoachLayout::Bottom(CoachLayout::Layout({true, true, true, true}, false)), 7920);
}

TEST(CoachLayout, WeekendDaysAreSaturdayAndSundayAndChooseTheWeekendSession)
{
    // A Monday, so the offsets below give Saturday and Sunday before it, then Monday, Wednesday,
    // Friday and the next Saturday.
    const DayNumber monday = Days::Make(2026, 12, 14);
    const struct {
        int offset;
        bool weekend;
    } days[] = {{-2, true}, {-1, true}, {0, false}, {2, false}, {4, false}, {5, true}};
    for (const auto& d : days) {
        const DayNumber day = monday + d.offset;
        SCOPED_TRACE(Days::ToDate(day).toString().toStdString());
        EXPECT_EQ(CoachLayout::IsWeekendDay(day), d.weekend);
        EXPECT_EQ(CoachLayout::FirstStepSession(day), d.weekend ? 3 : 1);
        EXPECT_EQ(CoachLayout::FirstStepCaptionKey(day), d.weekend ? QStringLiteral("mdiMain.btnCoachDCWeekendSession")
                                                                   : QStringLiteral("mdiMain.btnCoachDCAMSession"));
    }
}

TEST(CoachLayout, TheChecklistRunsItsSixTestsInOrderAndTheWeekendSessionOnAWeekendDay)
{
    std::vector<QString> ran;
    const auto session = [&](const char* name, bool answer) {
        // The name and answer are copied because they are parameters of the outer lambda and end
        // when it returns; the log is shared by reference so that calls from every stub land in
        // one list, in order.
        return [&ran, name, answer](DayNumber day) {
            ran.push_back(QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(day));
            return answer;
        };
    };
    const auto test = [&](const char* name, bool answer) {
        return [&ran, name, answer] {
            ran.push_back(QLatin1String(name));
            return answer;
        };
    };
    // The fields are not in running order: pm stands third here but runs last. am and weekend
    // answer differently, so the first mark alone shows which of the two was asked.
    const CoachLayout::ChecklistTests tests{
        session("am", true),       session("weekend", false),    session("pm", true),
        test("pastDue", false),    test("support", true),        test("events", false),
        test("journal", true),
    };
    const DayNumber wednesday = Days::Make(2026, 12, 16);
    EXPECT_EQ(CoachLayout::ChecklistMarks(tests, wednesday), (std::array<bool, 6>{true, false, true, false, true, true}));
    // Both session tests receive 0, not the day given to ChecklistMarks; that day only selects am
    // or weekend.
    EXPECT_EQ(ran, (std::vector<QString>{"am 0", "pastDue", "support", "events", "journal", "pm 0"}));
    // Without this, the front entry would still be "am 0" from the Wednesday run.
    ran.clear();
    // Three days on is Saturday, so the first mark is the weekend stub's false.
    EXPECT_EQ(CoachLayout::ChecklistMarks(tests, wednesday + 3)[0], false);
    EXPECT_EQ(ran.front(), QStringLiteral("weekend 0"));
    // The pm test still runs on a weekend day, although the layout then places only five checklist
    // buttons.
    EXPECT_EQ(ran.back(), QStringLiteral("pm 0"));
}
