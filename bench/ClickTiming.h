#pragma once
// What the benchmarks of a click in a shown main window share: the click
// posted to the event loop as the user's comes, the loop run until what the
// click started has run and the window is drawn, and a probe of the
// longest time the event loop was held meanwhile.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QEvent>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <ctime>
#include <functional>
#include <malloc.h>
#include <utility>
#include <vector>

namespace benchsupport {

// Runs the event loop until the events posted so far, and those they post
// in turn, have run: a sentinel posted at the lowest priority comes after
// them. A few rounds, so that what a window posts when it is exposed runs
// too.
inline void RunPostedEvents(int rounds = 3)
{
    class Sentinel : public QObject {
    public:
        bool reached = false;
        bool event(QEvent* e) override
        {
            if (e->type() != QEvent::User)
                return QObject::event(e);
            reached = true;
            return true;
        }
    };
    for (int round = 0; round < rounds; ++round) {
        Sentinel sentinel;
        QCoreApplication::postEvent(&sentinel, new QEvent(QEvent::User), Qt::LowEventPriority);
        while (!sentinel.reached)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// The user's click as it comes: posted to the event loop, which runs it
// when it next turns.
inline void PostClick(std::function<void()> click)
{
    QMetaObject::invokeMethod(qApp, std::move(click), Qt::QueuedConnection);
}

// Runs the event loop until done() holds (a window the click opens stands
// in the main window) and what is posted then has run, and draws the main
// window: what the user sees when the click is answered.
inline void RunUntilDrawn(QWidget& mainWindow, const std::function<bool()>& done = [] { return true; })
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    RunPostedEvents();
    mainWindow.repaint();
}

// The longest time the event loop went without turning while the probe
// ran: a timer due every millisecond that notes the gaps between its
// calls. Input the user gives meanwhile waits that long. Beside the wall
// time, the widest gap in this thread's processor time (the gauge on a
// loaded machine, where the wall time counts other processes' turns too),
// and the most heap in use at any call.
class LoopHoldProbe {
public:
    LoopHoldProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Note(); });
    }

    void Start()
    {
        m_longest = 0;
        m_longestCpu = 0;
        m_peakHeap = HeapInUse();
        m_clock.start();
        m_last = 0;
        m_lastCpu = ThreadCpu();
        m_timer.start();
    }

    // The longest hold in milliseconds; the time since the last call
    // counts too.
    double Stop()
    {
        Note();
        m_timer.stop();
        return LongestMs();
    }

    // As of the last Stop.
    double LongestMs() const { return double(m_longest) / 1e6; }
    double LongestCpuMs() const { return double(m_longestCpu) / 1e6; }
    size_t PeakHeap() const { return m_peakHeap; }

    // The bytes malloc has handed out and not had back.
    static size_t HeapInUse() { return mallinfo2().uordblks; }

private:
    static qint64 ThreadCpu()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    }

    void Note()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
        const qint64 cpu = ThreadCpu();
        m_longestCpu = std::max(m_longestCpu, cpu - m_lastCpu);
        m_lastCpu = cpu;
        m_peakHeap = std::max(m_peakHeap, HeapInUse());
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    qint64 m_lastCpu = 0;
    qint64 m_longestCpu = 0;
    size_t m_peakHeap = 0;
};

// The process's resident memory, in bytes.
inline double ResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() * 1024;
    }
    return 0;
}

// The median of a benchmark's runs.
inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace benchsupport
