#pragma once
// The steps of one edition-5 import run, wired as the run calls them: the
// goals take the events and questions of their branches, the events the
// questions of their tasks, and one "Last Day" text serves them all. The
// journal and the lists of a goal need nothing but the target
// (Edition5Journal, Edition5GoalLists).

#include "import/edition5/Edition5Enhancements.h"
#include "import/edition5/Edition5Events.h"
#include "import/edition5/Edition5Goals.h"
#include "import/edition5/Edition5LastDay.h"
#include "import/edition5/Edition5Options.h"
#include "import/edition5/Edition5Target.h"

struct Edition5Steps {
    Edition5Steps(const Edition5Target& target, const Edition5Options& options)
        : Enhancements(target, options, LastDay)
        , Events(target, LastDay, Enhancements)
        , Goals(target, Events, Enhancements)
    {
    }
    // The steps hold each other by reference.
    Edition5Steps(const Edition5Steps&) = delete;
    Edition5Steps& operator=(const Edition5Steps&) = delete;

    Edition5LastDay LastDay;
    Edition5Enhancements Enhancements;
    Edition5Events Events;
    Edition5Goals Goals;
};
