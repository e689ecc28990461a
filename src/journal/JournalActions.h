#pragma once
// What the journal's and the scratch pad's user actions are called in the
// one message that tells the user one of them was not saved (UserAction's
// `what`): "The journal entry for Wed. Mar. 12, 2025", "The scratch pad
// page "Ideas"".

#include "services/DayNumber.h"

#include <QString>

namespace JournalActions {

QString Entry(DayNumber day);
QString Topic(const QString& name);
QString TopicRemoval(const QString& name);
QString Page(const QString& title);
QString PageRemoval(const QString& title);
QString DefaultPage(const QString& title);

} // namespace JournalActions
