// KCalendarCore's side of the prediction frame's comparison: the events of
// PredictionBenchEvents.h as recurrences of the library, and the time
// Recurrence::timesInInterval takes over all of them for the day, week and
// month windows, as medians of repeated runs. The recurrences are built
// before the clock runs, as a calendar the library has loaded holds them.
//
//   KCalendarCoreBench [--events N] [--window 0|1|2] [--repetitions 5] [--dates FOLDER]
//
// Prints one line a cell: "kcalendarcore <events> <window> <median wall
// microseconds a run> <median processor microseconds a run>" (on a shared
// machine the processor time is the steadier of the two).
// With --dates, also writes FOLDER/kcal-<events>-<window>.txt, one line for
// each date of the first 700 events ("<event id> <yyyy-MM-dd>", the id
// counted from 1 as the routine's), which PredictionFrameBench compares with
// its own.

#include "PredictionBenchEvents.h"

#include <KCalendarCore/Recurrence>
#include <KCalendarCore/RecurrenceRule>

#include <QBitArray>
#include <QDateTime>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace predictionbench;
using KCalendarCore::Recurrence;
using KCalendarCore::RecurrenceRule;

constexpr int kSample = 700;

QDate Today() { return QDate(kTodayYear, kTodayMonth, kTodayDay); }

// The routine's day code (1 Sunday .. 7 Saturday) as the library's (1 Monday .. 7 Sunday).
short LibraryDay(int dayCode) { return short(dayCode == 1 ? 7 : dayCode - 1); }

// The n-th (or last) day of the kind: one weekday as BYDAY=nXX, a weekday or
// weekend day of any name as the n-th of the set (BYDAY=MO..FR;BYSETPOS=n).
void AddNth(Recurrence& r, int week, int dayCode, bool yearly)
{
    const int pos = week == 5 ? -1 : week;
    if (dayCode <= 7) {
        QBitArray days(7);
        days.setBit(LibraryDay(dayCode) - 1);
        if (yearly)
            r.addYearlyPos(short(pos), days);
        else
            r.addMonthlyPos(short(pos), days);
        return;
    }
    QList<RecurrenceRule::WDayPos> days;
    if (dayCode == 8) {
        for (short d = 1; d <= 5; ++d)
            days << RecurrenceRule::WDayPos(0, d);
    } else {
        days << RecurrenceRule::WDayPos(0, 6) << RecurrenceRule::WDayPos(0, 7);
    }
    RecurrenceRule* rule = r.defaultRRule(true);
    rule->setByDays(days);
    rule->setBySetPos({pos});
}

std::unique_ptr<Recurrence> RecurrenceOf(const EventPattern& p)
{
    auto r = std::make_unique<Recurrence>();
    const QDate start = Today().addDays(-p.daysBeforeToday);
    r->setStartDateTime(QDateTime(start, QTime(0, 0), Qt::UTC), false);
    switch (p.kind) {
    case 0:
        r->setDaily(p.every);
        break;
    case 1: {
        QBitArray weekdays(7);
        for (int bit = 0; bit < 5; ++bit)
            weekdays.setBit(bit);
        r->setWeekly(1, weekdays, 7);
        break;
    }
    case 2: {
        QBitArray days(7);
        days.setBit(0);  // Monday
        days.setBit(3);  // Thursday
        r->setWeekly(p.every, days, 7);
        break;
    }
    case 3:
        r->setMonthly(p.every);
        r->addMonthlyDate(1);
        r->addMonthlyDate(15);
        break;
    case 4:
        r->setMonthly(p.every);
        AddNth(*r, p.week, p.dayCode, false);
        break;
    case 5:
        r->setYearly(1);
        r->addYearlyMonth(short(p.month));
        r->addYearlyDate(short(p.dayOfMonth));
        break;
    default:
        r->setYearly(1);
        r->addYearlyMonth(short(p.month));
        AddNth(*r, p.week, p.dayCode, true);
        break;
    }
    return r;
}

struct Window {
    QDateTime first;
    QDateTime last;
};

Window WindowOf(int kind)
{
    const auto [from, to] = predictionbench::Window(kind);
    return {QDateTime(Today().addDays(from), QTime(0, 0), Qt::UTC),
            QDateTime(Today().addDays(to), QTime(23, 59, 59), Qt::UTC)};
}

int RunOnce(const std::vector<std::unique_ptr<Recurrence>>& recurrences, const Window& window)
{
    int count = 0;
    for (const auto& r : recurrences)
        count += int(r->timesInInterval(window.first, window.last).size());
    return count;
}

double ProcessorMicroseconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

struct Medians {
    double wall = 0;
    double processor = 0;
};

// Microseconds a run, wall and processor, the medians of the repetitions;
// each repetition runs for at least half a second.
Medians MedianMicroseconds(const std::vector<std::unique_ptr<Recurrence>>& recurrences, const Window& window,
                           int repetitions)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> walls;
    std::vector<double> processors;
    volatile int sink = 0;
    for (int rep = 0; rep < repetitions; ++rep) {
        int runs = 0;
        const auto begin = Clock::now();
        const double processorBegin = ProcessorMicroseconds();
        auto now = begin;
        do {
            sink = sink + RunOnce(recurrences, window);
            ++runs;
            now = Clock::now();
        } while (now - begin < std::chrono::milliseconds(500));
        walls.push_back(std::chrono::duration<double, std::micro>(now - begin).count() / runs);
        processors.push_back((ProcessorMicroseconds() - processorBegin) / runs);
    }
    std::sort(walls.begin(), walls.end());
    std::sort(processors.begin(), processors.end());
    return {walls[walls.size() / 2], processors[processors.size() / 2]};
}

void WriteDates(const QString& folder, int events, int windowKind,
                const std::vector<std::unique_ptr<Recurrence>>& recurrences)
{
    QFile file(QStringLiteral("%1/kcal-%2-%3.txt").arg(folder).arg(events).arg(windowKind));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        return;
    }
    QTextStream out(&file);
    const Window window = WindowOf(windowKind);
    const int sample = std::min(int(recurrences.size()), kSample);
    for (int i = 0; i < sample; ++i) {
        for (const QDateTime& time : recurrences[size_t(i)]->timesInInterval(window.first, window.last))
            out << (i + 1) << ' ' << time.toUTC().date().toString(Qt::ISODate) << '\n';
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> sizes{100, 1000, 10000};
    std::vector<int> windows{0, 1, 2};
    int repetitions = 5;
    QString dates;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const char* value = argv[i + 1];
        if (option == "--events")
            sizes = {std::atoi(value)};
        else if (option == "--window")
            windows = {std::atoi(value)};
        else if (option == "--repetitions")
            repetitions = std::max(1, std::atoi(value));
        else if (option == "--dates")
            dates = QString::fromLocal8Bit(value);
        else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    for (const int events : sizes) {
        std::vector<std::unique_ptr<Recurrence>> recurrences;
        for (const EventPattern& p : Events(events))
            recurrences.push_back(RecurrenceOf(p));
        for (const int window : windows) {
            if (!dates.isEmpty())
                WriteDates(dates, events, window, recurrences);
            const Medians us = MedianMicroseconds(recurrences, WindowOf(window), repetitions);
            std::printf("kcalendarcore %d %s %.1f %.1f\n", events, WindowName(window), us.wall, us.processor);
            std::fflush(stdout);
        }
    }
    return 0;
}
