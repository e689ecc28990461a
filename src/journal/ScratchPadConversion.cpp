/*
 * Turns a piece of text into a new item in the scratch pad page's file. AddItem asks ParentFor
 * where the item may hang under the current selection, then fills a goal, an event or an
 * enhancement according to the button and returns what that object's Add answers. Nothing is kept
 * between calls.
 */
#include "journal/ScratchPadConversion.h"

#include "items/cEnhancement.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "schema/ItemTypes.h"

namespace ScratchPadConversion {

Parent ParentFor(Button button, const ItemSelection& selected, const QString& pageFile)
{
    // An Id is only meaningful within its own file, so a selection from another file gives no
    // parent.
    if (selected.FileName != pageFile)
        return {};
    const qint32 type = selected.CurType;
    using namespace ItemTypeCode;
    switch (button) {
    case Button::Goal:
        // A selected objective is answered as Goal too: an objective with Id 7 gives {7, Goal}.
        if (type == Objective || type == Goal)
            return {selected.Id, Goal};
        return {};
    case Button::Task:
    case Button::Appointment:
        if (type == Objective || type == Goal)
            return {selected.Id, Goal};
        if (type == Task || type == Appointment)
            return {selected.Id, qint16(type)};
        return {};
    case Button::Question:
        // An objective holds no question here, so with one selected the question gets no parent.
        if (type == Goal || type == Task || type == Appointment)
            return {selected.Id, qint16(type)};
        return {};
    case Button::Objective:
    case Button::Creed:
    case Button::Stimulant: return {};
    }
    return {};
}

bool AddItem(Button button, const ItemSelection& selected, const QString& pageFile, const QString& text)
{
    const Parent parent = ParentFor(button, selected, pageFile);
    switch (button) {
    case Button::Objective:
    // Only ParentId can differ between these two: Objective gets 0 from ParentFor, and so does
    // Goal when nothing fitting is selected, which builds the same item as Objective.
    case Button::Goal: {
        cGoal goal;
        goal.SetDefaults();
        goal.FileName = pageFile;
        goal.ParentId = parent.ParentId;
        goal.Goal = text;
        return goal.Add();
    }
    case Button::Task:
    case Button::Appointment: {
        cEvent event;
        event.SetDefaults();
        event.FileName = pageFile;
        event.ParentId = parent.ParentId;
        event.ParentType = parent.ParentType;
        event.EventStyle = button == Button::Task ? ItemTypeCode::Task : ItemTypeCode::Appointment;
        event.Contents = text;
        return event.Add();
    }
    case Button::Creed:
    case Button::Question:
    case Button::Stimulant: {
        cEnhancement enhancement;
        // Defaults go in first, so they cannot overwrite the fields set below.
        enhancement.SetDefaults();
        enhancement.FileName = pageFile;
        enhancement.ParentId = parent.ParentId;
        enhancement.ParentType = parent.ParentType;
        enhancement.EnhancementType = button == Button::Creed      ? ItemTypeCode::Creed
                                      : button == Button::Question ? ItemTypeCode::Question
                                                                   : ItemTypeCode::Stimulant;
        enhancement.Enhancement = text;
        return enhancement.Add();
    }
    }
    return false;
}

} // namespace ScratchPadConversion
