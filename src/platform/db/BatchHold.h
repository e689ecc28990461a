#pragma once
// A file held open for a batch of writes that keeps what it wrote up to a
// failure (a branch copied into a routine, whose steps report their own
// failures and go on): every opening of the file while the hold lives
// shares the one transaction the hold's going commits. What the batch wrote
// is kept as a whole, also after a failure one of its steps reported, and
// nothing of it when the process is killed before. An all-or-nothing user
// action is a UserAction instead.

#include "platform/db/Database.h"

#include <QString>

namespace db {

// Opens the file exclusive and writable for the batch. A file that cannot
// be opened gives a closed handle instead of a failure: the batch's own
// steps meet the failure and report it.
Database HoldForBatch(const QString& path);

} // namespace db
