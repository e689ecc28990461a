#pragma once
// The shared function that copies a whole routine or import file into
// another: every top-level item with everything below it.

#include <QString>

namespace modFuncs {

// Copies every objective, every task and appointment directly under the
// source's root and every creed, question and stimulant without a parent
// into theTarget, each with its branch: first the objectives, then the
// events (under the target's root, ParentType 8), then the enhancements.
// The ids are gathered before anything is copied, so a file copied into
// itself copies each item once. Asks nothing; starts a fresh copy operation
// (no first-copy marker) and redraws every window afterwards, also after a
// failure, which then passes to the caller with the copies made so far
// kept.
void CopyRoutineContents(const QString& theSource, const QString& theTarget);
// The same copy without redrawing any window, for a caller that stores it
// as one action and redraws once it knows what was stored.
void CopyEveryItem(const QString& theSource, const QString& theTarget);

} // namespace modFuncs
