#include "services/ToldOnce.h"

#include <QCoreApplication>
#include <QObject>

namespace {

// What was told in this turn, on the one thread that tells.
QString g_told;

// Forgets it when it goes: deleted later, once control is back in the
// event loop that ran the command, and not in the loops the command's own
// boxes run while they show.
class Forgetting : public QObject {
public:
    ~Forgetting() override { g_told.clear(); }
};

} // namespace

bool FirstTellingThisTurn(const QString& words)
{
    if (g_told == words)
        return false;
    const bool forgetting = !g_told.isEmpty();
    g_told = words;
    if (!forgetting && QCoreApplication::instance())
        (new Forgetting)->deleteLater();
    return true;
}
