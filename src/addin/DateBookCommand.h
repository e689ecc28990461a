#pragma once
// The transfer command: finds the current handheld user's exchange
// database (asking for it the first time), opens it, and moves its rows not
// yet moved into the host's To Do list and then its Date Book, flagging
// each row once the host holds it.

#include "addin/DesktopAddinInterfaces.h"

struct MovedRows;

class DateBookCommand : public desktop::IDesktopCommand {
public:
    void OnCommand() override;

private:
    void ImportToDoRecords(MovedRows& moved);
    void ImportDateBookRecords(MovedRows& moved);
};
