#pragma once
// The name of the default journal topic, the user's own journal (topic 0,
// which has no row in JournalTopics): the user's first name made possessive
// and " Journal". The journal window, the search pane and journal printing
// all name it through here.

#include <QString>

// "James" gives "James' Journal"; "John" and "JAMES" give "...'s Journal"
// (only a lowercase "s" takes the apostrophe alone).
QString DefaultJournalName(const QString& firstName);
