#pragma once
// The tasks and appointments under one parent of an edition-5 file: each
// task with the tasks and questions below it, each appointment with its
// schedule as a recurrence.

#include "import/edition5/Edition5Target.h"

#include <QSet>
#include <QtGlobal>

class Edition5Enhancements;
class Edition5LastDay;

class Edition5Events {
public:
    // questions: where a task's questions go.
    Edition5Events(Edition5Target target, Edition5LastDay& lastDay, Edition5Enhancements& questions);

    // The active tasks (by ADate, each with its branch and its questions)
    // and then the active appointments (by ADate, CreateDate) under an
    // edition-5 parent (0 and 0: the routine). Reports a failure and leaves.
    void ImportEventSupportItems(qint32 theVantrel5ParentId, qint16 theVantrel5ParentType, qint32 theVantrel6ParentId,
                                 qint16 theVantrel6ParentType);

private:
    Edition5Target m_target;
    Edition5LastDay& m_lastDay;
    Edition5Enhancements& m_questions;
    // Edition-5 tasks already entered: a damaged file whose tasks lie under
    // themselves ends that branch instead of recursing without end.
    QSet<qint32> m_tasksVisited;
};
