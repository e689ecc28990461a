#pragma once
// What the decision tables of the goal and the event parent rules share:
// the ports a row runs under, the item a row places, and the checks every
// row makes of the answer, the date, the beeps and the boxes. A row is any
// struct with the members named below.

#include "schema/ItemTypes.h"
#include "services/DayNumber.h"
#include "testsupport/ScriptedPorts.h"

#include <QString>
#include <gtest/gtest.h>

namespace parentrules {

// The boxes give the row's scripted answer, if any; the beeps are counted.
struct RowPorts {
    template <class Case>
    explicit RowPorts(const Case& c)
    {
        if (c.answer)
            boxes.script({*c.answer});
    }
    ScriptedMessagePort boxes;
    RecordingFeedbackPort beeps;
};

// The item a row places: the stored one from `loadStored` or a new one of
// `file`, with the row's date (set by hand when dated, else without a
// preset), status and archive flag.
template <class Item, class Case, class Load>
Item PlacedItem(const Case& c, const QString& file, Load&& loadStored)
{
    Item item;
    if (c.stored) {
        item = loadStored();
    } else {
        item.SetDefaults();
        item.FileName = file;
    }
    item.ADatePreset = c.dated ? DatePreset::Custom : DatePreset::None;
    item.ADate = c.aDate;
    item.Status = c.status;
    item.IsArchived = c.archived;
    return item;
}

// Checks the rules' answer, the item's date after them and the beeps, and
// that one box showed when the row names a rule and none otherwise. Answers
// the box for the table's own checks, or nothing.
template <class Case>
const RecordedMessage* ExpectOutcome(const Case& c, ParentCheckResult answer, DayNumber aDateAfter,
                                     const RowPorts& ports)
{
    EXPECT_EQ(answer, c.expected);
    EXPECT_EQ(Days::ToDate(aDateAfter), Days::ToDate(c.aDateAfter));
    EXPECT_EQ(ports.beeps.beeps, c.beeps);
    if (!c.box) {
        EXPECT_EQ(ports.boxes.count(), 0);
        return nullptr;
    }
    EXPECT_EQ(ports.boxes.count(), 1);
    return ports.boxes.count() == 1 ? &ports.boxes.last() : nullptr;
}

} // namespace parentrules
