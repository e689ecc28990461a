#pragma once

namespace db {
void LetTriggersRunForTests(bool on);
}

// Lets the triggers a test plants run on the program's connections, those
// open now and those opened while it lives; every connection runs none
// otherwise. Held only by the tests that stage a failing store with a
// trigger.
class TriggersRun {
public:
    TriggersRun() { db::LetTriggersRunForTests(true); }
    ~TriggersRun() { db::LetTriggersRunForTests(false); }
    TriggersRun(const TriggersRun&) = delete;
    TriggersRun& operator=(const TriggersRun&) = delete;
};
