#include "services/ToldOnce.h"

#include <QCoreApplication>
#include <QDir>
#include <QObject>

#include <algorithm>

namespace {

// What was told in this turn, on the one thread that tells. A command tells
// a handful of failures at most: a list is searched quickest. Never
// destroyed: a connection a static holds may tell a lost commit as it
// closes, after this file's statics are gone.
ToldFailures& told()
{
    static auto* list = new ToldFailures;
    return *list;
}

// Forgets them when it goes: deleted later, once control is back in the
// event loop that ran the command, and not in the loops the command's own
// boxes run while they show.
class Forgetting : public QObject {
public:
    ~Forgetting() override { told().clear(); }
};

// One file under one name, however a caller spelt its path.
QString KeyOf(const QString& file)
{
    return file.isEmpty() ? file : QDir::cleanPath(QDir().absoluteFilePath(QDir::fromNativeSeparators(file)));
}

void Count(const QString& key, db::FileFailure kind)
{
    // Without an event loop there are no turns: nothing is kept.
    if (!QCoreApplication::instance())
        return;
    if (told().isEmpty())
        (new Forgetting)->deleteLater();
    told().append({key, kind});
}

} // namespace

// The same failure of the same file: a folder's failure words name the
// folder, a store's the file in it, and both are one failure told once.
static bool SameTelling(const QPair<QString, db::FileFailure>& told, const QString& key, db::FileFailure kind)
{
    if (told.second != kind)
        return false;
    const QString& other = told.first;
    return other == key || (!other.isEmpty() && key.startsWith(other + QLatin1Char('/'))) ||
           (!key.isEmpty() && other.startsWith(key + QLatin1Char('/')));
}

bool FirstTellingThisTurn(const QString& file, db::FileFailure kind)
{
    const QString key = KeyOf(file);
    if (std::any_of(told().cbegin(), told().cend(), [&](const auto& earlier) { return SameTelling(earlier, key, kind); }))
        return kind == db::FileFailure::MayBeStored;
    Count(key, kind);
    return true;
}

QString FileNamedIn(const QString& description)
{
    // The quote that closes the name is one the words go on from: a name's
    // own apostrophe ("John's Plan.vtr") is followed by more of the name.
    const qsizetype open = description.indexOf(QLatin1Char('\''));
    if (open < 0)
        return description.trimmed();
    for (qsizetype close = description.indexOf(QLatin1Char('\''), open + 1); close > open;
         close = description.indexOf(QLatin1Char('\''), close + 1)) {
        const QChar next = close + 1 < description.size() ? description.at(close + 1) : QChar(u' ');
        if (close > open + 1 && (next.isSpace() || QStringLiteral(".,:;)").contains(next)))
            return description.mid(open + 1, close - open - 1);
    }
    return description.trimmed();
}

ToldFailures ToldThisTurn()
{
    return told();
}

void CountAsToldThisTurn(const ToldFailures& earlier)
{
    for (const auto& [file, kind] : earlier) {
        if (!told().contains(qMakePair(file, kind)))
            Count(file, kind);
    }
}
