#pragma once
// The contribution dialog as the contribution flows reach it: the program
// installs frmContribution, tests install a script. In mode 1 it takes a
// new unscheduled contribution, in mode 2 a change of a recorded one; on OK
// it writes the chosen date into ADate and the amount into
// ActualContribution, marks the contribution made, stores it through the
// caller's store and answers true. A store that fails (it said why) keeps
// the dialog open with the entries and the occurrence as it was. Cancel,
// Escape and the close box answer false and leave the occurrence alone.

#include "platform/Port.h"
#include "schema/ItemTypes.h"
#include "services/DayNumber.h"

#include <functional>

class cOccurrence;

class ContributionDialogPort : public Port<ContributionDialogPort> {
public:
    virtual ~ContributionDialogPort() = default;
    // Stores the confirmed occurrence; answers whether it was stored.
    using Store = std::function<bool(cOccurrence&)>;
    // Shows the dialog modally; startDate is the event's start date, the
    // earliest date the dialog offers (see ContributionEntry).
    virtual bool Show(cOccurrence& occurrence, EditorMode mode, DayNumber startDate, const Store& store) = 0;
};
