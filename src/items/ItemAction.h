#pragma once
// A user action on one item, stored as one transaction of the item's file
// (UserAction), and the words its one message uses for the item: "The Goal
// "Run a marathon"", in the routine's own terms for each kind.

#include "services/UserAction.h"

#include <QString>

class cEnhancement;
class cEvent;
class cGoal;
class cOccurrence;

namespace ItemAction {

QString Name(const cGoal& goal);
QString Name(const cEvent& event);
QString Name(const cOccurrence& occurrence);
QString Name(const cEnhancement& item);

// Runs the command, which writes the item's rows and any below or above it,
// as one action: all of it is stored, or, on any failure, none of it and one
// message says so. Answers whether everything was stored.
template <class Item, class Command>
bool Run(const Item& item, Command&& command)
{
    UserAction action(item.FileName, Name(item));
    action.Run(command);
    return action.Finish();
}

} // namespace ItemAction
