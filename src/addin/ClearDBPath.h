#pragma once
// The command that makes the add-in forget the current handheld user's
// exchange database, so the next transfer asks for it again.

#include "addin/DesktopAddinInterfaces.h"

class ClearDBPath : public desktop::IDesktopCommand {
public:
    void OnCommand() override;
};
