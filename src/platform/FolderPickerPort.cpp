/*
 * Holds the installed folder picker, which it does not own, and falls back to one that answers as
 * a cancel does.
 */
#include "platform/FolderPickerPort.h"

namespace {
class CancellingFolderPicker : public FolderPickerPort {
public:
    QString chooseFolder(const QString&) override { return QString(); }
};

CancellingFolderPicker g_fallback;
FolderPickerPort* g_port = nullptr;
} // namespace

FolderPickerPort& FolderPickerPort::current()
{
    return g_port ? *g_port : g_fallback;
}

// Returns the previous port so that a caller can put it back; null restores the fallback.
FolderPickerPort* FolderPickerPort::install(FolderPickerPort* port)
{
    FolderPickerPort* old = g_port;
    g_port = port;
    return old;
}
