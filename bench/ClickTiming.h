#pragma once
// What the benchmarks of a click in a shown main window share: the click
// posted to the event loop as the user's comes, the loop run until what the
// click started has run and the window is drawn, and a probe of the
// longest time the event loop was held meanwhile.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <utility>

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
// calls. Input the user gives meanwhile waits that long.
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
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }

    // Milliseconds; the time since the last call counts too.
    double Stop()
    {
        Note();
        m_timer.stop();
        return double(m_longest) / 1e6;
    }

private:
    void Note()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

} // namespace benchsupport
