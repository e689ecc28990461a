/*
 * Passes six recurrence operations that arrive through a port interface on to free functions, one
 * to RecurrenceRange and the rest to Occurrences. The adapter keeps no state, so one object serves
 * every recurrence. Calls reach it only after the install function has run.
 */
#include "engine/RecurrenceEngine.h"

#include "engine/Occurrences.h"
#include "engine/RecurrenceRange.h"
#include "items/RecurrenceEnginePort.h"

namespace {

class RecurrenceEngine : public RecurrenceEnginePort {
public:
    void CalcDateRangeInfo(cRecurrence& recurrence) override { RecurrenceRange::CalcDateRangeInfo(recurrence); }
    void Initialize(const cRecurrence& recurrence) override { Occurrences::Initialize(recurrence); }
    void RebuildAfterChange(const cRecurrence& recurrence) override { Occurrences::RebuildAfterChange(recurrence); }
    void Archive(const cRecurrence& recurrence) override { Occurrences::Archive(recurrence); }
    void Unarchive(const cRecurrence& recurrence) override { Occurrences::Unarchive(recurrence); }
    void RemoveAll(const cRecurrence& recurrence) override { Occurrences::RemoveAll(recurrence); }
};

} // namespace

void InstallRecurrenceEngine()
{
    // Static because the port is handed its address: the object must outlive this call.
    static RecurrenceEngine engine;
    RecurrenceEnginePort::install(&engine);
}
