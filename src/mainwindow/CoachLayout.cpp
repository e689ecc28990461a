/*
 * Computes what the coach pane shows without touching any control: button names, positions, the
 * first checklist step and the checklist's marks. Layout stacks the sections from the top down,
 * and Bottom turns its result into a panel height. The functions keep no state; the caller passes
 * in the section flags, the day and the tests.
 */
#include "mainwindow/CoachLayout.h"

#include "services/cTranslator.h"

#include <algorithm>

namespace CoachLayout {

int Count(Group group)
{
    switch (group) {
    case Group::Header: return 4;
    case Group::GettingStarted: return 1;
    case Group::Checklist: return 6;
    case Group::Samples: return 6;
    case Group::Resources: return 3;
    }
    return 0;
}

QString Name(Group group, int index)
{
    const char* base = "";
    switch (group) {
    case Group::Header: base = "btnCoachHeader"; break;
    case Group::GettingStarted: base = "btnCoachGS"; break;
    case Group::Checklist: base = "btnCoachDC"; break;
    case Group::Samples: base = "btnCoachSam"; break;
    case Group::Resources: base = "btnCoachRes"; break;
    }
    return QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(index);
}

// Each header starts below whatever the section above it shows. With all sections closed the
// headers stand at 1650, 2100, 2550 and 3000. Opening the first puts its button at 2040, which
// ends at 2295, and moves the second header to 2385.
std::vector<Placed> Layout(const Sections& sections, bool weekendDay)
{
    const struct {
        bool expanded;
        Group group;
        int count;
    } order[] = {
        {sections.gettingStarted, Group::GettingStarted, 1},
        {sections.checklist, Group::Checklist, weekendDay ? 5 : 6},
        {sections.samples, Group::Samples, 6},
        {sections.resources, Group::Resources, 3},
    };
    std::vector<Placed> placed;
    int top = FirstHeaderTop;
    for (int header = 0; header < 4; ++header) {
        const auto& section = order[header];
        placed.push_back({Group::Header, header, top, section.expanded});
        int below = top + HeaderHeight;
        if (section.expanded) {
            for (int i = 0; i < section.count; ++i) {
                const int buttonTop = below + ButtonGap;
                placed.push_back({section.group, i, buttonTop, false});
                below = buttonTop + ButtonHeight;
            }
        }
        top = below + SectionGap;
    }
    return placed;
}

// Takes the lowest edge, without the gap after the last section: 3360 with all sections closed, 0
// for an empty list.
int Bottom(const std::vector<Placed>& placed)
{
    int bottom = 0;
    for (const Placed& p : placed)
        bottom = std::max(bottom, p.top + (p.group == Group::Header ? HeaderHeight : ButtonHeight));
    return bottom;
}

// The session, the caption and the first mark all decide by this test, so they agree for the same
// day.
bool IsWeekendDay(DayNumber day)
{
    const int weekday = Days::Weekday(day);
    return weekday == Days::Saturday || weekday == Days::Sunday;
}

short FirstStepSession(DayNumber day)
{
    return IsWeekendDay(day) ? 3 : 1;
}

QString FirstStepCaptionKey(DayNumber day)
{
    return IsWeekendDay(day) ? TranslationKey("mdiMain.btnCoachDCWeekendSession")
                             : TranslationKey("mdiMain.btnCoachDCAMSession");
}

// Every test must be set, since calling an empty std::function throws. The day passed in only
// chooses between the two first tests, so it has to be the current day for the marks to fit
// together.
std::array<bool, 6> ChecklistMarks(const ChecklistTests& tests, DayNumber today)
{
    // Day 0 asks the tests for today.
    std::array<bool, 6> done{};
    done[0] = IsWeekendDay(today) ? tests.weekendSession(0) : tests.amSession(0);
    done[1] = tests.pastDueManaged();
    done[2] = tests.supportMaintained();
    done[3] = tests.todaysEventsCompleted();
    done[4] = tests.journalEntryMade();
    done[5] = tests.pmSession(0);
    return done;
}

QString SampleFileName(int index)
{
    static const char* const files[] = {
        "Objective and Goal Samples.vts", "Task and Appointment Samples.vts", "Success Creed Samples.vts",
        "Success Question Samples.vts",   "Success Stimulant Samples.vts",
    };
    return index >= 0 && index < 5 ? QString::fromLatin1(files[index]) : QString();
}

} // namespace CoachLayout
