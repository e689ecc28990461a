#pragma once
// A failure of a file that every step of one command meets alike (its disk
// gone or full, a folder on its path that cannot be reached) is told by the
// first step that meets it, and by no other step of that command: a telling
// is known by its file and its kind, and the first telling of a file and
// kind in a turn of the event loop answers true, any later one false, until
// the loop has run again. Another file, or another kind of failure of the
// same file, is told as well; and a commit that could not be read back
// ("perhaps") is always told, since each one is of a store of its own.

#include "platform/db/FileFailure.h"

#include <QList>
#include <QPair>
#include <QString>

bool FirstTellingThisTurn(const QString& file, db::FileFailure kind);

// The file a failure's words name: the first text they quote, which the
// words of every failure of a file hold; the whole words where they quote
// none.
QString FileNamedIn(const QString& description);

// The tellings of this turn, file and kind.
using ToldFailures = QList<QPair<QString, db::FileFailure>>;

// A step a command leaves for a later turn (what an opening reads after its
// first frame is drawn) belongs to that command: the command's turn keeps
// what it told, and the later step counts those as told in its own turn, so
// that it tells none of them again.
ToldFailures ToldThisTurn();
void CountAsToldThisTurn(const ToldFailures& told);
