#pragma once
// Documents and links opened through QDesktopServices (xdg-open on Linux).

#include "platform/ShellPort.h"

class QtShellPort : public ShellPort {
public:
    bool openUrl(const QUrl& url) override;
};
