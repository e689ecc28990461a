#pragma once
// The import window as the import file service drives it: shown on the
// open import file, given the focus, or unloaded. The window installs
// itself here at the main window's start-up; tests install a recorder. Its
// tree's reload goes through MainWindowPort::RedrawImportTree.

#include "platform/Port.h"

class ImportWindowPort : public Port<ImportWindowPort> {
public:
    virtual ~ImportWindowPort() = default;
    // Shows the window among the main window's child windows; its loading
    // sets cImportFile's ViewerOpen and builds the tree of the open file.
    virtual void Show() = 0;
    virtual void Focus() = 0;
    // Unloads the window; its unloading empties the open import file's
    // name, without compaction.
    virtual void Close() = 0;
};
