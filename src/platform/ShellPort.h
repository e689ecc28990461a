#pragma once
// Hands a document or a link to the desktop, which opens it with the
// program the user associates with it. The program fills this port with
// QDesktopServices at start-up; tests record what would be opened. Callers
// decide what may be opened (modFuncs::RunShellCommand); the port only
// passes it on.

#include "platform/Port.h"

#include <QUrl>

class ShellPort : public Port<ShellPort> {
public:
    virtual ~ShellPort() = default;
    // Whether the desktop accepted the document or link.
    virtual bool openUrl(const QUrl& url) = 0;
};
