#pragma once
// The folder browser, as the core code asks for it: the program fills this
// port with Qt's folder dialog at start-up; tests script the folders chosen.

#include "platform/Port.h"

#include <QString>

class FolderPickerPort : public Port<FolderPickerPort> {
public:
    virtual ~FolderPickerPort() = default;
    // The folder the user picks, ending in "/"; "" when the user cancels.
    // The browser opens at startFolder when it is given and exists.
    virtual QString chooseFolder(const QString& prompt, const QString& startFolder) = 0;
};
