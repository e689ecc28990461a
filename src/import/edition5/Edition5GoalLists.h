#pragma once
// The resources, challenges and requirements of an edition-5 goal, copied
// to the goal it became.

#include <QtGlobal>

struct Edition5Target;

namespace Edition5GoalLists {

// The three lists of edition-5 goal theVantrel5Id under the new goal
// theVantrel6Id, each in the order the edition-5 table gave its rows.
// Reports a failure and leaves; rows written before it stay.
void ImportRORs(const Edition5Target& target, qint32 theVantrel5Id, qint32 theVantrel6Id);

} // namespace Edition5GoalLists
