#pragma once
// What the item classes ask of the engine (src/engine) about a recurrence,
// when an item operation deep in a branch walk (a copy, an archive, a date
// carried through the branch, a removal) reaches a recurring event. The
// engine includes the item classes, so they reach it through this port; the
// program and the tests install the engine itself (InstallRecurrenceEngine in
// engine/RecurrenceEngine.h). Code above both floors calls the engine directly.

#include "platform/Port.h"

class cRecurrence;

class RecurrenceEnginePort : public Port<RecurrenceEnginePort> {
public:
    virtual ~RecurrenceEnginePort() = default;

    // Re-derives SDate from its preset, then ADate or NumOccurrences by the
    // end rule, by the rules of a stored recurrence.
    virtual void CalcDateRangeInfo(cRecurrence& recurrence) = 0;

    // The engine's jobs on the recurrence's stored occurrences, as
    // engine/Occurrences.h describes them.
    virtual void Initialize(const cRecurrence& recurrence) = 0;
    virtual void RebuildAfterChange(const cRecurrence& recurrence) = 0;
    virtual void Archive(const cRecurrence& recurrence) = 0;
    virtual void Unarchive(const cRecurrence& recurrence) = 0;
    virtual void RemoveAll(const cRecurrence& recurrence) = 0;
};
