#pragma once
// A failure that every step of one command meets alike (a folder that
// cannot be reached) is told by the first step that meets it, and by no
// other step of that command: the first telling in a turn of the event loop
// answers true, any later one of the same words false, until the loop has
// run again.

#include <QString>

bool FirstTellingThisTurn(const QString& words);
