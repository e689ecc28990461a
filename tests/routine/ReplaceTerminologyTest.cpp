/*
 * Checks how a routine puts its own terms and its owner's names in place of the tokens in a text.
 * One routine with distinct values is the base for all tests, which then run tables of input and
 * expected text through ReplaceTerminology. Tokens match only in their exact spelling, and they
 * are replaced one kind after another, so the order of the steps is part of what is tested.
 */
#include "routine/cRoutine.h"

#include <gtest/gtest.h>

namespace {

// All nine values differ, so a token replaced by the wrong property shows in the result.
cRoutine WithTerms()
{
    cRoutine r;
    r.ObjectiveTerm = "Dream";
    r.GoalTerm = "Aim";
    r.TaskTerm = "Chore";
    r.AppointmentTerm = "Meeting";
    r.CreedTerm = "Belief";
    r.QuestionTerm = "Query";
    r.StimulantTerm = "Spark";
    r.First = "Ann";
    r.Last = "Lee";
    return r;
}

} // namespace

TEST(ReplaceTerminology, ReplacesEveryTokenAtEveryOccurrence)
{
    const cRoutine r = WithTerms();
    struct Case { const char* name; const char* text; const char* expected; };
    const Case cases[] = {
        {"empty text", "", ""},
        {"no token", "Nothing to do.", "Nothing to do."},
        {"objective", "New [*_OBJECTIVE_*]", "New Dream"},
        {"goal", "[*_GOAL_*]", "Aim"},
        {"task", "[*_TASK_*]", "Chore"},
        {"appointment", "[*_APPOINTMENT_*]", "Meeting"},
        {"creed", "[*_CREED_*]", "Belief"},
        {"question", "[*_QUESTION_*]", "Query"},
        {"stimulant", "[*_STIMULANT_*]", "Spark"},
        {"names", "Hello [*_FIRST_*] [*_LAST_*]!", "Hello Ann Lee!"},
        {"repeated", "[*_TASK_*], [*_TASK_*] and [*_TASK_*]", "Chore, Chore and Chore"},
        {"adjacent", "[*_GOAL_*][*_GOAL_*]", "AimAim"},
        {"other case stays", "[*_goal_*] [*_Goal_*]", "[*_goal_*] [*_Goal_*]"},
        {"inner spaces stay", "[* _GOAL_ *]", "[* _GOAL_ *]"},
        {"unknown token stays", "[*_PROJECT_*]", "[*_PROJECT_*]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.ReplaceTerminology(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected));
    }
}

TEST(ReplaceTerminology, LaterStepsExpandWhatEarlierStepsInserted)
{
    struct Case { const char* name; const char* objective; const char* first; const char* text; const char* expected; };
    // In the last case "[*_GO" goes in before "AL_*]", which forms "[*_GOAL_*]", and the later
    // goal step turns that into "Aim". A term holding its own token is inserted once and not
    // searched again, so it stays and the replacement ends.
    const Case cases[] = {
        {"objective term holding a later token", "Big [*_GOAL_*]", "Ann", "[*_OBJECTIVE_*]", "Big Aim"},
        {"objective term holding its own token", "[*_OBJECTIVE_*]", "Ann", "[*_OBJECTIVE_*]", "[*_OBJECTIVE_*]"},
        {"first name holding the last-name token", "Dream", "[*_LAST_*]", "[*_FIRST_*]", "Lee"},
        {"token formed across text and inserted value", "[*_GO", "Ann", "[*_OBJECTIVE_*]AL_*]", "Aim"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cRoutine r = WithTerms();
        r.ObjectiveTerm = QString::fromUtf8(c.objective);
        r.First = QString::fromUtf8(c.first);
        EXPECT_EQ(r.ReplaceTerminology(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected));
    }
}

TEST(ReplaceTerminology, EmptyValuesRemoveOnlyTheirToken)
{
    cRoutine r = WithTerms();
    r.First.clear();
    r.Last.clear();
    r.TaskTerm.clear();
    // The blanks around the removed tokens remain, hence two before the comma.
    EXPECT_EQ(r.ReplaceTerminology("Dear [*_FIRST_*] [*_LAST_*], ([*_TASK_*])."), "Dear  , ().");
}
