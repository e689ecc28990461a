#pragma once
// A user action on one item, stored as one transaction of the item's file
// (UserAction), and the words its one message uses for the item: "The Goal
// "Run a marathon"", in the routine's own terms for each kind.

#include "services/UnsureAction.h"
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
// message says so. Answers whether everything was stored. The command
// writes values over rows that exist (an update, a status, dates carried
// through a branch), so done again it stores nothing twice.
template <class Item, class Command>
bool Run(const Item& item, Command&& command)
{
    UserAction action(UserAction::Repeat::WritesTheSame, item.FileName, Name(item));
    action.Run(command);
    return action.Finish();
}

// The same for a command that adds a row, with the ticket of what runs it:
// `same` tells this command from another of it (see UserAction). Answers
// stored, without running the command, when the ticket finds the same one
// stored already.
template <class Item, class Command>
bool Run(UnsureAction& ticket, const QString& same, const Item& item, Command&& command)
{
    UserAction action(ticket, item.FileName, Name(item), UserAction::FileKind::Routine, same);
    action.Run(command);
    return action.Finish();
}

} // namespace ItemAction
