/*
 * Words the journal actions for messages: each function pairs a text key with its value, and Named
 * puts the trimmed value into the translated text.
 */
#include "journal/JournalActions.h"

#include "services/cTranslator.h"
#include "services/modFuncs.h"

namespace JournalActions {

namespace {

// The translated text needs a %1 marker, since arg() replaces the lowest-numbered marker and has
// nowhere to put the value without one.
QString Named(const char* key, const QString& text)
{
    return cTranslator().GetContents(QString::fromLatin1(key)).arg(modFuncs::TrimSpaces(text));
}

} // namespace

QString Entry(DayNumber day)
{
    return Named("JournalAction.Entry", modFuncs::FormatShortDate(day, QStringLiteral("ddd. MMM. dd, yyyy")));
}

QString Topic(const QString& name)
{
    return Named("JournalAction.Topic", name);
}

QString TopicRemoval(const QString& name)
{
    return Named("JournalAction.TopicRemoval", name);
}

QString Page(const QString& title)
{
    return Named("JournalAction.Page", title);
}

QString PageRemoval(const QString& title)
{
    return Named("JournalAction.PageRemoval", title);
}

QString DefaultPage(const QString& title)
{
    return Named("JournalAction.DefaultPage", title);
}

} // namespace JournalActions
