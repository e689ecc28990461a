#pragma once
// A failure of a file that every step of one command meets alike (its disk
// gone or full, a folder on its path that cannot be reached) is told by the
// first step that meets it, and by no other step of that command: the first
// telling in a turn of the event loop answers true, any later one false,
// until the loop has run again.

bool FirstTellingThisTurn();

// A step a command leaves for a later turn (what an opening reads after its
// first frame is drawn) belongs to that command: the command's turn asks
// whether it told a failure, and the later step, where it did, counts it as
// told in its own turn, so that it tells none again.
bool ToldThisTurn();
void CountAsToldThisTurn();
