#include "services/ToldOnce.h"

#include <QCoreApplication>
#include <QObject>

namespace {

// Whether a failure was told in this turn, on the one thread that tells.
bool g_told = false;

// Forgets it when it goes: deleted later, once control is back in the
// event loop that ran the command, and not in the loops the command's own
// boxes run while they show.
class Forgetting : public QObject {
public:
    ~Forgetting() override { g_told = false; }
};

} // namespace

bool FirstTellingThisTurn()
{
    if (g_told)
        return false;
    CountAsToldThisTurn();
    return true;
}

bool ToldThisTurn()
{
    return g_told;
}

void CountAsToldThisTurn()
{
    // Without an event loop there are no turns: nothing is kept.
    if (g_told || !QCoreApplication::instance())
        return;
    g_told = true;
    (new Forgetting)->deleteLater();
}
