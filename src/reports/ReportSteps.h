#pragma once
// A report written a step at a time: the bodies put their work in as
// steps (a read, one item's section), and a window runs a few of them, goes
// back to its event loop, and runs the next ones, so a report of thousands
// of items never holds the user's input while it is written. Run to the
// end at once (RunAll), the steps write exactly what one call writing the
// whole report would.
//
// A step may add steps of its own: they run right after it, before the
// steps that were waiting (a section's support tree below its section). A
// group of steps may stand under a trace label, as a procedure that traps
// its failures does: a step of the group that fails is reported under the
// label and the rest of the group is left out; the steps after the group
// go on. A step that fails outside every group ends the steps and passes
// its failure to the caller of RunNext or RunAll.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class ReportSteps {
public:
    using Step = std::function<void(ReportSteps&)>;
    using EachStep = std::function<void(ReportSteps&, std::size_t)>;

    ReportSteps() = default;
    ReportSteps(const ReportSteps&) = delete;
    ReportSteps& operator=(const ReportSteps&) = delete;

    void Add(Step step);
    // One step for each of 0 .. count-1, in order, each after what the one
    // before added; only the next one waits at any time.
    void AddEach(std::size_t count, EachStep step);
    // The steps added between the two stand under traceLabel (a literal).
    void BeginTrapped(const char* traceLabel);
    void EndTrapped();

    bool Done() const { return m_waiting.empty(); }
    // Runs the next step (with the group marks before it); false when none
    // was left.
    bool RunNext();
    void RunAll();
    // Drops every step that waits.
    void Clear();

private:
    enum class Kind { Run, Open, Close };
    struct Entry {
        Kind What = Kind::Run;
        const char* Label = nullptr;
        Step Do;
    };
    void Put(Entry entry);
    // After a step of the innermost group failed: the rest of that group.
    void SkipRestOfGroup();
    static Step EachFrom(std::shared_ptr<EachStep> step, std::size_t index, std::size_t count);

    std::deque<Entry> m_waiting;
    // The labels of the groups the next step stands in, innermost last.
    std::vector<const char*> m_open;
    // While a step runs, what it adds, to go before the steps waiting.
    std::vector<Entry>* m_added = nullptr;
};
