/*
 * Holds steps and group marks in one queue and works it off from the front, one step per RunNext.
 * While a step runs, m_added points at a list local to RunNext, so what the step puts in is
 * gathered there and then placed ahead of the waiting entries; at other times it goes to the back.
 */
#include "reports/ReportSteps.h"

#include "services/cKVError.h"

#include <utility>

void ReportSteps::Put(Entry entry)
{
    if (m_added)
        m_added->push_back(std::move(entry));
    else
        m_waiting.push_back(std::move(entry));
}

void ReportSteps::Add(Step step)
{
    Put({Kind::Run, nullptr, std::move(step)});
}

ReportSteps::Step ReportSteps::EachFrom(std::shared_ptr<EachStep> step, std::size_t index, std::size_t count)
{
    // The next index is added after the body has run, so it lands behind the body's own additions.
    // All indexes share one callable.
    return [step = std::move(step), index, count](ReportSteps& steps) {
        (*step)(steps, index);
        if (index + 1 < count)
            steps.Add(EachFrom(step, index + 1, count));
    };
}

void ReportSteps::AddEach(std::size_t count, EachStep step)
{
    if (count > 0)
        Add(EachFrom(std::make_shared<EachStep>(std::move(step)), 0, count));
}

void ReportSteps::BeginTrapped(const char* traceLabel)
{
    Put({Kind::Open, traceLabel, {}});
}

void ReportSteps::EndTrapped()
{
    Put({Kind::Close, nullptr, {}});
}

void ReportSteps::Clear()
{
    m_waiting.clear();
    m_open.clear();
}

void ReportSteps::SkipRestOfGroup()
{
    // Counts nested groups: with Run, Open, Run, Close, Close waiting, the first Close brings
    // depth back to 0 and the second ends the loop. That mark is used up here, so its label must
    // be popped here too.
    int depth = 0;
    while (!m_waiting.empty()) {
        const Kind what = m_waiting.front().What;
        m_waiting.pop_front();
        if (what == Kind::Open)
            ++depth;
        else if (what == Kind::Close && depth-- == 0)
            break;
    }
    m_open.pop_back();
}

bool ReportSteps::RunNext()
{
    // The group marks before the step are passed on the way.
    while (!m_waiting.empty() && m_waiting.front().What != Kind::Run) {
        if (m_waiting.front().What == Kind::Open)
            m_open.push_back(m_waiting.front().Label);
        else if (!m_open.empty())
            m_open.pop_back();
        m_waiting.pop_front();
    }
    if (m_waiting.empty())
        return false;
    // Moved out and popped first, so the step may change the queue while it runs.
    const Step step = std::move(m_waiting.front().Do);
    m_waiting.pop_front();

    std::vector<Entry> added;
    // Restores the former target even when the step throws, so m_added never outlives the local
    // list.
    struct Adding {
        ReportSteps& steps;
        std::vector<Entry>* before;
        ~Adding() { steps.m_added = before; }
    } adding{*this, m_added};
    m_added = &added;
    if (m_open.empty()) {
        try {
            step(*this);
        } catch (...) {
            Clear();
            throw;
        }
    } else if (!Trap(m_open.back(), [&] { step(*this); })) {
        // Returning here also drops whatever the failed step had added.
        SkipRestOfGroup();
        return true;
    }
    // Pushed last to first: for added A, B the queue then starts A, B.
    for (auto entry = added.rbegin(); entry != added.rend(); ++entry)
        m_waiting.push_front(std::move(*entry));
    return true;
}

void ReportSteps::RunAll()
{
    while (RunNext()) {
    }
}
