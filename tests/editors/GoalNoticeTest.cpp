// The goal editor's notice: the days of warning before a due date. What the
// field shows is what OK stores, over every kind of due date: none, a
// preset, a custom date, a date set by hand and a stored preset that no
// entry offers. Without a due date the notice is 0 and takes no typing; the
// days typed come back when a due date is chosen again.

#include "editors/frmGoal.h"

#include "editors/ui/NumericEdit.h"
#include "ui/DayDateEdit.h"

#include "../items/GoalTestSupport.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include <functional>

namespace {

using goaltest::d;

void choosePreset(frmGoal& w, short code)
{
    const int index = w.cboADatePreset->findData(int(code));
    ASSERT_GE(index, 0) << code;
    w.cboADatePreset->setCurrentIndex(index);
    emit w.cboADatePreset->activated(index);  // as the user's choice
}

class GoalNotice : public goaltest::GoalRoutine {
protected:
    void SetUp() override
    {
        GoalRoutine::SetUp();
        ProgramState::current().TodayDate = d(2008, 1, 31);
    }

public:
    // A new objective with the defaults (notice 14, no due date) and the
    // texts OK asks for.
    cGoal NewGoal()
    {
        cGoal g;
        g.SetDefaults();
        g.FileName = file;
        g.Title = QStringLiteral("Learn Spanish");
        g.Goal = QStringLiteral("Hold a conversation in Spanish");
        return g;
    }

    // A stored objective with its due date preset and its notice.
    cGoal StoredGoal(short preset, short notice)
    {
        cGoal g = NewGoal();
        g.ADatePreset = preset;
        g.ADate = d(2008, 3, 1);
        g.Notice = notice;
        g.AddToDatabase();
        EXPECT_GT(g.Id, 0);
        return g;
    }
};

TEST_F(GoalNotice, ShownIsStoredOverEveryKindOfDueDate)
{
    using Step = std::function<void(frmGoal&)>;
    const Step nothing = [](frmGoal&) {};
    const auto preset = [](short code) { return [code](frmGoal& w) { choosePreset(w, code); }; };
    struct Case {
        const char* name;
        std::function<cGoal(GoalNotice&)> goal;
        Step step;
        int shown;
    };
    const auto fresh = [](GoalNotice& t) { return t.NewGoal(); };
    const auto dated = [](GoalNotice& t) { return t.StoredGoal(DatePreset::OneWeek, 10); };
    const auto undated = [](GoalNotice& t) { return t.StoredGoal(DatePreset::None, 14); };
    const Case cases[] = {
        {"a new goal without a due date", fresh, nothing, 0},
        {"a new goal given Today", fresh, preset(DatePreset::Today), 14},
        {"a new goal given 1 week", fresh, preset(DatePreset::OneWeek), 14},
        {"a new goal given End of Year", fresh, preset(DatePreset::EndOfYear), 14},
        {"a new goal given the custom date", fresh, preset(DatePreset::Custom), 14},
        {"a new goal given a date by hand", fresh,
         [](frmGoal& w) { w.dtpADate->setDate(QDate(2008, 5, 1)); }, 14},
        {"a dated goal kept", dated, nothing, 10},
        {"a dated goal moved to another preset", dated, preset(DatePreset::OneYear), 10},
        {"a dated goal whose due date is taken away", dated, preset(DatePreset::None), 0},
        {"an undated goal whose row holds a notice", undated, nothing, 0},
        {"an undated goal given a due date", undated, preset(DatePreset::OneMonth), 14},
        {"a goal with a preset no entry offers", [](GoalNotice& t) { return t.StoredGoal(4, 9); }, nothing, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cGoal g = c.goal(*this);
        const EditorMode mode = g.Id > 0 ? EditorMode::Edit : EditorMode::Add;
        frmGoal w(g, mode);
        c.step(w);
        EXPECT_EQ(w.txtNotice->number(), c.shown);
        EXPECT_EQ(w.txtNotice->isEnabled(), c.shown != 0) << "the notice takes typing only with a due date";
        w.btnOK->click();
        ASSERT_FALSE(g.WasCancelled) << "OK was refused";
        EXPECT_EQ(Loaded(g.Id).Notice, c.shown);
    }
}

// Days typed with a due date survive a detour through "None".
TEST_F(GoalNotice, DaysTypedComeBackWithTheDueDate)
{
    cGoal g = StoredGoal(DatePreset::OneWeek, 10);
    frmGoal w(g, EditorMode::Edit);
    w.txtNotice->setValue(QStringLiteral("5"));
    choosePreset(w, DatePreset::None);
    EXPECT_EQ(w.txtNotice->value(), QStringLiteral("0"));
    choosePreset(w, DatePreset::Tomorrow);
    EXPECT_EQ(w.txtNotice->value(), QStringLiteral("5"));
    EXPECT_TRUE(w.txtNotice->isEnabled());
    w.btnOK->click();
    EXPECT_EQ(Loaded(g.Id).Notice, 5);
}

} // namespace
