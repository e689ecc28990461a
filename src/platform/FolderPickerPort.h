#pragma once
// The folder browser, as the core code asks for it: the program fills this
// port with Qt's folder dialog at start-up; tests script the folders chosen.

#include <QString>

class FolderPickerPort {
public:
    virtual ~FolderPickerPort() = default;
    // The folder the user picks, ending in "/"; "" when the user cancels.
    virtual QString chooseFolder(const QString& prompt) = 0;

    // The port in force. Without one set, every choice is cancelled.
    static FolderPickerPort& current();
    // Sets the port; nullptr goes back to the fallback. Returns the old one.
    static FolderPickerPort* install(FolderPickerPort* port);
};
