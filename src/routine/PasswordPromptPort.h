#pragma once
// Asking for a password, as the routine's opening (and the import files)
// ask for it. The program puts frmPassword here at start-up
// (frmPassword::InstallAsPrompt); tests put a script of typed texts.

#include "platform/Port.h"

#include <QString>

class PasswordPromptPort : public Port<PasswordPromptPort> {
public:
    virtual ~PasswordPromptPort() = default;
    // Shows the prompt for the stored form of a password of the file (the
    // prompt names it); true when the user gave it.
    virtual bool Ask(const QString& theStored, const QString& theFileName) = 0;
};
