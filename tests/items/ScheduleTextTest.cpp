// Weekly and monthly schedule texts: how a text pre-sets the picker and how
// the picker's choice is written back, with a scripted picker.

#include "items/cMonthly.h"
#include "items/cWeekly.h"

#include "BracketStrings.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Answers like the user would: cancel, or OK with the given choice (or with
// the pre-set left as it is). Remembers what it was pre-set with.
template <typename Picker, std::size_t N>
class ScriptedPicker : public Picker {
public:
    // The picker that install returns is kept and put back by the destructor, so scripted pickers
    // of one kind must be destroyed in the reverse order of their creation.
    ScriptedPicker() { m_previous = Picker::install(this); }
    ~ScriptedPicker() override { Picker::install(m_previous); }

    bool Pick(std::array<bool, N>& days) override
    {
        // Copied before cancel or choice acts, so a test can read the pre-set whichever way the
        // picker answers.
        presets = days;
        if (cancel)
            return false;
        // With no choice the days stay as the caller passed them, so OK writes back just what was
        // read from the text.
        if (choice)
            days = *choice;
        return true;
    }

    bool cancel = false;
    // Unset means the pre-set is left alone; an array of all false is a real choice and clears
    // every day.
    std::optional<std::array<bool, N>> choice;
    std::array<bool, N> presets{};

private:
    Picker* m_previous = nullptr;
};

using ScriptedWeekPicker = ScriptedPicker<WeekPicker, 7>;
using ScriptedMonthPicker = ScriptedPicker<MonthPicker, 32>;

class Schedules : public ::testing::Test {
protected:
    Schedules()
    {
        // Each day's key gives itself as its text, which lets the tests spell schedules with these
        // fixed words.
        for (const char* day : {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"})
            strings.set(QString::fromLatin1(day), QString::fromLatin1(day));
        strings.set(QStringLiteral("frmMonth.btnLastDay"), QStringLiteral("Last Day"));
    }

    BracketStrings strings{{}};
};

QString weekly(const QString& original, std::optional<std::array<bool, 7>> choice = std::nullopt)
{
    // Has to be in place before GetSchedule asks for a pick, and stays installed until the result
    // is made.
    ScriptedWeekPicker picker;
    picker.choice = choice;
    cWeekly w;
    w.OriginalSchedule = original;
    return w.GetSchedule();
}

QString monthly(const QString& original, std::optional<std::array<bool, 32>> choice = std::nullopt)
{
    ScriptedMonthPicker picker;
    picker.choice = choice;
    cMonthly m;
    m.OriginalSchedule = original;
    return m.GetSchedule();
}

TEST_F(Schedules, WeeklyTextsAreReadAndWrittenInTheFixedOrder)
{
    struct Case { const char* name; const char* original; const char* okResult; };
    // No choice is given here, so each result is the original read into flags and written out
    // again: "Sat, Mon" sets two flags, and Monday is written first.
    const Case cases[] = {
        {"empty text", "", ""},
        {"days come back Sunday first", "Sat, Mon", "Mon, Sat"},
        {"only Saturday", "Sat", "Sat"},
        {"Sunday and Saturday", "Sun, Sat", "Sun, Sat"},
        {"unknown words are dropped", "Mon, Lun, Wed", "Mon, Wed"},
        {"the search is case-sensitive", "mon, TUE", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(weekly(QString::fromLatin1(c.original)), QString::fromLatin1(c.okResult));
    }

    std::array<bool, 7> all;
    all.fill(true);
    EXPECT_EQ(weekly("Mon", all), QStringLiteral("Sun, Mon, Tue, Wed, Thu, Fri, Sat"));

    ScriptedWeekPicker picker;
    cWeekly w;
    w.OriginalSchedule = QStringLiteral("Tue, Thu");
    w.GetSchedule();
    // Index 0 is Sunday, so Tuesday is 2 and Thursday is 4.
    EXPECT_EQ(picker.presets, (std::array<bool, 7>{false, false, true, false, true, false, false}));
}

TEST_F(Schedules, MonthlyTextsAreReadAndWrittenInTheFixedOrder)
{
    struct Case { const char* name; const char* original; const char* okResult; };
    const Case cases[] = {
        {"empty text", "", ""},
        {"days in order, the last day after them", "Last Day, 15, 03", "03, 15, Last Day"},
        {"only the last day", "Last Day", "Last Day"},
        {"single digits are not days", "3, 5, 15", "15"},
        {"a last-day text of another language", "01, Dernier jour", "01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(monthly(QString::fromLatin1(c.original)), QString::fromLatin1(c.okResult));
    }

    std::array<bool, 32> all;
    all.fill(true);
    const QString everything = monthly(QString(), all);
    // Each of the 31 days takes two digits and a separator of two characters, 31 * 4 = 124; the
    // separator after 31 is the one before the last-day text.
    EXPECT_EQ(everything.size(), 124 + QStringLiteral("Last Day").size());
    EXPECT_TRUE(everything.startsWith(QStringLiteral("01, 02, 03,")));
    EXPECT_TRUE(everything.endsWith(QStringLiteral("30, 31, Last Day")));

    // Passed as a choice, so both pre-set days are cleared; without one the text would come back
    // as "01, 02".
    std::array<bool, 32> none{};
    EXPECT_EQ(monthly(QStringLiteral("01, 02"), none), QString());
}

TEST_F(Schedules, CancelGivesTheOriginalTextUnchanged)
{
    ScriptedWeekPicker weekPicker;
    weekPicker.cancel = true;
    cWeekly w;
    // Neither word is a known day, so a text rebuilt from the flags would be empty; getting it
    // back whole shows that cancel skips the rewriting.
    w.OriginalSchedule = QStringLiteral("Lun, Mar");
    EXPECT_EQ(w.GetSchedule(), QStringLiteral("Lun, Mar"));

    ScriptedMonthPicker monthPicker;
    monthPicker.cancel = true;
    cMonthly m;
    m.OriginalSchedule = QStringLiteral("5, Dernier jour");
    EXPECT_EQ(m.GetSchedule(), QStringLiteral("5, Dernier jour"));
}

} // namespace
