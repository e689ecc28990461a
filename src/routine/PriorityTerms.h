#pragma once
// A priority's one-character name and its colour, read from table
// Priorities of a routine or import file (the open routine when the file is
// empty): "" and 0 for an id without a row. A failure is reported (the
// error box, under "cRoutine - GetPriorityTerm" or "cRoutine -
// GetPriorityColor") and answers "" or 0. Each costs one opening of the
// file, which shares the connection of a caller that holds it open.

#include <QString>

QString GetPriorityTerm(qint32 thePriorityId, const QString& theFile = QString());
qint32 GetPriorityColor(qint32 thePriorityId, const QString& theFile = QString());
