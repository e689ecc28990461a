#pragma once
// The description of a failure as the program tells it: its own words where
// the database layer's are no message of the program's (a file that has
// used up the row numbers of a list), the layer's where those cannot be
// read, and the description as it is for any other failure. cKVError's
// Describe gives every failure through it. Defined beside the translator,
// whose unit knows the error reporter, not the other way round.

#include <QString>

QString InProgramWords(int number, const QString& description);
