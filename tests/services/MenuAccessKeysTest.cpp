// Access keys within one menu: written keys kept while unique, a missing
// or repeated one replaced by the best free letter, the words untouched.

#include "services/AccessKeys.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    QStringList captions;
    QStringList expected;
};

TEST(MenuAccessKeys, EachCaptionOfAMenuGetsAKeyOfItsOwn)
{
    const Case cases[] = {
        {"unique written keys stay", {"&File", "E&xit Vantrel", "Open &Import File"},
         {"&File", "E&xit Vantrel", "Open &Import File"}},
        {"the later of two equal keys moves to a free first letter",
         {"Edit This &Occurrence Only", "Delete This &Occurrence Only"},
         {"Edit This &Occurrence Only", "&Delete This Occurrence Only"}},
        {"a caption without a key never takes a written one", {"Copy", "&Cut"}, {"C&opy", "&Cut"}},
        {"terms take the first letter of their own word",
         {"Supporting Goal...", "Supporting Task...", "Supporting Appointment...", "Supporting Question..."},
         {"Supporting &Goal...", "Supporting &Task...", "Supporting &Appointment...", "Supporting &Question..."}},
        {"the Add New terms",
         {"Major Goal", "Goal", "Task", "Appointment", "Success Creed", "Success Question", "Success Stimulant"},
         {"&Major Goal", "&Goal", "&Task", "&Appointment", "Success &Creed", "Success &Question",
          "Success &Stimulant"}},
        {"weekdays with their dates: letters before digits",
         {"Sunday -> 12/20/2026", "Monday -> 12/21/2026", "Tuesday -> 12/22/2026", "Wednesday -> 12/23/2026",
          "Thursday -> 12/24/2026", "Friday -> 12/25/2026", "Saturday -> 12/26/2026"},
         {"&Sunday -> 12/20/2026", "&Monday -> 12/21/2026", "&Tuesday -> 12/22/2026", "&Wednesday -> 12/23/2026",
          "T&hursday -> 12/24/2026", "&Friday -> 12/25/2026", "S&aturday -> 12/26/2026"}},
        {"a written ampersand is no key", {"Salt && Pepper", "&Spice"}, {"Salt && &Pepper", "&Spice"}},
        {"a shortcut after a tab is not a caption", {"Open\tCtrl+O", "&Print\tCtrl+P"},
         {"&Open\tCtrl+O", "&Print\tCtrl+P"}},
        {"no free letter: no key", {"&Ab", "Ba", "A"}, {"&Ab", "&Ba", "A"}},
        {"keys compare without case", {"&open", "&Other"}, {"&open", "O&ther"}},
        {"empty captions stay empty", {"", "Help"}, {"", "&Help"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AccessKeys::Assign(c.captions), c.expected);
    }
}

TEST(MenuAccessKeys, KeyOfReadsTheMarkedLetter)
{
    EXPECT_EQ(AccessKeys::KeyOf(QStringLiteral("E&xit")), QChar(u'x'));
    EXPECT_EQ(AccessKeys::KeyOf(QStringLiteral("&Open")), QChar(u'o'));
    EXPECT_TRUE(AccessKeys::KeyOf(QStringLiteral("Salt && Pepper")).isNull());
    EXPECT_TRUE(AccessKeys::KeyOf(QStringLiteral("Open\t&X")).isNull());
    EXPECT_TRUE(AccessKeys::KeyOf(QStringLiteral("End&")).isNull());
}

} // namespace
