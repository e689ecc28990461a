#pragma once
// The objectives whose branches reports take in: each objective of the
// routine with its ShowInReports flag, as the preferences dialog lists them
// for the user to tick, and the storing of the ticks.

#include <QString>
#include <QtGlobal>

#include <vector>

struct ObjectiveTick {
    qint32 Id = 0;
    QString Title;
    bool Shown = false;
    bool operator==(const ObjectiveTick&) const = default;
};

namespace ObjectiveFilter {

// The objectives of the file by priority, then title (letter case
// ignored), archived and completed ones included; an objective without a
// title is left out. Failures pass to the caller. Costs one opening of the
// file and one read of the objectives.
std::vector<ObjectiveTick> Load(const QString& routineFile);

// Stores the ticks of `ticks` whose flag differs from `loaded` (the list
// as it was read) through the objectives' own rows; an objective whose row
// is gone is passed over. Each objective costs a read and a write of its
// row; run it inside the action that holds the file.
void Store(const QString& routineFile, const std::vector<ObjectiveTick>& ticks,
           const std::vector<ObjectiveTick>& loaded);

} // namespace ObjectiveFilter
