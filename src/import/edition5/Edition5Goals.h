#pragma once
// The objectives of an edition-5 file with their branches: under each goal
// its resources, challenges and requirements, the goals below it, its tasks
// and appointments, and its questions.

#include "import/edition5/Edition5Target.h"

#include <QSet>
#include <QtGlobal>

class Edition5Enhancements;
class Edition5Events;

class Edition5Goals {
public:
    // events and questions: where a goal's tasks, appointments and questions go.
    Edition5Goals(Edition5Target target, Edition5Events& events, Edition5Enhancements& questions);

    // Objectives (active ones, by title) with their whole branches, then
    // the routine-level tasks and appointments. Retries a failing step
    // once; a second failure passes to the caller.
    void ImportObjectiveBranches();
    // The goals under an edition-5 goal, as goals under the new goal, each
    // with its branch. Reports a failure and leaves.
    void ImportGoalSupportItems(qint32 theVantrel5Id, qint32 theVantrel6Id);

private:
    // Once a goal's row is stored: the lists, goals and events of the
    // edition-5 goal under the new one. Its questions are left to the
    // caller, which runs them under its own failure rule.
    void ImportGoalBranch(qint32 theVantrel5Id, qint32 theVantrel6Id);

    Edition5Target m_target;
    Edition5Events& m_events;
    Edition5Enhancements& m_questions;
    // Edition-5 goals already entered: a damaged file whose goals lie under
    // themselves ends that branch instead of recursing without end.
    QSet<qint32> m_goalsVisited;
};
