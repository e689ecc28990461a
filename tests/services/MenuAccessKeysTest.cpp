// Access keys within one menu: written keys kept while unique, a missing
// or repeated one replaced by the best free letter, the words untouched.

#include "services/AccessKeys.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Captions and expected line up by position, so a case pins which caption of the menu gives way as
// well as the letter it ends up with.
struct Case {
    const char* name;
    QStringList captions;
    QStringList expected;
};

TEST(MenuAccessKeys, EachCaptionOfAMenuGetsAKeyOfItsOwn)
{
    // Written keys are held back before missing ones are filled in: Copy stands ahead of &Cut, yet
    // C stays with Cut and Copy falls to its o. Among the weekdays Sunday has S and Tuesday has T,
    // which leaves a for Saturday and h for Thursday. Where no letter is free, Ba takes its B, and
    // the lone A comes back unmarked because &Ab holds its only letter.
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

// The View menu's commands carry the keys the strings database writes,
// one letter each, so no repair has to move one and none needs a guess.
TEST(MenuAccessKeys, TheViewMenusCaptionsEachWriteAKeyOfTheirOwn)
{
    ProgramState::current().StringsDBPath = BuiltStringsPath();
    const char* const keys[] = {
        "mdiMain.mnuViewTree.Caption",     "mdiMain.mnuViewCoach.Caption",   "mdiMain.mnuViewSearch.caption",
        "mdiMain.mnuViewCalendar.Caption", "mdiMain.mnuViewReports.Caption", "mdiMain.mnuViewJournal.Caption",
        "mdiMain.mnuViewListView.Caption", "mdiMain.mnuViewScratchPad.Caption", "mdiMain.mnuViewImport.Caption",
    };
    QStringList captions;
    // Maps each key letter to the caption that claimed it first, so a clash can be reported with
    // both captions.
    std::map<QChar, QString> taken;
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        const QString caption = cTranslator().GetContents(QString::fromLatin1(key));
        captions << caption;
        // KeyOf answers in lower case, so two keys that differ only in case meet under the same
        // letter in the map.
        const QChar letter = AccessKeys::KeyOf(caption);
        EXPECT_FALSE(letter.isNull()) << caption.toStdString();
        // emplace leaves an existing entry alone, so on a clash held points at the earlier
        // caption. Captions without a key would share the null letter; the check below passes over
        // them, since the one above has already failed.
        const auto [held, added] = taken.emplace(letter, caption);
        EXPECT_TRUE(letter.isNull() || added) << caption.toStdString() << " and " << held->second.toStdString();
    }
    EXPECT_EQ(AccessKeys::Assign(captions), captions);
}

// The letter comes back in lower case, as &Open gives o. The null results cover ampersands that
// mark nothing: a doubled one stands for the character itself, one after a tab belongs to the
// shortcut text, and one at the end has no letter behind it.
TEST(MenuAccessKeys, KeyOfReadsTheMarkedLetter)
{
    EXPECT_EQ(AccessKeys::KeyOf(QStringLiteral("E&xit")), QChar(u'x'));
    EXPECT_EQ(AccessKeys::KeyOf(QStringLiteral("&Open")), QChar(u'o'));
    EXPECT_TRUE(AccessKeys::KeyOf(QStringLiteral("Salt && Pepper")).isNull());
    EXPECT_TRUE(AccessKeys::KeyOf(QStringLiteral("Open\t&X")).isNull());
    EXPECT_TRUE(AccessKeys::KeyOf(QStringLiteral("End&")).isNull());
}

} // namespace
