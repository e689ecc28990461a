#pragma once
// What every step of an edition-5 import run is given: the mirror it reads,
// the routine it stores into, and the run's action, after whose first
// failure no step writes again.

#include <QString>

class UserAction;

struct Edition5Target {
    QString Mirror;
    QString Routine;
    // The run's action; none when a step runs on its own.
    const UserAction* Action = nullptr;

    // Before each write: once the run's action has failed, nothing more is
    // written (the engine may have ended the transaction at the failure);
    // the steps end through their own failure handling.
    void GoOn() const;
};
