#pragma once
// What the support wizard shows: the active objectives and goals whose
// actual support falls short of their desired numbers, and the support of
// one goal. The shortfall is the comparison the daily checklist and the statistics use, so the
// coach, the statistics and the wizard never disagree.

#include <QString>

#include <vector>

namespace SupportWizard {

struct ListedGoal {
    int Id = 0;
    QString Title;
};

// The insufficiently supported active objectives, then goals, each in the
// order priority, due date, title; archived ones included. A failure is
// reported under "frmSupportWizard - LoadInsufficientList" and the rows
// found so far are answered; `whole`, when given, tells whether the file
// read to the end. Costs one opening of the file, a read of the active
// goals, tasks and appointments, whatever the number of goals.
std::vector<ListedGoal> LoadInsufficientList(const QString& theFile, bool* whole = nullptr);

// The support page of one goal: its title that names it, its full text,
// its desired numbers and its actual counts. An Id without a row beeps (the
// goal's load) and answers empty texts, a new goal's 2 and 0, and actual
// counts 0.
struct SupportPage {
    QString Title;
    QString Goal;
    short DesiredGoals = 0;
    short DesiredEvents = 0;
    short ActualGoals = 0;
    short ActualEvents = 0;
};
SupportPage LoadSupportPage(const QString& theFile, int theGoalId);

} // namespace SupportWizard
